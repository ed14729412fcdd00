#pragma once
// The client side of every table the player has open: the server connection's table and game
// events enter here and go to the table's model or window; models and windows are made and
// dropped as tables are joined, watched, left, kicked or removed; tournament seats are turned
// into joins, a handful at a time, the others waiting in turn; each window's requests go straight
// to the connection, but for a deposit, which the main window opens (it chooses the account page).
// A table the server seats the player at is shown from what the client knew of it when it asked,
// even when the lobby has dropped it since; events of tables without record are dropped, never
// fatal. GUI thread only.

#include "base/clock.h"
#include "base/player_input.h"
#include "game/game_model.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/endhand_reason.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/monetary_round_score.h"
#include "game_values/player_data.h"
#include "game_values/private_player_data.h"
#include "game_values/round_score.h"
#include "game_values/seating.h"
#include "game_values/server_game_state.h"
#include "game_values/table_info.h"
#include "game_values/table_state.h"
#include "game_values/tile.h"
#include "game_values/time_span.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "game_values/wait_condition.h"
#include "game_values/wall_state.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class ChatController;
class ConnectionManager;
class GameWindow;
class LocalizationDb;
class PlayerDb;
class QWidget;
class TableModel;
class TournamentsController;

class GameController : public QObject
{
    Q_OBJECT

public:
    // One open table.
    struct GameModelView
    {
        GameModel* model = nullptr;
        // The main window's pages hold the window; it may go before the controller does.
        QPointer<GameWindow> window;
        // Set when a tournament picked the table up to be watched on; decides what closing the
        // tournament score dialog does.
        bool keepWatching = false;
        // Set when a tournament seat made the client join the table: its page takes a place under
        // maxTournamentTables.
        bool joinedForSeat = false;
        // Set when the tournament's last round ended here: the page, left open for its scores,
        // takes no place.
        bool tournamentOver = false;
        // The player's input that the join came from, until the seat it asked for is offered.
        PlayerInput::Serial joinCause = 0;
    };

    // A tournament seat, kept until its page opens or its join fails.
    struct TournamentSeating
    {
        qint32 tournamentId = -1;
        bool joinRequested = false;
        // Handed back untouched in tournamentTableJoined.
        int reason = 0;
        // Beyond the cap: no join asked and no lobby path subscribed until a place frees.
        bool waiting = false;
        // Its tournament's lobby path is subscribed for it.
        bool subscribed = false;
        // The join succeeded late, with every place taken: the record follows the game without a
        // page, and the seat waits in turn for a place to open it.
        bool joined = false;
        // The order of arrival, in which waiting seats take the places that free.
        quint64 arrival = 0;
        // While the seat holds a place (see placeHolders): the monotonic time it gives it up.
        qint64 holdsUntil = 0;
        // The table as listed when the join was sent, for a success that comes after the list dropped it.
        std::shared_ptr<const TableInfo> table;
    };

    // The tournament tables that seat reports may have pending or open at once: a player sits at a
    // handful at most, and each page costs megabytes, so seats beyond these wait for a place.
    static constexpr std::size_t maxTournamentTables = 8;
    // How long a seat holds its place while its table is not listed, and while its join is not answered.
    static constexpr int seatUnlistedMs = 30000;
    static constexpr int seatJoinUnansweredMs = 30000;
    // The tables without record whose events are told (and, where they show the player seated, left)
    // one by one; a flood of further ones is dropped untold. A table is remembered for a minute at least:
    // then it makes room, so that a long session's tables left behind never use the budget up.
    static constexpr std::size_t maxStrayTables = 64;
    static constexpr qint64 strayTableMemoryMs = 60000;

    // The parent is the main window; every new window gets it as its main window. The clock times
    // the tournament seats' places.
    GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                   QObject* parent = nullptr, Clock& clock = Clock::system());
    ~GameController() override;

    void setTableModel(TableModel* model) { tableModel = model; }
    void setOwnPlayerId(qint32 pid) { ownPlayerId = pid; }
    // 0 until the first login sets it.
    qint32 ownPid() const { return ownPlayerId; }
    void setOwnScreenname(const QString& name) { ownScreenname = name; }
    // Given to new windows; not owned, may stay null.
    void setLocalizationDb(LocalizationDb* names) { localizationDb = names; }
    void setChatController(ChatController* chat) { chatController = chat; }

    bool hasTable(qint32 tableId) const { return tables.count(tableId) != 0; }
    bool hasTables() const { return !tables.empty(); }
    // The table's window, made on first use; throws server_error for a table without record.
    QWidget* showTable(qint32 tableId);
    GameModel* model(qint32 tableId);
    bool isCompactTableLayout() const { return compactTableLayout; }
    // The tournament seats whose page is not open yet (pending, waiting, or joined and waiting), for tests.
    const std::map<qint32, TournamentSeating>& tournamentSeatings() const { return seatings; }
    // The places under maxTournamentTables taken now.
    std::size_t tournamentTablesTaken() const;
    GameWindow* window(qint32 tableId) const;

    static QString tournamentLobbyPath(qint32 tournamentId);

