// The menu on a player's name, friends found by search, the own picture and the chat rooms.
#include "main_window/main_window.h"

#include "chat/conference_widget.h"
#include "chat/friends_roster_model.h"
#include "connection/localization_db.h"
#include "friends/friends_window.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAction>
#include <QCursor>
#include <QDebug>

#include <algorithm>

// Turns a request on a player's name into a popup menu, carries out the chosen entry, and also
// handles the own picture and the lobby chat room. A name that playerDb knows leads straight to
// showUserMenu; another is queried, and the answer arrives in onSearchJidResult or
// onSearchJidError. All of them refill the same userMenu, whose entries carry a table id or a jid
// that the action slots read back through sender(). The path helper takes the number after the
// last slash: "101/57" gives 57, "101/Practice" gives -1.
int tableIdFromLobbyPath(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole path is tried as
    // a number.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    bool ok = false;
    const int id = last.toInt(&ok, 10);
    return ok ? id : -1;
}

void MainWindow::onUserMenuRequested(const QString& playerName, const QPoint& pos)
{
    qDebug().noquote() << QStringLiteral("Received onUserMenuRequested, name \"%1\", pos (%2, %3)")
                              .arg(playerName)
                              .arg(pos.x())
                              .arg(pos.y());
    if (xmppClient.state() != XMPPClient::Ready || !friendsPage)
        return;
    if (playerDb->hasScreenname(playerName))
        showUserMenu(playerDb->jidForScreenname(playerName), pos);
    else
        playerDb->queryScreenname(playerName);
}

void MainWindow::onSearchJidResult(const XMPPJid& jid)
{
    // The position of the original request is not kept during the query, so the menu opens where
    // the mouse is when the answer comes.
    showUserMenu(jid, QCursor::pos());
}

void MainWindow::onSearchJidError(const QString& error)
{
    userMenu.clear();
    userMenu.addAction(error)->setEnabled(false);
    userMenu.popup(QCursor::pos());
}

void MainWindow::showUserMenu(const XMPPJid& jid, const QPoint& pos)
{
    // Also deletes the entries of the previous menu, and makes the isEmpty test further down mean
    // that no table could be offered.
    userMenu.clear();
    if (PlayerDb::pidFromJid(jid) == playerDb->ownPid()) {
        userMenu.addAction(tr("This is you"))->setEnabled(false);
        userMenu.popup(pos);
        return;
    }

    // The lookup uses the bare jid, without its resource. No roster item, or one that is not a
    // friend, leads to the offer to add the player.
    const XMPPRosterItem* item = friendsPage ? friendsPage->findRosterItem(jid.bare().toString()) : nullptr;
    if (item && FriendsFilter::isFriend(item->subscribeFlags)) {
        const XMPPPresence* presence = item->mostAvailablePresence();
        bool atThisTable = false;
        if (presence) {
            const TableModel* tables = lobbyController->tableModel();
            const int activeTable = ui.tableSelector->activeTable();
            // The presence keeps its paths unordered; the menu lists them the same way every time.
            QStringList paths = presence->tables().values();
            std::sort(paths.begin(), paths.end());
            for (const QString& path : paths) {
                const int tableId = tableIdFromLobbyPath(path);
                // Skips paths without a table number and the table already in front.
                if (tableId == -1 || tableId == activeTable) {
                    // With the lobby in front the active table is -1 too, which is no table of the friend's.
                    atThisTable = atThisTable || (tableId != -1 && tableId == activeTable);
                    continue;
                }
                if (!tables->hasTable(tableId))
                    continue;
                QAction* watch = userMenu.addAction(
                    tr("Watch table %1", "%1 is table name").arg(localizationDb->tableName(tables->tableInfo(tableId))));
                watch->setData(tableId);
                connect(watch, &QAction::triggered, this, &MainWindow::onWatchTableAction);
            }
        }
        // Says why there is nothing to watch. A friend whose only table is the active one, say 57,
        // has set atThisTable and gets the second text; a missing presence is tested first and
        // means offline.
        if (userMenu.isEmpty()) {
            const QString line = !presence  ? tr("Friend is offline")
                                 : atThisTable ? tr("Friend is only playing at this table")
                                               : tr("Friend is not playing");
            userMenu.addAction(line)->setEnabled(false);
        }
    } else {
        QAction* add = userMenu.addAction(tr("Add to friends"));
        add->setData(QVariant::fromValue(jid));
        connect(add, &QAction::triggered, this, &MainWindow::onAddFriendAction);
    }
    userMenu.popup(pos);
}

void MainWindow::onWatchTableAction()
{
    // sender() is null unless the slot runs from a signal, so a direct call ends here with a
    // warning.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action) {
        qWarning("bad sender of watch table action");
        return;
    }
    bool ok = false;
    const int tableId = action->data().toInt(&ok);
    if (!ok) {
        qWarning("invalid table id data in watch table action");
        return;
    }
    watchTable(tableId);
}

void MainWindow::onAddFriendAction()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action) {
        qWarning("bad sender of add friend action");
        return;
    }
    if (friendsPage)
        friendsPage->addFriend(action->data().value<XMPPJid>());
}

void MainWindow::onPlayerPictureUpdate(qint32 pid)
{
    // Other players' pictures leave before the counter below, so that it counts own updates only.
    if (pid != playerDb->ownPid())
        return;
    // The login's own update comes before the picture is asked for; only the answers change the header.
    if (ownPictureUpdates++ == 0)
        return;
    ui.avatarLabel->setPixmap(playerDb->picture(pid, true));
}

void MainWindow::onConferenceJID(const XMPPJid& jid)
{
    chatController.conferenceDomain = jid.toString();
    xmppClient.requestConferenceRooms(jid);
}

void MainWindow::onConferenceRooms(const QList<XMPPJid>& rooms)
{
    const auto lobby = std::find_if(rooms.begin(), rooms.end(),
                                    [](const XMPPJid& room) { return room.node() == QLatin1String("lobby"); });
    if (lobby == rooms.end())
        return;
    // Stored before the join, which is given no room as argument; the chat widget received this
    // controller in buildTabs. If no room is named "lobby", the earlier value stays and nothing is
    // joined.
    chatController.lobbyRoom = *lobby;
    ui.lobbyChat->joinLobbyRoom();
}
