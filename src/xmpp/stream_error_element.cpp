/*
 * Reports the fixed code by which receivers recognise a stream error.
 */
#include "xmpp/stream_error_element.h"

namespace xmpp {

int StreamError::type() const
{
    return STREAM_ERROR;
}

} // namespace xmpp
