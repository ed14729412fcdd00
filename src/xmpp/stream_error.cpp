/*
 * Builds the exception's message from a format, the condition's number and the text, and keeps
 * both values as fields.
 */
#include "xmpp/stream_error.h"

namespace xmpp {

stream_error::stream_error(StreamError::error_t code, const QString& text)
    : stream_error(QStringLiteral("stream_error, code: %1, what: %2"), code, text)
{
}

stream_error::stream_error(const QString& format, StreamError::error_t code, const QString& text)
    : Exception(format.arg(static_cast<int>(code)).arg(text))
    , code(code)
    , text(text)
{
}

} // namespace xmpp
