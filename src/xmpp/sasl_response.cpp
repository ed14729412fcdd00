/*
 * Reports the type code that marks an element as a response.
 */
#include "xmpp/sasl_response.h"

namespace xmpp {

int SASLResponse::type() const
{
    return SASL_RESPONSE;
}

} // namespace xmpp
