#pragma once
// What a pending request is tagged with when it is registered: the client tags each with the player's
// input it came from, so that its reply is handled as part of that input.

#include <cstdint>

using request_tag_source = std::uint64_t (*)();

// The source of the tags, none (tag 0) until one is set.
void set_request_tag_source(request_tag_source source);
std::uint64_t current_request_tag();
