// The menu on a player's name, friends found by search, the own picture and the chat rooms.
#include "main_window/main_window.h"

#include "player_db/player_db.h"

void MainWindow::onUserMenuRequested(const QString& name, const QPoint&)
{
    // An unknown name is looked up, so that the menu can offer the player once it is there.
    if (!playerDb->hasScreenname(name))
        playerDb->queryScreenname(name);
}

void MainWindow::onPlayerPictureUpdate(qint32) {}

void MainWindow::onSearchJidResult(const XMPPJid&) {}

void MainWindow::onSearchJidError(const QString&) {}

void MainWindow::onAddFriendAction() {}

void MainWindow::onWatchTableAction() {}

void MainWindow::onConferenceRooms(const QList<XMPPJid>&) {}

void MainWindow::onConferenceJID(const XMPPJid&) {}
