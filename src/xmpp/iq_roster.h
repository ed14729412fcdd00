#pragma once

#include "xmpp/iq.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_jid.h"

#include <QList>
#include <QString>

class QDomElement;

namespace xmpp {

// The roster query (jabber:iq:roster): the client's get and sets, the server's result and pushes.
class IqRoster : public Iq
{
public:
    // Bits of Item::subscription.
    enum subscription_t : int {
        SUBSCRIPTION_NONE = 0,
        // The user receives the contact's presence.
        SUBSCRIPTION_TO = 1,
        // The contact receives the user's presence.
        SUBSCRIPTION_FROM = 2,
        SUBSCRIPTION_BOTH = 3,
        // A subscription request of the user waits for the contact's answer.
        SUBSCRIPTION_PENDING = 4,
    };

    struct Item
    {
        XMPPJid jid;
        int subscription = SUBSCRIPTION_NONE;
        bool remove = false;
        QString name;
        // One group; further groups of a received item are not kept.
        QString group;

        bool operator==(const Item&) const = default;
    };

    // The roster request: type "get".
    explicit IqRoster(const QString& id);
    // A roster change: type "set" with these items.
    IqRoster(const QList<Item>& items, const QString& id);
    // A received roster query; the stanza attributes are the parser's to fill. An item whose address is too
    // long to hold is dropped with a warning, the others are kept.
    explicit IqRoster(const QDomElement& query);

    int type() const override;

    // The iq's content: an empty query for "get", the items for "set", nothing for any other type.
    void writeQuery(XmlWriter& writer) const;

    // "none" 0, "to" 1, "from" 2, "both" 3; anything else 0.
    static int parseSubscription(const QString& text);

    QList<Item> items;
};

} // namespace xmpp
