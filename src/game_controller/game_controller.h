#pragma once
// The client side of every table the player has open: the server connection's table and game
// events enter here and go to the table's model or window; models and windows are made and
// dropped as tables are joined, watched, left, kicked or removed; tournament seats are turned
// into joins, a handful at a time, the others waiting in turn; each window's requests go straight
// to the connection, but for a deposit, which the main window opens (it chooses the account page).
// A table the server seats the player at is shown from what the client knew of it when it asked,
// even when the lobby has dropped it since; events of tables without record are dropped, never
// fatal, and the client leaves such a table on its own only when it never knew it. GUI thread only.

#include "base/clock.h"
#include "base/player_input.h"
#include "connection/table_log_budget.h"
#include "game_controller/known_tables.h"
#include "game_controller/tournament_seats.h"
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
#include <utility>
#include <vector>

class ChatController;
class ConnectionManager;
class GameWindow;
class LocalizationDb;
class PlayerDb;
class QWidget;
class TableModel;
class TournamentsController;

class GameController : public QObject, private TournamentSeats::Tables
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
        // Joined, and no game data has told the player's state yet: a leave, not an unwatch, takes
        // him out.
        bool joinUnsettled = false;
        // The client's own watch, to watch on after a kick, is unanswered: refused, the page goes.
        bool watchingOn = false;
        // The player's input that the join came from, until the seat it asked for is offered.
        PlayerInput::Serial joinCause = 0;
    };

    // A tournament seat, kept until its page opens or its join fails.
    using TournamentSeating = TournamentSeats::Seat;
    static constexpr std::size_t maxTournamentTables = TournamentSeats::maxTables;
    static constexpr int seatUnlistedMs = TournamentSeats::unlistedMs;
    static constexpr int seatJoinUnansweredMs = TournamentSeats::joinUnansweredMs;
    // The tables without record whose events are told (and acted on) one by one; a flood of further
    // ones is dropped untold (see TableLogBudget).
    static constexpr std::size_t maxStrayTables = TableLogBudget::maxTables;
    static constexpr qint64 strayTableMemoryMs = TableLogBudget::memoryMs;

    // The parent is the main window; every new window gets it as its main window. The clock times
    // the tournament seats' places.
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

    bool hasTable(qint32 tableId) const { return tables.count(tableId) != 0; }
    bool hasTables() const { return !tables.empty(); }
    // The table's window, made on first use; throws server_error for a table without record.
    QWidget* showTable(qint32 tableId);
    GameModel* model(qint32 tableId);
    bool isCompactTableLayout() const { return compactTableLayout; }
    // The tournament seats whose page is not open yet (pending, waiting, or joined and waiting), for tests.
    const std::map<qint32, TournamentSeating>& tournamentSeatings() const { return seats.all(); }
    // The places under maxTournamentTables taken now.
    std::size_t tournamentTablesTaken() const { return seats.taken(); }
    GameWindow* window(qint32 tableId) const;

    // The main window's dealings with the player about a table: the seat the server reported at login,
    // a question whether to rejoin it. While they last, the table's events are dropped and it is never
    // left; a rejoin opens it from the row given, the table as the player was asked about it.
    void keepTable(qint32 tableId, KnownTables::Hold why, const TableInfo* row = nullptr) { known.hold(tableId, why, row); }
    void releaseTable(qint32 tableId, KnownTables::Hold why) { known.release(tableId, why); }
    void releaseTables(KnownTables::Hold why) { known.releaseEverywhere(why); }
    // What the client knows of the table: the lobby's row, else the one kept; none when neither.
    std::optional<TableInfo> knownTable(qint32 tableId) const override;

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
    // The player's join or watch succeeded at a table the client knew nothing of: it took him out again.
    void requestUndone(qint32 tableId, bool joined);
    // The server shows the player seated at a table without page that the client knows (the lobby
    // lists it, or its page was closed as removed): he is to be asked whether to rejoin.
    void seatedUnseen(const TableInfo& table);

