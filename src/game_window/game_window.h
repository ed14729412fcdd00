#pragma once
// The window of one table: a graphics view over the table scene, the side bar along its right edge,
// and the in-window dialogs and overlays floating above the view. Game events that move tiles or
// change the wall go through the window's action queue; the window places everything again when
// its size, its table layout or the tile set changes. It implements the layouts' host interface.
//
// The player directory, the localized table names and the chat context are given objects, owned
// by the main window.

#include "base/clock.h"
#include "game/game_model.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/endhand_reason.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/monetary_round_score.h"
#include "game_values/private_player_data.h"
#include "game_values/player_data.h"
#include "game_values/table_info.h"
#include "game_values/tile.h"
#include "game_values/time_span.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "game_values/wait_condition.h"
#include "game_window/game_window_action_queue.h"
#include "graphics/game_background.h"
#include "graphics/game_graphics_scene.h"
#include "graphics/game_table_host.h"
#include "graphics/matrix.h"

#include "ui_game_form.h"

#include <QAction>
#include <QBrush>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class ChatController;
class CityView;
class ConcealedActionDialog;
class DeclaredView;
class DiscardView;
class GameTableLayout;
class GameWindowAction;
class GameWindowAnimation;
class HandView;
class HiddenHandView;
class QLabel;
class LocalizationDb;
class MeldAuction;
class Object3DView;
class PlayerActionView;
class PlayerDb;
class PlayerInactiveWindow;
class PrevalentWindView;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class RiichiStickView;
class RoundScoreBoard;
class ScoreBoard;
class SeatedWindow;
class SideBar;
class TableInviteDialog;
class XMPPRosterModel;
class TileAnimation;
class TileAnimationSource;
class TileAnimationTarget;
class TimerView;
class WaitingForPlayersWindow;
class WashoutWindow;
class WatchingWindow;
class WindView;

class GameWindow : public QWidget, public GameTableHost
{
    Q_OBJECT

public:
    // The tile items the last deal left on the table.
    static constexpr int dealItemCount = 53;

    GameWindow(PlayerDb* players, LocalizationDb* names, ChatController* chat, qint32 ownPlayerId,
               Clock& clock = Clock::system());
    ~GameWindow() override;

    // Hands the table's model over (null detaches it); the window follows its table record.
    void setGameModel(GameModel* model);
    GameModel* gameModel() const { return model; }
    qint32 ownPlayerId() const { return ownPlayer; }

    void setCompactLayout(bool compact);
    bool isCompactLayout() const;
    // The player gave up his seat here: the page says it is left when the game here ends.
    void setSeatGivenUp(bool givenUp);
    bool isSeatGivenUpShown() const;
    void setSceneSize(int width, int height);

    // The action queue.
    void addAction(GameWindowAction* action);
    void addAnimation(GameWindowAnimation* animation);
    void flushActions();
    const GameWindowActionQueue& actionQueue() const { return actions; }

    QPointF& windPosition(int seat);
    void placeTimeoutItem();
    void placeFuritenItem();
    void updateFuritenItem();
    // The own time to act ran out: the notice shows for 2 s.
    void showTimeout();
    void clearActingHighlight();
    void setActingPlayer(qint32 playerId);
    void clearClaims();
    void hideDealTiles();
    void emitTableActivity(bool activity, const TimeSpan& ts);
    void placeConcealedDialog();
    // Keeps an overlay at its relative place in the free room of the resized window.
    static void repositionOverlay(QWidget* widget, const QSize& newSize, const QSize& oldSize);
    void retranslate();
    void clearTable();

    // The player record at a seat (owned by the model), null for an empty seat.
    const PlayerData* seatPlayer(int seat) const { return seatPlayers[at(seat)]; }
    void setSeatPlayer(int seat, const PlayerData* player) { seatPlayers[at(seat)] = player; }
    // The tile the last deal left at place i (0 to 52), owned by the window; null when none.
    TileAnimation*& dealItem(int i) { return dealItems.at(std::size_t(i)); }

