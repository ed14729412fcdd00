#pragma once

#include "xmpp/stream_element.h"

#include <QByteArray>

namespace xmpp {

// A server challenge of the running SASL exchange.
class SASLChallenge : public StreamElement
{
public:
    int type() const override;

    // Raw bytes; null when the element carried no text.
    QByteArray payload;
};

} // namespace xmpp
