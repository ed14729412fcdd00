#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// The client's STARTTLS request; no content.
class TLSStart : public StreamElement
{
public:
    int type() const override;
};

} // namespace xmpp
