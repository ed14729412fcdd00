#pragma once
// The client side of every table the player has open or has dealings with: the server connection's
// table and game events enter here and go to the table's model or window; models and windows are made
// and dropped as tables are joined, watched, left, kicked or removed; tournament seats are turned into
// joins, a handful at a time, the others waiting in turn; each window's requests go straight to the
// connection, but for a deposit, which the main window opens (it chooses the account page). GUI thread only.
//
// Every event, success, refusal, removal, answer and time-out of a table goes to decide(), which carries
// out the rule of table_records.cpp that the table's record (one, in one state), the event, the player's
// word on the seat and the facts the client knows of the table name; one decision a frame, on the state
// after it. The word is written only by his seat acts (Join, Yes, Play; Leave, No, Leave Now; a
// registration's seat), never by a watch, a page opened or closed, a refusal, a lost link, a login, a new
// game, a quit or a request of the client's own; it is kept across a lost link and across a quit, and goes
// back only with the seat it is about. A seat given up is left as soon as no game of his runs, judged once
// every frame received is read, retried after a refusal and never rejoined; a join nobody asked for at a
// table known to be no tournament's is left at once; every other seat he did not ask for is asked about; a
// seat he wants is kept. Lines about tables without record are bounded for the session and decide nothing.

#include "base/clock.h"
#include "base/player_input.h"
#include "connection/table_log_budget.h"
#include "game_controller/table_records.h"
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

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <iterator>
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
    using State = TableRecords::State;
    using Question = TableRecords::Question;
    // Tournament tables pending or open at once: each page costs megabytes.
    static constexpr std::size_t maxTournamentTables = 8;
    // How long a seat holds its place while its table is not known, and while its join is not answered.
    static constexpr int seatUnlistedMs = 30000;
    static constexpr int seatJoinUnansweredMs = 30000;
    // How long a seat or watch reported at login waits for a snapshot of its table to be asked from.
    static constexpr int reportWaitMs = 5000;
    // How long events showing the player seated at a table without record wait for its seat notice.
    static constexpr int seatNoticeWaitMs = 10000;
    // How long a refused leave waits before it is sent again while no game runs, doubled at each refusal in a
    // row; after that many, only a sign of the seat (its table's state, a game's end) sends it again.
    static constexpr int leaveRetryMs = 5000;
    static constexpr int leaveRetries = 3;
    // The lobby path whose query brings every table's snapshot: the game's whole lobby.
    static constexpr const char* lobbyRoot = "101";
    // The tables without record that lines are written about, a session.
    static constexpr std::size_t maxStrayTables = TableLogBudget::maxTables;

    // The parent is the main window; every new window gets it as its main window. The clock times the
    // records' waits.
    GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                   QObject* parent = nullptr, Clock& clock = Clock::system());
    ~GameController() override;

    void setTableModel(TableModel* model) { tableModel = model; }
    // The login told the player's id: from now on the tables' events are judged.
    void setOwnPlayerId(qint32 pid);
    // 0 until the first login sets it.
    qint32 ownPid() const { return ownPlayerId; }
    void setOwnScreenname(const QString& name) { ownScreenname = name; }
    // Given to new windows; not owned, may stay null.
    void setLocalizationDb(LocalizationDb* names) { localizationDb = names; }
    void setChatController(ChatController* chat) { chatController = chat; }
    // Not owned; it must outlive the controller. Waits under way keep the time they have left.
    void setClock(Clock& replacement);

    bool hasTable(qint32 tableId) const { return records.find(tableId) && records.find(tableId)->model; }
    bool hasTables() const { return !records.open().empty(); }
    // The table's window, made on first use; throws server_error for a table without model.
    QWidget* showTable(qint32 tableId);
    GameModel* model(qint32 tableId);
    bool isCompactTableLayout() const { return compactTableLayout; }
    GameWindow* window(qint32 tableId) const;
    // The state of the table's record; none when the client keeps none.
    std::optional<State> tableState(qint32 tableId) const
    {
        const TableRecords::Record* record = records.find(tableId);
        return record ? std::optional(record->state) : std::nullopt;
    }
    // The player's word on the table's seat.
    TableRecords::Word word(qint32 tableId) const { return records.word(tableId); }
    // The records kept now, all states together.
    std::size_t recordCount() const { return records.size(); }
    // What the client knows of the table: the lobby's row, else the record's; none when neither.
    std::optional<TableInfo> knownTable(qint32 tableId) const;
    // The facts of the table that its rules may ask for, as they stand.
    TableRecords::Facts facts(qint32 tableId) const { return factsOf(tableId, records.find(tableId)); }
    // The places under maxTournamentTables taken now, and the seats without page holding none.
    std::size_t tournamentTablesTaken() const { return records.places.size(); }
    int seatsWaitingForPlace() const;
    // Whether the table's tournament seat waits its turn for a place.
    bool waitsForPlace(qint32 tableId) const
    {
        return records.find(tableId) && records.waitsForPlace(*records.find(tableId));
    }

    // What the server reported at login, outside tournaments: the player sits or watches there. He is
    // asked about the table (askAboutTable) once its snapshot is there; a seat at a table known to be a
    // tournament's is that tournament's seat.
    void onSeatReported(qint32 tableId);
    void onWatchReported(qint32 tableId) { serverEvent(tableId, Event::WatchReported); }
    // The player's answer to askAboutTable (a box closed counts as No): Yes sends what it asks for,
    // No gives the place up; an answer to a question the table no longer has changes nothing. Whether a
    // request the player waits for went out.
    bool onQuestionAnswered(qint32 tableId, Question question, bool yes);
    // The link that reported the tables closed: what only its session knew goes; the seats given up stay
    // given up for the next login.
    void forgetSession();
    // His Join of the table (the lobby's, the preview's, a friend card's, an invitation's Yes, the page's): he
    // wants its seat, whatever goes (a join, a watch where the table is full, nothing where its page is open
    // and comes in front).
    void playerJoins(qint32 tableId);
    // His Join of a full table goes as a watch: he wants the seat should the service say he sits there.
    void joinAsWatch(qint32 tableId)
    {
        playerJoins(tableId);
        joinsAsWatches.insert(tableId);
    }
    // A seat the player gave up that the service may still hold: named by its row; whether a game of his may
    // run there (Leave Now loses its stake and fee), and whether its leave is under way.
    struct HeldSeat
    {
        TableInfo table;
        bool gameMayRun = true;
        bool leaving = false;
    };
    std::vector<HeldSeat> givenUpSeats() const;
    // He quits and leaves them now, whatever runs there.
    void leaveGivenUpSeatsNow();
    // The leave of the table's seat, given up, is judged once every frame already received is read.
    void judgeLeaveOnceRead(qint32 tableId) { judgeSoon(tableId); }
    // The seats given up, written to the settings now (as the client quits).
    void storeGivenUp();
    // Every table goes at once, page, model and record, and his word on each, stored too, nothing sent: the
    // client as a first start with nothing stored makes it. For a harness that begins each run afresh.
    void forgetTables();
    // The table as the player saw it when he asked for it (an invitation's): his join opens from it should
    // the lobby drop the table before the answer.
    void rememberTable(const TableInfo& table) { askedRow = table; }
    // The tournament left the lobby (as a done, cancelled or aborted one does): its seats and their tables without
    // page go.
    void onTournamentOver(qint32 tournamentId);

    static QString tournamentLobbyPath(qint32 tournamentId) { return QStringLiteral("101/mtt/%1").arg(tournamentId); }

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
    // A join refused; seatsJoin when it was the client's own join for a tournament seat rather than one
    // the player asked for.
    void joinRefused(qint32 tableId, join_failed_reason::enum_t reason, bool seatsJoin);
    // A watch refused; playersOwn unless it was the client's own, to watch on after a kick (its page
    // is closed then).
    void watchRefused(qint32 tableId, const QString& reason, bool playersOwn);
    // A leave refused: the page stays open (the player's Leave of a table alive), or the seat, still held,
    // is named by its row; the client leaves it again once no game runs there.
    void leaveRefused(qint32 tableId, const QString& reason, bool pageStays, const TableInfo& table);
    // The player's join or watch succeeded at a table the client knew nothing of: it took him out again.
    void requestUndone(qint32 tableId, bool joined);
    // The player is to be asked about the table, from the row given; asked again while its box is open,
    // the box comes in front, or asks the new question.
    void askAboutTable(qint32 tableId, TableRecords::Question question, const TableInfo& table);
    // The question about the seat asked now (askAboutTable) also says when the next game's buy-in is held at
    // the table (server time, UTC; null: no game runs, and one may start at any time), or that the new game
    // began and its buy-in is held.
    void newGameDue(qint32 tableId, const QDateTime& buyInAt, bool begun);
    // A new game's ready time runs at a table whose seat he wants (server time, UTC, when its buy-in is held);
    // null once the game began or the seat is no more.
    void newGameReadyTime(qint32 tableId, const TableInfo& table, const QDateTime& buyInAt);
    // A new game began at a table whose seat the player gave up before it could be left: its buy-in is held,
    // and the seat is left at that game's end.
    void newGameBeforeLeave(qint32 tableId, const TableInfo& table);
    // His leave reached the service after a new game began there: that game's stake and fee are lost.
    void leaveCrossedNewGame(qint32 tableId, const TableInfo& table);
    // His watch found the seat he gave up still held: it is left once no game of his runs there.
    void seatGivenUpHeld(qint32 tableId, const TableInfo& table);
    // The seats he gave up that the service may hold changed (givenUpSeats()).
    void givenUpSeatsChanged();
    // What he did settled the question about the table whose box is open (his Join opened the seat): the box
    // goes unanswered.
    void questionSettled(qint32 tableId);
    // Every decision, for the tests of the table: the rule of TableRecords::rules() that decided.
    void decided(qint32 tableId, TableRecords::State state, TableRecords::Event event, std::size_t rule);

