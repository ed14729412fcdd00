/*
 * Models a disco#items stanza as a plain list of entries, each an address with a name and a node.
 */
#pragma once

#include "xmpp/iq.h"
#include "xmpp/xmpp_jid.h"

#include <QList>
#include <QString>

namespace xmpp {

// Service discovery items (XEP-0030 disco#items).
class IqDiscoItems : public Iq
{
public:
    using Iq::Iq;

    int type() const override;

    struct Item
    {
        XMPPJid jid;
        QString name;
        QString node;
    };

    QList<Item> items;
};

} // namespace xmpp
