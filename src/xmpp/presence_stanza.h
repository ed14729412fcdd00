#pragma once

#include "xmpp/muc_user_presence_ext.h"
#include "xmpp/stanza.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

namespace xmpp {

// A presence stanza with the extensions this client reads and writes: vCard avatar hash (XEP-0153),
// multi-user-chat user data (XEP-0045) and the service's table presence.
class PresenceStanza : public Stanza
{
public:
    // The presence type attribute; AVAILABLE stands for no type attribute.
    enum type_t : int {
        AVAILABLE,
        SUBSCRIBE,
        SUBSCRIBED,
        UNSUBSCRIBE,
        UNSUBSCRIBED,
        UNAVAILABLE,
        PROBE,
        ERROR,
    };

    enum show_t : int {
        SHOW_NONE,
        AWAY,
        CHAT,
        DND,
        XA,
    };

    PresenceStanza() = default;
    // A presence to send; a null id writes no id attribute.
    PresenceStanza(const XMPPJid& to, type_t type, const QString& id);
    // Copies every field; a room presence copies to a plain presence.
    PresenceStanza(const PresenceStanza&) = default;
    PresenceStanza& operator=(const PresenceStanza&) = default;

    int type() const override;
    type_t presenceType() const;

    show_t show = SHOW_NONE;
    // Status text by language key ("UND" for a status without xml:lang).
    QMap<QString, QString> statuses;
    // -128 to 127.
    int priority = 0;
    bool hasMucUser = false;
    MucUserPresenceExt mucUser;
    // Paths of the tables the user sits at (lobby path, "/", table id).
    QSet<QString> tables;
    // Raw bytes of the avatar hash. Null: the presence says nothing about the avatar; empty: no avatar.
    QByteArray photoHash;
};

// The type attribute text of a presence type: empty for AVAILABLE, null for a code outside the enumeration.
QString presenceTypeName(PresenceStanza::type_t type);
// The show text: empty for SHOW_NONE, null for a code outside the enumeration.
QString presenceShowName(PresenceStanza::show_t show);
// The presence type of an attribute text, compared exactly; AVAILABLE for every unknown text.
PresenceStanza::type_t parsePresenceType(const QString& text);

} // namespace xmpp
