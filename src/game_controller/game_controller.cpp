/*
 * Routes what the server says about tables to the client's records of them, and the pages'
 * requests back to the connection. A record can hold a game model and, while its page is open, a
 * window. Play messages first report an event for the table and then update the model, whose
 * signals drive the window; suggestions and announcements go to the window directly. Messages
 * about seats, kicks and removals become events for decide(), and several of them count as Early
 * until setOwnPlayerId has set the login. A window is only built on an existing model.
 */
#include "game_controller.h"

#include "base/utils.h"
#include "connection/cm.h"
#include "game_values/wind.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "protocol/styx.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QtDebug>

#include <algorithm>
#include <string>
#include <utility>

// The connection is used unconditionally and must not be null; playerDb and tournaments may be,
// and their signals are then left unconnected. The clock is kept as a pointer so that setClock can
// exchange it, so it has to live as long as it is in use here.
GameController::GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                               QObject* parent, Clock& clock)
    : QObject(parent), ownScreenname(ellipsisText()), connection(connection), playerDb(playerDb),
      tournaments(tournaments), clock(&clock)
{
    using CM = ConnectionManager;
    using GC = GameController;
    connect(connection, &CM::watchSuccessful, this, &GC::watchSuccessful);
    connect(connection, &CM::unwatchSuccessful, this, &GC::unwatchSuccessful);
    connect(connection, &CM::gameData, this, &GC::onGameData);
    connect(connection, &CM::privatePlayerData, this, &GC::onPrivatePlayerData);
    connect(connection, &CM::tileDiscarded, this, &GC::tileDiscarded);
    connect(connection, &CM::riichiDeclared, this, &GC::riichiDeclared);
    connect(connection, &CM::tileClaimed, this, &GC::tileClaimed);
    connect(connection, &CM::hiddenTilesFromWall, this, &GC::hiddenTilesFromWall);
    connect(connection, &CM::meldDeclared, this, &GC::meldDeclared);
    connect(connection, &CM::joinSuccessful, this, &GC::onJoinSuccessful);
    connect(connection, &CM::joinFailed, this, &GC::onJoinFailed);
    connect(connection, &CM::leaveSuccessful, this, &GC::leaveSuccessful);
    connect(connection, &CM::playerJoined, this, &GC::playerJoined);
    connect(connection, &CM::startHand, this, &GC::startHand);
    connect(connection, &CM::tilesFromWall, this, &GC::tilesFromWall);
    connect(connection, &CM::kanDora, this, &GC::kanDora);
    connect(connection, &CM::meldSuggestion, this, &GC::meldSuggestion);
    connect(connection, &CM::concealedMeldSuggestion, this, &GC::concealedMeldSuggestion);
    connect(connection, &CM::robTheKongSuggestion, this, &GC::robTheKongSuggestion);
    connect(connection, &CM::replacementMeldSuggestion, this, &GC::replacementMeldSuggestion);
    connect(connection, &CM::playerShouldAct, this, &GC::playerShouldAct);
    connect(connection, &CM::waitingFor, this, &GC::waitingFor);
    connect(connection, &CM::waitingOver, this, &GC::waitingOver);
    connect(connection, &CM::declareBonus, this, &GC::declareBonus);
    connect(connection, &CM::handEndNonScoring, this, &GC::handEndNonScoring);
    connect(connection, &CM::handEndScoring, this, &GC::handEndScoring);
    connect(connection, &CM::endOfRound, this, &GC::endOfRound);
    connect(connection, &CM::areYouReady, this, &GC::areYouReady);
    connect(connection, &CM::timeoutOccured, this, &GC::timeoutOccured);
    connect(connection, &CM::kickPlayer, this, &GC::onKickPlayer);
    connect(connection, &CM::tableRemoved, this, &GC::onTableRemoved);
    connect(connection, &CM::someoneDeclaredMahjong, this, &GC::someoneDeclaredMahjong);
    connect(connection, &CM::playerLeft, this, &GC::onPlayerLeft);
    connect(connection, &CM::playerIsReady, this, &GC::playerIsReady);
    connect(connection, &CM::furitenChanged, this, &GC::furitenChanged);
    connect(connection, &CM::activeChanged, this, &GC::activeChanged);
    connect(connection, &CM::someoneDeclaredMeld, this, &GC::someoneDeclaredMeld);
    // onTournamentSeated is overloaded, so the two-argument form has to be picked by its
    // signature. onSeatReported calls the one with a third argument.
    connect(connection, &CM::tournamentSeated, this, qOverload<qint32, qint32>(&GC::onTournamentSeated));
    // tableInfoUpdate is two signals under one name: a whole snapshot of a table here, and the
    // seated count with a set of changes below. Each needs its own overload of onTableInfo.
    connect(connection, qOverload<const TableInfo&>(&CM::tableInfoUpdate), this,
            qOverload<TableInfo>(&GC::onTableInfo));
    connect(connection, qOverload<qint32, int, const TableInfoUpdates&>(&CM::tableInfoUpdate), this,
            qOverload<qint32, int, TableInfoUpdates>(&GC::onTableInfo));
    connect(connection, &CM::endOfTournamentRound, this, &GC::endOfTournamentRound);
    connect(connection, &CM::tournamentRankings, this, &GC::tournamentRankings);
    connect(connection, &CM::tournamentPickedUp, this, &GC::tournamentPickedUp);
    connect(connection, &CM::leaveFailed, this, &GC::onLeaveFailed);
    connect(connection, &CM::unwatchFailed, this, &GC::onUnwatchFailed);
    connect(connection, &CM::watchFailed, this, &GC::onWatchFailed);
    connect(connection, &CM::alreadySeated, this, &GC::onAlreadySeated);
    connect(connection, &CM::joinSucceededUnasked, this, &GC::onJoinSucceededUnasked);
    connect(connection, &CM::watchSucceededUnasked, this, &GC::onWatchSucceededUnasked);
    // Every join that goes is the player's (his Join, his invitation's Yes, his quick join's table), but for
    // the controller's own for a tournament seat; a watch is his Join when the table was full.
    connect(connection, &CM::joinSent, this, [this](qint32 tableId) { decide(tableId, Event::Join); });
    // erase looks the mark up and removes it in one step, so a table marked as a join counts as
    // one for a single watch. The next watch of the same table is a plain one unless it is marked
    // again.
    connect(connection, &CM::watchSent, this, [this](qint32 tableId) {
        decide(tableId, Event::Watch, {.forJoin = joinsAsWatches.erase(tableId) != 0});
    });
    if (tournaments) {
        connect(tournaments, &TournamentsController::updateTournamentInfo, this, &GC::onTournamentUpdate);
        connect(tournaments->model(), &TournamentsLobbyModel::tournamentRemoved, this, &GC::onTournamentOver);
        // A tournament's table may open before its tournament is listed: its info comes with the list.
        connect(tournaments->model(), &TournamentsLobbyModel::tournamentAdded, this, &GC::onTournamentListed);
    }
    if (playerDb)
        connect(playerDb, &PlayerDb::playerPictureUpdate, this, &GC::playerPictureUpdate);
    // A hand's scores are read only for the players of the open table. The connection may outlive
    // the controller (the main window holds it by value), hence the guard.
    connection->setTablePlayers([self = QPointer<GameController>(this)](qint32 tableId, qint32 playerId) {
        // Without a controller there is no record to check against, so every player is accepted.
        // While it lives, a table without a model accepts none.
        if (!self)
            return true;
        const Record* view = self->findView(tableId);
        return view && view->model->players().count(playerId) != 0;
    });
}

