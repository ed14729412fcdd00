#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// The server's refusal of STARTTLS; no content.
class TLSFailure : public StreamElement
{
public:
    int type() const override;
};

} // namespace xmpp