public Q_SLOTS:
    void setCompactTableLayout(bool compactLayout);
    void watchSuccessful(qint32 tableId) { serverEvent(tableId, Event::Watched); }
    void unwatchSuccessful(qint32 tableId) { serverEvent(tableId, Event::UnwatchDone); }
    void onJoinSuccessful(qint32 tableId) { serverEvent(tableId, Event::Joined); }
    void onJoinSucceededUnasked(qint32 tableId) { serverEvent(tableId, Event::JoinedUnasked); }
    void onWatchSucceededUnasked(qint32 tableId) { serverEvent(tableId, Event::WatchedUnasked); }
    void onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason)
    {
        serverEvent(tableId, Event::JoinRefused, {.joinReason = reason});
    }
    void onWatchFailed(qint32 tableId, const QString& reason) { serverEvent(tableId, Event::WatchRefused, {.text = reason}); }
    void leaveSuccessful(qint32 tableId) { serverEvent(tableId, Event::LeaveDone); }
    void onLeaveFailed(qint32 tableId, const QString& reason)
    {
        serverEvent(tableId, Event::LeaveRefused, {.text = reason});
    }
    void onUnwatchFailed(qint32 tableId) { serverEvent(tableId, Event::UnwatchRefused); }
    void onAlreadySeated(qint32 tableId) { serverEvent(tableId, Event::AlreadySeated); }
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
    void onTournamentSeated(qint32 tournamentId, qint32 tableId, int reason)
    {
        serverEvent(tableId, Event::SeatNotice, {.tournamentId = tournamentId, .reason = reason});
    }
    void onTournamentSeated(qint32 tournamentId, qint32 tableId) { onTournamentSeated(tournamentId, tableId, 0); }
    void tournamentPickedUp(qint32 tournamentId, qint32 tableId, bool keepWatching);
    void endOfTournamentRound(qint32 tournamentId, qint32 tableId, bool lastRound, TournamentRoundScores scores);
    void tournamentRankings(qint32 tournamentId, TournamentRankings rankings);
    void onTournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound);
    void onInPlayLeave(qint32 tableId) { destroyTableView(tableId); }
    void destroyTable(qint32 tableId)
    {
        destroyTableView(tableId);
        destroyGameModel(tableId);
    }
    void onTableInfo(TableInfo ti);
    void onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates);
    void onTournamentUpdate(qint32 tournamentId, TournamentInfoUpdates upd);
    void onTournamentListed(const TournamentInfo& info);
    void onLeave(qint32 tableId)
    {
        modelView(tableId);
        decide(tableId, Event::Leave);
    }
    void onReactivate(qint32 tableId);
    void onJoin(qint32 tableId);
    void onReady(qint32 tableId);
    void onPlayerAdded(qint32 tableId, qint32 playerId);
    void onTournamentRoundEnded(qint32 tableId);
    void onKickedConfirmed(qint32 tableId) { decide(tableId, Event::KickOk); }
    void onTableRemovedConfirmed(qint32 tableId)
    {
        modelView(tableId);
        decide(tableId, Event::RemovalOk);
    }
    void onDepositFunds();
    // The quit's Leave Now of a seat he gave up.
    void onLeaveNow(qint32 tableId) { decide(tableId, Event::LeaveNow); }