public Q_SLOTS:
    void setCompactTableLayout(bool compactLayout);
    void watchSuccessful(qint32 tableId);
    void unwatchSuccessful(qint32 tableId);
    void onJoinSuccessful(qint32 tableId);
    void onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason);
    // A join or watch success nothing asked for: an event showing the player at the table.
    void onJoinSucceededUnasked(qint32 tableId);
    void onWatchSucceededUnasked(qint32 tableId);
    void onWatchFailed(qint32 tableId, const QString& reason);
    void leaveSuccessful(qint32 tableId);
    // A refused leave or unwatch closes the record of a table the lobby no longer lists (the player
    // closes its page), and a refused leave the record of a page closed during a game (the closing
    // leave): the player is out as he asked.
    void onLeaveFailed(qint32 tableId);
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
    // Throws server_error "non-existant table <id> referenced" for a table without record.
    GameModelView& modelView(qint32 tableId);
    // The record a server event names, null when the table has none: the event is dropped (see
    // dropStrayEvent), the players it names telling whether it shows the player seated there.
    template<class... Players>
    GameModelView* eventView(qint32 tableId, const Players&... players);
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
    bool names(const std::vector<PlayerData>& players) const;
    bool names(const Seating& seating) const;
    bool names(const std::vector<qint32>& players) const;
    bool names(const PrivatePlayerData&) const { return true; }
    bool names(const meld_offer_vector&) const { return true; }
    // Named by the events only a seated player gets: his draws, the ready question, his furiten and
    // activity.
    struct OwnSeat
    {
    };
    bool names(OwnSeat) const { return true; }
    // An event of a table without record (its record gone before the event came, or never made): one
    // line a table. The first that shows the player seated there is answered once: by nothing where a
    // request, a seat or a question answers for the table or it is a tournament's; by the question
    // whether to rejoin where the client knows the table; by a leave where it never knew it.
    void dropStrayEvent(qint32 tableId, bool ownSeat);
    // Once a table and mark, within the budget of tables without record.
    bool firstTime(qint32 tableId, unsigned mark);
    // A join or watch succeeded at a table the client knew nothing of: the player is taken out at once.
    void leaveUnknownTable(qint32 tableId, bool joined);
    bool isOwn(qint32 playerId) const { return ownPlayerId != 0 && playerId == ownPlayerId; }
    // The record's model; a record without one counts as no record.
    GameModel& tableModelOf(qint32 tableId);
    // The record, null when the table has none or its model is missing.
    GameModelView* findView(qint32 tableId);
    // Opens the table's record and page: from the row given when it has no model yet.
    void openTable(qint32 tableId, qint32 tournamentId, const std::optional<TableInfo>& row);
    void createGameModel(qint32 tableId, const TableInfo& info);
    void destroyGameModel(qint32 tableId);
    void createTableView(qint32 tableId);
    void destroyTableView(qint32 tableId);
    void emitActivity(qint32 tableId, const GameModel& model);
    // After a hand end of a table whose window was closed.
    void handEndWithoutWindow(qint32 tableId);
    // Whether the lobby lists the table.
    bool listed(qint32 tableId) const;

    // TournamentSeats::Tables.
    bool isOpen(qint32 tableId) const override { return hasTable(tableId); }
    bool takesPlace(qint32 tableId) const override;
    std::size_t placesTakenByPages() const override;
    // A seat's join succeeded with every place taken: the game is followed from the row given, and the
    // page opens when the seat's turn comes.
    void keepJoinedSeat(qint32 tableId, const TableInfo& row);
    void openJoinedSeat(qint32 tournamentId, qint32 tableId, int reason);

    std::map<qint32, GameModelView> tables;
    qint32 ownPlayerId = 0;
    QString ownScreenname;
    bool compactTableLayout = false;
    ConnectionManager* connection;
    PlayerDb* playerDb;
    TableModel* tableModel = nullptr;
    TournamentsController* tournaments;
    Clock& clock;
    KnownTables known;
    TournamentSeats seats;
    // Tables without record whose events or answers came, told and acted on once each.
    TableLogBudget strays{QStringLiteral("events of more than %1 tables that are not open: those of further "
                                         "tables dropped untold")};
    LocalizationDb* localizationDb = nullptr;
    ChatController* chatController = nullptr;
};