Q_SIGNALS:
    void tableActivity(qint32 tableId, bool activity = true, const TimeSpan& ts = TimeSpan());
    void tableActiveChanged(qint32 tableId, bool active);
    void tableViewCreated(qint32 tableId, GameWindow* window);
    void tableViewDestroyed(qint32 tableId);
    void tableViewAboutToBeDestroyed(qint32 tableId);
    void gameModelCreated(GameModel* model);
    void gameModelAboutToBeDestroyed(GameModel* model);
    void tableWatched(qint32 tableId, bool fromLobby);
    void regularTableJoined(qint32 tableId);
    void tournamentTableJoined(qint32 tournamentId, qint32 tableId, int reason);
    void tournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound);
    void invitePlayers(qint32 tableId, std::vector<qint32> invitees);
    // The player wants to make a deposit (a kick for lack of funds, answered Yes).
    void depositRequested();
    // How many tournament seats wait for a place: once per pass of the event loop in which that number
    // changed (seats came to wait, or joined), 0 once none waits any more.
    void tournamentSeatsWaiting(int waiting);
    // A join refused, once the controller has let go of what waited for it; seatsJoin when it was the
    // client's own join for a tournament seat rather than one the player asked for.
    void joinRefused(qint32 tableId, join_failed_reason::enum_t reason, bool seatsJoin);

public Q_SLOTS:
    void setCompactTableLayout(bool compactLayout);
    void watchSuccessful(qint32 tableId);
    void unwatchSuccessful(qint32 tableId);
    void onJoinSuccessful(qint32 tableId);
    void onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason);
    void leaveSuccessful(qint32 tableId);
    // A refused leave: the closing leave of a table whose page the player closed during a game; the
    // player is out as he asked, and the record goes.
    void onLeaveFailed(qint32 tableId);
    void onGameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                    std::vector<PlayerData> players, TableState tableState, WallState wallState);
    void onPrivatePlayerData(qint32 tableId, PrivatePlayerData privateData);
    void playerJoined(qint32 tableId, PlayerData player);
    void onPlayerLeft(qint32 tableId, qint32 pid);
    void startHand(qint32 tableId, qint64 handId, Seating seating, round_score_vector roundScores, bool newRound,
                   TableState tableState, WallState wallState);
    void tileDiscarded(qint32 tableId, qint32 playerId, tile t);
    void riichiDeclared(qint32 tableId, qint32 playerId, tile t);
    void tileClaimed(qint32 tableId, qint32 clamingPlayer);
    void hiddenTilesFromWall(qint32 tableId, qint32 playerId, qint32 count, bool fromDeadWall);
    void meldDeclared(qint32 tableId, qint32 playerId, meld_tuple m);
    void tilesFromWall(qint32 tableId, tile_vector tiles, bool fromDeadWall);
    void meldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers);
    void concealedMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers);
    void robTheKongSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers);
    void replacementMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers);
    void playerShouldAct(qint32 tableId, TimeSpan ts, qint32 playerId);
    void waitingFor(qint32 tableId, WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players);
    void waitingOver(qint32 tableId);
    void declareBonus(qint32 tableId, qint32 playerId, tile_vector tiles);
    void handEndNonScoring(qint32 tableId, endhand_reason_t washoutType, bool endOfGame);
    void handEndScoring(qint32 tableId, EndHandScoring endHand);
    void areYouReady(qint32 tableId, TimeSpan ts);
    void endOfRound(qint32 tableId, MonetaryRoundScores scores);
    void timeoutOccured(qint32 tableId);
    void onKickPlayer(qint32 tableId, kick_reason::enum_t reason);
    void onTableRemoved(qint32 tableId);
    void someoneDeclaredMahjong(qint32 tableId, qint32 pid);
    void playerPictureUpdate(qint32 pid);
    void playerIsReady(qint32 tableId, qint32 pid);
    void someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile t);
    void kanDora(qint32 tableId, tile t);
    void furitenChanged(qint32 tableId, bool furiten);
    void activeChanged(qint32 tableId, bool active);
    void onTournamentSeated(qint32 tournamentId, qint32 tableId, int reason);
    void onTournamentSeated(qint32 tournamentId, qint32 tableId);
    void tournamentPickedUp(qint32 tournamentId, qint32 tableId, bool keepWatching);
    void endOfTournamentRound(qint32 tournamentId, qint32 tableId, bool lastRound, TournamentRoundScores scores);
    void tournamentRankings(qint32 tournamentId, TournamentRankings rankings);
    void onTournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound);
    void onInPlayLeave(qint32 tableId);
    void createTable(qint32 tableId, qint32 tournamentId);
    void createTable(qint32 tableId);
    void destroyTable(qint32 tableId);
    void onTableInfo(TableInfo ti);
    void onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates);
    void onTournamentUpdate(qint32 tournamentId, TournamentInfoUpdates upd);
    void onLeave(qint32 tableId);
    void onReactivate(qint32 tableId);
    void onJoin(qint32 tableId);
    void onReady(qint32 tableId);
    void onPlayerAdded(qint32 tableId, qint32 playerId);
    void onTournamentRoundEnded(qint32 tableId);
    void onKickedConfirmed(qint32 tableId);
    void onTableRemovedConfirmed(qint32 tableId);
    void onDepositFunds();