GameController::~GameController()
{
    // The models are the controller's own; a window still open belongs to the main window's pages
    // and lets go of its model first, as when its table is left.
    for (auto& [id, record] : records.all()) {
        if (record.window)
            record.window->setGameModel(nullptr);
        // A record that never got a model holds null here, which delete ignores.
        delete record.model;
    }
}

// A pid of 0 means logged out: the id and the flag change, and the tables stay as they are. For
// any other pid the given-up seats are restored first, then every record gets LoginDone, including
// those restoreGivenUp may have added.
void GameController::setOwnPlayerId(qint32 pid)
{
    ownPlayerId = pid;
    loggedIn = pid != 0;
    if (!loggedIn)
        return;
    // The seats given up and quit on wait for this login's report with those that outlived a lost link.
    restoreGivenUp();
    // The ids are copied first so that the loop below does not walk the records while decide()
    // works on them.
    std::vector<qint32> tables;
    tables.reserve(records.all().size());
    for (const auto& [id, record] : records.all())
        tables.push_back(id);
    for (const qint32 id : tables)
        decide(id, Event::LoginDone);
}

// Due times are points on the old clock and mean nothing on another, so what is carried over is
// the time left. A wait due at 5000 when the old clock shows 3000 has 2000 left; if the
// replacement shows 100, it becomes due at 2100.
void GameController::setClock(Clock& replacement)
{
    std::vector<std::pair<qint32, qint64>> left;
    const qint64 now = clock->monotonicMilliseconds();
    // A due time of 0 stands for no wait, so such records are skipped. A wait already overdue has
    // a negative remainder and stays overdue on the new clock.
    for (auto& [id, record] : records.all())
        if (record.due != 0)
            left.emplace_back(id, record.due - now);
    clock = &replacement;
    for (const auto& [id, remaining] : left)
        records.wait(id, *records.find(id), replacement.monotonicMilliseconds() + remaining);
    // The timer was set up for due times of the old clock, so it is dropped before scheduleWaits
    // goes over the new ones.
    waitTimer.reset();
    scheduleWaits();
}

// For callers that cannot go on without the table: throws server_error when there is no record,
// and also when the record has no model. The reference is therefore good for using model without a
// check.
GameController::Record& GameController::modelView(qint32 tableId)
{
    Record* record = findView(tableId);
    if (!record)
        throw server_error("non-existant table " + std::to_string(tableId) + " referenced");
    return *record;
}

// Returns null for a record without a model as well, since such a record may hold no more than a
// table's row. Message handlers use this one, because news can come for tables that are not open.
GameController::Record* GameController::findView(qint32 tableId)
{
    Record* record = records.find(tableId);
    return record && record->model ? record : nullptr;
}

GameModel* GameController::model(qint32 tableId)
{
    return modelView(tableId).model;
}

