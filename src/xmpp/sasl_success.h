#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// SASL authentication succeeded; additional data is not kept.
class SASLSuccess : public StreamElement
{
public:
    int type() const override;
};

} // namespace xmpp
