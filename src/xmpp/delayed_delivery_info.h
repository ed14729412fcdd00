#pragma once

#include "xmpp/xmpp_jid.h"

#include <QDateTime>
#include <QString>

namespace xmpp {

// The delayed-delivery record of a message (XEP-0203, or XEP-0091's older form): who delayed it and when it
// was first sent.
class DelayedDeliveryInfo
{
public:
    // A stamp of XEP-0082: CCYY-MM-DDThh:mm:ss, an optional fraction of any length, then "Z" or +hh:mm / -hh:mm.
    // Returns the instant in UTC, or an invalid QDateTime when the text is not such a stamp. Another user's
    // client writes these stamps, so a bad one is a reason to drop the record, not the stream.
    static QDateTime parseStamp(const QString& text);
    // XEP-0091 stamps (CCYYMMDDThh:mm:ss, always UTC); an XEP-0082 stamp is accepted as well.
    static QDateTime parseLegacyStamp(const QString& text);

    XMPPJid from;
    QDateTime stamp;
};

} // namespace xmpp
