#pragma once

#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_presence.h"

#include <QMap>
#include <QString>

// One contact of the roster: its roster data and the last presence of each of its online resources.
class XMPPRosterItem
{
public:
    // The presence of the most available resource; null without one. Valid until the presences change.
    const XMPPPresence* mostAvailablePresence() const;
    // The state of mostAvailablePresence(); UNAVAILABLE without one.
    XMPPPresence::state_t availability() const;

    // The bare address.
    XMPPJid jid;
    QString name;
    QString group;
    // Bits of xmpp::IqRoster::subscription_t: 1 "to", 2 "from", 4 own request pending.
    int subscribeFlags = 0;
    // Resource (what follows the first "/"; empty for the bare address) to its last presence. Never holds an
    // unavailable or error presence.
    QMap<QString, XMPPPresence> presences;
};

// Orders presences by availability: available, then free for chat, away, extended away, do not disturb, and
// last anything offline. The ranks order the states, not the state codes.
struct LessAvailablePred
{
    static int rank(XMPPPresence::state_t state);
    bool operator()(const XMPPPresence& a, const XMPPPresence& b) const { return rank(a.state()) < rank(b.state()); }
};

// Finds the item of a bare address text; the comparison is exact.
struct jid_comparator
{
    const QString& bareJid;
    bool operator()(const XMPPRosterItem& item) const { return item.jid.toString() == bareJid; }
};
