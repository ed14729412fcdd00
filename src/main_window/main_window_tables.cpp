// The tables: joining and watching them, their game pages and the strip of open tables, the
// server's answers, the tables reported at login and the tournament tables.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>

namespace {
constexpr int tournamentsTab = 2;
} // namespace

void MainWindow::showTablePage(qint32 tableId)
{
    stopLobbyMusic();
    QWidget* page = gameController->showTable(tableId);
    ui.tableSelector->setActiveTable(tableId);
    ui.loggedInStack->setCurrentWidget(page);
}

void MainWindow::joinTable(qint32 tableId)
{
    joinTable(tableId, false);
}

void MainWindow::joinTable(qint32 tableId, bool previouslySeated)
{
    if (tableId < 1)
        return;
    if (gameController->hasTable(tableId)) {
        showTablePage(tableId);
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (!previouslySeated && lobbyController->tableModel()->isTableFull(tableId)) {
        qDebug().noquote() << QStringLiteral("watching table %1").arg(tableId);
        connectionManager.watch_table(tableId);
        return;
    }
    qDebug().noquote() << QStringLiteral("joining table %1").arg(tableId);
    connectionManager.join_table(tableId, -1);
}

void MainWindow::watchTable(qint32 tableId)
{
    if (tableId < 1)
        return;
    if (!lobbyController->tableModel()->hasTable(tableId)) {
        qWarning().noquote() << QStringLiteral("won't watch table without subscription %1").arg(tableId);
        // Refused here: whoever asked (a tournament's detail dialog) stops waiting for it.
        emit tableWatched(tableId);
        return;
    }
    if (gameController->hasTable(tableId)) {
        showTablePage(tableId);
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    qDebug().noquote() << QStringLiteral("watching table %1").arg(tableId);
    connectionManager.watch_table(tableId);
}

void MainWindow::onQuickJoinTable(const QString& tablePath)
{
    connectionManager.filter_join(tablePath);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void MainWindow::onWaitingList(int seq)
{
    connectionManager.cancel_filter_join(seq);
    QApplication::restoreOverrideCursor();
    ModelessMsgBox::warning(
        this, tr("Join game failed!"),
        tr("Failed to join game.\nPlease try again in a little while.\nIf problem persists please contact support"),
        QDialogButtonBox::Ok);
}

void MainWindow::onTableClicked(int tableId)
{
    if (tableId == -1)
        displayLobby();
    else
        showTablePage(tableId);
}

void MainWindow::onRegularTableJoined(qint32 tableId)
{
    if (ui.tableSelector->activeTable() != tableId)
        showTablePage(tableId);
}

void MainWindow::onTableWatched(qint32 tableId, bool fromLobby)
{
    if (ui.tableSelector->activeTable() == tableId)
        return;
    if (fromLobby)
        showTablePage(tableId);
    emit tableWatched(tableId);
}

void MainWindow::onTableViewCreated(qint32 tableId, GameWindow* gwin)
{
    qDebug().noquote() << QStringLiteral("creating game page for table %1").arg(tableId);
    ui.loggedInStack->addWidget(gwin);
    ui.tableSelector->addTable(gwin->tableInfo());
    connect(gwin, &GameWindow::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    connect(gwin, &GameWindow::linkActivated, this, &MainWindow::onLaunchBrowser);
}

void MainWindow::onTableViewAboutToBeDestroyed(qint32 tableId)
{
    qDebug().noquote() << QStringLiteral("table view %1 about to be destroyed").arg(tableId);
    if (ui.tableSelector->activeTable() == tableId)
        displayLobby();
}

void MainWindow::onTableViewDestroyed(qint32 tableId)
{
    qDebug().noquote() << QStringLiteral("table view %1 destroyed, destroying game page").arg(tableId);
    ui.tableSelector->removeTable(tableId);
}

void MainWindow::onUnwatchTableFailed(qint32 tableId)
{
    qWarning().noquote() << QStringLiteral("unwatch table %1 failed").arg(tableId);
    if (ui.tableSelector->activeTable() == tableId)
        displayLobby();
}

void MainWindow::previouslySeated(qint32 tableId, qint32, qint32 tournamentId)
{
    if (tournamentId != -1)
        gameController->onTournamentSeated(tournamentId, tableId, 1);
    else
        previouslySeatedTables.insert(tableId);
}

void MainWindow::previouslyWatching(qint32 tableId)
{
    previouslyWatchedTables.insert(tableId);
}

void MainWindow::onTableInfoUpdate(const TableInfo&)
{
    // Every table snapshot answers whatever request was waiting.
    QApplication::restoreOverrideCursor();
}

void MainWindow::onAlreadySeated(qint32 tableId)
{
    QApplication::restoreOverrideCursor();
    emit tableWatched(tableId);
}

void MainWindow::onJoinFailed(qint32, join_failed_reason::enum_t)
{
    QApplication::restoreOverrideCursor();
}

void MainWindow::askCompleteRegistration(int context)
{
    static const char* const titles[] = {QT_TR_NOOP("Registration"), QT_TR_NOOP("Join Failed"),
                                         QT_TR_NOOP("Tournament registration")};
    const QString title = context >= 0 && context < int(std::size(titles)) ? tr(titles[context]) : QString();
    auto* box = ModelessMsgBox::question(
        this, title,
        tr("You are not fully registered and therefore not allowed to play for money.\nDo you want to complete your "
           "registration now?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    ModelessMsgBox::connectFinished(box, [this](int button) {
        if (button == QDialogButtonBox::Yes)
            connectionManager.query_web_page(WebPageRequest::ACCOUNT);
    });
}

void MainWindow::onLeaveTableFailed(qint32, const QString& reason)
{
    ModelessMsgBox::critical(this, tr("Leave Failed"), reason, QDialogButtonBox::Ok);
}

void MainWindow::onWatchTableFailed(qint32 tableId, const QString& reason)
{
    ModelessMsgBox::critical(this, tr("Watch Failed"), reason, QDialogButtonBox::Ok);
    emit tableWatched(tableId);
}

void MainWindow::onTournamentTableJoined(qint32, qint32 tableId, int)
{
    if (ui.tableSelector->activeTable() != tableId)
        showTablePage(tableId);
}

void MainWindow::onTournamentScoreDialogClosed(qint32 tournamentId, qint32, bool)
{
    tournamentsController->createTournamentDetailDialog(tournamentId);
}

void MainWindow::onDisplayTournament(qint32 persistentId)
{
    // Before the first login there is no tournament lobby to show.
    auto* lobby = qobject_cast<TournamentsLobbyWindow*>(ui.mainTabs->widget(tournamentsTab));
    if (!lobby)
        return;
    ui.mainTabs->setCurrentIndex(tournamentsTab);
    lobby->selectTournament(persistentId);
}

void MainWindow::onRejoinAnswer(int button, int tableId)
{
    if (button == QDialogButtonBox::Yes)
        joinTable(tableId, true);
}

void MainWindow::onContinueWatchingAnswer(int button, int tableId)
{
    if (button == QDialogButtonBox::Yes)
        watchTable(tableId);
}

void MainWindow::onAlreadySeatedAnswer(int button, int tableId)
{
    if (button == QDialogButtonBox::Yes)
        joinTable(tableId, true);
}

void MainWindow::onShowTournamentTableAnswer(int button, int tableId)
{
    if (button == QDialogButtonBox::Yes && gameController->hasTable(tableId))
        showTablePage(tableId);
}
