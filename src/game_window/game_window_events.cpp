// The table window around the hands: the own player's state, seats taken and left, the table
// record, the game's phases, the are-you-ready prompt and the window's seat buttons. Message boxes
// never block; only their answers emit the confirmations the controller acts on.

#include "game_window/game_window.h"

#include "app/message_box.h"
#include "chat/friends_roster_model.h"
#include "chat/table_invite_dialog.h"
#include "connection/localization_db.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/player_inactive_window.h"
#include "game_window/score_board.h"
#include "game_window/seated_window.h"
#include "game_window/side_bar.h"
#include "game_window/sound_player.h"
#include "game_window/waiting_for_players_window.h"
#include "game_window/washout_window.h"
#include "game_window/watching_window.h"
#include "game_window/round_score_board.h"

#include <QDebug>

namespace {

constexpr int soundJoined = 2;
constexpr int soundLeft = 3;

} // namespace

// Several windows share one handler: every leave button ends in onLeaveButtonClick(), and the
// ready and play buttons in onReadyButtonClick(), so a rule added there holds for all of them.
// Call it once, after the widgets exist; a second call would connect everything twice and each
// click would run its handler twice.
void GameWindow::connectDialogButtons()
{
    connect(scoreBoardWidget, &ScoreBoard::leaveClicked, this, &GameWindow::onLeaveButtonClick);
    connect(scoreBoardWidget, &ScoreBoard::readyClicked, this, &GameWindow::onReadyButtonClick);
    connect(waitingWidget, &WaitingForPlayersWindow::leaveButtonClicked, this, &GameWindow::onLeaveButtonClick);
    connect(waitingWidget, &WaitingForPlayersWindow::inviteButtonClicked, this, &GameWindow::onInviteButtonClick);
    connect(seatedWidget, &SeatedWindow::leaveButtonClicked, this, &GameWindow::onLeaveButtonClick);
    connect(seatedWidget, &SeatedWindow::playButtonClicked, this, &GameWindow::onReadyButtonClick);
    connect(watchingWidget, &WatchingWindow::leaveButtonClicked, this, &GameWindow::onLeaveButtonClick);
    connect(watchingWidget, &WatchingWindow::joinButtonClicked, this, &GameWindow::onJoinButtonClick);
    connect(inactiveWidget, &PlayerInactiveWindow::leaveButtonClicked, this, &GameWindow::onLeaveButtonClick);
    connect(inactiveWidget, &PlayerInactiveWindow::reactivateButtonClicked, this,
            &GameWindow::onReactivateButtonClicked);
    connect(washoutWidget, &WashoutWindow::leaveButtonClicked, this, &GameWindow::onLeaveButtonClick);
    connect(washoutWidget, &WashoutWindow::readyButtonClicked, this, &GameWindow::onReadyButtonClick);
    connect(roundScoreBoardWidget, &RoundScoreBoard::closeClick, this, &GameWindow::onRoundScoreCloseClick);
    sideBarWidget->connectLeaveButton(this);
    connect(concealedWidget, &ConcealedActionDialog::riichiSelected, this, &GameWindow::onConcealedRiichiSelected);
    connect(concealedWidget, &ConcealedActionDialog::kongSelected, this, &GameWindow::onConcealedKongSelected);
    connect(concealedWidget, &ConcealedActionDialog::pongToKongSelected, this,
            &GameWindow::onConcealedPongToKongSelected);
    connect(concealedWidget, &ConcealedActionDialog::replaceFlowerSelected, this,
            &GameWindow::onConcealedReplaceFlowerSelected);
}

TableInviteDialog* GameWindow::inviteDialog() const
{
    return inviteDialogWidget.data();
}

bool GameWindow::isTournamentTable() const
{
    return table.gameType == GameType::Tournament;
}

// A table whose window is hidden stays silent.
void GameWindow::playSound(int id)
{
    if (isVisible())
        SoundPlayer::instance()->play(id);
}

// An id the model does not hold, or a missing model, gives an empty string and a warning, so
// callers can use the result without a check.
QString GameWindow::playerName(qint32 playerId) const
{
    const PlayerData* player = model ? model->findPlayer(playerId) : nullptr;
    if (!player) {
        qWarning() << "player" << playerId << "not in game model";
        return QString();
    }
    return player->name();
}

// Game data that lists a seated player, and the own player's seat, bring no chat line and no
// sound. The side bar entry needs a model record, but playerAdded goes out in every case.
void GameWindow::onPlayerSeated(qint32 playerId, qint32 tableId, bool fromGameData)
{
    const PlayerData* player = model ? model->findPlayer(playerId) : nullptr;
    if (player)
        sideBarWidget->addOrUpdatePlayer(*player);
    if (playerId != ownPlayer && !fromGameData) {
        // Names are the players' own text: escaped before they reach the chat's HTML.
        sideBarWidget->appendChatInfo(tr("%1 joined the table").arg(playerName(playerId).toHtmlEscaped()));
        playSound(soundJoined);
    }
    Q_EMIT playerAdded(tableId, playerId);
}