    // The seat of the player, -1 when no seat holds him.
    int seatOf(qint32 playerId) const;
    void showClaim(qint32 playerId, int meld, bool clearOthers, int variant);
    void showMahjongDeclared(qint32 playerId, int winImage);
    void showMeldDeclared(qint32 playerId, int meld);
    void updateHiddenHand(qint32 playerId);
    void setOwnHand(std::shared_ptr<tile_vector> hand, std::shared_ptr<tile_vector> lastDrawn);
    void addBonusTiles(int seat, std::shared_ptr<tile_vector> tiles);
    void addKanDora(tile t);
    void showWaitTimer(qint32 playerId, const TimeSpan& ts);
    static tile_vector tilesOfOffers(const meld_offer_vector& offers, int meld);
    void updateWaitingWindow();
    // The end of every turn: count-downs cleared, the claim timer hidden through the queue.
    void endTurnDisplay();
    void hideClaimTimer();

    // The cube.
    static Object3DView* createCube();
    static QBrush defaultCubeBrush();
    // The cube's matrix at `msecsSinceMidnight` of the local clock.
    static Matrix<4, 4> cubeMatrix(double msecsSinceMidnight);
    void setPlayerPicture(qint32 playerId, const QPixmap& picture);
    void relayout();

    // The roster the invitation dialog offers friends from (not owned; may stay unset).
    void setRosterModel(XMPPRosterModel* roster) { rosterModel = roster; }
    TableInviteDialog* inviteDialog() const;
    QWidget* leaveQuestion() const { return leaveBox; }

    // Table, seat and player events (game_window_events.cpp).
    // The table's chat room entered while the player is at the table, left when he is kicked.
    void updateTableChat();
    void updateWatchingWindow();
    void updateLeaveButton();
    QString playerName(qint32 playerId) const;

    // Hand and round ends (game_window_hand_end.cpp).
    void showEndOfRound(const MonetaryRoundScores& scores);
    void announceHandStart();
    void rebuildFromModel();

    // The play of a hand (game_window_play.cpp).
    void showMeldSuggestion(const meld_offer_vector& offers, qint32 discarder, tile discarded, const TimeSpan& ts);
    void showSelfMeldOffers(const meld_offer_vector& offers);
    void showRobTheKongSuggestion(const meld_offer_vector& offers, const TimeSpan& ts);
    void showReplacementMeldSuggestion(const meld_offer_vector& offers, const TimeSpan& ts);
    MeldAuction* currentMeldAuction() const;
    int pendingDeclaration() const { return pendingAction; }

    // Parts of the window, for the controller, the tools and tests.
    QGraphicsView* gameView() const { return ui.GameView; }
    SideBar* sideBar() const { return sideBarWidget; }
    ScoreBoard* scoreBoard() const { return scoreBoardWidget; }
    RoundScoreBoard* roundScoreBoard() const { return roundScoreBoardWidget; }
    WashoutWindow* washoutWindow() const { return washoutWidget; }
    WaitingForPlayersWindow* waitingWindow() const { return waitingWidget; }
    SeatedWindow* seatedWindow() const { return seatedWidget; }
    WatchingWindow* watchingWindow() const { return watchingWidget; }
    PlayerInactiveWindow* inactiveWindow() const { return inactiveWidget; }
    ConcealedActionDialog* concealedDialog() const { return concealedWidget; }
    TimerView* actionTimer() const { return actionTimerView; }
    TimerView* waitTimer() const { return waitTimerView; }
    QGraphicsPixmapItem* timeoutItem() const { return timeoutNotice; }
    QGraphicsPixmapItem* furitenItem() const { return furitenNotice; }
    Object3DView* cube() const { return cubeItem; }
    QAction& showCubeAction() { return cubeAction; }
    GameTableLayout& tableLayout() const { return *layout; }

