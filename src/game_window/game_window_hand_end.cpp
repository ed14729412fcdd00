// The table window at the ends of hands and rounds, and the rebuild of the whole table picture
// from the model each time a hand comes into play.

#include "game_window/game_window.h"

#include "app/message_box.h"
#include "base/settings.h"
#include "chat/table_invite_dialog.h"
#include "game_values/meld.h"
#include "game_values/orientation.h"
#include "game_values/wind.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/meld_auction.h"
#include "game_window/player_action_view.h"
#include "game_window/player_inactive_window.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "game_window/side_bar.h"
#include "game_window/timer_view.h"
#include "game_window/washout_window.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/wind_view.h"
#include "player_db/player_db.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr int soundMahjong = 7;
constexpr int soundWashout = 8;

bool autoPopdownScoreDialog()
{
    return setting::autoPopdownScoreDialog.value();
}

} // namespace

// Shows the result of a won hand: scores go to the side bar, the winner's claim to the table, then
// the score board is filled and opened. It opens without a ready button or countdown;
// onAreYouReady() adds both when the question comes.
void GameWindow::onHandEndScoring(EndHandScoring e)
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    playSound(soundMahjong);
    washoutWidget->hide();
    sideBarWidget->appendChatInfo(tr("Hand ended in Mahjong!"));
    // Stays -1 if no entry has its winner field at 1; the claim is then left out with a warning,
    // and the score board opens all the same.
    qint32 winner = -1;
    for (const auto& [id, score] : e.scores) {
        // A score for a player who already left names no widget: the side bar skips it.
        sideBarWidget->setPlayerScore(id, score.roundScore);
        if (score.winner == 1)
            winner = id;
    }
    gameOverShown = e.endOfGame;
    if (e.endOfGame) {
        sideBarWidget->setWindRound(-1);
        if (inviteDialogWidget)
            inviteDialogWidget->resetInvites();
    }
    // Other types show no claim on the table and do not need a winner.
    if (e.type >= 1 && e.type <= 3) {
        if (winner == -1)
            qWarning() << "No player going mahjong found in GameWindow::onHandEndScoring";
        else
            showClaim(winner, MAHJONG, true, e.type);
    }
    scoreBoardWidget->setScoring(e, ownPlayer, table);
    // Old pictures go first, so none from the previous hand remains when there is no player
    // database.
    scoreBoardWidget->clearPlayerPictures();
    if (playerDb)
        for (const auto& entry : e.scores)
            scoreBoardWidget->setPlayerPicture(entry.first, playerDb->picture(entry.first, true));
    scoreBoardWidget->stopCountdown();
    scoreBoardWidget->setReadyButtonVisible(false);
    scoreBoardWidget->showDialog(true);
    emitTableActivity(true, TimeSpan());
}

// The counterpart of onHandEndScoring() for a hand nobody won: the score board gives way to the
// washout window, so the two results are not shown together.
void GameWindow::onHandEndNonScoring(endhand_reason_t washoutType, bool endOfGame)
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    playSound(soundWashout);
    scoreBoardWidget->hide();
    sideBarWidget->appendChatInfo(tr("Hand ended in washout!"));
    // A countdown left from the previous question must not show up in the reopened window;
    // onAreYouReady() starts the next one.
    washoutWidget->stopCountdown();
    washoutWidget->setReason(washoutType);
    washoutWidget->setEndOfGame(endOfGame);
    washoutWidget->showDialog(true);
    gameOverShown = endOfGame;
    if (endOfGame) {
        sideBarWidget->setWindRound(-1);
        if (inviteDialogWidget)
            inviteDialogWidget->resetInvites();
    }
    emitTableActivity(true, TimeSpan());
}

// With the setting off, gameOverShown is read and cleared in one go: the first hand after a
// finished game closes the result windows, and later hands leave them open.
void GameWindow::announceHandStart()
{
    // The scores of a game that is over give way to the next game's first hand, whatever the setting.
    if (autoPopdownScoreDialog() || std::exchange(gameOverShown, false)) {
        scoreBoardWidget->hide();
        washoutWidget->hide();
        roundScoreBoardWidget->hide();
    }
    sideBarWidget->appendChatInfo(tr("Hand started"));
}

