#pragma once

#include "xmpp/stream_error.h"

namespace xmpp {

// Received XML that breaks the stream's structure (not well formed, unknown top-level element, bad header).
class stream_parse_error : public stream_error
{
public:
    stream_parse_error(StreamError::error_t code, const QString& text);
};

} // namespace xmpp