    // GameTableHost
    QGraphicsScene* gameScene() override;
    QRectF sceneRect() const override;
    CityView* cityView() override;
    void setCityView(std::unique_ptr<CityView> view) override;
    bool hasGameModel() const override;
    TableInfo tableInfo() const override;
    void updateWallView(int liveTiles = -1) override;
    HandView* handView() override;
    HiddenHandView* hiddenHandView(int seat) override;
    DiscardView* discardView(int seat) override;
    DeclaredView* declaredView(int seat) override;
    WindView* windView(int seat) override;
    RiichiStickView* riichiStickView(int seat) override;
    ClaimImageItem* playerActionView(int seat) override;
    PrevalentWindView* prevalentWindView() override;
    QPointF windMarkerPos(int seat) const override;
    void storeWindMarkerPos(int seat, const QPointF& pos) override;
    void moveTimerView(const QPointF& scenePos) override;
    QSize timerViewSize() const override;

Q_SIGNALS:
    void tableActivity(qint32 tableId, bool activity = true, TimeSpan ts = TimeSpan());
    void clearTimeout(qint32 tableId);
    void userMenuRequested(QString playerName, QPoint pos);
    void linkActivated(QString link);
    void join(qint32 tableId);
    void leave(qint32 tableId);
    void reactivate(qint32 tableId);
    void ready(qint32 tableId);
    void playerAdded(qint32 tableId, qint32 playerId);
    void kickedConfirmed(qint32 tableId);
    void depositFunds();
    void tableRemovedConfirmed(qint32 tableId);
    void invitePlayers(qint32 tableId, std::vector<qint32> invitees);
    void tournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound);
    void discardTile(qint32 tableId, qint32 playerId, tile t);
    void callPass(qint32 tableId, qint32 playerId, bool autoPass);
    void callChow(qint32 tableId, qint32 playerId, tile t);
    void callPong(qint32 tableId, qint32 playerId, tile t);
    void callKong(qint32 tableId, qint32 playerId, tile t);
    void callPongToKong(qint32 tableId, qint32 playerId, tile t);
    void callBonus(qint32 tableId, qint32 playerId, tile t);
    void callRiichi(qint32 tableId, qint32 playerId, tile t);
    void callMahjong(qint32 tableId, qint32 playerId);

