#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// Abandons a SASL exchange; no content.
class SASLAbort : public StreamElement
{
public:
    int type() const override;
};

} // namespace xmpp
