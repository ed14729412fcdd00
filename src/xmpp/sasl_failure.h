#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// The server refused the SASL exchange.
class SASLFailure : public StreamElement
{
public:
    // The SASL failure conditions in the order of RFC 3920, section 6.4.
    enum error_t : int {
        ABORTED,
        INCORRECT_ENCODING,
        INVALID_AUTHZID,
        INVALID_MECHANISM,
        MECHANISM_TOO_WEAK,
        NOT_AUTHORIZED,
        TEMPORARY_AUTH_FAILURE,
    };

    int type() const override;

    // A failure that names no condition is taken as the general "credentials refused".
    error_t condition = NOT_AUTHORIZED;
};

} // namespace xmpp
