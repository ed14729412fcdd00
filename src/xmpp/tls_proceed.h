#pragma once

#include "xmpp/stream_element.h"

namespace xmpp {

// The server's go-ahead for the TLS handshake; no content.
class TLSProceed : public StreamElement
{
public:
    int type() const override;
};

} // namespace xmpp