// Null for an unknown table as well as for one whose page is closed. Unlike modelView it neither
// throws nor asks for a model.
GameWindow* GameController::window(qint32 tableId) const
{
    const Record* record = records.find(tableId);
    return record ? record->window.data() : nullptr;
}

// Returns the page already open or builds one for a running model; a table without a model throws.
// A new page has missed everything the model signalled before, so the own seat's state is given to
// it afterwards.
QWidget* GameController::showTable(qint32 tableId)
{
    Record& view = modelView(tableId);
    if (view.window)
        return view.window;
    GameModel& model = *view.model;
    // Open again, a seat given up stays given up: its page says so.
    createTableView(tableId);
    view.window->setSeatGivenUp(records.word(tableId) == Word::GaveUp && view.state == State::Seated);
    // The hand and the active and furiten flags are read back from the model and fed through it
    // once more, now that the new page is connected to its signals. A watcher has no such data,
    // and the step is skipped.
    if (model.isOwnPlayerSeated()) {
        if (const PlayerData* own = model.ownPlayer()) {
            PrivatePlayerData data;
            data.tiles = own->hand();
            data.active = own->isActive();
            data.furiten = own->isFuriten();
            model.onPrivatePlayerData(data);
            emit tableActiveChanged(tableId, data.active);
        }
    }
    return view.window;
}

// The setting is kept as well as applied: open pages change at once, and createTableView reads it
// for pages opened later.
void GameController::setCompactTableLayout(bool compactLayout)
{
    if (compactLayout == compactTableLayout)
        return;
    compactTableLayout = compactLayout;
    for (const qint32 id : records.open())
        if (GameWindow* page = window(id))
            page->setCompactLayout(compactLayout);
}

// ---- table life cycle

void GameController::openTable(qint32 tableId, const std::optional<TableInfo>& row, bool page)
{
    // The record must exist before the call, because the result of find is used unchecked. The
    // model need not: it is created below if it is missing.
    Record& record = *records.find(tableId);
    if (!record.model) {
        try {
            // Thrown inside the try on purpose, so that a missing row ends the same way as a model
            // that fails to build: the record is closed and the caller gets the exception.
            if (!row)
                throw server_error("no table info for table " + std::to_string(tableId));
            createGameModel(tableId, *row);
        } catch (...) {
            // A record without model would make every later event of the table dereference
            // nothing: it goes, so those events find no table.
            close(tableId);
            // close has removed the record, so the reference taken above must not be used any
            // more. Rethrowing leaves the function before the code below can touch it.
            throw;
        }
    }
    GameModel& model = *record.model;
    // A tournament not listed yet gives its info when it is (onTournamentListed).
    if (TableRecords::isTournament(model.tableInfo()) && tournaments)
        if (const TournamentInfo* info = tournaments->findTournament(model.tableInfo().mttId))
            model.onTournamentInfo(*info);
    // Without page the table runs with its model alone, and showTable can add the window later. A
    // window already there is kept.
    if (page && !record.window)
        createTableView(tableId);
}

bool GameController::listed(qint32 tableId) const
{
    return tableModel && tableModel->hasTable(tableId);
}

// Looks for the table's row from the best source down: the lobby list, the model, the row kept in
// the record, the row asked for, and last, if wanted, the latest snapshot. The pointer leads into
// whichever of these held it, so it is good only until that source changes; keep a copy to hold on
// to the data.
const TableInfo* GameController::knownRow(qint32 tableId, bool withLastSnapshot) const
{
    if (listed(tableId))
        return &tableModel->tableInfo(tableId);
    if (const Record* record = records.find(tableId)) {
        // The model goes first because createGameModel clears the record's row: from then on the
        // model carries the table's info.
        if (record->model)
            return &record->model->tableInfo();
        if (record->row)
            return &*record->row;
    }
    if (askedRow && askedRow->id == tableId)
        return &*askedRow;
    // A seat notice's own snapshot comes just before it.
    return withLastSnapshot && lastSnapshot && lastSnapshot->id == tableId ? &*lastSnapshot : nullptr;
}

// Returns a copy, so the caller's row survives changes to the list or the record. The last
// snapshot is left out here.
std::optional<TableInfo> GameController::knownTable(qint32 tableId) const
{
    const TableInfo* row = knownRow(tableId, false);
    return row ? std::optional(*row) : std::nullopt;
}

// Never comes back empty-handed: for an unknown table it gives a default TableInfo that carries
// just the id. For a known one setting the id changes nothing that matters, as the row was found
// by it.
TableInfo GameController::namedTable(qint32 tableId) const
{
    TableInfo table = knownTable(tableId).value_or(TableInfo());
    table.id = tableId;
    return table;
}

