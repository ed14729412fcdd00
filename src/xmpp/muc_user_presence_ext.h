#pragma once

#include "xmpp/xmpp_jid.h"

#include <QList>
#include <QString>

namespace xmpp {

// The multi-user-chat user data of a presence (XEP-0045, muc#user).
class MucUserPresenceExt
{
public:
    enum affiliation_t : int {
        AFFILIATION_NONE,
        ADMIN,
        MEMBER,
        OUTCAST,
        OWNER,
    };

    enum role_t : int {
        ROLE_NONE,
        MODERATOR,
        PARTICIPANT,
        VISITOR,
    };

    XMPPJid actor;
    QString reason;
    QString continueThread;
    // The occupant's real address, when the room shows it.
    XMPPJid jid;
    QString nick;
    affiliation_t affiliation = AFFILIATION_NONE;
    role_t role = ROLE_NONE;
    // The status code numbers as received, in document order.
    QList<int> statusCodes;
};

} // namespace xmpp
