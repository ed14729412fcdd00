#pragma once

#include "xmpp/iq.h"

namespace xmpp {

// Accepts a newly created room with its default configuration (XEP-0045 instant room); only sent.
class IqInstantRoom : public Iq
{
public:
    using Iq::Iq;

    int type() const override;
};

} // namespace xmpp
