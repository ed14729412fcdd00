#pragma once

#include "xmpp/stream_element.h"
#include "xmpp/xmpp_jid.h"

#include <QString>

namespace xmpp {

// Language key of a text that carries no xml:lang of its own (message bodies and subjects, presence statuses).
inline QString undeterminedLanguage()
{
    return QStringLiteral("UND");
}

// The fields every message, presence and iq carries.
class Stanza : public StreamElement
{
public:
    // The stanza error types of RFC 3920, section 9.3.2; 0 when the stanza has no error.
    enum error_type_t : int {
        ERROR_TYPE_NONE,
        CANCEL,
        CONTINUE,
        MODIFY,
        AUTH,
        WAIT,
    };

    // The stanza error conditions of RFC 3920, section 9.3.3, in its order; 0 when the stanza has no error.
    enum error_t : int {
        ERROR_NONE,
        BAD_REQUEST,
        CONFLICT,
        FEATURE_NOT_IMPLEMENTED,
        FORBIDDEN,
        GONE,
        INTERNAL_SERVER_ERROR,
        ITEM_NOT_FOUND,
        JID_MALFORMED,
        NOT_ACCEPTABLE,
        NOT_ALLOWED,
        NOT_AUTHORIZED,
        PAYMENT_REQUIRED,
        RECIPIENT_UNAVAILABLE,
        REDIRECT,
        REGISTRATION_REQUIRED,
        REMOTE_SERVER_NOT_FOUND,
        REMOTE_SERVER_TIMEOUT,
        RESOURCE_CONSTRAINT,
        SERVICE_UNAVAILABLE,
        SUBSCRIPTION_REQUIRED,
        UNDEFINED_CONDITION,
        UNEXPECTED_REQUEST,
    };

    Stanza() = default;
    Stanza(const QString& id, const XMPPJid& to, const QString& type);

    int type() const override;

    XMPPJid to;
    XMPPJid from;
    QString id;
    // The type attribute as received or to be sent ("chat", "unavailable", "result", ...).
    QString stanzaType;
    // The stanza's own xml:lang.
    QString lang;
    error_type_t errorType = ERROR_TYPE_NONE;
    error_t errorCondition = ERROR_NONE;
};

} // namespace xmpp
