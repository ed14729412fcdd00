#pragma once

#include "xmpp/stanza.h"

namespace xmpp {

// An iq stanza; as a class of its own, one whose payload this client does not model.
class Iq : public Stanza
{
public:
    using Stanza::Stanza;

    int type() const override;
};

} // namespace xmpp
