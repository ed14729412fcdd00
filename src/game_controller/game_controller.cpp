#include "game_controller.h"

#include "base/utils.h"
#include "connection/cm.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "protocol/styx.h"
#include "tournaments/tournaments_controller.h"

#include <QApplication>
#include <QtDebug>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace {

std::string idText(qint32 id)
{
    return std::to_string(id);
}

} // namespace

GameController::GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                               QObject* parent, Clock& clock)
    : QObject(parent), ownScreenname(ellipsisText()), connection(connection), playerDb(playerDb),
      tournaments(tournaments), clock(clock)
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
    // Passed on to the main window, which reports it, with whether it was a seat's join.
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
    connect(connection, &CM::tournamentSeated, this, qOverload<qint32, qint32>(&GC::onTournamentSeated));
    connect(connection, qOverload<const TableInfo&>(&CM::tableInfoUpdate), this,
            qOverload<TableInfo>(&GC::onTableInfo));
    connect(connection, qOverload<qint32, int, const TableInfoUpdates&>(&CM::tableInfoUpdate), this,
            qOverload<qint32, int, TableInfoUpdates>(&GC::onTableInfo));
    connect(connection, &CM::endOfTournamentRound, this, &GC::endOfTournamentRound);
    connect(connection, &CM::tournamentRankings, this, &GC::tournamentRankings);
    connect(connection, &CM::tournamentPickedUp, this, &GC::tournamentPickedUp);
    connect(connection, &CM::leaveFailed, this, &GC::onLeaveFailed);
    // What the client knows of a table when it asks to sit or watch there opens the page should the
    // lobby drop the table before the answer; every answer lets go of it.
    connect(connection, &CM::joinSent, this, [this](qint32 tableId) { noteRow(rowsAtJoin, tableId); });
    connect(connection, &CM::watchSent, this, [this](qint32 tableId) { noteRow(rowsAtWatch, tableId); });
    connect(connection, &CM::watchFailed, this, [this](qint32 tableId) { rowsAtWatch.erase(tableId); });
    connect(connection, &CM::alreadySeated, this, [this](qint32 tableId) { rowsAtWatch.erase(tableId); });
    if (tournaments)
        connect(tournaments, &TournamentsController::updateTournamentInfo, this, &GC::onTournamentUpdate);
    if (playerDb)
        connect(playerDb, &PlayerDb::playerPictureUpdate, this, &GC::playerPictureUpdate);
    // A hand's scores are read only for the players of the open table. The connection may outlive
    // the controller (the main window holds it by value), hence the guard.
    connection->setTablePlayers([self = QPointer<GameController>(this)](qint32 tableId, qint32 playerId) {
        if (!self)
            return true;
        const GameModelView* view = self->findView(tableId);
        return view && view->model->players().count(playerId) != 0;
    });
}

GameController::~GameController()
{
    // The models are the controller's own; a window still open belongs to the main window's pages
    // and lets go of its model first, as when its table is left.
    for (auto& [id, view] : tables) {
        if (view.window)
            view.window->setGameModel(nullptr);
        delete view.model;
    }
}

QString GameController::tournamentLobbyPath(qint32 tournamentId)
{
    return QStringLiteral("101/mtt/%1").arg(tournamentId);
}

GameController::GameModelView& GameController::modelView(qint32 tableId)
{
    auto it = tables.find(tableId);
    if (it == tables.end())
        throw server_error("non-existant table " + idText(tableId) + " referenced");
    return it->second;
}

GameModel& GameController::tableModelOf(qint32 tableId)
{
    GameModelView& view = modelView(tableId);
    if (!view.model)
        throw server_error("non-existant table " + idText(tableId) + " referenced");
    return *view.model;
}

GameController::GameModelView* GameController::findView(qint32 tableId)
{
    auto it = tables.find(tableId);
    if (it == tables.end() || !it->second.model)
        return nullptr;
    return &it->second;
}

GameModel* GameController::model(qint32 tableId)
{
    return &tableModelOf(tableId);
}

GameWindow* GameController::window(qint32 tableId) const
{
    auto it = tables.find(tableId);
    return it == tables.end() ? nullptr : it->second.window.data();
}

