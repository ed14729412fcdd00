#pragma once

#include "xmpp/stream_element.h"

#include <QByteArray>
#include <QString>

namespace xmpp {

// Starts a SASL exchange with the named mechanism and its initial response.
class SASLAuth : public StreamElement
{
public:
    int type() const override;

    QString mechanism;
    // Raw bytes; Base64 exists only on the wire.
    QByteArray payload;
};

} // namespace xmpp
