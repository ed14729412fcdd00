#pragma once

#include "xmpp/exception.h"
#include "xmpp/stream_error_element.h"

#include <QString>

namespace xmpp {

// A failure that ends the stream: the client sends a stream error with this condition and disconnects.
class stream_error : public Exception
{
public:
    stream_error(StreamError::error_t code, const QString& text);

    StreamError::error_t code;
    QString text;

protected:
    // format holds %1 for the code and %2 for the text.
    stream_error(const QString& format, StreamError::error_t code, const QString& text);
};

} // namespace xmpp