QWidget* GameController::showTable(qint32 tableId)
{
    GameModelView& view = modelView(tableId);
    if (view.window)
        return view.window;
    GameModel& model = tableModelOf(tableId);
    createTableView(tableId);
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

void GameController::setCompactTableLayout(bool compactLayout)
{
    if (compactLayout == compactTableLayout)
        return;
    compactTableLayout = compactLayout;
    for (auto& [id, view] : tables)
        if (view.window)
            view.window->setCompactLayout(compactLayout);
}

// ---- table life cycle

void GameController::createTable(qint32 tableId, qint32 tournamentId)
{
    openTable(tableId, tournamentId, nullptr);
}

void GameController::openTable(qint32 tableId, qint32 tournamentId, const TableInfo* row)
{
    const bool fresh = tables.count(tableId) == 0;
    GameModelView& view = tables[tableId];
    if (!view.model) {
        try {
            if (row)
                createGameModel(tableId, *row);
            else
                createGameModel(tableId);
        } catch (...) {
            // A record without model would make every later event of the table dereference
            // nothing: it goes, so those events find no table.
            if (fresh || !view.window)
                tables.erase(tableId);
            throw;
        }
    }
    if (tournamentId != -1 && tableModel)
        tableModel->unsubscribe(tournamentLobbyPath(tournamentId));
    GameModel& model = *view.model;
    if (model.tableInfo().gameType == GameType::Tournament && tournaments)
        model.onTournamentInfo(tournaments->tournament(model.tableInfo().mttId));
    if (!view.window)
        createTableView(tableId);
}

void GameController::createTable(qint32 tableId)
{
    createTable(tableId, -1);
}

void GameController::destroyTable(qint32 tableId)
{
    destroyTableView(tableId);
    destroyGameModel(tableId);
}

bool GameController::listed(qint32 tableId) const
{
    return tableModel && tableModel->hasTable(tableId);
}

void GameController::createGameModel(qint32 tableId)
{
    if (!listed(tableId))
        throw server_error("no table info for table " + idText(tableId));
    createGameModel(tableId, tableModel->tableInfo(tableId));
}

void GameController::createGameModel(qint32 tableId, TableInfo info)
{
    if (tableModel)
        tableModel->subscribe(info.address);
    GameModelView& view = modelView(tableId);
    // Its events count again, should the table go once more.
    strayTables.erase(tableId);
    view.model = new GameModel(tableId, info, ownPlayerId, ownScreenname, nullptr);
    emit gameModelCreated(view.model);
}

void GameController::destroyGameModel(qint32 tableId)
{
    GameModelView& view = modelView(tableId);
    GameModel* model = view.model;
    if (model) {
        emit gameModelAboutToBeDestroyed(model);
        if (tableModel)
            tableModel->unsubscribe(model->tableInfo().address);
    }
    tables.erase(tableId);
    delete model;
    // A seat joined and waiting for a place goes with its record.
    if (auto seat = seatings.find(tableId); seat != seatings.end() && seat->second.joined)
        forgetSeat(tableId);
    admitWaitingSeats();
}

void GameController::createTableView(qint32 tableId)
{
    GameModelView& view = modelView(tableId);
    auto* window = new GameWindow(playerDb, localizationDb, chatController, ownPlayerId);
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
    window->setGameModel(model);
    window->onTableInfo(model->tableInfo());

    connect(window, &GW::discardTile, connection, &CM::discard_tile);
    connect(window, &GW::callPass, connection, qOverload<qint32, qint32, bool>(&CM::call_pass));
    connect(window, &GW::callChow, connection, &CM::call_chow);
    connect(window, &GW::callPong, connection, &CM::call_pong);
    connect(window, &GW::callPongToKong, connection, &CM::call_pong_to_kong);
    connect(window, &GW::callKong, connection, &CM::call_kong);
    connect(window, &GW::callRiichi, connection, &CM::call_riichi);
    connect(window, &GW::callBonus, connection, &CM::call_bonus);
    connect(window, &GW::callMahjong, connection, &CM::call_mahjong);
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
    connect(model, &GameModel::tournamentRoundEnded, this, &GC::onTournamentRoundEnded, Qt::UniqueConnection);

    emit tableViewCreated(tableId, window);
}

void GameController::destroyTableView(qint32 tableId)
{
    GameModelView& view = modelView(tableId);
    GameWindow* window = view.window;
    if (!window)
        return;
    if (view.model)
        view.model->disconnect(window);
    window->disconnect();
    emit tableViewAboutToBeDestroyed(tableId);
    window->setGameModel(nullptr);
    window->setParent(nullptr);
    window->deleteLater();
    view.window = nullptr;
    emit tableViewDestroyed(tableId);
    admitWaitingSeats();
}

void GameController::emitActivity(qint32 tableId, const GameModel& model)
{
    const PlayerData* own = model.ownPlayer();
    const bool active = !(model.hasJoined() && own && !own->isActive());
    emit tableActiveChanged(tableId, active);
}

// ---- joining, watching and leaving

void GameController::onJoinSuccessful(qint32 tableId)
{
    std::optional<TableInfo> row = rowOf(tableId, rowsAtJoin);
    qint32 tournamentId = -1;
    int reason = 0;
    bool seatPath = false;
    if (auto it = seatings.find(tableId); it != seatings.end()) {
        TournamentSeating& seat = it->second;
        // Its record follows the game already.
        if (seat.joined)
            return;
        if (!row && seat.table)
            row = *seat.table;
        // Answered after the seat gave its place up: it takes a free one, or waits for one in turn.
        const bool holdsPlace = placeHolders.count(tableId) != 0 || hasTable(tableId);
        if (!holdsPlace && row && tournamentTablesTaken() >= maxTournamentTables) {
            keepJoinedSeat(tableId, seat, *row);
            return;
        }
        tournamentId = seat.tournamentId;
        reason = seat.reason;
        // The lobby path goes once the table's record holds the table's own.
        seatPath = std::exchange(seat.subscribed, false);
        forgetSeat(tableId);
    }
    if (!hasTable(tableId) && !row) {
        leaveUnknownTable(tableId, true);
        if (seatPath && tableModel)
            tableModel->unsubscribe(tournamentLobbyPath(tournamentId));
        // The answer to the player's own join, which waited with the cursor.
        if (tournamentId == -1)
            QApplication::restoreOverrideCursor();
        admitWaitingSeats();
        return;
    }
    openTable(tableId, seatPath ? tournamentId : -1, row ? &*row : nullptr);
    GameModelView& view = modelView(tableId);
    view.model->markJoined();
    view.keepWatching = false;
    view.joinedForSeat = tournamentId != -1;
    view.joinCause = PlayerInput::cause();
    if (tournamentId == -1)
        emit regularTableJoined(tableId);
    else
        emit tournamentTableJoined(tournamentId, tableId, reason);
    admitWaitingSeats();
}

void GameController::watchSuccessful(qint32 tableId)
{
    const std::optional<TableInfo> row = rowOf(tableId, rowsAtWatch);
    if (!hasTable(tableId) && !row) {
        leaveUnknownTable(tableId, false);
        QApplication::restoreOverrideCursor();
        // Whoever asked (a tournament's detail dialog) stops waiting; no page is shown.
        emit tableWatched(tableId, false);
        return;
    }
    openTable(tableId, -1, row ? &*row : nullptr);
    GameModel& model = tableModelOf(tableId);
    const bool fromLobby = model.playerState() == GameModel::NO_PLAYER_STATE;
    model.onWatching(fromLobby);
    emit tableWatched(tableId, fromLobby);
}

void GameController::onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason)
{
    rowsAtJoin.erase(tableId);
    bool seatsJoin = false;
    if (auto it = seatings.find(tableId); it != seatings.end() && !it->second.joined) {
        seatsJoin = it->second.joinRequested;
        forgetSeat(tableId);
    }
    if (GameModelView* view = findView(tableId); view && view->window)
        view->window->onJoinFailed();
    admitWaitingSeats();
    emit joinRefused(tableId, reason, seatsJoin);
}

