// Table invitations: the ones the player sends and the ones the player receives.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "base/settings.h"
#include "game_controller/game_controller.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"

#include <QDebug>
#include <QTimer>

namespace {

// What the connection's name cache answers while it waits for the server's name.
const QString placeholderPrefix = QStringLiteral("player-");

// Invitations from many players at once would bury the window in prompts: a few open at a time,
// and a few waiting for their inviter's name.
constexpr int openInvitationPrompts = 3;
constexpr int invitationsAwaitingNames = 16;

} // namespace

void MainWindow::setInvitationClock(Clock* clock)
{
    invitationClock = clock ? clock : &Clock::system();
}

void MainWindow::onInvitePlayers(qint32 tableId, std::vector<qint32> invitees)
{
    connectionManager.invite_players(tableId, invitees);
}

void MainWindow::onInvited(qint32 tableId, qint32 playerId)
{
    // Past the bounds an invitation is dropped before its inviter's name is asked for, so that a
    // flood of them asks nothing of the server.
    if (invitationPromptsFull(tableId, playerId))
        return;
    if (pendingInvites.size() >= invitationsAwaitingNames) {
        dropInvitation(tableId, playerId, QStringLiteral("%1 wait for their names").arg(pendingInvites.size()));
        return;
    }
    // A prompt that names "player-17" says nothing: wait for the name, which the lookup has asked for.
    if (playerDb->screenname(playerId).startsWith(placeholderPrefix)) {
        pendingInvites.insert(playerId, tableId);
        return;
    }
    handleTableInvite(tableId, playerId);
}

void MainWindow::onPlayerNameUpdate(qint32 pid, const QString& name)
{
    if (pid == playerDb->ownPid()) {
        setPlayerName(name);
        return;
    }
    releasePendingInvites(pid);
}

void MainWindow::releasePendingInvites(qint32 playerId)
{
    if (!pendingInvites.contains(playerId))
        return;
    // QMultiMap::values gives the most recently inserted first; the player sees them as they came.
    QList<int> tableIds = pendingInvites.values(playerId);
    pendingInvites.remove(playerId);
    for (auto it = tableIds.crbegin(); it != tableIds.crend(); ++it) {
        qWarning().noquote() << QStringLiteral("pending %1 %2").arg(*it).arg(playerId);
        handleTableInvite(*it, playerId);
    }
}

bool MainWindow::invitationPromptsFull(qint32 tableId, qint32 playerId)
{
    // One that waits its turn is open.
    invitationPrompts.removeIf([this](const QPointer<QWidget>& prompt) {
        return !prompt || (prompt->isHidden() && !pageBoxes->isWaiting(prompt));
    });
    if (invitationPrompts.size() < openInvitationPrompts)
        return false;
    dropInvitation(tableId, playerId, QStringLiteral("%1 prompts open").arg(invitationPrompts.size()));
    return true;
}

void MainWindow::dropInvitation(qint32 tableId, qint32 playerId, const QString& reason)
{
    // The first of a burst is logged as it comes, the rest as one count once the burst has been read.
    if (droppedInvitations++ > 0)
        return;
    qWarning().noquote() << QStringLiteral("invitation of %1 to table %2 dropped: %3").arg(playerId).arg(tableId).arg(reason);
    QTimer::singleShot(0, this, [this] {
        if (droppedInvitations > 1)
            qWarning().noquote() << QStringLiteral("%1 further invitations dropped").arg(droppedInvitations - 1);
        droppedInvitations = 0;
    });
}

void MainWindow::handleTableInvite(qint32 tableId, qint32 playerId)
{
    if (invitationPromptsFull(tableId, playerId))
        return;
    if (shouldShowTableInvite(tableId, playerId))
        showTableInvitation(tableId, playerId);
    else
        qDebug().noquote() << QStringLiteral("won't show invite from %1").arg(playerId);
}

bool MainWindow::shouldShowTableInvite(qint32 tableId, qint32 playerId) const
{
    if (!setting::showTableInvites.value())
        return false;
    if (!lobbyController->tableModel()->hasTable(tableId))
        return false;
    if (ui.loggedInStack->currentWidget() != ui.lobbyWidget)
        return false;
    const QDateTime last = lastInviteTimes.value(playerId);
    if (!last.isValid())
        return true;
    const qint64 seconds = last.secsTo(invitationClock->currentDateTimeUtc().toLocalTime());
    const qint64 limit = qint64(inviteIntervalMinutes) * 60;
    if (seconds > limit)
        return true;
    qDebug().noquote() << QStringLiteral("Too short since last table invite: %1 < %2").arg(seconds).arg(limit);
    return false;
}

void MainWindow::showTableInvitation(qint32 tableId, qint32 playerId)
{
    // Taken before asking, so that a second invitation while this box is open is timed from it.
    lastInviteTimes.insert(playerId, invitationClock->currentDateTimeUtc().toLocalTime());
    const QString tableName = lobbyController->tableModel()->tableNameForId(tableId);
    // The table may leave the lobby's list while the box is open: the Yes joins the table as it was shown.
    invitedTables[tableId] = lobbyController->tableModel()->tableInfo(tableId);
    const QString inviter = playerDb->screenname(playerId);
    auto* box = ModelessMsgBox::question(this, tr("Table invitation"),
                                         tr("%1 has invited you to table %2, do you want to join?").arg(inviter, tableName),
                                         QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    ModelessMsgBox::connectFinished(box, [this, tableId](int button) { onInvitationAnswer(button, tableId); });
    invitationPrompts.append(box);
}

void MainWindow::onInvitationAnswer(int button, int tableId)
{
    if (const auto invited = invitedTables.find(tableId); invited != invitedTables.end()) {
        if (button == QDialogButtonBox::Yes)
            gameController->rememberTable(invited->second);
        invitedTables.erase(invited);
    }
    if (button == QDialogButtonBox::Yes)
        joinTable(tableId);
}