// Needs an existing record without a model, since the pointer is overwritten without a delete.
// info must not refer to the record's own row: that row is cleared before the model is built from
// info.
void GameController::createGameModel(qint32 tableId, const TableInfo& info)
{
    if (tableModel)
        tableModel->subscribe(info.address);
    Record& record = *records.find(tableId);
    record.row.reset();
    record.model = new GameModel(tableId, info, ownPlayerId, ownScreenname, nullptr);
    // Enters the table among the open ones, which is what lets the loops over records.open() use
    // record and model unchecked. destroyGameModel takes it out again.
    records.opened(tableId, true);
    // The table's own address holds its row now.
    if (record.subscribed && tableModel)
        tableModel->unsubscribe(tournamentLobbyPath(record.tournamentId));
    // The table's own address was subscribed at the top, so the tournament's lobby path is given
    // up only after its replacement is in place. Clearing the flag keeps the path from being
    // unsubscribed twice.
    record.subscribed = false;
    // Emitted last, when model(tableId) already finds the new model, so a listener may look the
    // table up at once.
    emit gameModelCreated(record.model);
}

// Throws if there is no model, so a second call for the same table does not pass silently.
// Listeners hear of the end while the model is still whole and registered.
void GameController::destroyGameModel(qint32 tableId)
{
    Record& record = modelView(tableId);
    GameModel* model = record.model;
    emit gameModelAboutToBeDestroyed(model);
    // The address is read from the model, so this has to come before the delete.
    if (tableModel)
        tableModel->unsubscribe(model->tableInfo().address);
    // The record lets go of the model and the table leaves the open ones before the delete, so a
    // lookup made while the model is being destroyed finds no table instead of a dying one.
    record.model = nullptr;
    records.opened(tableId, false);
    delete model;
    releasePlace(tableId);
}

// Builds the page for a table whose model exists, and wires it three ways: page to controller,
// page to connection, and model to page. It does not look for an earlier window, so callers check
// that there is none.
void GameController::createTableView(qint32 tableId)
{
    Record& view = modelView(tableId);
    // One clock times the table's records and its page's count-downs.
    auto* window = new GameWindow(playerDb, localizationDb, chatController, ownPlayerId, *clock);
    view.window = window;
    window->setCompactLayout(compactTableLayout);

    using GW = GameWindow;
    using GC = GameController;
    using CM = ConnectionManager;
    connect(window, &GW::tournamentScoreDialogClosed, this, &GC::onTournamentScoreDialogClosed);
    connect(window, &GW::clearTimeout, this, [this](qint32 id) { emit tableActivity(id); });
    connect(window, &GW::leave, this, &GC::onLeave);
    connect(window, &GW::reactivate, this, &GC::onReactivate);
    connect(window, &GW::join, this, &GC::onJoin);
    connect(window, &GW::ready, this, &GC::onReady);
    connect(window, &GW::playerAdded, this, &GC::onPlayerAdded);
    connect(window, &GW::tableActivity, this, &GC::tableActivity);
    connect(window, &GW::kickedConfirmed, this, &GC::onKickedConfirmed);
    connect(window, &GW::tableRemovedConfirmed, this, &GC::onTableRemovedConfirmed);
    connect(window, &GW::depositFunds, this, &GC::onDepositFunds);
    connect(window, &GW::invitePlayers, this, &GC::invitePlayers);

    GameModel* model = view.model;
    // The page takes the model and its table info before the model's signals are connected below.
    // What the model already knows thus comes through these two calls, and only later changes come
    // through signals.
    window->setGameModel(model);
    window->onTableInfo(model->tableInfo());

    // The player's moves go straight from the page to the connection without a slot of the
    // controller in between.
    connect(window, &GW::discardTile, connection, &CM::discard_tile);
    connect(window, &GW::callPass, connection, qOverload<qint32, qint32, bool>(&CM::call_pass));
    connect(window, &GW::callChow, connection, &CM::call_chow);
    connect(window, &GW::callPong, connection, &CM::call_pong);
    connect(window, &GW::callPongToKong, connection, &CM::call_pong_to_kong);
    connect(window, &GW::callKong, connection, &CM::call_kong);
    connect(window, &GW::callRiichi, connection, &CM::call_riichi);
    connect(window, &GW::callBonus, connection, &CM::call_bonus);
    connect(window, &GW::callMahjong, connection, &CM::call_mahjong);
    // From here on the model's signals drive the page. destroyTableView cuts all of these at once
    // by disconnecting the model from the window.
    connect(model, &GameModel::modelReset, window, &GW::reset);
    connect(model, qOverload<TableInfo>(&GameModel::tableInfo), window, &GW::onTableInfo);
    connect(model, qOverload<TournamentInfo>(&GameModel::tournamentInfo), window, &GW::onTournamentInfo);
    connect(model, &GameModel::playerShouldAct, window, &GW::onPlayerShouldAct);
    connect(model, &GameModel::waitingFor, window, &GW::onWaitingFor);
    connect(model, &GameModel::waitingOver, window, &GW::onWaitingOver);
    connect(model, &GameModel::privatePlayerData, window, &GW::onPrivatePlayerData);
    connect(model, &GameModel::tilesFromWall, window, &GW::onTilesFromWall);
    connect(model, &GameModel::kanDora, window, &GW::onKanDora);
    connect(model, &GameModel::hiddenTilesFromWall, window, &GW::onHiddenTilesFromWall);
    connect(model, &GameModel::tileDiscarded, window, &GW::onTileDiscarded);
    connect(model, &GameModel::tileClaimed, window, &GW::onTileClaimed);
    connect(model, &GameModel::playerSeated, window, &GW::onPlayerSeated);
    connect(model, &GameModel::playerUnseated, window, &GW::onPlayerUnseated);
    connect(model, &GameModel::meldDeclared, window, &GW::onMeldDeclared);
    connect(model, &GameModel::bonusDeclared, window, &GW::onBonusDeclared);
    connect(model, &GameModel::gameStateChanged, window, &GW::onGameStateChanged);
    connect(model, &GameModel::startHand, window, &GW::onStartHand);
    connect(model, &GameModel::handEndScoring, window, &GW::onHandEndScoring);
    connect(model, &GameModel::handEndNonScoring, window, &GW::onHandEndNonScoring);
    connect(model, &GameModel::endOfTournamentRound, window, &GW::onEndOfTournamentRound);
    connect(model, &GameModel::tournamentRankings, window, &GW::onTournamentRankings);
    connect(model, &GameModel::tournamentRoundEnded, window, &GW::onTournamentRoundEnded);
    connect(model, &GameModel::furitenChanged, window, &GW::onFuritenChanged);
    connect(model, &GameModel::activeChanged, window, &GW::onActiveChanged);
    connect(model, &GameModel::areYouReady, window, &GW::onAreYouReady);
    connect(model, &GameModel::playerIsReady, window, &GW::onPlayerIsReady);
    connect(model, &GameModel::playerStateChanged, window, &GW::onPlayerStateChanged);
    connect(model, &GameModel::wallStateChanged, window, &GW::onWallStateChanged);
    // This one ends at the controller, not the window, so it survives destroyTableView.
    // UniqueConnection keeps a page opened again on the same model from adding a second
    // connection, which would run onTournamentRoundEnded twice for one round.
    connect(model, &GameModel::tournamentRoundEnded, this, &GC::onTournamentRoundEnded, Qt::UniqueConnection);

    emit tableViewCreated(tableId, window);
}