std::optional<TableInfo> GameController::rowOf(qint32 tableId, std::map<qint32, std::optional<TableInfo>>& noted)
{
    auto atRequest = noted.extract(tableId);
    if (listed(tableId))
        return tableModel->tableInfo(tableId);
    if (atRequest)
        return std::move(atRequest.mapped());
    return std::nullopt;
}

void GameController::noteRow(std::map<qint32, std::optional<TableInfo>>& noted, qint32 tableId)
{
    // A request repeated for a table the lobby has dropped since keeps the row of the first.
    if (listed(tableId))
        noted.insert_or_assign(tableId, tableModel->tableInfo(tableId));
    else
        noted.try_emplace(tableId);
}

void GameController::leaveUnknownTable(qint32 tableId, bool joined)
{
    qWarning().noquote() << QStringLiteral("%1 of table %2 succeeded, but the client knows nothing of that table: %3")
                                .arg(joined ? QStringLiteral("join") : QStringLiteral("watch"))
                                .arg(tableId)
                                .arg(joined ? QStringLiteral("leaving it") : QStringLiteral("no longer watching it"));
    // Its events in flight are dropped untold.
    strayTables.insert_or_assign(tableId, StrayTable{true, clock.monotonicMilliseconds()});
    if (joined)
        connection->leave_table(tableId);
    else
        connection->unwatch_table(tableId);
}

void GameController::unwatchSuccessful(qint32 tableId)
{
    if (GameModelView* view = findView(tableId);
        view && view->model->gameState() != GameModel::TOURNAMENT_ROUND_ENDED)
        destroyTable(tableId);
}

