#pragma once

#include "xmpp/stream_element.h"

#include <QString>

namespace xmpp {

// A stream-level error: the stream ends after it.
class StreamError : public StreamElement
{
public:
    // The stream error conditions in the order of RFC 3920, section 4.7.3.
    enum error_t : int {
        BAD_FORMAT,
        BAD_NAMESPACE_PREFIX,
        CONFLICT,
        CONNECTION_TIMEOUT,
        HOST_GONE,
        HOST_UNKNOWN,
        IMPROPER_ADDRESSING,
        INTERNAL_SERVER_ERROR,
        INVALID_FROM,
        INVALID_ID,
        INVALID_NAMESPACE,
        INVALID_XML,
        NOT_AUTHORIZED,
        POLICY_VIOLATION,
        REMOTE_CONNECTION_FAILED,
        RESOURCE_CONSTRAINT,
        RESTRICTED_XML,
        SEE_OTHER_HOST,
        SYSTEM_SHUTDOWN,
        UNDEFINED_CONDITION,
        UNSUPPORTED_ENCODING,
        UNSUPPORTED_STANZA_TYPE,
        UNSUPPORTED_VERSION,
        XML_NOT_WELL_FORMED,
    };

    int type() const override;

    error_t condition = UNDEFINED_CONDITION;
    QString text;
    // Only for SEE_OTHER_HOST: the host to connect to instead.
    QString otherHost;
};

} // namespace xmpp
