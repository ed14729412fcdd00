#pragma once

#include "xmpp/muc_user_presence_ext.h"
#include "xmpp/presence_stanza.h"
#include "xmpp/xmpp_jid.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <memory>

// A presence as the rest of the client sees it: a value over a presence stanza, which copies share until one
// of them changes.
class XMPPPresence
{
public:
    // Availability derived from type and show. The roster takes the highest number as a contact's current
    // presence, so away, chat, dnd and xa rank above available.
    enum state_t : int {
        ERROR,
        UNAVAILABLE,
        AVAILABLE,
        AWAY,
        CHAT,
        DND,
        XA,
    };

    // Why a room refused a join.
    enum error_t : int {
        ERROR_NONE,
        UNDEFINED,
        BANNED,
        PASSWORD_PROTECTED,
        MEMBERS_ONLY,
        NICKNAME_IN_USE,
        ROOM_FULL,
        ROOM_LOCKED,
        ROOM_MISSING,
    };

    // The multi-user-chat status codes (XEP-0045) the client knows; MUC_UNKNOWN for any other code.
    enum muc_status_t : int {
        MUC_UNKNOWN,
        MUC_REAL_JID_PUBLIC,      // 100
        MUC_AFFILIATION_CHANGED,  // 101
        MUC_SHOWS_UNAVAILABLE,    // 102
        MUC_HIDES_UNAVAILABLE,    // 103
        MUC_CONFIG_CHANGED,       // 104
        MUC_SELF_PRESENCE,        // 110
        MUC_LOGGING_ENABLED,      // 170
        MUC_LOGGING_DISABLED,     // 171
        MUC_NON_ANONYMOUS,        // 172
        MUC_SEMI_ANONYMOUS,       // 173
        MUC_FULLY_ANONYMOUS,      // 174
        MUC_ROOM_CREATED,         // 201
        MUC_NICK_ASSIGNED,        // 210
        MUC_BANNED,               // 301
        MUC_NICK_CHANGED,         // 303
        MUC_KICKED,               // 307
        MUC_REMOVED_AFFILIATION,  // 321
        MUC_REMOVED_MEMBERS_ONLY, // 322
        MUC_REMOVED_SHUTDOWN,     // 332
    };

    struct MucUserInfo
    {
        XMPPJid actor;
        QString reason;
        QString nick;
        XMPPJid jid;
        xmpp::MucUserPresenceExt::affiliation_t affiliation = xmpp::MucUserPresenceExt::AFFILIATION_NONE;
        xmpp::MucUserPresenceExt::role_t role = xmpp::MucUserPresenceExt::ROLE_NONE;
        QString continueThread;
    };

    // An available presence without addressee, so presences can live in containers.
    XMPPPresence();
    // Owns a copy of a received stanza; a room presence is copied as a plain presence.
    explicit XMPPPresence(const xmpp::PresenceStanza& stanza);
    // A presence to send: type and show set from the state.
    XMPPPresence(const XMPPJid& to, state_t state);
    XMPPPresence(const XMPPPresence& other);
    XMPPPresence& operator=(const XMPPPresence& other);
    ~XMPPPresence();

    state_t state() const;
    void setState(state_t state);
    const XMPPJid& from() const;
    // The status without xml:lang; null when there is none.
    QString status() const;
    // The status stored under exactly this language key; null when there is none.
    QString status(const QString& lang) const;
    int priority() const;
    error_t error() const;
    bool hasMucUserInfo() const;
    MucUserInfo mucUserInfo() const;
    QList<muc_status_t> mucStatusCodes() const;
    const QSet<QString>& tables() const;
    bool hasPhotoHash() const;
    QByteArray photoHash() const;
    // The stanza, for writing it to the stream.
    const xmpp::PresenceStanza& stanza() const;

    // The type text becomes "unavailable" for UNAVAILABLE and empty otherwise (ERROR does not make an error
    // presence); the show follows the state, and is left alone for a value outside the enumeration.
    static void applyState(state_t state, xmpp::PresenceStanza& stanza);
    static muc_status_t mucStatusFromCode(int code);
    // "error", "unavailable", "available", "away", "chat", "dnd", "xa"; null for any other value.
    static QString presenceStateName(state_t state);

private:
    // Shared by copies until one of them changes it: every presence is copied into the roster and
    // the player directory as it passes.
    std::shared_ptr<xmpp::PresenceStanza> presence;
};

Q_DECLARE_METATYPE(XMPPPresence)