void GameController::leaveSuccessful(qint32 tableId)
{
    // The leave of a table without record (see dropStrayEvent) closes nothing.
    if (hasTable(tableId))
        destroyTable(tableId);
}

void GameController::onLeaveFailed(qint32 tableId)
{
    // Only the closing leave of a game is sent for a table without page: its record would otherwise
    // follow nothing, and stand in for the table at the next join.
    if (auto it = tables.find(tableId); it != tables.end() && !it->second.window)
        destroyTable(tableId);
}

void GameController::onKickedConfirmed(qint32 tableId)
{
    destroyTable(tableId);
}

void GameController::onTableRemovedConfirmed(qint32 tableId)
{
    destroyTable(tableId);
}

void GameController::onInPlayLeave(qint32 tableId)
{
    destroyTableView(tableId);
}

void GameController::onLeave(qint32 tableId)
{
    GameModel& model = tableModelOf(tableId);
    if (model.tableInfo().gameType != GameType::Tournament) {
        if (!model.hasJoined())
            connection->unwatch_table(tableId);
        else if (model.isGameInProgress())
            onInPlayLeave(tableId);
        else
            connection->leave_table(tableId);
        return;
    }
    const GameModel::game_state_t state = model.gameState();
    if (model.hasJoined()) {
        if (state == GameModel::TOURNAMENT_ROUND_ENDED)
            destroyTable(tableId);
        else
            destroyTableView(tableId);
    } else if (state == GameModel::TOURNAMENT_ROUND_ENDED || state == GameModel::TABLE_REMOVED) {
        destroyTable(tableId);
    } else {
        connection->unwatch_table(tableId);
    }
}

void GameController::handEndWithoutWindow(qint32 tableId)
{
    auto it = tables.find(tableId);
    if (it != tables.end() && !it->second.window)
        onLeave(tableId);
}

void GameController::onKickPlayer(qint32 tableId, kick_reason::enum_t reason)
{
    GameModelView* view = eventView(tableId);
    if (!view)
        return;
    if (!view->window) {
        destroyTable(tableId);
        return;
    }
    view->model->onPlayerKicked(reason);
    if (reason == kick_reason::enum_t(3))
        connection->watch_table(tableId);
}

void GameController::onTableRemoved(qint32 tableId)
{
    auto it = tables.find(tableId);
    if (it == tables.end())
        return;
    GameModelView& view = it->second;
    if (!view.window || !view.model) {
        destroyTable(tableId);
        return;
    }
    if (view.model->gameState() != GameModel::TOURNAMENT_ROUND_ENDED)
        view.model->onTableRemoved();
}

// ---- tournaments

void GameController::onTournamentSeated(qint32 tournamentId, qint32 tableId, int reason)
{
    if (seatings.count(tableId)) {
        // The warning stands in double quotes, built here rather than left to the debug stream.
        qWarning().noquote() << QStringLiteral("\"Server tried to seat twice at table %1 (now for tournament %2)\"")
                                    .arg(tableId)
                                    .arg(tournamentId);
        return;
    }
    TournamentSeating& seat = seatings[tableId];
    seat.tournamentId = tournamentId;
    seat.reason = reason;
    seat.arrival = arrivals++;
    // A table already open takes no new place: the player may sit there already.
    if (hasTable(tableId) || tournamentTablesTaken() < maxTournamentTables) {
        admitSeat(tableId, seat, nullptr);
        return;
    }
    waitForPlace(tableId, seat);
}

void GameController::onTournamentSeated(qint32 tournamentId, qint32 tableId)
{
    onTournamentSeated(tournamentId, tableId, 0);
}

std::size_t GameController::tournamentTablesTaken() const
{
    // A page closed frees its place: the count follows what is open, not what was ever joined.
    const auto takesPlace = [](const GameModelView& view) {
        return view.joinedForSeat && view.window && !view.tournamentOver;
    };
    std::size_t taken = 0;
    for (const auto& [id, view] : tables)
        taken += takesPlace(view) ? 1 : 0;
    for (const qint32 id : placeHolders) {
        const auto open = tables.find(id);
        taken += open != tables.end() && takesPlace(open->second) ? 0 : 1;
    }
    return taken;
}

