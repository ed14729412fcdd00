#include "xmpp/iq.h"

namespace xmpp {

int Iq::type() const
{
    return IQ;
}

} // namespace xmpp
