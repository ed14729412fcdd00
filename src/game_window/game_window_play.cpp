// The table window while a hand is played. Events that move tiles go through the action queue with
// copies of the model's state taken when they arrive; highlights, count-downs and dialogs change at
// once. The own discard moves at the click; the server's echo of it then only confirms.

#include "game_window/game_window.h"

#include "base/settings.h"
#include "chat/table_invite_dialog.h"
#include "game_values/meld.h"
#include "game_values/orientation.h"
#include "game_values/wind.h"
#include "game_window/assign_wind_animation.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/deal_start_hand_animation.h"
#include "game_window/game_window_action.h"
#include "game_window/meld_auction.h"
#include "game_window/side_bar.h"
#include "game_window/sound_player.h"
#include "game_window/tile_animation_set.h"
#include "game_window/timer_view.h"
#include "game_window/washout_window.h"
#include "graphics/city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_animation_target.h"
#include "graphics/wind_view.h"
#include "protocol/styx.h"

#include <QApplication>
#include <QDebug>

#include <stdexcept>
#include <string>

namespace {

constexpr int soundDiscarded = 1;
constexpr int soundStart = 9;
constexpr int soundMeldSuggestion = 10;
constexpr int soundPassOnly = 11;
constexpr int claimMoveMs = 300;
constexpr int wallMoveMs = 500;
constexpr int alertMs = 3000;
constexpr int dealtTiles = 13;

// The tiles a declared meld takes from the hand. A mahjong group is drawn as the pair that
// completes the hand; a riichi as its one tile.
tile_vector meldTiles(const meld_tuple& m)
{
    switch (m.type) {
    case CHOW:
        return chow_tiles(m.tile);
    case PONG:
        return pong_tiles(m.tile);
    case KONG:
        return kong_tiles(m.tile);
    case PAIR:
    case MAHJONG:
        return pair_tiles(m.tile);
    case PONG_TO_KONG:
    case BONUS:
    case RIICHI:
        return {m.tile};
    }
    throw std::runtime_error("can't create view for unhandled meld-type");
}

} // namespace

MeldAuction* GameWindow::currentMeldAuction() const
{
    return meldAuction.data();
}

int GameWindow::seatOfPlayer(qint32 playerId) const
{
    const int seat = seatOf(playerId);
    if (seat < 0)
        throw server_error("unknown player id " + std::to_string(playerId));
    return seat;
}

bool GameWindow::autoPassEnabled() const
{
    return setting::autoPass.value();
}

void GameWindow::queueTileMove(TileAnimationSource* from, TileAnimationTarget* to, const tile_vector& tiles,
                               int durationMs)
{
    addAnimation(new TileAnimationSet(&scene, from, to, durationMs, tiles));
}

void GameWindow::queueTileMove(TileAnimationSource* from, TileAnimationTarget* to, int count, int durationMs)
{
    addAnimation(new TileAnimationSet(&scene, from, to, durationMs, count));
}

void GameWindow::queueStartHandAnimations(bool newRound)
{
    if (newRound) {
        addAnimation(new AssignWindAnimation(this));
        addAction(make_callback([this] { playSound(soundStart); }));
    }
    addAnimation(new DealStartHandAnimation(this));
}

void GameWindow::updateOwnHand()
{
    const PlayerData* own = seatPlayers[BOTTOM];
    if (!own)
        return;
    addAction(make_callback([this, hand = copy_to_shared_ptr(own->hand()),
                             drawn = copy_to_shared_ptr(own->lastDrawnTiles())] { setOwnHand(hand, drawn); }));
}

void GameWindow::updatePlayerHand(qint32 playerId)
{
    if (playerId == ownPlayer)
        updateOwnHand();
    else
        updateHiddenHand(playerId);
}

void GameWindow::updateAllHands()
{
    for (const PlayerData* player : seatPlayers)
        if (player)
            updatePlayerHand(player->id());
}

void GameWindow::queueWallState()
{
    if (!model)
        return;
    CityView* view = city.get();
    const int bottomWind = seatPlayers[BOTTOM] ? seatPlayers[BOTTOM]->wind() : EAST;
    addAction(make_callback([view, bottomWind, live = model->liveTiles(), dead = model->deadWallTiles(),
                             position = model->deadWallPosition(), dealt = model->deadWallTilesDealt(),
                             doras = model->doraTiles()] {
        view->setWallState(bottomWind, live, dead, position, dealt, doras);
    }));
}

void GameWindow::finishDiscard(int seat)
{
    playSound(soundDiscarded);
    for (int i = 0; i < 4; ++i)
        discardViews[at(i)]->setLastTileHighlighted(i == seat);
    placeFuritenItem();
}