// A board 400 wide in a window 1000 wide lands at x = 300. If the board is the larger one, the
// offset is negative and it sticks out evenly on both sides.
void GameWindow::centerRoundBoard()
{
    roundScoreBoardWidget->move((width() - roundScoreBoardWidget->width()) / 2,
                                (height() - roundScoreBoardWidget->height()) / 2);
    roundScoreBoardWidget->show();
    roundScoreBoardWidget->raise();
}

void GameWindow::showEndOfRound(const MonetaryRoundScores& scores)
{
    hand->setClickable(false);
    sideBarWidget->appendChatInfo(tr("Table round ended"));
    closeMeldAuction();
    concealedWidget->hide();
    // With nothing won or lost there is no board to show. An empty list ends here too, as all_of
    // is true for it.
    if (std::all_of(scores.begin(), scores.end(), [](const MonetaryRoundScore& s) { return s.balance == 0; }))
        return;
    roundScoreBoardWidget->setTable(model ? model->tableInfo() : table);
    roundScoreBoardWidget->showGameResults(scores);
    gameOverShown = true;
    // The flag belongs to tournament rounds; it is reset so that no value from an earlier round
    // stays behind.
    roundBoardLastRound = false;
    centerRoundBoard();
    emitTableActivity(true, TimeSpan());
}

void GameWindow::onEndOfTournamentRound(bool lastRound, TournamentRoundScores scores)
{
    hand->setClickable(false);
    sideBarWidget->appendChatInfo(tr("Tournament round ended"));
    closeMeldAuction();
    concealedWidget->hide();
    inactiveWidget->hide();
    if (model)
        roundScoreBoardWidget->setTournament(model->tournamentInfo());
    roundScoreBoardWidget->showTournamentRound(scores);
    // Kept until the board is closed, when onRoundScoreCloseClick() sends it along.
    roundBoardLastRound = lastRound;
    centerRoundBoard();
    emitTableActivity(true, TimeSpan());
}

// Closing the board of an ordinary table only hides it. After a tournament round the closing is
// also reported, with the flag stored when the board opened.
void GameWindow::onRoundScoreCloseClick()
{
    roundScoreBoardWidget->hide();
    if (model && roundScoreBoardWidget->isTournamentRound())
        Q_EMIT tournamentScoreDialogClosed(model->tableInfo().mttId, model->tableId(), roundBoardLastRound);
}

void GameWindow::onTournamentRoundEnded()
{
    ModelessMsgBox::MsgBox* box =
        ModelessMsgBox::question(this, tr("Tournament round ended"),
                                 tr("The tournament round has ended, press Ok to go back to lobby"), QDialogButtonBox::Ok);
    ModelessMsgBox::connectFinished(box, [this](int button) { onTournamentRoundEndedBoxClosed(button); });
}

// Goes the way of the leave button, including its question if a hand is in play. Any other way of
// closing the box changes nothing.
void GameWindow::onTournamentRoundEndedBoxClosed(int button)
{
    if (button == QDialogButtonBox::Ok)
        onLeaveButtonClick();
}

