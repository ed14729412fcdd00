/*
 * Builds the exception for a refused stanza, with its details both as fields and as message text.
 * An IQ with CANCEL, FEATURE_NOT_IMPLEMENTED and id a1 reads "iq_error, type: 1, error: 3, id:
 * a1".
 */
#include "xmpp/stanza_error.h"

namespace xmpp {

stanza_error::stanza_error(stanza_type_t stanzaType, Stanza::error_type_t errorType, Stanza::error_t errorCondition,
                           const QString& id)
    : Exception(QStringLiteral("%1_error, type: %2, error: %3, id: %4")
                    .arg(kindName(stanzaType))
                    .arg(static_cast<int>(errorType))
                    .arg(static_cast<int>(errorCondition))
                    .arg(id))
    , stanzaType(stanzaType)
    , errorType(errorType)
    , errorCondition(errorCondition)
    , id(id)
{
}

// Has to be static, since the constructor calls it before the base class and the members exist.
QString stanza_error::kindName(stanza_type_t stanzaType)
{
    switch (stanzaType) {
    case MESSAGE:
        return QStringLiteral("message");
    case IQ:
        return QStringLiteral("iq");
    case PRESENCE:
        return QStringLiteral("presence");
    }
    return {};
}

} // namespace xmpp