void GameWindow::addDeclaredMeld(int seat, meld_tuple m, int claimed)
{
    // The view has no picture of a mahjong group of its own: it shows the completing pair.
    const int type = m.type == MAHJONG ? PAIR : m.type;
    declaredViews[at(seat)]->addMeld(type, m.tile, claimed, m.claimedPosition, m.concealed, false);
    if ((m.type == CHOW || m.type == PONG || m.type == KONG || m.type == MAHJONG) && isVisible())
        SoundPlayer::instance()->playForMeld(m.type);
}

void GameWindow::onStartHand(bool newRound)
{
    firstDrawDone = false;
    discardSeen = false;
    pendingAction = 0;
    for (const PlayerData* player : seatPlayers)
        if (player)
            sideBarWidget->addOrUpdatePlayer(*player);
    sideBarWidget->clearReady();
    clearActingHighlight();
    updateFuritenItem();
    updateInactiveWindow();
    sideBarWidget->showWinds(true);
    if (model)
        sideBarWidget->setWindRound(model->prevalentWind() + 1);
    if (inviteDialogWidget)
        inviteDialogWidget->hide();
    washoutWidget->stopCountdown();
    // A score board left open into the new hand no longer counts down to it.
    scoreBoardWidget->stopCountdown();
    queueStartHandAnimations(newRound);
    if (!newRound)
        playSound(soundStart);
    if (model && model->isOwnPlayerSeated())
        QApplication::alert(this, alertMs);
    addAction(make_callback([this] { announceHandStart(); }));
    emitTableActivity(true, TimeSpan());
}

bool GameWindow::takeFirstDraw()
{
    if (firstDrawDone)
        return false;
    // The deal picture gives way to the real hands and wall, from the final state of the queue.
    flushActions();
    firstDrawDone = true;
    hideDealTiles();
    updateAllHands();
    queueWallState();
    return true;
}

void GameWindow::onTilesFromWall(qint32 playerId, tile_vector tiles, bool fromDeadWall)
{
    if (tiles.size() == dealtTiles)
        return;
    const bool first = takeFirstDraw();
    timeoutNotice->hide();
    updateFuritenItem();
    if (discardSeen)
        setActingPlayer(playerId);
    if (!first) {
        endTurnDisplay();
        queueTileMove(city->wallSource(fromDeadWall), hand, tiles, wallMoveMs);
    }
}

void GameWindow::onHiddenTilesFromWall(qint32 playerId, qint32 count, bool fromDeadWall)
{
    if (count == dealtTiles)
        return;
    const bool first = takeFirstDraw();
    if (discardSeen)
        setActingPlayer(playerId);
    if (!first) {
        endTurnDisplay();
        queueTileMove(city->wallSource(fromDeadWall), hiddenHandViews[at(seatOfPlayer(playerId))], count, wallMoveMs);
    }
}

void GameWindow::onTileDiscarded(qint32 playerId, tile t, bool riichiDiscard)
{
    discardSeen = true;
    endTurnDisplay();
    clearActingHighlight();
    clearClaims();
    const bool own = playerId == ownPlayer;
    if (own) {
        qDebug() << "player" << ownPlayer << "got discard" << t;
        hand->setClickable(false);
    }
    if (riichiDiscard) {
        showClaim(playerId, RIICHI, false, 0);
        for (std::size_t i = 0; i < 4; ++i)
            riichiStickViews[i]->setCount(seatPlayers[i] && seatPlayers[i]->riichiDiscardIndex() != -1 ? 1 : 0);
        sideBarWidget->updateSticks();
    }
    const int seat = seatOfPlayer(playerId);
    DiscardView* discards = discardViews[at(seat)];
    if (!own) {
        if (riichiDiscard)
            addAction(make_callback([discards] { discards->markNextDiscardRiichi(); }));
        queueTileMove(hiddenHandViews[at(seat)], discards, tile_vector{t}, claimMoveMs);
    } else {
        if (shownDiscardPending) {
            shownDiscardPending = false;
            if (shownDiscard == t) {
                if (riichiDiscard)
                    addAction(make_callback([discards] { discards->setLastTileRiichi(); }));
                return;
            }
            // The server took another tile than the one shown: the shown one goes back first.
            queueTileMove(discards, hand, tile_vector{shownDiscard}, claimMoveMs);
        }
        if (riichiDiscard)
            addAction(make_callback([discards] { discards->markNextDiscardRiichi(); }));
        queueTileMove(hand, discards, tile_vector{t}, claimMoveMs);
    }
    addAction(make_callback([this, seat] { finishDiscard(seat); }));
    updatePlayerHand(playerId);
    if (own)
        emitTableActivity(false, TimeSpan());
}

