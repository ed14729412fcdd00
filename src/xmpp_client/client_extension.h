#pragma once

class XMPPClient;

namespace xmpp {

// What every extension of XMPPClient shares: the client that owns it, set once at construction. Through it
// an extension takes IQ ids, sends, registers reply handlers and reads the login state.
class ClientExtension
{
public:
    explicit ClientExtension(XMPPClient* owner)
        : client(owner)
    {
    }

    XMPPClient* const client;
};

} // namespace xmpp
