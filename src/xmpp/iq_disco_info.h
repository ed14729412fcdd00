#pragma once

#include "xmpp/iq.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace xmpp {

// Service discovery information (XEP-0030 disco#info).
class IqDiscoInfo : public Iq
{
public:
    using Iq::Iq;

    int type() const override;

    struct Identity
    {
        QString category;
        QString name;
        QString type;
    };

    QList<Identity> identities;
    // The var attributes of the features, in document order.
    QStringList features;
};

} // namespace xmpp