// Closes the page and leaves the model running, so showTable can open a new page on it. With no
// page open it does nothing, and neither signal is emitted.
void GameController::destroyTableView(qint32 tableId)
{
    Record& view = modelView(tableId);
    GameWindow* window = view.window;
    if (!window)
        return;
    // Cuts the model's signals to this window only; those to the controller or other listeners
    // stay.
    if (view.model)
        view.model->disconnect(window);
    // Cuts everything the page sends, so nothing it emits while closing reaches the controller or
    // the connection as if the player had asked for it.
    window->disconnect();
    emit tableViewAboutToBeDestroyed(tableId);
    // The page lets go of the model while the model still exists, since the window itself lives on
    // until the event loop deletes it and the model may go sooner.
    window->setGameModel(nullptr);
    window->setParent(nullptr);
    // Deleted later, not here, because the closing may have been started by one of the window's
    // own signals, and control still has to return through it.
    window->deleteLater();
    view.window = nullptr;
    emit tableViewDestroyed(tableId);
    // A seat's page closed frees its place, unless the seat waits for one.
    if (!records.waitsForPlace(view))
        releasePlace(tableId);
}

// A seat is inactive only if the player has joined, his data is there and it says so. A watcher,
// or a player whose data has not come yet, therefore counts as active.
void GameController::emitActivity(qint32 tableId, const GameModel& model)
{
    const PlayerData* own = model.ownPlayer();
    const bool active = !(model.hasJoined() && own && !own->isActive());
    emit tableActiveChanged(tableId, active);
}

// ---- answers and requests of the tables

void GameController::onSeatReported(qint32 tableId)
{
    // A seat at a table known to be a tournament's is that tournament's, whatever id the report gives.
    if (const TableInfo* row = knownRow(tableId); loggedIn && row && TableRecords::isTournament(*row))
        return onTournamentSeated(row->mttId, tableId, 1);
    // Reached for ordinary tables, for tables with no known row, and for every table before login,
    // when the row is not consulted.
    serverEvent(tableId, Event::SeatReported);
}

// The event is noted even before login, but then the decision is just Early and the reason is not
// handed on. After login a SILENT kick becomes KickedToWatch and every other reason Kicked, both
// with the reason attached.
void GameController::onKickPlayer(qint32 tableId, kick_reason::enum_t reason)
{
    noteEvent(tableId);
    if (!loggedIn)
        return decide(tableId, Event::Early);
    // After the silent kick the client watches on.
    decide(tableId, reason == kick_reason::SILENT ? Event::KickedToWatch : Event::Kicked, {.kick = reason});
}

void GameController::onTableRemoved(qint32 tableId)
{
    if (!loggedIn)
        return decide(tableId, Event::Early);
    decide(tableId, Event::Removed);
    // Looked up only after decide(), so the mark goes on a record that is still there. The next
    // snapshot or update of the table clears it, as it shows the table to exist after all.
    if (Record* record = records.find(tableId))
        record->gone = true;
}

// ---- tournaments

void GameController::onTournamentOver(qint32 tournamentId)
{
    // Its seats, and the tables the client knows as its.
    std::vector<qint32> tables = records.seatsOf(tournamentId);
    // Only records without a tournament of their own, with -1 as the id, are matched by their row.
    // The others are left to seatsOf, which keeps a table from being collected and decided twice.
    for (const auto& [id, record] : records.all())
        if (const TableInfo* row = knownRow(id);
            record.tournamentId == -1 && row && TableRecords::isTournament(*row) && row->mttId == tournamentId)
            tables.push_back(id);
    for (const qint32 id : tables)
        decide(id, Event::TournamentOver);
}

