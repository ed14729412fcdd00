/*
 * Reports IQ_INSTANT_ROOM through the virtual type(), setting this request apart from a plain Iq.
 */
#include "xmpp/iq_instant_room.h"

namespace xmpp {

int IqInstantRoom::type() const
{
    return IQ_INSTANT_ROOM;
}

} // namespace xmpp