void GameWindow::onPlayerUnseated(qint32 playerId)
{
    // The model drops the record right after this signal: the seat must not keep pointing at it.
    for (const PlayerData*& seated : seatPlayers)
        if (seated && seated->id() == playerId)
            seated = nullptr;
    sideBarWidget->removePlayer(playerId);
    if (playerId == ownPlayer) {
        sideBarWidget->appendChatInfo(tr("You've been unseated from this table."));
        emitTableActivity(true, TimeSpan());
    } else {
        // The name has to be looked up now, while the model still has the record.
        sideBarWidget->appendChatInfo(tr("%1 left the table").arg(playerName(playerId).toHtmlEscaped()));
    }
    playSound(soundLeft);
}

// Without a model the state counts as NO_GAME_STATE. The three updates at the end depend on the
// player's state as well as the game's, which is why onPlayerStateChanged() repeats them.
void GameWindow::onGameStateChanged()
{
    applyReadyButtonRule();
    const int state = model ? model->gameState() : GameModel::NO_GAME_STATE;
    sideBarWidget->showScores(state != GameModel::NO_GAME_STATE && state != GameModel::BETWEEN_HANDS);
    if (state == GameModel::HAND_ENDED || state == GameModel::TOURNAMENT_ROUND_ENDED
        || state == GameModel::TABLE_REMOVED) {
        // Nobody is to act any more, and the steps still queued run now, so the table shows its
        // final picture instead of playing on behind the result.
        clearActingHighlight();
        endTurnDisplay();
        flushActions();
    }
    if (state == GameModel::TABLE_REMOVED) {
        ModelessMsgBox::MsgBox* box = ModelessMsgBox::question(
            this, tr("Table does not exist"), tr("Table has been removed from server, press Ok to go back to lobby"),
            QDialogButtonBox::Ok);
        ModelessMsgBox::connectFinished(box, [this](int button) { onTableRemovedBoxClosed(button); });
    }
    if (state == GameModel::HAND_IN_PLAY) {
        // The model is the source of the new hand's picture; whatever the queue still held is
        // flushed in there first.
        rebuildFromModel();
        sideBarWidget->clearReady();
        sideBarWidget->showWinds(true);
    }
    if (model)
        sideBarWidget->setHandId(model->handId());
    // This goes before updateLeaveButton(), which asks whether the watching window is visible.
    updateWatchingWindow();
    updateLeaveButton();
    updateWaitingWindow();
}

