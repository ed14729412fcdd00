#pragma once
// A roster fed through the chat client's signals, on a client logged in at a scripted peer (so that player ids
// map to addresses at "localhost"), with a player directory whose screen names the test sets.

#include "logged_in_client.h"

#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp/presence_stanza.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QStringList>

namespace mahjong::test {

inline QString playerJid(int pid)
{
    return QStringLiteral("%1@localhost").arg(pid);
}

// A presence as the client reports it: from the full address, with an optional status without language and the
// published table paths.
inline XMPPPresence rosterPresence(const QString& from, XMPPPresence::state_t state, const QString& status = {},
                                   const QSet<QString>& tables = {})
{
    xmpp::PresenceStanza stanza;
    stanza.from = XMPPJid(from, QString(), QString());
    if (state == XMPPPresence::ERROR)
        stanza.stanzaType = QStringLiteral("error");
    else
        XMPPPresence::applyState(state, stanza);
    if (!status.isNull())
        stanza.statuses.insert(QStringLiteral("UND"), status);
    stanza.tables = tables;
    return XMPPPresence(stanza);
}

// The display texts of a model's rows, top to bottom.
inline QStringList shownNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

struct RosterFixture
{
    RosterFixture()
    {
        if (!chat.logIn())
            qFatal("the client did not log in");
    }

    // A roster push for the player, with the screen name recorded first when one is given.
    void add(int pid, int flags, const QString& name = {})
    {
        if (!name.isNull())
            cm.update_player_name(pid, name);
        emit chat.client.rosterUpdate(XMPPJid(playerJid(pid), QString(), QString()), flags, false,
                                      QStringLiteral("roster name"), QString());
    }

    void remove(int pid)
    {
        emit chat.client.rosterUpdate(XMPPJid(playerJid(pid), QString(), QString()), 0, true, QString(), QString());
    }

    void presence(int pid, XMPPPresence::state_t state, const QString& status = {}, const QSet<QString>& tables = {},
                  const QString& resource = QStringLiteral("pc"))
    {
        emit chat.client.presence(rosterPresence(playerJid(pid) + QLatin1Char('/') + resource, state, status, tables));
    }

    LoggedInClient chat;
    ConnectionManager cm{false};
    PlayerDb playerDb{&cm, &chat.client};
    XMPPRosterModel roster{&chat.client};
};

} // namespace mahjong::test
