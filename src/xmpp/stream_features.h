#pragma once

#include "xmpp/stream_element.h"

#include <QStringList>

namespace xmpp {

// What the server offers after a stream header.
class StreamFeatures : public StreamElement
{
public:
    int type() const override;

    bool startTls = false;
    bool tlsRequired = false;
    bool bind = false;
    bool session = false;
    // RFC 6121 servers mark session establishment as a no-op the client may skip.
    bool sessionOptional = false;
    // Offered SASL mechanism names, in document order.
    QStringList mechanisms;
};

} // namespace xmpp
