/*
 * Reduces a contact's online resources to one: each state gets a rank, the stored presences are
 * scanned for the highest, and the contact's overall state is read from the winner.
 */
#include "xmpp_client/xmpp_roster_item.h"

int LessAvailablePred::rank(XMPPPresence::state_t state)
{
    switch (state) {
    case XMPPPresence::AVAILABLE:
        return 5;
    case XMPPPresence::CHAT:
        return 4;
    case XMPPPresence::AWAY:
        return 3;
    case XMPPPresence::XA:
        return 2;
    case XMPPPresence::DND:
        return 1;
    // Rank 0 also covers any state not listed above, so such a presence never outranks a listed
    // one.
    default:
        return 0;
    }
}

const XMPPPresence* XMPPRosterItem::mostAvailablePresence() const
{
    // Keys in order; a later resource wins only when strictly more available.
    const XMPPPresence* best = nullptr;
    const LessAvailablePred less;
    for (auto it = presences.cbegin(); it != presences.cend(); ++it) {
        // AWAY (3) followed by CHAT (4) moves best to the second; another CHAT after that leaves
        // it there.
        if (!best || less(*best, it.value()))
            best = &it.value();
    }
    return best;
}

XMPPPresence::state_t XMPPRosterItem::availability() const
{
    const XMPPPresence* best = mostAvailablePresence();
    return best ? best->state() : XMPPPresence::UNAVAILABLE;
}