void GameController::admitSeat(qint32 tableId, TournamentSeating& seat, const TableInfo* info)
{
    if (std::exchange(seat.waiting, false)) {
        waitingSeats.erase(seat.arrival);
        waitingLogged = waitingLogged && !waitingSeats.empty();
        queueWaitingNotice();
    }
    if (seat.joined) {
        openJoinedSeat(tableId);
        return;
    }
    if (!info && listed(tableId))
        info = &tableModel->tableInfo(tableId);
    if (info)
        requestSeatJoin(tableId, seat, *info);
    else
        holdPlace(tableId, seat, seatUnlistedMs);
    if (tableModel && !std::exchange(seat.subscribed, true))
        tableModel->subscribe(tournamentLobbyPath(seat.tournamentId));
}

void GameController::requestSeatJoin(qint32 tableId, TournamentSeating& seat, const TableInfo& info)
{
    seat.table = std::make_shared<const TableInfo>(info);
    connection->join_table(tableId, qint8(-1));
    seat.joinRequested = true;
    holdPlace(tableId, seat, seatJoinUnansweredMs);
}

void GameController::holdPlace(qint32 tableId, TournamentSeating& seat, int milliseconds)
{
    seat.holdsUntil = clock.monotonicMilliseconds() + milliseconds;
    placeHolders.insert(tableId);
    scheduleSeatTimer();
}

void GameController::waitForPlace(qint32 tableId, TournamentSeating& seat)
{
    placeHolders.erase(tableId);
    seat.waiting = true;
    waitingSeats.emplace(seat.arrival, tableId);
    queueWaitingNotice();
}

void GameController::admitWaitingSeats()
{
    while (!waitingSeats.empty() && tournamentTablesTaken() < maxTournamentTables) {
        const auto first = waitingSeats.begin();
        const auto seat = seatings.find(first->second);
        if (seat == seatings.end()) {
            waitingSeats.erase(first);
            continue;
        }
        admitSeat(seat->first, seat->second, nullptr);
    }
}

void GameController::forgetSeat(qint32 tableId)
{
    const auto it = seatings.find(tableId);
    if (it == seatings.end())
        return;
    if (it->second.waiting) {
        waitingSeats.erase(it->second.arrival);
        waitingLogged = waitingLogged && !waitingSeats.empty();
        queueWaitingNotice();
    }
    placeHolders.erase(tableId);
    const bool subscribed = it->second.subscribed;
    const qint32 tournamentId = it->second.tournamentId;
    seatings.erase(it);
    if (subscribed && tableModel)
        tableModel->unsubscribe(tournamentLobbyPath(tournamentId));
}

void GameController::keepJoinedSeat(qint32 tableId, TournamentSeating& seat, const TableInfo& row)
{
    qInfo().noquote() << QStringLiteral("table %1 of tournament %2 joined with every place taken: its page opens "
                                        "in turn")
                             .arg(tableId)
                             .arg(seat.tournamentId);
    seat.joined = true;
    waitForPlace(tableId, seat);
    tables[tableId].joinedForSeat = true;
    try {
        createGameModel(tableId, row);
    } catch (...) {
        tables.erase(tableId);
        forgetSeat(tableId);
        throw;
    }
    GameModel& model = *modelView(tableId).model;
    model.markJoined();
    if (model.tableInfo().gameType == GameType::Tournament && tournaments)
        model.onTournamentInfo(tournaments->tournament(model.tableInfo().mttId));
}

void GameController::openJoinedSeat(qint32 tableId)
{
    const TournamentSeating& seat = seatings.at(tableId);
    const qint32 tournamentId = seat.tournamentId;
    const int reason = seat.reason;
    // The record holds the table's own address.
    forgetSeat(tableId);
    if (!findView(tableId))
        return;
    // As for a page the player opens again: the hand followed meanwhile shows.
    showTable(tableId);
    emit tournamentTableJoined(tournamentId, tableId, reason);
}

void GameController::scheduleSeatTimer()
{
    if (placeHolders.empty()) {
        if (seatTimer)
            seatTimer->stop();
        return;
    }
    qint64 next = LLONG_MAX;
    for (const qint32 id : placeHolders)
        next = std::min(next, seatings.at(id).holdsUntil);
    if (!seatTimer)
        seatTimer = clock.createTimer([this] { onSeatTimeout(); });
    seatTimer->start(int(std::clamp<qint64>(next - clock.monotonicMilliseconds(), 0, INT_MAX)));
}

void GameController::onSeatTimeout()
{
    const qint64 now = clock.monotonicMilliseconds();
    std::vector<qint32> due;
    for (const qint32 id : placeHolders)
        if (seatings.at(id).holdsUntil <= now)
            due.push_back(id);
    for (const qint32 id : due) {
        const TournamentSeating& seat = seatings.at(id);
        qInfo().noquote() << QStringLiteral("tournament seat at table %1 (tournament %2): %3 within %4 s, it holds "
                                            "no place any more")
                                 .arg(id)
                                 .arg(seat.tournamentId)
                                 .arg(seat.joinRequested ? QStringLiteral("join not answered")
                                                         : QStringLiteral("table not listed"))
                                 .arg((seat.joinRequested ? seatJoinUnansweredMs : seatUnlistedMs) / 1000);
        placeHolders.erase(id);
    }
    admitWaitingSeats();
    scheduleSeatTimer();
}

