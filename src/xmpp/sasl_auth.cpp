/*
 * Lets code holding a StreamElement recognize the start of authentication.
 */
#include "xmpp/sasl_auth.h"

namespace xmpp {

int SASLAuth::type() const
{
    return SASL_AUTH;
}

} // namespace xmpp
