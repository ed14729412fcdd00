#pragma once

#include "xmpp/delayed_delivery_info.h"
#include "xmpp/stanza.h"

#include <QMap>
#include <QString>

#include <optional>

namespace xmpp {

// A message stanza. Bodies and subjects are kept per language key: the child's xml:lang, or "UND" when it
// has none.
class MessageStanza : public Stanza
{
public:
    int type() const override;

    QMap<QString, QString> subjects;
    QMap<QString, QString> bodies;
    QString thread;
    // The language of the texts under "UND" when the stanza names none itself.
    QString defaultLang = undeterminedLanguage();
    // Copied deeply with the message.
    std::optional<DelayedDeliveryInfo> delayedDelivery;
};

} // namespace xmpp