void GameWindow::onTileClaimed(qint32 discardPlayer, qint32 claimingPlayer)
{
    if (!model)
        return;
    TileAnimationTarget* to =
        claimingPlayer == ownPlayer ? static_cast<TileAnimationTarget*>(hand)
                                    : static_cast<TileAnimationTarget*>(hiddenHandViews[at(seatOfPlayer(claimingPlayer))]);
    queueTileMove(discardViews[at(seatOfPlayer(discardPlayer))], to, tile_vector{model->lastDiscard()}, claimMoveMs);
    updatePlayerHand(claimingPlayer);
}

void GameWindow::onMeldDeclared(qint32 playerId, meld_tuple m)
{
    endTurnDisplay();
    const tile_vector tiles = meldTiles(m);
    const int seat = seatOfPlayer(playerId);
    DeclaredView* declared = declaredViews[at(seat)];
    if (playerId == ownPlayer)
        queueTileMove(hand, declared, tiles, claimMoveMs);
    else if (m.concealed == 2)
        queueTileMove(hiddenHandViews[at(seat)], declared, static_cast<int>(tiles.size()), claimMoveMs);
    else
        queueTileMove(hiddenHandViews[at(seat)], declared, tiles, claimMoveMs);
    const PlayerData* declarer = model ? model->findPlayer(playerId) : nullptr;
    const int claimed = declarer ? claimedRelative(*declarer, m) : -1;
    addAction(make_callback([this, seat, m, claimed] { addDeclaredMeld(seat, m, claimed); }));
    updatePlayerHand(playerId);
    if (m.type == CHOW || m.type == PONG || m.type == KONG)
        showClaim(playerId, m.type, true, 0);
    if (playerId == ownPlayer)
        emitTableActivity(false, TimeSpan());
}

void GameWindow::onBonusDeclared(qint32 playerId, tile_vector tiles)
{
    const int seat = seatOfPlayer(playerId);
    TileAnimationSource* from = playerId == ownPlayer ? static_cast<TileAnimationSource*>(hand)
                                                      : static_cast<TileAnimationSource*>(hiddenHandViews[at(seat)]);
    queueTileMove(from, declaredViews[at(seat)], tiles, claimMoveMs);
    addAction(make_callback([this, seat, copy = copy_to_shared_ptr(tiles)] { addBonusTiles(seat, copy); }));
    updatePlayerHand(playerId);
    if (playerId == ownPlayer)
        emitTableActivity(false, TimeSpan());
}

void GameWindow::onWallStateChanged()
{
    queueWallState();
}

void GameWindow::onKanDora(tile t)
{
    addAction(make_callback([this, t] { addKanDora(t); }));
}

void GameWindow::onFuritenChanged(bool)
{
    updateFuritenItem();
}

void GameWindow::onPrivatePlayerData(PrivatePlayerData data)
{
    hand->setTiles(data.tiles);
    updateFuritenItem();
    updateInactiveWindow();
    sideBarWidget->setTableChatActive(true);
}

void GameWindow::onActiveChanged(bool)
{
    updateInactiveWindow();
}

void GameWindow::onPlayerShouldAct(qint32 playerId, TimeSpan ts)
{
    clearActingHighlight();
    endTurnDisplay();
    if (playerId == -1)
        return;
    setActingPlayer(playerId);
    sideBarWidget->setPlayerTimer(playerId, ts);
    if (playerId != ownPlayer) {
        hand->clearHighlights();
        hand->setClickable(false);
        return;
    }
    const PlayerData* own = seatPlayers[BOTTOM];
    if (own && own->id() == ownPlayer && own->riichiDiscardIndex() != -1)
        hand->setSelectableTiles(own->lastDrawnTiles());
    hand->setClickable(true);
    updateOwnHand();
    actionTimerView->setTimeSpan(ts);
    emitTableActivity(true, ts);
}

void GameWindow::onWaitingFor(WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players)
{
    if (condition == WaitCondition::WaitingForClaims) {
        if (!model)
            return;
        const qint32 discarder = model->lastDiscarderId();
        addAction(make_callback([this, discarder, ts] { showWaitTimer(discarder, ts); }));
    } else if (condition == WaitCondition::WaitingForPlayer) {
        // An empty list names nobody to count down for.
        if (!players.empty() && players.front() != ownPlayer)
            sideBarWidget->setPlayerTimer(players.front(), ts);
    }
}

