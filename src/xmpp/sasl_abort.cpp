/*
 * Identifies an abort element to code that holds a StreamElement.
 */
#include "xmpp/sasl_abort.h"

namespace xmpp {

int SASLAbort::type() const
{
    return SASL_ABORT;
}

} // namespace xmpp
