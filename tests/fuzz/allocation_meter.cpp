/*
 * Malloc and free hooks keep a balance of block costs between start() and stop(), which returns
 * the highest balance reached.
 */
#include "allocation_meter.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>

namespace {

bool running = false;
// Signed: freeing blocks older than start() takes it below zero.
std::int64_t held = 0;
std::int64_t peak = 0;

std::int64_t blockCost(std::size_t size)
{
    // 17 bytes cost 32 + 16 = 48.
    return static_cast<std::int64_t>((size + 15) / 16 * 16 + 16);
}

void onMalloc(const volatile void*, std::size_t size)
{
    if (!running)
        return;
    held += blockCost(size);
    peak = std::max(peak, held);
}

void onFree(const volatile void* block)
{
    // The hook receives no size, so the allocator is asked.
    if (running && block)
        held -= blockCost(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

} // namespace

namespace allocation_meter {

void install()
{
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
}

void start()
{
    held = 0;
    peak = 0;
    running = true;
}

std::size_t stop()
{
    running = false;
    return static_cast<std::size_t>(peak);
}

} // namespace allocation_meter