void GameWindow::onWaitingOver()
{
    addAction(make_callback([this] { hideClaimTimer(); }));
    sideBarWidget->clearTimers();
}

void GameWindow::onTileClick(tile t)
{
    qDebug() << "Player clicked" << t;
    flushActions();
    playTile(t);
}

void GameWindow::playTile(tile t)
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    if (!hand->isClickable()) {
        qWarning() << "Player hand is not active";
        return;
    }
    hand->setClickable(false);
    closeMeldAuction();
    concealedWidget->hide();
    if (!model->isOwnPlayerSeated()) {
        qWarning() << "onTileClick: handled when not seated";
        return;
    }
    if (pendingAction == 0 || pendingAction == RIICHI) {
        queueTileMove(hand, discardViews[BOTTOM], tile_vector{t}, claimMoveMs);
        addAction(make_callback([this] { finishDiscard(BOTTOM); }));
        shownDiscardPending = true;
        shownDiscard = t;
    }
    hand->clearHighlights();
    sideBarWidget->clearTimers();
    actionTimerView->setTimeSpan(TimeSpan());
    windViews[BOTTOM]->setGlow(false);
    const qint32 tableId = model->tableId();
    switch (pendingAction) {
    case RIICHI:
        Q_EMIT callRiichi(tableId, ownPlayer, t);
        break;
    case KONG:
        Q_EMIT callKong(tableId, ownPlayer, t);
        break;
    case PONG_TO_KONG:
        Q_EMIT callPongToKong(tableId, ownPlayer, t);
        break;
    case BONUS:
        Q_EMIT callBonus(tableId, ownPlayer, t);
        break;
    default:
        Q_EMIT discardTile(tableId, ownPlayer, t);
        return;
    }
    pendingAction = 0;
}

void GameWindow::closeMeldAuction()
{
    if (meldAuction) {
        meldAuction->hide();
        meldAuction->deleteLater();
    }
    meldAuction = nullptr;
}

void GameWindow::createMeldAuction()
{
    closeMeldAuction();
    auto* auction = new MeldAuction(this);
    auction->hide();
    connect(auction, &MeldAuction::meldSelected, this, &GameWindow::onMeldSelected);
    connect(auction, &MeldAuction::passSelected, this, &GameWindow::onPassMeldSelected);
    connect(auction, &MeldAuction::closeSelected, this, &GameWindow::onCloseMeldAuction);
    meldAuction = auction;
}

bool GameWindow::autoPassed(const meld_offer_vector& offers)
{
    if (!offers.empty() || !autoPassEnabled())
        return false;
    if (model)
        Q_EMIT callPass(model->tableId(), ownPlayer, true);
    return true;
}

void GameWindow::showMeldSuggestion(const meld_offer_vector& offers, qint32, tile discarded, const TimeSpan& ts)
{
    pendingAction = 0;
    if (autoPassed(offers))
        return;
    storedOffers = offers;
    createMeldAuction();
    meldAuction->enablePass();
    for (const meld_offer& offer : offers)
        meldAuction->addOffer(offer, discarded);
    meldAuction->setAuctionType(MeldAuction::ClaimDiscard);
    meldAuction->showDialog(true);
    playSound(offers.empty() ? soundPassOnly : soundMeldSuggestion);
    sideBarWidget->setPlayerTimer(ownPlayer, ts);
    actionTimerView->setTimeSpan(ts);
    if (!offers.empty())
        emitTableActivity(true, ts);
}

void GameWindow::showRobTheKongSuggestion(const meld_offer_vector& offers, const TimeSpan& ts)
{
    endTurnDisplay();
    clearActingHighlight();
    if (autoPassed(offers))
        return;
    storedOffers = offers;
    createMeldAuction();
    meldAuction->enablePass();
    for (const meld_offer& offer : offers)
        meldAuction->addOffer(offer, offer.tile);
    meldAuction->setAuctionType(MeldAuction::RobKong);
    meldAuction->showDialog(true);
    playSound(offers.empty() ? soundPassOnly : soundMeldSuggestion);
    sideBarWidget->setPlayerTimer(ownPlayer, ts);
    actionTimerView->setTimeSpan(ts);
}

void GameWindow::showReplacementMeldSuggestion(const meld_offer_vector& offers, const TimeSpan& ts)
{
    pendingAction = 0;
    if (autoPassed(offers))
        return;
    createMeldAuction();
    meldAuction->enablePass();
    meldAuction->setAuctionType(MeldAuction::ReplaceTiles);
    meldAuction->showDialog(true);
    storedOffers = offers;
    if (!offers.empty())
        prepareConcealedAction(BONUS);
    playSound(soundMeldSuggestion);
    sideBarWidget->setPlayerTimer(ownPlayer, ts);
    actionTimerView->setTimeSpan(ts);
}

