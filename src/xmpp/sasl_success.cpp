/*
 * Identifies a success element to code that holds a StreamElement.
 */
#include "xmpp/sasl_success.h"

namespace xmpp {

int SASLSuccess::type() const
{
    return SASL_SUCCESS;
}

} // namespace xmpp
