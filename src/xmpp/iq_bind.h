#pragma once

#include "xmpp/iq.h"
#include "xmpp/xmpp_jid.h"

#include <QString>

namespace xmpp {

// Resource binding: the resource asked for, and the full address the server bound.
class IqBind : public Iq
{
public:
    using Iq::Iq;

    int type() const override;

    QString resource;
    XMPPJid jid;
};

} // namespace xmpp
