/*
 * Reports the type code of a failure, whatever its condition.
 */
#include "xmpp/sasl_failure.h"

namespace xmpp {

int SASLFailure::type() const
{
    return SASL_FAILURE;
}

} // namespace xmpp
