/*
 * Reports IQ_BIND through the virtual type(), setting bind queries apart from a plain Iq.
 */
#include "xmpp/iq_bind.h"

namespace xmpp {

int IqBind::type() const
{
    return IQ_BIND;
}

} // namespace xmpp
