#pragma once
// Measures the most memory held at once, beyond what was held when the meter started, while it
// runs; each block counted as the allocator sees it (rounded up to 16 bytes, plus 16 of
// bookkeeping). A fuzz target checks with it that reading a message stays within the bound the
// reader promises: a list of tiny records costs far more than its bytes on the wire suggest.
// Needs AddressSanitizer, which the fuzz targets are built with.

#include <cstddef>

namespace allocation_meter {

// Installs the allocator hooks; once, before the first start().
void install();
// Starts measuring from what is held now.
void start();
// Stops and returns the peak since start().
std::size_t stop();

} // namespace allocation_meter
