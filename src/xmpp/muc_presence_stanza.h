#pragma once

#include "xmpp/presence_stanza.h"

namespace xmpp {

// A presence that carries a multi-user-chat join element: sent to enter a room, and received when an
// occupant's presence echoes one. It has exactly the fields of a presence.
class MucPresenceStanza : public PresenceStanza
{
public:
    using PresenceStanza::PresenceStanza;

    int type() const override;
};

} // namespace xmpp
