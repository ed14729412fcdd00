/*
 * Differs from its base only in the prefix of the message.
 */
#include "xmpp/stream_parse_error.h"

namespace xmpp {

stream_parse_error::stream_parse_error(StreamError::error_t code, const QString& text)
    : stream_error(QStringLiteral("stream_parse_error, code: %1, what: %2"), code, text)
{
}

} // namespace xmpp