void GameController::queueWaitingNotice()
{
    // A flood of seats is told once, when it has been read.
    if (!std::exchange(waitingNoticeQueued, true))
        QMetaObject::invokeMethod(this, &GameController::announceWaitingSeats, Qt::QueuedConnection);
}

void GameController::announceWaitingSeats()
{
    waitingNoticeQueued = false;
    const int waiting = int(std::min<std::size_t>(waitingSeats.size(), INT_MAX));
    if (waiting == waitingTold)
        return;
    // A flood read over several passes is one line.
    if (waiting > 0 && !std::exchange(waitingLogged, true))
        qInfo().noquote() << QStringLiteral("%1 tournament seats wait for a place (at most %2 tournament tables "
                                            "pending or open at once); more unlogged until none waits")
                                 .arg(waiting)
                                 .arg(maxTournamentTables);
    waitingTold = waiting;
    emit tournamentSeatsWaiting(waiting);
}

void GameController::onTableInfo(TableInfo ti)
{
    if (GameModelView* view = findView(ti.id))
        view->model->onTableInfo(ti);
    const auto it = seatings.find(ti.id);
    if (it == seatings.end())
        return;
    TournamentSeating& seat = it->second;
    if (!seat.joined && !seat.waiting && !seat.joinRequested) {
        // A seat that gave its place up while its table was not listed takes a free one, or waits its turn.
        if (placeHolders.count(ti.id) || hasTable(ti.id) || tournamentTablesTaken() < maxTournamentTables)
            requestSeatJoin(ti.id, seat, ti);
        else
            waitForPlace(ti.id, seat);
    }
}

void GameController::onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates)
{
    if (GameModelView* view = findView(tableId))
        view->model->onTableInfo(seated, updates);
}

void GameController::tournamentPickedUp(qint32 /*tournamentId*/, qint32 tableId, bool keepWatching)
{
    if (auto it = tables.find(tableId); it != tables.end())
        it->second.keepWatching = keepWatching;
    else if (keepWatching)
        connection->unwatch_table(tableId);
}

void GameController::endOfTournamentRound(qint32 /*tournamentId*/, qint32 tableId, bool lastRound,
                                          TournamentRoundScores scores)
{
    GameModelView* view = findView(tableId);
    if (!view)
        return;
    // The last round's page, left open for its scores, frees its place.
    view->tournamentOver = view->tournamentOver || lastRound;
    view->model->onEndOfTournamentRound(lastRound, scores);
    handEndWithoutWindow(tableId);
    admitWaitingSeats();
}

void GameController::onTournamentRoundEnded(qint32 tableId)
{
    connection->unwatch_table(tableId);
}

void GameController::onTournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound)
{
    GameModelView& view = modelView(tableId);
    if (view.keepWatching) {
        connection->unwatch_table(tableId);
        destroyTableView(tableId);
    } else {
        destroyTable(tableId);
    }
    emit tournamentScoreDialogClosed(tournamentId, tableId, lastRound);
}

void GameController::tournamentRankings(qint32 tournamentId, TournamentRankings rankings)
{
    for (auto& [id, view] : tables) {
        if (view.model && view.model->tableInfo().gameType == GameType::Tournament &&
            view.model->tableInfo().mttId == tournamentId)
            view.model->onTournamentRankings(rankings);
    }
}

void GameController::onTournamentUpdate(qint32 tournamentId, TournamentInfoUpdates upd)
{
    for (auto& [id, view] : tables) {
        if (!view.model || view.model->tableInfo().mttId != tournamentId)
            continue;
        TournamentInfo info = view.model->tournamentInfo();
        applyTournamentInfoUpdates(info, upd);
        view.model->onTournamentInfo(info);
    }
}

// ---- players and pictures

void GameController::onPlayerLeft(qint32 tableId, qint32 pid)
{
    // Players leaving tournament tables keep their seats on screen.
    if (GameModelView* view = findView(tableId); view && view->model->tableInfo().gameType != GameType::Tournament)
        view->model->onPlayerLeft(pid);
}

void GameController::playerPictureUpdate(qint32 pid)
{
    if (!playerDb)
        return;
    for (auto& [id, view] : tables)
        if (view.window)
            view.window->setPlayerPicture(pid, playerDb->picture(pid, true));
}

