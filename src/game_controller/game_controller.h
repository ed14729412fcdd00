#pragma once
// The client side of every table the player has open or has dealings with: the server connection's
// table and game events enter here and go to the table's model or window; models and windows are made
// and dropped as tables are joined, watched, left, kicked or removed; tournament seats are turned into
// joins, a handful at a time, the others waiting in turn; each window's requests go straight to the
// connection, but for a deposit, which the main window opens (it chooses the account page). GUI thread only.
//
// Each table the client knows has one record (KnownTables) whose state says what the player holds there
// and what he asked; what the client does with an event, a success, a refusal or a removal is decided
// from it, here for a record with a model, in UnopenedTables for the others. A record goes where the table
// below names no state ("-"):
//
//   from                 | what happens                                      | to                 | the client
//   ---------------------+---------------------------------------------------+--------------------+------------------------
//   -, or without page   | the client's join, or watch, goes                 | Joining/WatchAsked | keeps the lobby's row
//   -                    | a seat, or a watch, reported at login             | Asked Reported...  | keeps the notice's row
//   -                    | an event showing him seated, he in a tournament   | AwaitingSeat       | drops it
//   -                    | the same, he in none; a join succeeding unasked   | Leaving            | leave
//   -                    | a watch succeeding unasked; a pick-up to watch on | Leaving            | unwatch
//   AwaitingSeat         | its tournament seat                               | -                  | the seat joins
//   AwaitingSeat         | no seat within seatNoticeWaitMs                   | Leaving            | leave
//   Joining/WatchAsked   | success                                           | Seated/Watching    | page opens from the row
//   Joining/WatchAsked   | success, the table not known at all               | Leaving            | leave/unwatch, told
//   Joining/WatchAsked   | refused (the own watch on after a kick: its page) | - (a page: stays)  | told
//   WatchAsked           | "already seated"                                  | Asked AlreadySeated| asks at once
//   Asked ReportedSeat   | a later snapshot, or reportWaitMs without one     | Asked Rejoin       | asks in turn
//   Asked ReportedWatch  | a snapshot                                        | Asked Watch        | asks in turn
//   Asked                | Yes                                               | Joining/WatchAsked | (the main window asks)
//   Asked Rejoin/Already | No, a game running (or not known to be over)      | Declined           | drops events
//   Asked Rejoin/Already | No, the game over                                 | Leaving            | leave
//   Asked Watch          | No                                                | Leaving            | unwatch
//   Declined, LeftInPlay | the game's end; removed from the lobby, no game   | Leaving            | leave
//   Seated (page)        | Leave between games                               | Leaving (page)     | leave
//   Seated (page)        | Leave during a game                               | LeftInPlay         | page closes, model plays on
//   Watching (page)      | Leave                                             | Leaving (page)     | unwatch
//   Leaving              | success                                           | -                  | page closes
//   Leaving (page)       | refused, the table alive                          | Seated/Watching    | "Leave Failed", page stays
//   Leaving              | refused, no page or the table gone                | -                  | page closes, a log line
//   Seated (page)        | kicked                                            | Watching/WatchAsked| reason 3: watches on
//   Seated/Watching page | removed, Ok                                       | RemovedSeat/Leaving| page closes; watcher: unwatch
//   RemovedSeat          | an event showing the player seated                | Asked Rejoin       | asks in turn
//
// A record with a model takes the table's events; one without drops them, one line a table, but for what
// they tell of the game. A table is gone when the lobby removed it and nothing of it came since. Tournament
// tables are never left: their Leave closes the page, and their No only drops their events. A closed link
// forgets every record without model but for a question open.

#include "base/clock.h"
#include "base/player_input.h"
#include "game_controller/known_tables.h"
#include "game_controller/tournament_seats.h"
#include "game_controller/unopened_tables.h"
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

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

class ChatController;
class ConnectionManager;
class GameWindow;
class LocalizationDb;
class PlayerDb;
class QWidget;
class TableModel;
class TournamentsController;

