// Table invitations: the ones the player sends and the ones the player receives.
#include "main_window/main_window.h"

#include "player_db/player_db.h"

void MainWindow::onInvitePlayers(qint32, std::vector<qint32>) {}

void MainWindow::onInvited(qint32, qint32) {}

void MainWindow::onPlayerNameUpdate(qint32 pid, const QString& name)
{
    if (pid == playerDb->ownPid())
        setPlayerName(name);
}