void GameController::onPlayerAdded(qint32 tableId, qint32 playerId)
{
    GameModelView& view = modelView(tableId);
    if (view.window && playerDb)
        view.window->setPlayerPicture(playerId, playerDb->picture(playerId, true));
}

// ---- forwarding

GameController::GameModelView* GameController::eventView(qint32 tableId, bool ownSeat)
{
    if (GameModelView* view = findView(tableId))
        return view;
    dropStrayEvent(tableId, ownSeat);
    return nullptr;
}

GameModel* GameController::eventModel(qint32 tableId, bool ownSeat)
{
    GameModelView* view = eventView(tableId, ownSeat);
    return view ? view->model : nullptr;
}

void GameController::dropStrayEvent(qint32 tableId, bool ownSeat)
{
    // The events of a table just left, unwatched or closed are still under way: an honest server
    // sends them too.
    auto stray = strayTables.find(tableId);
    if (stray == strayTables.end()) {
        const qint64 now = clock.monotonicMilliseconds();
        // A flood once past, its tables make room, and a new one is told again.
        if (strayTables.size() >= maxStrayTables
            && std::erase_if(strayTables, [now](const auto& entry) { return now - entry.second.since >= strayTableMemoryMs; }))
            strayFloodTold = false;
        if (strayTables.size() >= maxStrayTables) {
            if (!std::exchange(strayFloodTold, true))
                qWarning().noquote() << QStringLiteral("events of more than %1 tables that are not open: those of "
                                                       "further tables dropped untold")
                                            .arg(maxStrayTables);
            return;
        }
        stray = strayTables.emplace(tableId, StrayTable{false, now}).first;
        qWarning().noquote() << QStringLiteral("events of table %1, which is not open, dropped").arg(tableId);
    }
    // A join or watch under way answers for the table: its page opens, or the player is asked.
    if (!ownSeat || stray->second.left || seatings.count(tableId) != 0 || rowsAtJoin.count(tableId) != 0
        || rowsAtWatch.count(tableId) != 0)
        return;
    stray->second.left = true;
    qWarning().noquote() << QStringLiteral("the player is seated at table %1, which is not open: leaving it").arg(tableId);
    connection->leave_table(tableId);
}

void GameController::onGameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                                std::vector<PlayerData> players, TableState tableState, WallState wallState)
{
    const bool ownSeat =
        std::any_of(players.begin(), players.end(), [this](const PlayerData& p) { return isOwn(p.id()); });
    GameModel* model = eventModel(tableId, ownSeat);
    if (!model)
        return;
    model->onGameData(handId, gameState, players, tableState, wallState);
    emitActivity(tableId, *model);
    QApplication::restoreOverrideCursor();
}

void GameController::onPrivatePlayerData(qint32 tableId, PrivatePlayerData privateData)
{
    GameModel* model = eventModel(tableId, true);
    if (!model)
        return;
    model->onPrivatePlayerData(privateData);
    emit tableActiveChanged(tableId, privateData.active);
}

void GameController::playerJoined(qint32 tableId, PlayerData player)
{
    GameModel* model = eventModel(tableId, isOwn(player.id()));
    if (!model)
        return;
    model->onPlayerJoined(player);
    emitActivity(tableId, *model);
}

void GameController::startHand(qint32 tableId, qint64 handId, Seating seating, round_score_vector roundScores,
                               bool newRound, TableState tableState, WallState wallState)
{
    const auto& ids = seating.playerIds;
    const bool ownSeat = std::any_of(ids.begin(), ids.end(), [this](qint32 id) { return isOwn(id); });
    if (GameModel* model = eventModel(tableId, ownSeat))
        model->onStartHand(handId, seating, roundScores, newRound, tableState, wallState);
}

void GameController::tileDiscarded(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onTileDiscarded(playerId, t, false);
}

void GameController::riichiDeclared(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onTileDiscarded(playerId, t, true);
}

void GameController::tileClaimed(qint32 tableId, qint32 clamingPlayer)
{
    if (GameModel* model = eventModel(tableId, isOwn(clamingPlayer)))
        model->onTileClaimed(clamingPlayer);
}

void GameController::hiddenTilesFromWall(qint32 tableId, qint32 playerId, qint32 count, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onHiddenTilesFromWall(playerId, count, fromDeadWall);
}

void GameController::meldDeclared(qint32 tableId, qint32 playerId, meld_tuple m)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onMeldDeclared(playerId, m);
}

void GameController::tilesFromWall(qint32 tableId, tile_vector tiles, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, true))
        model->onTilesFromWall(tiles, fromDeadWall);
}

