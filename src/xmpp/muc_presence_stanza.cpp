/*
 * Tells room presences from plain ones by type code.
 */
#include "xmpp/muc_presence_stanza.h"

namespace xmpp {

int MucPresenceStanza::type() const
{
    return MUC_PRESENCE;
}

} // namespace xmpp
