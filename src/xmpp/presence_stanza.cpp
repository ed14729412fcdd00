#include "xmpp/presence_stanza.h"

#include "xmpp/name_table.h"

#include <array>

namespace xmpp {

namespace {

constexpr std::array<const char*, 8> typeNames{
    "", "subscribe", "subscribed", "unsubscribe", "unsubscribed", "unavailable", "probe", "error",
};

constexpr std::array<const char*, 5> showNames{"", "away", "chat", "dnd", "xa"};

template<std::size_t N>
QString nameOf(const std::array<const char*, N>& names, int code)
{
    if (code < 0 || code >= static_cast<int>(N))
        return {};
    return QString::fromLatin1(names[static_cast<std::size_t>(code)]);
}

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
    return nameOf(typeNames, type);
}

QString presenceShowName(PresenceStanza::show_t show)
{
    return nameOf(showNames, show);
}

PresenceStanza::type_t parsePresenceType(const QString& text)
{
    const int index = nameIndex(typeNames, text, 1);
    return index < 0 ? PresenceStanza::AVAILABLE : static_cast<PresenceStanza::type_t>(index);
}

} // namespace xmpp