private:
    // Throws server_error "non-existant table <id> referenced" for a table without record.
    GameModelView& modelView(qint32 tableId);
    // The record a server event names, null when the table has none: the event is dropped (see
    // dropStrayEvent). ownSeat: the event shows the player seated there.
    GameModelView* eventView(qint32 tableId, bool ownSeat = false);
    GameModel* eventModel(qint32 tableId, bool ownSeat = false);
    // An event of a table without record (its record gone before the event came, or never made): one
    // line a table, and the leave once an event shows the player seated there.
    void dropStrayEvent(qint32 tableId, bool ownSeat);
    // A join or watch succeeded at a table the client knew no row of: the player is taken out at once.
    void leaveUnknownTable(qint32 tableId, bool joined);
    // The lobby's row of the table now, else the one noted when the request was sent.
    std::optional<TableInfo> rowOf(qint32 tableId, std::map<qint32, std::optional<TableInfo>>& noted);
    void noteRow(std::map<qint32, std::optional<TableInfo>>& noted, qint32 tableId);
    bool isOwn(qint32 playerId) const { return ownPlayerId != 0 && playerId == ownPlayerId; }
    // The record's model; a record without one counts as no record.
    GameModel& tableModelOf(qint32 tableId);
    // The record, null when the table has none or its model is missing.
    GameModelView* findView(qint32 tableId);
    // createTable, from the row given (null: the lobby's).
    void openTable(qint32 tableId, qint32 tournamentId, const TableInfo* row);
    void createGameModel(qint32 tableId);
    void createGameModel(qint32 tableId, TableInfo info);
    void destroyGameModel(qint32 tableId);
    void createTableView(qint32 tableId);
    void destroyTableView(qint32 tableId);
    void emitActivity(qint32 tableId, const GameModel& model);
    // After a hand end of a table whose window was closed.
    void handEndWithoutWindow(qint32 tableId);
    // Whether the lobby lists the table.
    bool listed(qint32 tableId) const;

    // Tournament seats. A place under maxTournamentTables is held by a seat whose table is not listed
    // or whose join is unanswered, each until its time runs out, and by an open page of a table joined
    // for a seat. A seat that gives up its place stays known: it still joins, and its answer counts.
    void admitSeat(qint32 tableId, TournamentSeating& seat, const TableInfo* info);
    void requestSeatJoin(qint32 tableId, TournamentSeating& seat, const TableInfo& info);
    void holdPlace(qint32 tableId, TournamentSeating& seat, int milliseconds);
    void waitForPlace(qint32 tableId, TournamentSeating& seat);
    void admitWaitingSeats();
    // Drops the seat's bookkeeping: its place, its turn, its lobby path.
    void forgetSeat(qint32 tableId);
    // A seat's join succeeded with every place taken (the seat had given its place up): the game is
    // followed from the row given, and the page opens when the seat's turn comes.
    void keepJoinedSeat(qint32 tableId, TournamentSeating& seat, const TableInfo& row);
    void openJoinedSeat(qint32 tableId);
    void scheduleSeatTimer();
    void onSeatTimeout();
    // The number of waiting seats changed: it is told once the pass of the event loop is over.
    void queueWaitingNotice();
    void announceWaitingSeats();

    std::map<qint32, GameModelView> tables;
    qint32 ownPlayerId = 0;
    QString ownScreenname;
    bool compactTableLayout = false;
    ConnectionManager* connection;
    PlayerDb* playerDb;
    TableModel* tableModel = nullptr;
    TournamentsController* tournaments;
    std::map<qint32, TournamentSeating> seatings;
    // The waiting seats' tables by arrival.
    std::map<quint64, qint32> waitingSeats;
    quint64 arrivals = 0;
    // The seats holding a place until their time (a handful: at most the cap while they hold it).
    std::set<qint32> placeHolders;
    Clock& clock;
    std::unique_ptr<Clock::Timer> seatTimer;
    // The notice of the waiting seats is queued for this pass of the event loop.
    bool waitingNoticeQueued = false;
    // The number of waiting seats last told.
    int waitingTold = 0;
    // Waiting seats are logged, until none waits.
    bool waitingLogged = false;
    // The tables whose join or watch is unanswered, with the lobby's row as it was when the request
    // was sent (none for a table the lobby did not list).
    std::map<qint32, std::optional<TableInfo>> rowsAtJoin;
    std::map<qint32, std::optional<TableInfo>> rowsAtWatch;
    // Tables without record whose events were told: whether they were left (or no longer watched), and
    // when they were first told (the clock's monotonic milliseconds).
    struct StrayTable
    {
        bool left = false;
        qint64 since = 0;
    };
    std::map<qint32, StrayTable> strayTables;
    bool strayFloodTold = false;
    LocalizationDb* localizationDb = nullptr;
    ChatController* chatController = nullptr;
};