void GameWindow::discardDrawnTileInRiichi()
{
    const PlayerData* own = model ? model->ownPlayer() : nullptr;
    if (own && own->riichiDiscardIndex() != -1 && autoPassEnabled() && !own->lastDrawnTiles().empty())
        playTile(own->lastDrawnTiles().front());
}

void GameWindow::showSelfMeldOffers(const meld_offer_vector& offers)
{
    pendingAction = 0;
    if (offers.empty()) {
        discardDrawnTileInRiichi();
        return;
    }
    createMeldAuction();
    meldAuction->showCloseButton();
    bool mahjong = false;
    for (const meld_offer& offer : offers) {
        if (offer.type == MAHJONG) {
            meldAuction->addOffer(offer, offer.tile);
            mahjong = true;
            break;
        }
    }
    if (mahjong) {
        meldAuction->setAuctionType(MeldAuction::SelfDrawn);
        meldAuction->showDialog(true);
    } else {
        closeMeldAuction();
    }
    storedOffers = offers;
    concealedWidget->setOffers(offers);
    concealedWidget->show();
    placeConcealedDialog();
    playSound(soundMeldSuggestion);
}

void GameWindow::onMeldSelected(const meld_offer& offer)
{
    flushActions();
    closeMeldAuction();
    concealedWidget->hide();
    if (offer.type != RIICHI) {
        sideBarWidget->clearTimers();
        actionTimerView->setTimeSpan(TimeSpan());
    }
    clearActingHighlight();
    hand->setClickable(false);
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    if (!model->isOwnPlayerSeated()) {
        qWarning() << "onMeldSelected: handled when not seated";
        return;
    }
    const qint32 tableId = model->tableId();
    switch (offer.type) {
    case CHOW:
        Q_EMIT callChow(tableId, ownPlayer, offer.tile);
        break;
    case PONG:
        Q_EMIT callPong(tableId, ownPlayer, offer.tile);
        break;
    case PONG_TO_KONG:
        Q_EMIT callPongToKong(tableId, ownPlayer, offer.tile);
        break;
    case KONG:
        Q_EMIT callKong(tableId, ownPlayer, offer.tile);
        break;
    case BONUS:
        Q_EMIT callBonus(tableId, ownPlayer, offer.tile);
        break;
    case MAHJONG:
        Q_EMIT callMahjong(tableId, ownPlayer);
        break;
    case RIICHI:
        prepareConcealedAction(RIICHI);
        break;
    default:
        break;
    }
}

void GameWindow::onPassMeldSelected()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    closeMeldAuction();
    concealedWidget->hide();
    hand->setClickable(false);
    sideBarWidget->clearTimers();
    actionTimerView->setTimeSpan(TimeSpan());
    if (model->isOwnPlayerSeated())
        Q_EMIT callPass(model->tableId(), ownPlayer, false);
    else
        qWarning() << "passMeldSelected: handled when not seated";
}

void GameWindow::onCloseMeldAuction()
{
    if (!model) {
        qWarning() << "m_table not set";
        return;
    }
    if (!model->isOwnPlayerSeated()) {
        qWarning() << "passMeldSelected: handled when not seated";
        return;
    }
    discardDrawnTileInRiichi();
}

void GameWindow::chooseConcealedTile(int meld)
{
    concealedWidget->showCancelOnly();
    placeConcealedDialog();
    prepareConcealedAction(meld);
}

void GameWindow::onConcealedRiichiSelected()
{
    chooseConcealedTile(RIICHI);
}

void GameWindow::onConcealedPongToKongSelected()
{
    chooseConcealedTile(PONG_TO_KONG);
}

void GameWindow::onConcealedKongSelected()
{
    chooseConcealedTile(KONG);
}

void GameWindow::onConcealedReplaceFlowerSelected()
{
    chooseConcealedTile(BONUS);
}

void GameWindow::prepareConcealedAction(int meld)
{
    pendingAction = meld;
    const tile_vector tiles = tilesOfOffers(storedOffers, meld);
    hand->setSelectableTiles(tiles);
    hand->setClickable(true);
    QDebug line = qDebug().noquote().nospace();
    line << "Choose meld/riichi from these tiles: ";
    for (const tile& t : tiles)
        line << tile_to_string(t).c_str() << ' ';
}
