/*
 * Holds one process-wide function pointer that supplies tags, 0 when unset.
 */
#include "protocol/request_tags.h"

namespace {
request_tag_source tagSource = nullptr;
} // namespace

void set_request_tag_source(request_tag_source source)
{
    tagSource = source;
}

std::uint64_t current_request_tag()
{
    return tagSource ? tagSource() : 0;
}