// Sets every seat from the model, without animations. The bottom seat is settled first, the others
// follow from its wind, and then each seat's views are filled or emptied.
void GameWindow::rebuildFromModel()
{
    // Queued steps belong to the old picture; run after the rebuild, they would change the new
    // one.
    flushActions();
    if (!model)
        return;
    // An observer sees the table from East's seat, so this value stands unless the own player is
    // seated.
    int wind = EAST;
    if (model->isOwnPlayerSeated()) {
        qDebug() << "WE ARE SEATED";
        const PlayerData* own = model->ownPlayer();
        seatPlayers[BOTTOM] = own;
        hiddenHandViews[BOTTOM]->hide();
        hand->show();
        hand->setTiles(own->hand());
        actionTimerView->show();
        actionTimerView->raise();
        wind = own->wind();
    } else {
        qDebug() << "WE ARE OBSERVING";
        seatPlayers[BOTTOM] = model->playerAtWind(EAST);
        hand->hide();
        hiddenHandViews[BOTTOM]->show();
        hiddenHandViews[BOTTOM]->setTileCount(seatPlayers[BOTTOM] ? seatPlayers[BOTTOM]->hiddenTileCount() : 0);
        actionTimerView->hide();
    }
    // Checked before the masking below, which would turn a bad value into a valid wind and hide
    // the error.
    if (wind < 0 || wind > 3)
        throw std::runtime_error("invalid wind");
    for (int seat = RIGHT; seat <= LEFT; ++seat) {
        // Each seat after the bottom one takes the next wind, wrapping after 3: with own wind 2,
        // RIGHT gets 3 and the seat after it gets 4 & 3 = 0.
        wind = (wind + 1) & 3;
        seatPlayers[at(seat)] = model->playerAtWind(wind);
    }
    prevalentWind->setVisible(table.gameType != GameType::SingleHand);
    prevalentWind->setWind(model->prevalentWind());
    for (int seat = BOTTOM; seat <= LEFT; ++seat) {
        const std::size_t i = at(seat);
        const PlayerData* player = seatPlayers[i];
        // Bonus tiles and melds are added one by one below, so without this they would pile up on
        // those of the last hand.
        declaredViews[i]->clear();
        actionViews[i]->hide();
        windViews[i]->setGlow(false);
        windViews[i]->setVisible(player != nullptr);
        // A free seat is emptied and skipped; everything after this block relies on a player.
        if (!player) {
            qDebug() << orientation_name(seat) << "is free";
            hiddenHandViews[i]->setTileCount(0);
            discardViews[i]->hide();
            riichiStickViews[i]->setCount(0);
            continue;
        }
        qDebug().noquote() << orientation_name(seat) << "is" << wind_name(player->wind()) << "name"
                           << QStringLiteral("\"%1\"").arg(player->name());
        discardViews[i]->show();
        discardViews[i]->setTiles(player->discards(), player->riichiDiscardIndex());
        windViews[i]->setWind(player->wind());
        hiddenHandViews[i]->setTileCount(player->hiddenTileCount());
        sideBarWidget->setPlayerWind(player->id(), player->wind());
        for (const tile& t : player->bonusTiles())
            declaredViews[i]->addBonusTile(t);
        for (const meld_tuple& m : player->melds())
            declaredViews[i]->addMeld(m.type, m.tile, claimedRelative(*player, m), m.claimedPosition, m.concealed,
                                      false);
        // An index of -1 stands for no riichi discard, hence no stick.
        riichiStickViews[i]->setCount(player->riichiDiscardIndex() != -1 ? 1 : 0);
    }
    sideBarWidget->updateSticks();
    updateWallView(-1);
    updateFuritenItem();
    updateInactiveWindow();
}

// Tells how far from the declarer the claimed tile's owner sits, or -1 if the model does not know
// that player. For a declarer with wind 0, a tile from wind 3 gives 0, from 2 gives 1 and from 1
// gives 2. The + 3 keeps the sum from going below zero.
int GameWindow::claimedRelative(const PlayerData& declarer, const meld_tuple& m) const
{
    const PlayerData* from = model ? model->findPlayer(m.claimedFrom) : nullptr;
    if (!from)
        return -1;
    return (declarer.wind() - from->wind() + 3) & 3;
}

// Shown only while the own player holds a seat but is marked inactive; in all other cases,
// including no model, it is hidden. Call it again whenever one of these conditions may have
// changed.
void GameWindow::updateInactiveWindow()
{
    const PlayerData* own = model ? model->ownPlayer() : nullptr;
    if (own && own->isSeated() && model->isOwnPlayerSeated() && !own->isActive()) {
        inactiveWidget->show();
        inactiveWidget->centerOnParent();
    } else {
        inactiveWidget->hide();
    }
}