class GameController : public QObject, private TournamentSeats::Tables, private UnopenedTables::Tables
{
    Q_OBJECT

public:
    using State = KnownTables::State;
    using Question = KnownTables::Question;
    // A tournament seat, kept until its page opens or its join fails.
    using TournamentSeating = TournamentSeats::Seat;
    static constexpr std::size_t maxTournamentTables = TournamentSeats::maxTables;
    static constexpr int seatUnlistedMs = TournamentSeats::unlistedMs;
    static constexpr int seatJoinUnansweredMs = TournamentSeats::joinUnansweredMs;

    // The parent is the main window; every new window gets it as its main window. The clock times the
    // tournament seats' places and the waits above.
    GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                   QObject* parent = nullptr, Clock& clock = Clock::system());
    ~GameController() override;

    void setTableModel(TableModel* model)
    {
        tableModel = model;
        seats.setTableModel(model);
    }
    void setOwnPlayerId(qint32 pid) { ownPlayerId = pid; }
    // 0 until the first login sets it.
    qint32 ownPid() const { return ownPlayerId; }
    void setOwnScreenname(const QString& name) { ownScreenname = name; }
    // Given to new windows; not owned, may stay null.
    void setLocalizationDb(LocalizationDb* names) { localizationDb = names; }
    void setChatController(ChatController* chat) { chatController = chat; }
    // Not owned; it must outlive the controller. Waits under way keep the time they have left.
    void setClock(Clock& replacement);

    bool hasTable(qint32 tableId) const { return known.find(tableId) && known.find(tableId)->model; }
    bool hasTables() const
    {
        return std::any_of(known.all().begin(), known.all().end(), [](const auto& entry) { return entry.second.model; });
    }
    // The table's window, made on first use; throws server_error for a table without model.
    QWidget* showTable(qint32 tableId);
    GameModel* model(qint32 tableId);
    bool isCompactTableLayout() const { return compactTableLayout; }
    // The tournament seats whose page is not open yet (pending, waiting, or joined and waiting), for tests.
    const std::map<qint32, TournamentSeating>& tournamentSeatings() const { return seats.all(); }
    // The places under maxTournamentTables taken now.
    std::size_t tournamentTablesTaken() const { return seats.taken(); }
    GameWindow* window(qint32 tableId) const;
    // The state of the table's record; none when the client keeps none.
    std::optional<State> tableState(qint32 tableId) const
    {
        return known.find(tableId) ? std::optional(known.find(tableId)->state) : std::nullopt;
    }
    // What the client knows of the table: the lobby's row, else the record's; none when neither.
    std::optional<TableInfo> knownTable(qint32 tableId) const override;

    // What the server reported at login, outside tournaments: the player sits or watches there. He is
    // asked about the table (askAboutTable) once its snapshot is there; its events wait for his answer.
    void onSeatReported(qint32 tableId) { unopened.onSeatReported(tableId); }
    void onWatchReported(qint32 tableId) { unopened.onWatchReported(tableId); }
    // The answer to askAboutTable, after the main window sent what Yes asks for: No (or a box closed)
    // gives the place up; the next question of its kind follows.
    void onQuestionAnswered(qint32 tableId, bool yes) { unopened.onQuestionAnswered(tableId, yes); }
    // The link that reported the tables closed: what only its session knew goes.
    void forgetSession() { unopened.forgetSession(); }

    static QString tournamentLobbyPath(qint32 tournamentId) { return TournamentSeats::lobbyPath(tournamentId); }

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
    // A watch refused; playersOwn unless it was the client's own, to watch on after a kick (its page
    // is closed then).
    void watchRefused(qint32 tableId, const QString& reason, bool playersOwn);
    // A leave refused; told when the player's page stays open (the table is alive), else he is out as
    // he asked, or the table is gone with its page.
    void leaveRefused(qint32 tableId, const QString& reason, bool told);
    // The player's join or watch succeeded at a table the client knew nothing of: it took him out again.
    void requestUndone(qint32 tableId, bool joined);
    // The player is to be asked about the table (Rejoin, AlreadySeated or Watch), from the row given; asked
    // again while its box is open, the box comes in front.
    void askAboutTable(qint32 tableId, KnownTables::Question question, const TableInfo& table);

