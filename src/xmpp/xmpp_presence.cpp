/*
 * Wraps a presence stanza in a value that is cheap to copy and translates its protocol fields into
 * the client's own enumerations. Copies share one stanza through a shared pointer, which is
 * non-null from construction on. The getters read that stanza directly, while setState() detaches
 * from the other owners before it writes. applyState() turns a state into type and show, and
 * state() reads them back.
 */
#include "xmpp/xmpp_presence.h"

#include "xmpp/name_table.h"

#include <array>
#include <utility>

using xmpp::PresenceStanza;
using xmpp::Stanza;

XMPPPresence::XMPPPresence()
    : presence(std::make_shared<PresenceStanza>())
{
}

XMPPPresence::XMPPPresence(const PresenceStanza& stanza)
    : presence(std::make_shared<PresenceStanza>(stanza))
{
}

XMPPPresence::XMPPPresence(const XMPPJid& to, state_t state)
    : presence(std::make_shared<PresenceStanza>(to, PresenceStanza::AVAILABLE, QString()))
{
    // The stanza was made a moment ago and has no other owner, so it is changed in place without
    // the check setState() needs.
    applyState(state, *presence);
}

XMPPPresence::XMPPPresence(const XMPPPresence& other) = default;

XMPPPresence& XMPPPresence::operator=(const XMPPPresence& other) = default;

XMPPPresence::~XMPPPresence() = default;

XMPPPresence::state_t XMPPPresence::state() const
{
    // The type decides before the show: an unavailable presence that still carries an away show
    // counts as UNAVAILABLE.
    switch (presence->presenceType()) {
    case PresenceStanza::UNAVAILABLE:
        return UNAVAILABLE;
    case PresenceStanza::ERROR:
        return ERROR;
    default:
        break;
    }
    switch (presence->show) {
    case PresenceStanza::AWAY:
        return AWAY;
    case PresenceStanza::CHAT:
        return CHAT;
    case PresenceStanza::DND:
        return DND;
    case PresenceStanza::XA:
        return XA;
    default:
        return AVAILABLE;
    }
}

void XMPPPresence::setState(state_t state)
{
    // The stanza may be shared with copies, which keep theirs.
    if (presence.use_count() > 1)
        presence = std::make_shared<PresenceStanza>(*presence);
    applyState(state, *presence);
}

const XMPPJid& XMPPPresence::from() const
{
    return presence->from;
}

QString XMPPPresence::status() const
{
    return status(xmpp::undeterminedLanguage());
}

QString XMPPPresence::status(const QString& lang) const
{
    return presence->statuses.value(lang);
}

int XMPPPresence::priority() const
{
    return presence->priority;
}

XMPPPresence::error_t XMPPPresence::error() const
{
    if (presence->presenceType() != PresenceStanza::ERROR)
        return ERROR_NONE;
    struct Refusal
    {
        Stanza::error_type_t type;
        Stanza::error_t condition;
        error_t error;
    };
    // Type and condition must both match: AUTH with FORBIDDEN gives BANNED, while CANCEL with
    // FORBIDDEN fits no row and ends as UNDEFINED.
    static constexpr std::array<Refusal, 7> refusals{{
        {Stanza::AUTH, Stanza::FORBIDDEN, BANNED},
        {Stanza::AUTH, Stanza::NOT_AUTHORIZED, PASSWORD_PROTECTED},
        {Stanza::AUTH, Stanza::REGISTRATION_REQUIRED, MEMBERS_ONLY},
        {Stanza::CANCEL, Stanza::CONFLICT, NICKNAME_IN_USE},
        {Stanza::CANCEL, Stanza::NOT_ALLOWED, ROOM_MISSING},
        {Stanza::WAIT, Stanza::SERVICE_UNAVAILABLE, ROOM_FULL},
        {Stanza::WAIT, Stanza::RECIPIENT_UNAVAILABLE, ROOM_LOCKED},
    }};
    for (const Refusal& refusal : refusals) {
        if (refusal.type == presence->errorType && refusal.condition == presence->errorCondition)
            return refusal.error;
    }
    return UNDEFINED;
}

bool XMPPPresence::hasMucUserInfo() const
{
    return presence->hasMucUser;
}

XMPPPresence::MucUserInfo XMPPPresence::mucUserInfo() const
{
    const xmpp::MucUserPresenceExt& muc = presence->mucUser;
    // Filled by position, so the order must follow the fields of MucUserInfo. Actor and jid share
    // a type, as do reason and nick, so the compiler would not notice a swap.
    return {muc.actor, muc.reason, muc.nick, muc.jid, muc.affiliation, muc.role, muc.continueThread};
}

QList<XMPPPresence::muc_status_t> XMPPPresence::mucStatusCodes() const
{
    QList<muc_status_t> codes;
    codes.reserve(presence->mucUser.statusCodes.size());
    // Codes the client does not know stay in the list as MUC_UNKNOWN, so the result is as long as
    // the stanza's own list.
    for (int code : presence->mucUser.statusCodes)
        codes.append(mucStatusFromCode(code));
    return codes;
}

const QSet<QString>& XMPPPresence::tables() const
{
    return presence->tables;
}

bool XMPPPresence::hasPhotoHash() const
{
    // Null and empty differ here: an empty hash that is not null still counts as present.
    return !presence->photoHash.isNull();
}

QByteArray XMPPPresence::photoHash() const
{
    return presence->photoHash;
}

const PresenceStanza& XMPPPresence::stanza() const
{
    // The reference does not follow this object: after setState() has detached, it still means the
    // old stanza, which then lives only as long as the copies sharing it.
    return *presence;
}

void XMPPPresence::applyState(state_t state, PresenceStanza& stanza)
{
    stanza.stanzaType = state == UNAVAILABLE ? QStringLiteral("unavailable") : QString();
    switch (state) {
    case ERROR:
    case UNAVAILABLE:
    case AVAILABLE:
        // Clears a show left by an earlier state; without this, going from AWAY to AVAILABLE would
        // still read as AWAY.
        stanza.show = PresenceStanza::SHOW_NONE;
        break;
    case AWAY:
        stanza.show = PresenceStanza::AWAY;
        break;
    case CHAT:
        stanza.show = PresenceStanza::CHAT;
        break;
    case DND:
        stanza.show = PresenceStanza::DND;
        break;
    case XA:
        stanza.show = PresenceStanza::XA;
        break;
    }
}

XMPPPresence::muc_status_t XMPPPresence::mucStatusFromCode(int code)
{
    // In the order of muc_status_t, whose value is the index plus one because 0 is MUC_UNKNOWN:
    // 110 stands at index 5 and gives 6, MUC_SELF_PRESENCE. A new code needs the same place in
    // both lists.
    static constexpr std::array<int, 19> codes{100, 101, 102, 103, 104, 110, 170, 171, 172, 173,
                                               174, 201, 210, 301, 303, 307, 321, 322, 332};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code)
            return static_cast<muc_status_t>(i + 1);
    }
    return MUC_UNKNOWN;
}

QString XMPPPresence::presenceStateName(state_t state)
{
    static constexpr std::array<const char*, 7> names{"error", "unavailable", "available", "away",
                                                      "chat",  "dnd",         "xa"};
    return xmpp::nameText(names, state);
}