public Q_SLOTS:
    void reset();
    void onTableInfo(TableInfo info);
    void onTournamentInfo(TournamentInfo info);
    void onTournamentRankings(TournamentRankings rankings);
    void onPlayerIsReady(qint32 playerId);
    void onConcealedActionCancel();
    void hideTimeoutItem();
    void nextAction();
    void onTileGraphicsChanged();
    void onGameScaleChanged();
    void onCubeUpdate();
    void onShowCube();

    // Table, seat and player events.
    void onPlayerStateChanged(GameModel::player_state_t state);
    void onPlayerSeated(qint32 playerId, qint32 tableId, bool fromGameData);
    void onPlayerUnseated(qint32 playerId);
    void onGameStateChanged();
    void onAreYouReady(TimeSpan ts, bool seated);
    void onJoinFailed();
    // The server refused the player's Leave: what the click took comes back, for him to leave again.
    void onLeaveRefused();
    void onJoinButtonClick();
    void onLeaveButtonClick();
    void onReactivateButtonClicked();
    void onReadyButtonClick();
    void onInviteButtonClick();

    // Hand and round ends.
    void onHandEndScoring(EndHandScoring e);
    void onHandEndNonScoring(endhand_reason_t washoutType, bool endOfGame);
    void onEndOfTournamentRound(bool lastRound, TournamentRoundScores scores);
    void onTournamentRoundEnded();
    void onRoundScoreCloseClick();

    // The play of a hand.
    void onStartHand(bool newRound);
    void onTilesFromWall(qint32 playerId, tile_vector tiles, bool fromDeadWall);
    void onHiddenTilesFromWall(qint32 playerId, qint32 count, bool fromDeadWall);
    void onTileDiscarded(qint32 playerId, tile t, bool riichiDiscard);
    void onTileClaimed(qint32 discardPlayer, qint32 claimingPlayer);
    void onMeldDeclared(qint32 playerId, meld_tuple m);
    void onBonusDeclared(qint32 playerId, tile_vector tiles);
    void onWallStateChanged();
    void onKanDora(tile t);
    void onFuritenChanged(bool furiten);
    void onPrivatePlayerData(PrivatePlayerData data);
    void onActiveChanged(bool active);
    void onPlayerShouldAct(qint32 playerId, TimeSpan ts);
    void onWaitingFor(WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players);
    void onWaitingOver();
    void onTileClick(tile t);
    void onMeldSelected(const meld_offer& offer);
    void onPassMeldSelected();
    void onCloseMeldAuction();
    void onConcealedRiichiSelected();
    void onConcealedPongToKongSelected();
    void onConcealedKongSelected();
    void onConcealedReplaceFlowerSelected();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static std::size_t at(int seat) { return static_cast<std::size_t>(seat & 3); }
    int sideBarWidth() const;
    void placeNotice(QGraphicsPixmapItem* item);
    // The ready button shows for a seated player between hands of a table outside tournaments.
    void applyReadyButtonRule();
    // The dialogs' buttons to the window's own slots.
    void connectDialogButtons();
    void showKickedBox(kick_reason::enum_t reason);
    void onKickedBoxClosed(int button);
    void onFundsBoxClosed(int button);
    void onTableRemovedBoxClosed(int button);
    void onLeaveBoxClosed(int button);
    void onTournamentRoundEndedBoxClosed(int button);
    void centerRoundBoard();
    void playSound(int id);
    bool isTournamentTable() const;
    void updateInactiveWindow();
    void updateOwnHand();
    void updatePlayerHand(qint32 playerId);
    void updateAllHands();
    void queueWallState();
    void finishDiscard(int seat);
    void playTile(tile t);
    void prepareConcealedAction(int meld);
    void createMeldAuction();
    // The claim dialog goes later, as its own signal may be running.
    void closeMeldAuction();
    void addDeclaredMeld(int seat, meld_tuple m, int claimedRelative);
    // Throws server_error "unknown player id <id>" for a player no seat holds.
    int seatOfPlayer(qint32 playerId) const;
    // The declarer's seat relative to the player whose discard the meld took; -1 when unknown.
    int claimedRelative(const PlayerData& declarer, const meld_tuple& m) const;
    bool autoPassEnabled() const;
    // An empty offer with auto-pass on is passed at once; true when it was.
    bool autoPassed(const meld_offer_vector& offers);
    // In riichi with auto-pass on, the drawn tile leaves at once.
    void discardDrawnTileInRiichi();
    void chooseConcealedTile(int meld);
    // The first draw of a hand replaces the deal picture; true for that draw.
    bool takeFirstDraw();
    // Tile moves of the queue, and the wind assignment and deal at a hand's start.
    void queueTileMove(TileAnimationSource* from, TileAnimationTarget* to, const tile_vector& tiles, int durationMs);
    void queueTileMove(TileAnimationSource* from, TileAnimationTarget* to, int count, int durationMs);
    void queueStartHandAnimations(bool newRound);

    Ui::GameForm ui;
    GameModel* model = nullptr;
    GameGraphicsScene scene;
    GameBackground background;
    QGraphicsRectItem* topShade;
    QGraphicsRectItem* rightShade;
    std::unique_ptr<CityView> city;
    QPointer<MeldAuction> meldAuction;
    ConcealedActionDialog* concealedWidget;
    ScoreBoard* scoreBoardWidget;
    WaitingForPlayersWindow* waitingWidget;
    SeatedWindow* seatedWidget;
    PlayerInactiveWindow* inactiveWidget;
    WatchingWindow* watchingWidget;
    HandView* hand;
    std::array<DiscardView*, 4> discardViews{};
    std::array<DeclaredView*, 4> declaredViews{};
    std::array<WindView*, 4> windViews{};
    std::array<QPointF, 4> windPositions{};
    PrevalentWindView* prevalentWind;
    std::array<HiddenHandView*, 4> hiddenHandViews{};
    std::array<PlayerActionView*, 4> actionViews{};
    std::array<RiichiStickView*, 4> riichiStickViews{};
    // The player record at each seat, null for an empty seat; owned by the model.
    std::array<const PlayerData*, 4> seatPlayers{};
    SideBar* sideBarWidget;
    WashoutWindow* washoutWidget;
    TimerView* actionTimerView;
    TimerView* waitTimerView;
    std::unique_ptr<GameTableLayout> layout;
    meld_offer_vector storedOffers;
    int pendingAction = 0;
    bool shownDiscardPending = false;
    qint32 ownPlayer;
    TableInfo table;
    RoundScoreBoard* roundScoreBoardWidget;
    QGraphicsPixmapItem* timeoutNotice;
    QGraphicsPixmapItem* furitenNotice;
    std::array<TileAnimation*, dealItemCount> dealItems{};
    GameWindowActionQueue actions;
    LocalizationDb* localizationDb;
    Object3DView* cubeItem;
    QTimer cubeTimer;
    QAction cubeAction;
    std::unique_ptr<Clock::Timer> timeoutTimer;
    PlayerDb* playerDb = nullptr;
    XMPPRosterModel* rosterModel = nullptr;
    QPointer<TableInviteDialog> inviteDialogWidget;
    QPointer<QWidget> leaveBox;
    // The line over the table that says the seat is given up.
    QLabel* givenUpNote = nullptr;
    void placeGivenUpNote();
    // The last hand's end ended its game: its score board goes when the next game's hand begins.
    bool gameOverShown = false;
    bool roundBoardLastRound = false;
    tile shownDiscard;
    bool discardSeen = false;
    bool firstDrawDone = false;
};
