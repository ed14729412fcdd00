// The tables: joining and watching them, their game pages and the strip of open tables, the
// server's answers, the tables reported at login and the tournament tables.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "base/singleton.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "main_window/preferences_window.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QLabel>

#include <algorithm>
#include <climits>
#include <utility>

namespace {
constexpr int tournamentsTab = 2;
constexpr auto yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;

// The box's title may carry an outside text (a tournament's name): shown as it stands.
void plainTitle(QWidget* box)
{
    if (auto* title = box->findChild<QLabel*>(QStringLiteral("titleText")))
        title->setTextFormat(Qt::PlainText);
}
} // namespace

QString MainWindow::tableDisplayName(const TableInfo& table) const
{
    const QString name = localizationDb->tableName(table);
    return name.isEmpty() ? QString::number(table.id) : name;
}

void MainWindow::showTablePage(qint32 tableId)
{
    stopLobbyMusic();
    QWidget* page = gameController->showTable(tableId);
    ui.tableSelector->setActiveTable(tableId);
    ui.loggedInStack->setCurrentWidget(page);
}

void MainWindow::bringTableInFront(qint32 tableId)
{
    pageBoxes->bringInFront([this, tableId] {
        if (gameController->hasTable(tableId) && ui.tableSelector->activeTable() != tableId)
            showTablePage(tableId);
    });
}

void MainWindow::joinTable(qint32 tableId)
{
    joinTable(tableId, false);
}