void GameController::onTournamentListed(const TournamentInfo& info)
{
    // The open ids are entered by createGameModel and dropped by destroyGameModel, so each of them
    // has a record with a model and neither is checked here.
    for (const qint32 id : records.open())
        if (GameModel* model = records.find(id)->model;
            TableRecords::isTournament(model->tableInfo()) && model->tableInfo().mttId == info.id)
            model->onTournamentInfo(info);
}

void GameController::onTournamentRoundEnded(qint32 tableId)
{
    notePhase(tableId, Event::RoundOver, {});
    decide(tableId, Event::RoundOver);
}

void GameController::onTableInfo(TableInfo ti)
{
    // Kept even before login and for tables without a record, because a seat notice that follows
    // can take its table from here through knownRow.
    lastSnapshot = ti;
    if (!loggedIn)
        return decide(ti.id, Event::Early);
    // The info goes to one place: to the model if there is one, otherwise to the record's row,
    // from which a model can be made later.
    if (Record* record = records.find(ti.id)) {
        record->gone = false;
        // The freshest snapshot names the table, and asks or opens from it.
        if (record->model)
            record->model->onTableInfo(ti);
        else
            record->row = ti;
    }
    // Comes after the record has taken the snapshot, so whatever is decided now reads the new
    // data.
    decide(ti.id, Event::Snapshot);
}

// An update carries only the seated count and what changed, so it needs a row or model to be
// applied to; for a table without a record it is dropped. Unlike a snapshot it leads to no
// decision.
void GameController::onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates)
{
    Record* record = records.find(tableId);
    if (!record)
        return;
    record->gone = false;
    if (record->row) {
        record->row->capacity.setSeated(seated);
        applyTableInfoUpdates(*record->row, updates);
    }
    if (record->model)
        record->model->onTableInfo(seated, updates);
}

// Without keepWatching the message has no effect here. Otherwise the table is decided on as
// PickedUp, or as Early before login.
void GameController::tournamentPickedUp(qint32 /*tournamentId*/, qint32 tableId, bool keepWatching)
{
    if (!keepWatching)
        return;
    decide(tableId, loggedIn ? Event::PickedUp : Event::Early);
}

void GameController::endOfTournamentRound(qint32 /*tournamentId*/, qint32 tableId, bool lastRound,
                                          TournamentRoundScores scores)
{
    // The model gets the scores before the event is passed on, so they are delivered whatever the
    // event leads to. With no model the event is still reported.
    if (Record* view = findView(tableId)) {
        view->model->onEndOfTournamentRound(lastRound, scores);
        // The last round's page, left open for its scores, frees its place.
        if (lastRound)
            releasePlace(tableId);
    }
    tableEvent(tableId, Event::RoundEnd, false);
}

void GameController::onTournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound)
{
    // Called only for its check: an unknown table throws before anything is decided or signalled.
    modelView(tableId);
    decide(tableId, Event::ScoresClosed);
    emit tournamentScoreDialogClosed(tournamentId, tableId, lastRound);
}

void GameController::tournamentRankings(qint32 tournamentId, TournamentRankings rankings)
{
    for (const qint32 id : records.open())
        if (const GameModel* model = records.find(id)->model;
            TableRecords::isTournament(model->tableInfo()) && model->tableInfo().mttId == tournamentId)
            records.find(id)->model->onTournamentRankings(rankings);
}

void GameController::onTournamentUpdate(qint32 tournamentId, TournamentInfoUpdates upd)
{
    for (const qint32 id : records.open()) {
        GameModel* model = records.find(id)->model;
        if (model->tableInfo().mttId != tournamentId)
            continue;
        // The update holds only changes, so it is applied to a copy of the info the model has, and
        // the model then receives the result as one complete info.
        TournamentInfo info = model->tournamentInfo();
        applyTournamentInfoUpdates(info, upd);
        model->onTournamentInfo(info);
    }
}

// ---- players and pictures

void GameController::onPlayerLeft(qint32 tableId, qint32 pid)
{
    // Players leaving tournament tables keep their seats on screen.
    if (Record* view = findView(tableId); view && !TableRecords::isTournament(view->model->tableInfo()))
        view->model->onPlayerLeft(pid);
}

void GameController::playerPictureUpdate(qint32 pid)
{
    if (!playerDb)
        return;
    // Every open page is told, whether or not the player sits there; the controller does not check
    // the seats.
    for (const qint32 id : records.open())
        if (GameWindow* page = window(id))
            page->setPlayerPicture(pid, playerDb->picture(pid, true));
}

void GameController::onPlayerAdded(qint32 tableId, qint32 playerId)
{
    // An unknown table throws, while a closed page or a missing player database just leaves the
    // picture unset.
    Record& view = modelView(tableId);
    if (view.window && playerDb)
        view.window->setPlayerPicture(playerId, playerDb->picture(playerId, true));
}

// ---- forwarding

