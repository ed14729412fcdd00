/*
 * Reports the type code that marks an element as a challenge.
 */
#include "xmpp/sasl_challenge.h"

namespace xmpp {

int SASLChallenge::type() const
{
    return SASL_CHALLENGE;
}

} // namespace xmpp