void MainWindow::joinTable(qint32 tableId, bool previouslySeated)
{
    if (tableId < 1)
        return;
    // His Join is his word on the table's seat, whatever goes for it.
    if (!previouslySeated)
        gameController->playerJoins(tableId);
    // A page whose seat's leave is under way shows a seat about to go: his Join joins again, after the leave.
    const bool leaving = gameController->tableState(tableId) == TableRecords::State::Leaving;
    if (gameController->hasTable(tableId) && !leaving) {
        showTablePage(tableId);
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The seat being left still counts among those taken.
    if (!previouslySeated && !leaving && lobbyController->tableModel()->isTableFull(tableId)) {
        qDebug().noquote() << QStringLiteral("watching table %1").arg(tableId);
        // Should the service say he sits there, his Join wants that seat.
        gameController->joinAsWatch(tableId);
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
        // Answered at once: whoever asked (a tournament's detail dialog) stops waiting for it.
        emit tableWatched(tableId);
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    qDebug().noquote() << QStringLiteral("watching table %1").arg(tableId);
    connectionManager.watch_table(tableId);
}

void MainWindow::onQuickJoinTable(const QString& tablePath)
{
    // A refusal of the filtered join is its only answer that reaches no other pop of the cursor.
    connect(&connectionManager, &ConnectionManager::filterJoinFailed, this, &MainWindow::onFilterJoinFailed,
            Qt::UniqueConnection);
    connectionManager.filter_join(tablePath);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void MainWindow::onFilterJoinFailed()
{
    QApplication::restoreOverrideCursor();
}

void MainWindow::onWaitingList(int seq)
{
    connectionManager.cancel_filter_join(seq);
    QApplication::restoreOverrideCursor();
    showNotice(tr("Join game failed!"),
               tr("Failed to join game.\nPlease try again in a little while.\nIf problem persists please contact "
                  "support"),
               &ModelessMsgBox::warning)
        ->takeFocus();
}

void MainWindow::onTableClicked(int tableId)
{
    if (tableId == -1)
        displayLobby();
    else if (gameController->hasTable(tableId))
        showTablePage(tableId);
    else if (const std::optional<TableInfo> table = gameController->knownTable(tableId); givenUpShown.count(tableId))
        // A seat given up that has no page: what becomes of it, and Leave Now from there.
        onSeatGivenUpHeld(tableId, table.value_or(TableInfo()));
}

void MainWindow::onRegularTableJoined(qint32 tableId)
{
    if (ui.tableSelector->activeTable() != tableId)
        bringTableInFront(tableId);
}

void MainWindow::onTableWatched(qint32 tableId, bool fromLobby)
{
    if (fromLobby && ui.tableSelector->activeTable() != tableId)
        bringTableInFront(tableId);
    // Told even when the page is in front already: whoever asked (a tournament's detail dialog) stops waiting.
    emit tableWatched(tableId);
}

void MainWindow::onTableViewCreated(qint32 tableId, GameWindow* gwin)
{
    qDebug().noquote() << QStringLiteral("creating game page for table %1").arg(tableId);
    // Before the lobby applied them, when the table came first.
    applyStoredTileSet();
    ui.loggedInStack->addWidget(gwin);
    // Its invitation dialog lists the friends of the chat roster.
    gwin->setRosterModel(&rosterModel);
    ui.tableSelector->addTable(gwin->tableInfo());
    // A page in front needs no notice of its ready time.
    if (const auto notice = readyNotices.find(tableId); notice != readyNotices.end() && notice->second.box)
        notice->second.box->close();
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
        gameController->onSeatReported(tableId);
}

void MainWindow::previouslyWatching(qint32 tableId)
{
    gameController->onWatchReported(tableId);
}

void MainWindow::onTableInfoUpdate(const TableInfo&)
{
    // Every table snapshot answers whatever request was waiting.
    QApplication::restoreOverrideCursor();
}

void MainWindow::onAskAboutTable(qint32 tableId, TableRecords::Question question, const TableInfo& table)
{
    using Question = TableRecords::Question;
    // Asked again while its box is open (a refused watch of a table asked about at login), the box comes
    // in front, where the player looks; a new question about the table takes the place of the old.
    if (const auto open = tableQuestions.find(tableId); open != tableQuestions.end() && open->second.box) {
        if (open->second.question == question) {
            open->second.box->raise();
            open->second.box->takeFocus();
            return;
        }
        // The old question goes unanswered.
        QObject::disconnect(open->second.box, &ModelessMsgBox::MsgBox::finished, nullptr, nullptr);
        open->second.box->close();
    }
    ModelessMsgBox::MsgBox* box = nullptr;
    if (question == Question::AlreadySeated) {
        // It answers the player's own watch.
        box = askOnce(tr("Rejoin Table"), alreadySeatedText(tableId),
                      [this, tableId](int button) { onAlreadySeatedAnswer(button, tableId); });
        box->stayInSight()->takeFocus();
    } else {
        const bool rejoin = question == Question::Rejoin;
        const QString name = tableDisplayName(table);
        const QString text = rejoin ? tr("Do you want to rejoin table %1?").arg(name)
                                    : tr("Do you want to continue watching table %1?").arg(name);
        box = ModelessMsgBox::question(this, rejoin ? tr("Rejoin Table") : tr("Watch Table"), text, yesNo,
                                       QDialogButtonBox::Yes);
        tableQuestions[tableId] = {box, question, text};
        // What it tells later of the next game's buy-in wraps, rather than widening the box past the window.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("messageText")))
            label->setWordWrap(true);
        box->stayInSight();
        ModelessMsgBox::connectFinished(box, [this, tableId, rejoin](int button) {
            if (rejoin)
                onRejoinAnswer(button, tableId);
            else
                onContinueWatchingAnswer(button, tableId);
        });
        return;
    }
    tableQuestions[tableId] = {box, question};
}

void MainWindow::onNewGameDue(qint32 tableId, const QDateTime& buyInAt, bool begun)
{
    const auto open = tableQuestions.find(tableId);
    if (open == tableQuestions.end() || !open->second.box || open->second.question == TableRecords::Question::Watch)
        return;
    TableQuestion& question = open->second;
    question.buyInAt = buyInAt;
    if (begun || !buyInAt.isValid()) {
        // No time to count down: the new game began and holds its buy-in, or one may start at any time.
        question.box->setText(question.text + QLatin1Char('\n')
                              + (begun ? tr("A new game began at this table, and its buy-in is held; No leaves the table "
                                            "at that game's end.")
                                       : tr("A new game may start at this table at any time, its buy-in held then; No "
                                            "before that leaves the table without it.")));
        return;
    }
    startCountdowns();
    updateNewGameCountdowns();
}

void MainWindow::startCountdowns()
{
    if (newGameCountdown.isActive())
        return;
    newGameCountdown.setInterval(1000);
    connect(&newGameCountdown, &QTimer::timeout, this, &MainWindow::updateNewGameCountdowns, Qt::UniqueConnection);
    newGameCountdown.start();
}

void MainWindow::updateNewGameCountdowns()
{
    const QDateTime now = Singleton<ServerTime>::instance()->currentTime();
    bool counting = false;
    for (auto& [tableId, question] : tableQuestions) {
        if (!question.box || !question.buyInAt.isValid())
            continue;
        const qint64 left = now.secsTo(question.buyInAt);
        if (left <= 0) {
            // Its time is over: the new game may start at any moment now.
            question.buyInAt = {};
            question.box->setText(question.text + QLatin1Char('\n')
                                  + tr("A new game may start at this table at any time, its buy-in held then; No "
                                       "before that leaves the table without it."));
            continue;
        }
        counting = true;
        question.box->setText(question.text + QLatin1Char('\n')
                              + tr("A new game starts at this table in %n second(s), and its buy-in is held then; "
                                   "No before that leaves the table without it.",
                                   nullptr, int(std::min<qint64>(left, INT_MAX))));
    }
    for (auto& [tableId, notice] : readyNotices) {
        if (!notice.box || !notice.buyInAt.isValid())
            continue;
        const qint64 left = now.secsTo(notice.buyInAt);
        counting = counting || left > 0;
        notice.box->setText(readyNoticeText(notice, left));
    }
    if (!counting)
        newGameCountdown.stop();
}

QString MainWindow::readyNoticeText(const ReadyNotice& notice, qint64 secondsLeft) const
{
    if (secondsLeft <= 0)
        return tr("A new game may start at table %1 at any time, and its buy-in is held then.").arg(notice.table);
    return tr("A new game starts at table %1 in %n second(s), and its buy-in is held then. Leave before that to leave "
              "without it.",
              nullptr, int(std::min<qint64>(secondsLeft, INT_MAX)))
        .arg(notice.table);
}

void MainWindow::onNewGameReadyTime(qint32 tableId, const TableInfo& table, const QDateTime& buyInAt)
{
    auto notice = readyNotices.find(tableId);
    if (!buyInAt.isValid()) {
        // The new game began, or the seat is no more: nothing left to count down.
        if (notice != readyNotices.end()) {
            if (notice->second.box)
                notice->second.box->close();
            readyNotices.erase(notice);
        }
        return;
    }
    // Where its page is in front, the page counts down itself.
    if (ui.tableSelector->activeTable() == tableId && ui.centralWidget->currentWidget() == ui.loggedInWidget)
        return;
    if (notice == readyNotices.end())
        notice = readyNotices.emplace(tableId, ReadyNotice{}).first;
    notice->second.buyInAt = buyInAt;
    notice->second.table = tableDisplayName(table);
    if (!notice->second.box) {
        ModelessMsgBox::MsgBox* box = ModelessMsgBox::information(
            this, tr("New game"), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Discard | QDialogButtonBox::Open,
            QDialogButtonBox::Ok);
        if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
            buttons->button(QDialogButtonBox::Discard)->setText(tr("Leave"));
            buttons->button(QDialogButtonBox::Open)->setText(tr("Show Table"));
        }
        box->stayInSight();
        ModelessMsgBox::connectFinished(box, [this, tableId](int button) {
            readyNotices.erase(tableId);
            if (button == QDialogButtonBox::Discard && gameController->hasTable(tableId))
                gameController->onLeave(tableId);
            else if (button == QDialogButtonBox::Open && gameController->hasTable(tableId))
                showTablePage(tableId);
        });
        notice->second.box = box;
    }
    startCountdowns();
    updateNewGameCountdowns();
}

void MainWindow::onNewGameBeforeLeave(qint32, const TableInfo& table)
{
    // At a table without money the new game costs nothing: the seat is still left at its end.
    const QString text = table.value.isFree()
                             ? tr("A new game began at table %1 before your seat there could be given up: the seat is "
                                  "left at that game's end.")
                             : tr("A new game began at table %1 before your seat there could be given up: its buy-in is "
                                  "held, and the seat is left at that game's end.");
    showNotice(tr("New game"), text.arg(tableDisplayName(table)), &ModelessMsgBox::warning)->stayInSight();
}

void MainWindow::onLeaveCrossedNewGame(qint32, const TableInfo& table)
{
    if (table.value.isFree())
        return;
    showNotice(tr("New game"),
               tr("Your leave reached table %1 after a new game had begun there: that game's stake and fee are lost.")
                   .arg(tableDisplayName(table)),
               &ModelessMsgBox::warning)
        ->stayInSight();
}

void MainWindow::onSeatGivenUpHeld(qint32 tableId, const TableInfo& table)
{
    const QString text = tr("You gave up your seat at table %1: the client leaves it once the game there ends.")
                             .arg(tableDisplayName(table));
    QString loss;
    for (const GameController::HeldSeat& seat : gameController->givenUpSeats())
        if (seat.table.id == tableId)
            loss = leaveNowLoss(seat.table, seat.gameMayRun);
    ModelessMsgBox::MsgBox* box = askOnce(tr("Seat given up"), text + QLatin1Char('\n') + loss, [this, tableId](int button) {
        if (button == QDialogButtonBox::Yes && gameController->tableState(tableId) == TableRecords::State::Seated)
            gameController->onLeaveNow(tableId);
    });
    if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
        buttons->button(QDialogButtonBox::Yes)->setText(tr("Leave Now"));
        buttons->button(QDialogButtonBox::No)->setText(tr("Keep Until Then"));
        buttons->button(QDialogButtonBox::No)->setDefault(true);
    }
    box->takeFocus();
}

void MainWindow::onQuestionSettled(qint32 tableId)
{
    const auto open = tableQuestions.find(tableId);
    if (open == tableQuestions.end())
        return;
    if (ModelessMsgBox::MsgBox* box = open->second.box) {
        QObject::disconnect(box, &ModelessMsgBox::MsgBox::finished, nullptr, nullptr);
        box->close();
    }
    tableQuestions.erase(open);
}

void MainWindow::onGivenUpSeatsChanged()
{
    std::set<qint32> held;
    for (const GameController::HeldSeat& seat : gameController->givenUpSeats()) {
        held.insert(seat.table.id);
        ui.tableSelector->setSeatGivenUp(seat.table.id, seat.table, true);
    }
    for (const qint32 id : givenUpShown)
        if (!held.count(id))
            ui.tableSelector->setSeatGivenUp(id, TableInfo(), false);
    givenUpShown = std::move(held);
}

void MainWindow::forgetTablesReportedAtLogin()
{
    gameController->forgetSession();
}

void MainWindow::onAlreadySeated(qint32 tableId)
{
    QApplication::restoreOverrideCursor();
    // The watch is answered: whoever asked (a tournament's detail dialog) stops waiting for it. The game
    // controller rejoins where his Join of a full table asked for the seat, and asks him where he said nothing.
    emit tableWatched(tableId);
    if (gameController->tableState(tableId) == TableRecords::State::RejoinSent)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

QString MainWindow::alreadySeatedText(qint32 tableId) const
{
    return tr("You are already seated at table %L1.\nDo you want to rejoin?").arg(tableId);
}

void MainWindow::onJoinFailed(qint32, join_failed_reason::enum_t reason, bool seatsJoin)
{
    // A box already open that the refusal joins comes in front with the keyboard when it answers the
    // player's own join; the refusal of a seat's join answers no request of his.
    const auto present = [](ModelessMsgBox::MsgBox* box) { box->takeFocus(); };
    // A seat's join waited with no cursor of its own.
    if (!seatsJoin)
        QApplication::restoreOverrideCursor();
    QString text;
    switch (reason) {
    case join_failed_reason::NOT_ALLOWED:
        text = tr("Not allowed to join table");
        break;
    case join_failed_reason::JOIN_ERROR:
        text = tr("Join Error");
        break;
    case join_failed_reason::TABLE_FULL:
        text = tr("Table Full");
        break;
    case join_failed_reason::TABLE_IN_PLAY:
        text = tr("Table In Play");
        break;
    case join_failed_reason::INSUFFICIENT_FUNDS:
        present(askOnce(tr("Join Failed"),
                        tr("You don't have enough money on your account to join the table.\nDo you want to make a "
                           "deposit now?"),
                        [this](int button) { onDepositAnswer(button); }));
        return;
    case join_failed_reason::SAME_IP_ADDRESS:
        text = tr("A player with the same IP address as you has already joined the table.\nPlease contact the support "
                  "to remedy the situation.");
        break;
    case join_failed_reason::NO_MONEY_TABLES:
        text = tr("You are not allowed to play on money tables.");
        break;
    case join_failed_reason::NOT_FULLY_REGISTERED:
        present(registrationQuestion(1));
        return;
    case join_failed_reason::SERVER_MAINTENANCE:
        text = tr("You are not allowed to play, server will be unavailable due to maintenance.");
        break;
    }
    present(showNotice(tr("Join Failed"), text, &ModelessMsgBox::critical));
}

void MainWindow::askCompleteRegistration(int context)
{
    registrationQuestion(context)->takeFocus();
}

ModelessMsgBox::MsgBox* MainWindow::registrationQuestion(int context)
{
    static const char* const titles[] = {QT_TR_NOOP("Registration"), QT_TR_NOOP("Join Failed"),
                                         QT_TR_NOOP("Tournament registration")};
    const QString title = context >= 0 && context < int(std::size(titles)) ? tr(titles[context]) : QString();
    return askOnce(title,
                   tr("You are not fully registered and therefore not allowed to play for money.\nDo you want to "
                      "complete your registration now?"),
                   [this](int button) { onCompleteRegistrationAnswer(button); });
}

void MainWindow::onLeaveTableFailed(qint32 tableId, const QString& reason, bool pageStays, const TableInfo& table)
{
    // With the page open, only the player's own Leave asked: the refusal answers it.
    if (pageStays) {
        showNotice(tr("Leave Failed"), reason, &ModelessMsgBox::critical)->takeFocus();
        return;
    }
    // The client's own leave of a seat the player gave up, or of one nobody asked for (he said nothing of it):
    // he hears that he still sits there, or that the service seated him unasked.
    qWarning().noquote() << QStringLiteral("leave of table %1, whose page is closed, refused: %2").arg(tableId).arg(reason);
    const QString text = gameController->word(tableId) == TableRecords::Word::Unsaid
                             ? tr("Leaving table %1 failed: %2\nThe service seated you there without your asking.")
                             : tr("Leaving table %1 failed: %2\nYou are still seated there.");
    showNotice(tr("Leave Failed"), text.arg(tableDisplayName(table), reason), &ModelessMsgBox::critical)->stayInSight();
}

void MainWindow::onWatchTableFailed(qint32 tableId, const QString& reason, bool playersOwn)
{
    ModelessMsgBox::MsgBox* box = showNotice(tr("Watch Failed"), reason, &ModelessMsgBox::critical);
    // The client's own watch, after a kick, closed its page: it had no wait cursor, and nobody waits for it.
    if (!playersOwn)
        return;
    // The refusal answers the watch request and its wait cursor.
    QApplication::restoreOverrideCursor();
    box->takeFocus();
    // Whoever asked (a tournament's detail dialog) stops waiting for it.
    emit tableWatched(tableId);
}

void MainWindow::onRequestUndone(qint32, bool joined)
{
    // In the game window's words for a table the server no longer has: the client knew nothing of it.
    showNotice(joined ? tr("Join Failed") : tr("Watch Failed"),
               QCoreApplication::translate("GameWindow", "Table does not exist"), &ModelessMsgBox::critical)
        ->takeFocus();
}

void MainWindow::onTournamentTableJoined(qint32 tournamentId, qint32 tableId, int reason)
{
    if (ui.tableSelector->activeTable() == tableId)
        return;
    if (reason != 0 && reason != 1) {
        bringTableInFront(tableId);
        return;
    }
    // A tournament not listed yet (its seat came at the login) is presented when its info comes.
    if (const TournamentInfo* tournament = tournamentsController->findTournament(tournamentId)) {
        presentTournamentTable(*tournament, tableId, reason);
        return;
    }
    qDebug().noquote() << QStringLiteral("table %1 of tournament %2, which is not listed yet: presented once it is")
                              .arg(tableId)
                              .arg(tournamentId);
    if (tablesOfUnlistedTournaments.empty())
        connect(tournamentsController->model(), &TournamentsLobbyModel::tournamentAdded, this,
                &MainWindow::onTournamentListed, Qt::UniqueConnection);
    // One entry a table: a table joined again before the list comes is presented once, as it was joined last.
    const auto [first, last] = tablesOfUnlistedTournaments.equal_range(tournamentId);
    for (auto it = first; it != last; ++it)
        if (it->second.first == tableId) {
            it->second.second = reason;
            return;
        }
    tablesOfUnlistedTournaments.emplace(tournamentId, std::pair(tableId, reason));
}

void MainWindow::onTournamentListed(const TournamentInfo& tournament)
{
    const auto [first, last] = tablesOfUnlistedTournaments.equal_range(tournament.id);
    std::vector<std::pair<qint32, int>> tables;
    for (auto it = first; it != last; ++it)
        tables.push_back(it->second);
    tablesOfUnlistedTournaments.erase(first, last);
    for (const auto& [tableId, reason] : tables)
        if (gameController->hasTable(tableId) && ui.tableSelector->activeTable() != tableId)
            presentTournamentTable(tournament, tableId, reason);
}

void MainWindow::presentTournamentTable(const TournamentInfo& tournament, qint32 tableId, int reason)
{
    const QString& name = tournament.name;
    ModelessMsgBox::MsgBox* box = reason == 0
                      ? ModelessMsgBox::question(this, tr("New tournament round - %1").arg(name),
                                                 tr("You have been assigned to tournament table %1. Show now?")
                                                     .arg(QString::number(tableId)),
                                                 yesNo, QDialogButtonBox::Yes)
                      : ModelessMsgBox::question(this, tr("Continuing tournament round - %1").arg(name),
                                                 tr("You are assigned to tournament table %1. Show now?")
                                                     .arg(QString::number(tableId)),
                                                 yesNo, QDialogButtonBox::Yes);
    plainTitle(box);
    box->stayInSight();
    ModelessMsgBox::connectFinished(box, [this, tableId](int button) { onShowTournamentTableAnswer(button, tableId); });
}

void MainWindow::onTournamentSeatsWaiting(int waiting)
{
    const QString title = tr("Tournament tables");
    ModelessMsgBox::MsgBox* open = openNotice(title);
    const bool cameToWait = waiting > std::exchange(seatsWaitingTold, waiting);
    if (waiting == 0) {
        if (open)
            open->close();
        return;
    }
    const QString text = tr("You are assigned to %Ln more tournament table(s).\nEach opens when one of your open "
                            "tournament tables closes.",
                            nullptr, waiting);
    // One box tells the latest count, however many bursts of seats come and however many of them join.
    if (open) {
        open->setText(text);
        return;
    }
    // Seats joining from the queue bring back no box the player closed.
    if (cameToWait)
        showNotice(title, text)->stayInSight();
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
    answerTableQuestion(button, tableId, TableRecords::Question::Rejoin);
}

void MainWindow::onContinueWatchingAnswer(int button, int tableId)
{
    answerTableQuestion(button, tableId, TableRecords::Question::Watch);
}

void MainWindow::onAlreadySeatedAnswer(int button, int tableId)
{
    answerTableQuestion(button, tableId, TableRecords::Question::AlreadySeated);
}

void MainWindow::answerTableQuestion(int button, int tableId, TableRecords::Question question)
{
    if (const auto open = tableQuestions.find(tableId); open != tableQuestions.end() && open->second.question == question)
        tableQuestions.erase(open);
    if (gameController->onQuestionAnswered(tableId, question, button == QDialogButtonBox::Yes))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void MainWindow::onShowTournamentTableAnswer(int button, int tableId)
{
    if (button == QDialogButtonBox::Yes && gameController->hasTable(tableId))
        showTablePage(tableId);
}