template<class... Players>
GameController::Record* GameController::eventView(qint32 tableId, Event news, const Players&... players)
{
    // The event goes first and the record is looked up after it, so the result reflects what the
    // event did to the table. The players tell whether the message concerns the own seat;
    // OwnSeat() stands in where a message is meant for that seat but names nobody.
    tableEvent(tableId, news, namesOwnPlayer(players...));
    return findView(tableId);
}

// eventView for handlers that need the model alone. A null result means the table is not open, and
// the message then ends with its event.
template<class... Players>
GameModel* GameController::eventModel(qint32 tableId, Event news, const Players&... players)
{
    Record* view = eventView(tableId, news, players...);
    return view ? view->model : nullptr;
}

// The full state of a table, as against the single steps below. The model takes it before the
// event is reported, the other way round from the eventModel handlers, and the own seat's activity
// is signalled from the model once the new state is in.
void GameController::onGameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                                std::vector<PlayerData> players, TableState tableState, WallState wallState)
{
    // The initial state: no game runs; a hand's states: one is in play; a hand ended: whether the game goes
    // on, it does not say.
    const Event news = gameState == server_game_state::INITIAL_STATE    ? Event::NoGame
                       : gameState >= server_game_state::HAND_ENDED_STATE ? Event::NoHand
                                                                          : Event::Move;
    Record* view = findView(tableId);
    if (view) {
        view->model->onGameData(handId, gameState, players, tableState, wallState);
        emitActivity(tableId, *view->model);
        // Takes back one override cursor set while the table was loading; with none set, Qt does
        // nothing.
        QApplication::restoreOverrideCursor();
    }
    tableEvent(tableId, news, namesOwnPlayer(players));
}

// The active flag is signalled from the message itself, not through emitActivity, since private
// data is by nature the own seat's.
void GameController::onPrivatePlayerData(qint32 tableId, PrivatePlayerData privateData)
{
    GameModel* model = eventModel(tableId, Event::Other, OwnSeat());
    if (!model)
        return;
    model->onPrivatePlayerData(privateData);
    emit tableActiveChanged(tableId, privateData.active);
}

void GameController::playerJoined(qint32 tableId, PlayerData player)
{
    GameModel* model = eventModel(tableId, Event::Other, player);
    if (!model)
        return;
    model->onPlayerJoined(player);
    // The newcomer may be the player himself, which can turn a watcher into a seated player, so
    // the activity is worked out again.
    emitActivity(tableId, *model);
}

void GameController::startHand(qint32 tableId, qint64 handId, Seating seating, round_score_vector roundScores,
                               bool newRound, TableState tableState, WallState wallState)
{
    // A game's first hand is the first of its east round.
    const Event news = newRound && tableState.prevalentWind == EAST ? Event::NewGame : Event::HandStart;
    // Both conditions must hold for NewGame: a new round in the south wind is a HandStart, and so
    // is a later hand of the east round, where newRound is false.
    if (GameModel* model = eventModel(tableId, news, seating))
        model->onStartHand(handId, seating, roundScores, newRound, tableState, wallState);
}

void GameController::tileDiscarded(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onTileDiscarded(playerId, t, false);
}

// A riichi is a discard with a flag: it takes the same model call as tileDiscarded, with true as
// the last argument.
void GameController::riichiDeclared(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onTileDiscarded(playerId, t, true);
}

void GameController::tileClaimed(qint32 tableId, qint32 clamingPlayer)
{
    if (GameModel* model = eventModel(tableId, Event::Move, clamingPlayer))
        model->onTileClaimed(clamingPlayer);
}

// For draws where only the number of tiles is known. The dead-wall flag is passed along, as the
// wall counters depend on it.
void GameController::hiddenTilesFromWall(qint32 tableId, qint32 playerId, qint32 count, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onHiddenTilesFromWall(playerId, count, fromDeadWall);
}

void GameController::meldDeclared(qint32 tableId, qint32 playerId, meld_tuple m)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onMeldDeclared(playerId, m);
}

// The message names no player because the tiles themselves are shown only to their owner, hence
// OwnSeat().
void GameController::tilesFromWall(qint32 tableId, tile_vector tiles, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, Event::Move, OwnSeat()))
        model->onTilesFromWall(tiles, fromDeadWall);
}

// Concerns the table as a whole, so no player is passed and the event does not count as naming the
// own seat.
void GameController::kanDora(qint32 tableId, tile t)
{
    if (GameModel* model = eventModel(tableId, Event::Move))
        model->onKanDora(t);
}

void GameController::playerShouldAct(qint32 tableId, TimeSpan ts, qint32 playerId)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onPlayerShouldAct(playerId, ts);
}

void GameController::waitingFor(qint32 tableId, WaitCondition::enum_t condition, TimeSpan ts,
                                std::vector<qint32> players)
{
    // The whole list of players goes into the check for the own seat, so the event counts as the
    // player's when he is one of several waited for.
    if (GameModel* model = eventModel(tableId, Event::Other, players))
        model->onWaitingFor(condition, ts, players);
}

void GameController::waitingOver(qint32 tableId)
{
    if (GameModel* model = eventModel(tableId, Event::Other))
        model->onWaitingOver();
}

