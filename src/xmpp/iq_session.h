#pragma once

#include "xmpp/iq.h"

namespace xmpp {

// Session establishment (RFC 3921); no payload fields.
class IqSession : public Iq
{
public:
    using Iq::Iq;

    int type() const override;
};

} // namespace xmpp
