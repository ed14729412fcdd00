/*
 * Provides the one compiled copy of each platform packet's reader and writer, which other
 * translation units link to through the header's extern declarations.
 */
#include "protocol/platform_protocol.h"

#define PLATFORM_PROTOCOL_CODEC(packet)                                                                \
    template styx_ostream& operator<< <platform_protocol::packet>(styx_ostream&, const platform_protocol::packet&); \
    template styx_istream& operator>> <platform_protocol::packet>(styx_istream&, platform_protocol::packet&);
PLATFORM_PROTOCOL_PACKETS(PLATFORM_PROTOCOL_CODEC)
#undef PLATFORM_PROTOCOL_CODEC