public Q_SLOTS:
    void setCompactTableLayout(bool compactLayout);
    void watchSuccessful(qint32 tableId);
    void unwatchSuccessful(qint32 tableId);
    void onJoinSuccessful(qint32 tableId);
    void onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason);
    void onWatchFailed(qint32 tableId, const QString& reason);
    void leaveSuccessful(qint32 tableId);
    void onLeaveFailed(qint32 tableId, const QString& reason);
    void onUnwatchFailed(qint32 tableId);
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
    using Record = KnownTables::Record;
    // The table's record with a model; throws server_error "non-existant table <id> referenced" without.
    Record& modelView(qint32 tableId);
    // The record with a model, null without.
    Record* findView(qint32 tableId);
    // The record with a model that a server event names; else the players it names tell UnopenedTables
    // whether it shows the player seated there.
    template<class... Players>
    Record* eventView(qint32 tableId, const Players&... players);
    template<class... Players>
    GameModel* eventModel(qint32 tableId, const Players&... players);
    // Whether the players an event names (ids, records, the seating, the players waited for; his hand
    // and the offers to him name him alone) include the own player: the event shows him seated.
    template<class... Players>
    bool namesOwnPlayer(const Players&... players) const
    {
        return (names(players) || ...);
    }
    bool names(qint32 playerId) const { return isOwn(playerId); }
    bool names(const PlayerData& player) const { return isOwn(player.id()); }
    bool names(const std::vector<PlayerData>& players) const
    {
        return std::any_of(players.begin(), players.end(), [this](const PlayerData& p) { return isOwn(p.id()); });
    }
    bool names(const Seating& seating) const { return names(seating.playerIds); }
    template<class Ids>
    bool names(const Ids& players) const
    {
        return std::any_of(std::begin(players), std::end(players), [this](qint32 id) { return isOwn(id); });
    }
    bool names(const PrivatePlayerData&) const { return true; }
    bool names(const meld_offer_vector&) const { return true; }
    // Named by the events only a seated player gets: his draws, the ready question, his furiten and
    // activity.
    struct OwnSeat
    {
    };
    bool names(OwnSeat) const { return true; }
    bool isOwn(qint32 playerId) const { return ownPlayerId != 0 && playerId == ownPlayerId; }
    // The record holds the player's seat: Leave gives it up.
    static bool holdsSeat(const Record& view);
    // The player is out of the table: its page closes, or its leave, or unwatch, is answered.
    void forgetLeft(qint32 tableId);
    // Opens the table's record and page: from the row given when it has no model yet.
    void openTable(qint32 tableId, qint32 tournamentId, const std::optional<TableInfo>& row);
    void createGameModel(qint32 tableId, const TableInfo& info);
    void destroyGameModel(qint32 tableId);
    void createTableView(qint32 tableId);
    void destroyTableView(qint32 tableId);
    void emitActivity(qint32 tableId, const GameModel& model);
    // After a hand end of a table whose window was closed.
    void handEndWithoutWindow(qint32 tableId);
    bool listed(qint32 tableId) const;

    // UnopenedTables::Tables.
    bool hasSeat(qint32 tableId) const override { return seats.all().count(tableId) != 0; }
    bool inTournament() const override;

    // TournamentSeats::Tables.
    bool isOpen(qint32 tableId) const override { return hasTable(tableId); }
    bool takesPlace(qint32 tableId) const override;
    std::size_t placesTakenByPages() const override;
    void joiningFor(qint32 tableId, const TableInfo& row) override;
    // A seat's join succeeded with every place taken: the game is followed from the row given, and the
    // page opens when the seat's turn comes.
    void keepJoinedSeat(qint32 tableId, const TableInfo& row);
    void openJoinedSeat(qint32 tournamentId, qint32 tableId, int reason);

    KnownTables known;
    qint32 ownPlayerId = 0;
    QString ownScreenname;
    bool compactTableLayout = false;
    ConnectionManager* connection;
    PlayerDb* playerDb;
    TableModel* tableModel = nullptr;
    TournamentsController* tournaments;
    TournamentSeats seats;
    UnopenedTables unopened;
    LocalizationDb* localizationDb = nullptr;
    ChatController* chatController = nullptr;
};
