/*
 * Converts presence types and show values between enumeration and XML text through two name
 * tables.
 */
#include "xmpp/presence_stanza.h"

#include "xmpp/name_table.h"

#include <array>

namespace xmpp {

namespace {

// Positions must match type_t: "probe" at 6 is PROBE. The empty first entry is AVAILABLE.
constexpr std::array<const char*, 8> typeNames{
    "", "subscribe", "subscribed", "unsubscribe", "unsubscribed", "unavailable", "probe", "error",
};

// Same order as show_t.
constexpr std::array<const char*, 5> showNames{"", "away", "chat", "dnd", "xa"};

} // namespace

PresenceStanza::PresenceStanza(const XMPPJid& to, type_t type, const QString& id)
    : Stanza(id, to, presenceTypeName(type))
{
}

int PresenceStanza::type() const
{
    return PRESENCE;
}

PresenceStanza::type_t PresenceStanza::presenceType() const
{
    return parsePresenceType(stanzaType);
}

QString presenceTypeName(PresenceStanza::type_t type)
{
    return nameText(typeNames, type);
}

QString presenceShowName(PresenceStanza::show_t show)
{
    return nameText(showNames, show);
}

PresenceStanza::type_t parsePresenceType(const QString& text)
{
    // The search starts at 1, past the empty name; empty or unknown text gives -1 and so
    // AVAILABLE.
    const int index = nameIndex(typeNames, text, 1);
    return index < 0 ? PresenceStanza::AVAILABLE : static_cast<PresenceStanza::type_t>(index);
}

} // namespace xmpp