void GameController::declareBonus(qint32 tableId, qint32 playerId, tile_vector tiles)
{
    if (GameModel* model = eventModel(tableId, Event::Move, playerId))
        model->onDeclareBonus(playerId, tiles);
}

void GameController::areYouReady(qint32 tableId, TimeSpan ts)
{
    // Reported directly instead of through eventView, because this event carries the end of the
    // time span as readyBy. It always counts as the own player's.
    tableEvent(tableId, Event::Ready, true, {.readyBy = ts.end()});
    Record* view = findView(tableId);
    if (!view)
        return;
    // The seat offered after a join answers the join: it is asked for if that was the player's last input.
    const PlayerInput::Scope join(std::exchange(view->joinCause, 0));
    view->model->onAreYouReady(ts);
}

void GameController::playerIsReady(qint32 tableId, qint32 pid)
{
    if (GameModel* model = eventModel(tableId, Event::Other, pid))
        model->onPlayerIsReady(pid);
}

void GameController::furitenChanged(qint32 tableId, bool furiten)
{
    if (GameModel* model = eventModel(tableId, Event::Other, OwnSeat()))
        model->onFuritenChanged(furiten);
}

// The model is updated before the signal goes out, so a listener that asks the model sees the new
// state.
void GameController::activeChanged(qint32 tableId, bool active)
{
    GameModel* model = eventModel(tableId, Event::Other, OwnSeat());
    if (!model)
        return;
    model->onActiveChanged(active);
    emit tableActiveChanged(tableId, active);
}

// An offer is shown and not stored: without an open page it is dropped after its event. The
// discard it refers to is read from the model, so the tileDiscarded message must have been handled
// before.
void GameController::meldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, Event::Move, OwnSeat());
    if (view && view->window)
        view->window->showMeldSuggestion(offers, view->model->lastDiscarderId(), view->model->lastDiscard(), ts);
}

// The time span is not handed to the page for these offers, unlike the other suggestions.
void GameController::concealedMeldSuggestion(qint32 tableId, TimeSpan /*ts*/, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, Event::Move, OwnSeat());
    if (view && view->window)
        view->window->showSelfMeldOffers(offers);
}

void GameController::robTheKongSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, Event::Move, OwnSeat());
    if (view && view->window)
        view->window->showRobTheKongSuggestion(offers, ts);
}

void GameController::replacementMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, Event::Move, OwnSeat());
    if (view && view->window)
        view->window->showReplacementMeldSuggestion(offers, ts);
}

// The page is shown only who declares which meld. The model is left alone here; it takes the meld
// from meldDeclared.
void GameController::someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile /*t*/)
{
    const Record* view = eventView(tableId, Event::Move, pid);
    if (view && view->window)
        view->window->showMeldDeclared(pid, m);
}

void GameController::someoneDeclaredMahjong(qint32 tableId, qint32 pid)
{
    const Record* view = eventView(tableId, Event::Move, pid);
    if (view && view->window)
        view->window->showMahjongDeclared(pid, view->model->tableInfo().ruleset == Ruleset::Riichi ? 2 : 1);
}

void GameController::timeoutOccured(qint32 tableId)
{
    const Record* view = eventView(tableId, Event::Other);
    if (view && view->window)
        view->window->showTimeout();
}

// The round's money scores go to the page alone, so they are lost when no page is open.
void GameController::endOfRound(qint32 tableId, MonetaryRoundScores scores)
{
    const Record* view = eventView(tableId, Event::Other);
    if (view && view->window)
        view->window->showEndOfRound(scores);
}

// The model takes the result first and the event follows, so the scores are in place whatever the
// event leads to. The event is reported for a table without a model too.
void GameController::handEndScoring(qint32 tableId, EndHandScoring endHand)
{
    if (Record* view = findView(tableId))
        view->model->onHandEndScoring(endHand);
    tableEvent(tableId, endHand.endOfGame ? Event::GameEnd : Event::HandEnd, false);
}

void GameController::handEndNonScoring(qint32 tableId, endhand_reason_t washoutType, bool endOfGame)
{
    if (Record* view = findView(tableId))
        view->model->onHandEndNonScoring(washoutType, endOfGame);
    // An unscored hand can also be the last one, so the same choice between GameEnd and HandEnd is
    // made as for a scored hand.
    tableEvent(tableId, endOfGame ? Event::GameEnd : Event::HandEnd, false);
}

// ---- requests

void GameController::onJoin(qint32 tableId)
{
    // Comes before the request, because sending it can make the connection emit joinSent, which
    // the constructor ties to the table's Join decision.
    playerJoins(tableId);
    connection->join_table(tableId, qint8(-1));
}

void GameController::onReady(qint32 tableId)
{
    // Called for its check alone: for a table without a model it throws, and neither the decision
    // nor the message to the server is made.
    modelView(tableId);
    decide(tableId, Event::Play);
    connection->ready(tableId, ownPlayerId);
}

// Passed straight on: no record is looked up and no event is decided.
void GameController::onReactivate(qint32 tableId)
{
    connection->reactivate_table(tableId);
}

void GameController::onDepositFunds()
{
    // The account page alone would open whichever page the player looked at last.
    emit depositRequested();
}