void GameController::kanDora(qint32 tableId, tile t)
{
    if (GameModel* model = eventModel(tableId))
        model->onKanDora(t);
}

void GameController::playerShouldAct(qint32 tableId, TimeSpan ts, qint32 playerId)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onPlayerShouldAct(playerId, ts);
}

void GameController::waitingFor(qint32 tableId, WaitCondition::enum_t condition, TimeSpan ts,
                                std::vector<qint32> players)
{
    const bool ownSeat = std::any_of(players.begin(), players.end(), [this](qint32 id) { return isOwn(id); });
    if (GameModel* model = eventModel(tableId, ownSeat))
        model->onWaitingFor(condition, ts, players);
}

void GameController::waitingOver(qint32 tableId)
{
    if (GameModel* model = eventModel(tableId))
        model->onWaitingOver();
}

void GameController::declareBonus(qint32 tableId, qint32 playerId, tile_vector tiles)
{
    if (GameModel* model = eventModel(tableId, isOwn(playerId)))
        model->onDeclareBonus(playerId, tiles);
}

void GameController::areYouReady(qint32 tableId, TimeSpan ts)
{
    GameModelView* view = eventView(tableId, true);
    if (!view)
        return;
    // The seat offered after a join answers the join: it is asked for if that was the player's last input.
    const PlayerInput::Scope join(std::exchange(view->joinCause, 0));
    view->model->onAreYouReady(ts);
}

void GameController::playerIsReady(qint32 tableId, qint32 pid)
{
    if (GameModel* model = eventModel(tableId, isOwn(pid)))
        model->onPlayerIsReady(pid);
}

void GameController::furitenChanged(qint32 tableId, bool furiten)
{
    if (GameModel* model = eventModel(tableId, true))
        model->onFuritenChanged(furiten);
}

void GameController::activeChanged(qint32 tableId, bool active)
{
    GameModel* model = eventModel(tableId, true);
    if (!model)
        return;
    model->onActiveChanged(active);
    emit tableActiveChanged(tableId, active);
}

void GameController::meldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, true);
    if (view && view->window)
        view->window->showMeldSuggestion(offers, view->model->lastDiscarderId(), view->model->lastDiscard(), ts);
}

void GameController::concealedMeldSuggestion(qint32 tableId, TimeSpan /*ts*/, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, true);
    if (view && view->window)
        view->window->showSelfMeldOffers(offers);
}

void GameController::robTheKongSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, true);
    if (view && view->window)
        view->window->showRobTheKongSuggestion(offers, ts);
}

void GameController::replacementMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, true);
    if (view && view->window)
        view->window->showReplacementMeldSuggestion(offers, ts);
}

void GameController::someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile /*t*/)
{
    const GameModelView* view = eventView(tableId, isOwn(pid));
    if (view && view->window)
        view->window->showMeldDeclared(pid, m);
}

void GameController::someoneDeclaredMahjong(qint32 tableId, qint32 pid)
{
    const GameModelView* view = eventView(tableId, isOwn(pid));
    if (view && view->window)
        view->window->showMahjongDeclared(pid, view->model->tableInfo().ruleset == Ruleset::Riichi ? 2 : 1);
}

void GameController::timeoutOccured(qint32 tableId)
{
    const GameModelView* view = eventView(tableId);
    if (view && view->window)
        view->window->showTimeout();
}

void GameController::endOfRound(qint32 tableId, MonetaryRoundScores scores)
{
    const GameModelView* view = eventView(tableId);
    if (view && view->window)
        view->window->showEndOfRound(scores);
}

void GameController::handEndScoring(qint32 tableId, EndHandScoring endHand)
{
    GameModel* model = eventModel(tableId);
    if (!model)
        return;
    model->onHandEndScoring(endHand);
    handEndWithoutWindow(tableId);
}

void GameController::handEndNonScoring(qint32 tableId, endhand_reason_t washoutType, bool endOfGame)
{
    GameModel* model = eventModel(tableId);
    if (!model)
        return;
    model->onHandEndNonScoring(washoutType, endOfGame);
    handEndWithoutWindow(tableId);
}

// ---- requests

void GameController::onJoin(qint32 tableId)
{
    connection->join_table(tableId, qint8(-1));
}

void GameController::onReady(qint32 tableId)
{
    connection->ready(tableId, ownPlayerId);
}

void GameController::onReactivate(qint32 tableId)
{
    connection->reactivate_table(tableId);
}

void GameController::onDepositFunds()
{
    // The account page alone would open whichever page the player looked at last.
    emit depositRequested();
}