// Picks the box by the number of the reason and ties its answer to a handler. A number without a
// case, such as 3, shows no box, so no confirmation follows from here.
void GameWindow::showKickedBox(kick_reason::enum_t reason)
{
    ModelessMsgBox::MsgBox* box = nullptr;
    std::function<void(int)> answer = [this](int button) { onKickedBoxClosed(button); };
    switch (static_cast<int>(reason)) {
    case 0:
    case 1:
        reset();
        box = ModelessMsgBox::warning(this, tr("Kicked"), tr("You were kicked from the table."),
                                      QDialogButtonBox::Ok);
        break;
    case 2:
        reset();
        box = ModelessMsgBox::warning(
            this, tr("Kicked"), tr("You do not have enough funds to play another hand.\nDo you want to make a deposit now?"),
            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        // Replaces the default answer: this handler can also ask for a deposit before it confirms
        // the kick.
        answer = [this](int button) { onFundsBoxClosed(button); };
        break;
    // No reset() here, unlike the other cases that show a box: the window keeps its contents
    // behind the message.
    case 4:
        box = ModelessMsgBox::warning(
            this, tr("Server error"),
            isTournamentTable()
                ? tr("A server error occured and the tournament will be aborted.\nCheck tournament rules for details "
                     "regarding the distribution of the prize pool.")
                : tr("A server error occured and the game was aborted.\nYour bet and fee will be repaid."),
            QDialogButtonBox::Ok);
        break;
    case 5:
        reset();
        box = ModelessMsgBox::warning(
            this, tr("Kicked"),
            tr("You were kicked from the table as the server will be unavailable due to mainenance."),
            QDialogButtonBox::Ok);
        break;
    default:
        break;
    }
    if (!box)
        return;
    ModelessMsgBox::connectFinished(box, answer);
}

// The argument decides only about the kicked box. Everything after it reads the model, so the
// model must already hold the new state when this is called.
void GameWindow::onPlayerStateChanged(GameModel::player_state_t state)
{
    if (state == GameModel::KICKED && model)
        showKickedBox(model->kickReason());
    updateTableChat();
    // Without an own seat, or without a model, the washout window treats the player as an
    // observer.
    washoutWidget->setObserver(!(model && model->isOwnPlayerSeated()));
    updateWatchingWindow();
    updateLeaveButton();
    updateWaitingWindow();
}

void GameWindow::updateTableChat()
{
    if (!model)
        return;
    // The room is the table's for whoever watches it or sits there, however he came: a seat offered, a
    // tournament's seat taken at once, a rejoin in the middle of a game.
    switch (model->playerState()) {
    case GameModel::WATCHING:
    case GameModel::SEAT_OFFERED:
    case GameModel::WAITING:
    case GameModel::PLAYING:
    case GameModel::SCORING: sideBarWidget->setTableChatActive(true); break;
    case GameModel::KICKED: sideBarWidget->setTableChatActive(false); break;
    // The chat stays as it was, active or not.
    case GameModel::NO_PLAYER_STATE: break;
    }
}

void GameWindow::updateWatchingWindow()
{
    // Meant for a watcher of an ordinary table between games. While a game is in progress, or at a
    // tournament table, the watcher gets the side bar's leave button instead, see
    // updateLeaveButton().
    const bool show = model && model->playerState() == GameModel::WATCHING && !isTournamentTable()
                   && model->gameState() != GameModel::NO_GAME_STATE
                   && model->gameState() != GameModel::TABLE_REMOVED && !model->isGameInProgress();
    if (!show) {
        watchingWidget->hide();
        return;
    }
    seatedWidget->hide();
    watchingWidget->setWatchingFromLobby(model->isWatchingFromLobby());
    watchingWidget->onJoinableChanged(model->isJoinable());
    watchingWidget->showDialog(true);
}

void GameWindow::updateLeaveButton()
{
    bool show = false;
    if (model) {
        const int game = model->gameState();
        const int player = model->playerState();
        // Three cases offer the button: playing in a running hand, waiting after a hand has ended,
        // and watching where the watching window does not apply. The last condition is the
        // counterpart of the one in updateWatchingWindow(), so a change to one needs a look at the
        // other.
        show = (game == GameModel::HAND_IN_PLAY && player == GameModel::PLAYING)
            || (game == GameModel::HAND_ENDED && player == GameModel::WAITING)
            || (player == GameModel::WATCHING && game != GameModel::NO_GAME_STATE
                && game != GameModel::TABLE_REMOVED && (isTournamentTable() || model->isGameInProgress()));
    }
    // The watching window has a leave button of its own.
    if (watchingWidget->isVisible())
        show = false;
    // onLeaveButtonClick() disables the button, and it must not come back in that state when it is
    // offered anew.
    if (show)
        sideBarWidget->setLeaveButtonEnabled(true);
    sideBarWidget->setLeaveButtonVisible(show);
}

// onJoinButtonClick() hid the watching window before it sent the request; this brings it back if
// its conditions still hold.
void GameWindow::onJoinFailed()
{
    updateWatchingWindow();
}

// Takes back what onLeaveButtonClick() did: both leave buttons work again, and the seated window
// returns, though only while the seat is still on offer.
void GameWindow::onLeaveRefused()
{
    if (!model)
        return;
    sideBarWidget->setLeaveButtonEnabled(true);
    waitingWidget->setLeaveEnabled(true);
    if (model->playerState() == GameModel::SEAT_OFFERED)
        seatedWidget->showDialog(true);
    updateWaitingWindow();
    updateWatchingWindow();
}

// With seated true the question belongs to a seat on offer and goes to the seated window.
// Otherwise it is about the next hand and goes to the score board and the washout window.
void GameWindow::onAreYouReady(TimeSpan ts, bool seated)
{
    if (seated) {
        seatedWidget->stopCountdown();
        // An end that is invalid or lies at second 0 of the epoch means there is no time limit:
        // the window opens without a countdown. The earlier countdown was stopped above, so an old
        // limit cannot run on.
        if (ts.end().isValid() && ts.end().toSecsSinceEpoch() != 0)
            seatedWidget->startCountdown(ts);
        // Offered as the answer to the player's own join, it is asked for, and Return presses Play; offered
        // again, the overlay leaves the typing where it is.
        seatedWidget->showDialog(true);
        return;
    }
    scoreBoardWidget->setReadyButtonVisible(true);
    // Both windows count down, since the last hand may have ended in either of them.
    scoreBoardWidget->startCountdown(ts.end());
    washoutWidget->startCountdown(ts.end());
}

void GameWindow::onJoinButtonClick()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    if (model->hasJoined()) {
        qWarning() << "Player attempted join an already joined table";
        return;
    }
    // Hidden before the signal goes out, so the button cannot be clicked again while the request
    // is pending; onJoinFailed() shows it again.
    watchingWidget->hide();
    Q_EMIT join(model->tableId());
}

