#pragma once

#include "xmpp/stream_element.h"

#include <QByteArray>

namespace xmpp {

// The client's answer to a SASL challenge.
class SASLResponse : public StreamElement
{
public:
    int type() const override;

    // Raw bytes; null when the element carried no text.
    QByteArray payload;
};

} // namespace xmpp