private:
    using Record = TableRecords::Record;
    using Event = TableRecords::Event;
    using Outcome = TableRecords::Outcome;
    using Detail = TableRecords::Detail;
    using Word = TableRecords::Word;

    // The one decider: the rule of the record's state, the event and the facts known, carried out.
    void decide(qint32 tableId, Event event, const Detail& detail = {});
    // An answer or notice of the service: nothing of it is decided before the login.
    void serverEvent(qint32 tableId, Event event, const Detail& detail = {})
    {
        decide(tableId, loggedIn ? event : Event::Early, detail);
    }
    TableRecords::Facts factsOf(qint32 tableId, const Record* record) const;
    void carryOut(qint32 tableId, Record* record, Outcome outcome, Event event, const Detail& detail);
    // A frame of the table: the phase it tells is noted, then it is decided once, with whether it shows him.
    void tableEvent(qint32 tableId, Event news, bool ownSeat, const Detail& detail = {});
    // Any event of the table: one line a table without model, and it is not gone.
    void noteEvent(qint32 tableId);
    // What the event told of the table's game.
    void notePhase(qint32 tableId, Event news, const Detail& detail);
    // The table's record with a model; throws server_error "non-existant table <id> referenced" without.
    Record& modelView(qint32 tableId);
    // The record with a model, null without.
    Record* findView(qint32 tableId);
    // The record with a model that a server event names, after the decider has had it.
    template<class... Players>
    Record* eventView(qint32 tableId, Event news, const Players&... players);
    template<class... Players>
    GameModel* eventModel(qint32 tableId, Event news, const Players&... players);
    // Whether the players an event names (ids, records, the seating, the players waited for) include the
    // own player: the event shows him seated.
    template<class... Players>
    bool namesOwnPlayer(const Players&... players) const
    {
        return (names(players) || ...);
    }
    bool names(qint32 playerId) const { return ownPlayerId != 0 && playerId == ownPlayerId; }
    bool names(const PlayerData& player) const { return names(player.id()); }
    bool names(const Seating& seating) const { return names(seating.playerIds); }
    template<class Players>
    bool names(const Players& players) const
    {
        return std::any_of(std::begin(players), std::end(players), [&](const auto& p) { return names(p); });
    }
    // Named by the events only a seated player gets: his hand, his draws, the offers to him, the ready
    // question, his furiten and activity.
    struct OwnSeat {};
    bool names(OwnSeat) const { return true; }
    // What the client knows of the table: the lobby's row, the model's, the record's, or the snapshot read
    // last; null when none.
    const TableInfo* knownRow(qint32 tableId, bool withLastSnapshot = true) const;
    // What the client knows of the table, named by its id at least.
    TableInfo namedTable(qint32 tableId) const;

    // The outcomes that take more than a line.
    void open(qint32 tableId, Record* record, bool join);
    void hold(qint32 tableId, Record* record);
    void askForRow(qint32 tableId);
    void undoWatch(qint32 tableId);
    void report(qint32 tableId, Record* record);
    // A seat (a tournament's, or -1 for a report) that waits for a record to free.
    void overflowSeat(qint32 tableId, qint32 tournamentId);
    void admitReports();
    void ask(qint32 tableId, Record& record, Question question, bool begun = false);
    void askNext(bool watch);
    void askSoon();
    void queue(qint32 tableId, Record& record, bool watch);
    void leave(qint32 tableId, Record& record, State then);
    void unwatch(qint32 tableId, Record& record, State then);
    void tell(qint32 tableId, const Record* record, Event event, const Detail& detail);
    void close(qint32 tableId);
    // The leave of a seat given up is judged once every frame already received is read.
    void judgeSoon(qint32 tableId);
    void judge();
    // A new game's ready time at a seat he wants, told or ended.
    void noteReadyTime(qint32 tableId, Event news, const Detail& detail);
    // His words changed: they are stored, and the seats given up told.
    void noteWords();
    // The seats given up, kept in the settings for the next run.
    void storeGivenUpSoon();
    void restoreGivenUp();

    // Tournament seats and their places.
    void subscribeSeat(Record& record);
    void openSeat(qint32 tableId, Record& record);
    void requestSeatJoin(qint32 tableId, Record& record);
    void forgetSeat(qint32 tableId, Record& record);
    void releasePlace(qint32 tableId);
    void admitWaiting();
    void queueSeatsNotice();
    void announceSeats();

    // The one wait scheduler.
    void wait(qint32 tableId, Record& record, int milliseconds);
    void scheduleWaits();
    void onWaitsDue();

    // Opens the table's model, from the row given when it has none yet, and its page.
    void openTable(qint32 tableId, const std::optional<TableInfo>& row, bool page = true);
    void createGameModel(qint32 tableId, const TableInfo& info);
    void destroyGameModel(qint32 tableId);
    void createTableView(qint32 tableId);
    void destroyTableView(qint32 tableId);
    void emitActivity(qint32 tableId, const GameModel& model);
    bool listed(qint32 tableId) const;

    TableRecords records;
    qint32 ownPlayerId = 0;
    // The login of this link told the player's id.
    bool loggedIn = false;
    QString ownScreenname;
    bool compactTableLayout = false;
    ConnectionManager* connection;
    PlayerDb* playerDb;
    TableModel* tableModel = nullptr;
    TournamentsController* tournaments;
    LocalizationDb* localizationDb = nullptr;
    ChatController* chatController = nullptr;
    Clock* clock;
    std::unique_ptr<Clock::Timer> waitTimer;
    std::optional<TableInfo> lastSnapshot;
    std::optional<TableInfo> askedRow;
    // The tables whose snapshot is asked for with the next lobby query.
    std::set<qint32> rowsWanted;
    bool rowQueryQueued = false;
    bool admitting = false;
    bool admittingReports = false;
    bool storeQueued = false;
    bool judgeQueued = false;
    int judgePasses = 0;
    // The tables whose Join went as a watch, until the watch goes.
    std::set<qint32> joinsAsWatches;
    // The tables whose new game's ready time was told, with that time, until it ends.
    std::map<qint32, QDateTime> readyTimesTold;
    bool askQueued = false;
    bool seatsNoticeQueued = false;
    int seatsWaitingTold = 0;
    bool seatsWaitingLogged = false;
    // Lines about tables without model.
    TableLogBudget strays{QStringLiteral("events of more than %1 tables that are not open: those of further "
                                         "tables dropped untold")};
};