// Leaves at once when nothing is at stake, and asks first when a joined player would walk out of a
// running hand. In that case onLeaveBoxClosed() sends the signal.
void GameWindow::onLeaveButtonClick()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    seatedWidget->hide();
    // Disabled to keep a second click from sending a second request. onLeaveRefused() and
    // onLeaveBoxClosed() enable both again, and updateLeaveButton() the side bar's.
    sideBarWidget->setLeaveButtonEnabled(false);
    waitingWidget->setLeaveEnabled(false);
    if (!model->hasJoined() || !model->isHandInPlay()) {
        Q_EMIT leave(model->tableId());
        return;
    }
    // The question is already open, and as it does not block, other leave buttons can still get
    // here. One box is enough.
    if (leaveBox)
        return;
    // The table's name is outside text: the box shows it as plain text.
    const QString name = localizationDb ? localizationDb->tableName(model->tableInfo()) : model->tableInfo().name;
    ModelessMsgBox::MsgBox* box = ModelessMsgBox::question(
        this, tr("Leave Table"), tr("Are you sure you want to leave table %1?").arg(name),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    leaveBox = box;
    ModelessMsgBox::connectFinished(box, [this](int button) { onLeaveBoxClosed(button); });
}

// Either answer clears leaveBox and enables the buttons, so after a No the player can ask to leave
// again later. The model is checked anew because it may have gone while the box was open.
void GameWindow::onLeaveBoxClosed(int button)
{
    if (model && button == QDialogButtonBox::Yes)
        Q_EMIT leave(model->tableId());
    leaveBox = nullptr;
    sideBarWidget->setLeaveButtonEnabled(true);
    waitingWidget->setLeaveEnabled(true);
}

// The button does not matter: closing the box is the confirmation.
void GameWindow::onKickedBoxClosed(int)
{
    if (model)
        Q_EMIT kickedConfirmed(model->tableId());
}

// The kick is confirmed for Yes and No alike; Yes only adds the deposit request, which goes out
// first.
void GameWindow::onFundsBoxClosed(int button)
{
    if (button == QDialogButtonBox::Yes)
        Q_EMIT depositFunds();
    if (model)
        Q_EMIT kickedConfirmed(model->tableId());
}

void GameWindow::onTableRemovedBoxClosed(int)
{
    if (model)
        Q_EMIT tableRemovedConfirmed(model->tableId());
}

void GameWindow::onReactivateButtonClicked()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    Q_EMIT reactivate(model->tableId());
}

// Serves the score board, the washout window and the play button of the seated window, so it hides
// the prompts without knowing which one was clicked. A player who has not joined is ignored
// without a warning.
void GameWindow::onReadyButtonClick()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    if (!model->hasJoined())
        return;
    inactiveWidget->hide();
    seatedWidget->hide();
    scoreBoardWidget->setReadyButtonVisible(false);
    // The own player may not be listed in the side bar, and then there is no entry to mark.
    if (sideBarWidget->hasPlayer(ownPlayer))
        sideBarWidget->setPlayerReady(ownPlayer);
    scoreBoardWidget->hide();
    Q_EMIT ready(model->tableId());
}

void GameWindow::onInviteButtonClick()
{
    // The dialog is built once and shown again on later clicks. A missing roster is treated like
    // one without friends: the player gets a hint and no dialog is made.
    if (!inviteDialogWidget) {
        if (!rosterModel || FriendsFilter::friendCount(rosterModel) == 0) {
            ModelessMsgBox::information(this, tr("Friends"),
                                        tr("You haven't added any friends yet. Click on player names where you see "
                                           "them or go to friends section in the lobby."),
                                        QDialogButtonBox::Ok);
            return;
        }
        // Before there is a model, the id comes from the table data the window holds itself.
        const qint32 tableId = model ? model->tableId() : table.id;
        inviteDialogWidget = new TableInviteDialog(tableId, table.address, rosterModel, playerDb, this);
        // Connected only on creation; doing it on each click would send every invitation several
        // times.
        connect(inviteDialogWidget, &TableInviteDialog::invitePlayers, this,
                [this](qint32 id, const std::vector<qint32>& invitees) { Q_EMIT invitePlayers(id, invitees); });
    }
    // A dialog already on screen stays where the player moved it.
    if (!inviteDialogWidget->isVisible()) {
        inviteDialogWidget->show();
        inviteDialogWidget->centerOnParent();
        inviteDialogWidget->raise();
    }
}
