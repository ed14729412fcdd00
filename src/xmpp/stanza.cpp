/*
 * Builds stanzas from recipient, id and type; the other fields keep their defaults.
 */
#include "xmpp/stanza.h"

namespace xmpp {

Stanza::Stanza(const QString& id, const XMPPJid& to, const QString& type)
    : to(to)
    , id(id)
    , stanzaType(type)
{
}

int Stanza::type() const
{
    return STANZA;
}

} // namespace xmpp
