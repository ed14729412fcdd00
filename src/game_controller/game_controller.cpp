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
#include <string>
#include <utility>

namespace {

std::string idText(qint32 id)
{
    return std::to_string(id);
}

// What the client did about a table without record, once each (TableLogBudget::Entry::done).
constexpr unsigned seatAnswered = 1u << 0;
constexpr unsigned unwatched = 1u << 1;

} // namespace

GameController::GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                               QObject* parent, Clock& clock)
    : QObject(parent), ownScreenname(ellipsisText()), connection(connection), playerDb(playerDb),
      tournaments(tournaments), clock(clock), seats(*this, known, connection, clock, this)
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
    connect(connection, &CM::joinSucceededUnasked, this, &GC::onJoinSucceededUnasked);
    connect(connection, &CM::watchSucceededUnasked, this, &GC::onWatchSucceededUnasked);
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
    connect(&seats, &TournamentSeats::joinedSeatsTurn, this, &GC::openJoinedSeat);
    connect(&seats, &TournamentSeats::waitingChanged, this, &GC::tournamentSeatsWaiting);
    connect(connection, qOverload<const TableInfo&>(&CM::tableInfoUpdate), this,
            qOverload<TableInfo>(&GC::onTableInfo));
    connect(connection, qOverload<qint32, int, const TableInfoUpdates&>(&CM::tableInfoUpdate), this,
            qOverload<qint32, int, TableInfoUpdates>(&GC::onTableInfo));
    connect(connection, &CM::endOfTournamentRound, this, &GC::endOfTournamentRound);
    connect(connection, &CM::tournamentRankings, this, &GC::tournamentRankings);
    connect(connection, &CM::tournamentPickedUp, this, &GC::tournamentPickedUp);
    connect(connection, &CM::leaveFailed, this, &GC::onLeaveFailed);
    connect(connection, &CM::unwatchFailed, this, &GC::onUnwatchFailed);
    // Passed on to the main window, which reports it, with whether it was the player's watch.
    connect(connection, &CM::watchFailed, this, &GC::onWatchFailed);
    // What the client knows of a table when it asks to sit or watch there opens the page should the
    // lobby drop the table before the answer (a request repeated after the drop keeps what the first
    // knew); every answer lets go of it.
    const auto noteRequest = [this](qint32 tableId, KnownTables::Hold request) {
        const std::optional<TableInfo> row = listed(tableId) ? std::optional(tableModel->tableInfo(tableId)) : std::nullopt;
        known.hold(tableId, request, row ? &*row : nullptr);
    };
    connect(connection, &CM::joinSent, this, [noteRequest](qint32 tableId) { noteRequest(tableId, KnownTables::JoinAsked); });
    connect(connection, &CM::watchSent, this, [noteRequest](qint32 tableId) { noteRequest(tableId, KnownTables::WatchAsked); });
    // The player is asked whether to rejoin, from what the watch knew of the table; the main window
    // lets go of it with the answer.
    connect(connection, &CM::alreadySeated, this, [this](qint32 tableId) {
        known.hold(tableId, KnownTables::SeatedAsked);
        known.release(tableId, KnownTables::WatchAsked);
    });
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

void GameController::openTable(qint32 tableId, qint32 tournamentId, const std::optional<TableInfo>& row)
{
    const bool fresh = tables.count(tableId) == 0;
    GameModelView& view = tables[tableId];
    if (!view.model) {
        try {
            if (!row)
                throw server_error("no table info for table " + idText(tableId));
            createGameModel(tableId, *row);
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

void GameController::destroyTable(qint32 tableId)
{
    destroyTableView(tableId);
    destroyGameModel(tableId);
}

bool GameController::listed(qint32 tableId) const
{
    return tableModel && tableModel->hasTable(tableId);
}

std::optional<TableInfo> GameController::knownTable(qint32 tableId) const
{
    if (listed(tableId))
        return tableModel->tableInfo(tableId);
    if (const TableInfo* row = known.row(tableId))
        return *row;
    return std::nullopt;
}

void GameController::createGameModel(qint32 tableId, const TableInfo& info)
{
    if (tableModel)
        tableModel->subscribe(info.address);
    GameModelView& view = modelView(tableId);
    // Its events count again, should the table go once more; a table that had a page is never left
    // on the client's own.
    strays.forget(tableId);
    known.acquaint(tableId);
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
    if (const TournamentSeating* seat = seats.find(tableId); seat && seat->joined)
        seats.forget(tableId);
    seats.admitWaiting();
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
    seats.admitWaiting();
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
    std::optional<TableInfo> row = knownTable(tableId);
    known.release(tableId, KnownTables::JoinAsked);
    qint32 tournamentId = -1;
    int reason = 0;
    bool seatPath = false;
    if (TournamentSeating* seat = seats.find(tableId)) {
        // Its record follows the game already.
        if (seat->joined)
            return;
        if (!hasTable(tableId) && !row) {
            // Nothing to open it from: the table's next snapshot asks again, and opens it.
            qWarning().noquote() << QStringLiteral("join of tournament table %1 succeeded, but the table is not "
                                                   "known: it opens with its next snapshot")
                                        .arg(tableId);
            seat->joinRequested = false;
            return;
        }
        // Answered after the seat gave its place up: it takes a free one, or waits for one in turn.
        if (!seats.hasPlaceFor(tableId)) {
            keepJoinedSeat(tableId, *row);
            return;
        }
        tournamentId = seat->tournamentId;
        reason = seat->reason;
        // The lobby path goes once the table's record holds the table's own.
        seatPath = std::exchange(seat->subscribed, false);
        seats.forget(tableId);
    }
    if (!hasTable(tableId) && !row) {
        leaveUnknownTable(tableId, true);
        // The answer to the player's own join, which waited with the cursor.
        QApplication::restoreOverrideCursor();
        seats.admitWaiting();
        return;
    }
    openTable(tableId, seatPath ? tournamentId : -1, row);
    GameModelView& view = modelView(tableId);
    view.model->markJoined();
    view.joinUnsettled = true;
    view.keepWatching = false;
    view.joinedForSeat = tournamentId != -1;
    view.joinCause = PlayerInput::cause();
    if (tournamentId == -1)
        emit regularTableJoined(tableId);
    else
        emit tournamentTableJoined(tournamentId, tableId, reason);
    seats.admitWaiting();
}

void GameController::watchSuccessful(qint32 tableId)
{
    const std::optional<TableInfo> row = knownTable(tableId);
    known.release(tableId, KnownTables::WatchAsked);
    if (!hasTable(tableId) && !row) {
        leaveUnknownTable(tableId, false);
        QApplication::restoreOverrideCursor();
        // Whoever asked (a tournament's detail dialog) stops waiting; no page is shown.
        emit tableWatched(tableId, false);
        return;
    }
    openTable(tableId, -1, row);
    modelView(tableId).watchingOn = false;
    GameModel& model = tableModelOf(tableId);
    const bool fromLobby = model.playerState() == GameModel::NO_PLAYER_STATE;
    model.onWatching(fromLobby);
    emit tableWatched(tableId, fromLobby);
}

void GameController::onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason)
{
    known.release(tableId, KnownTables::JoinAsked);
    bool seatsJoin = false;
    if (const TournamentSeating* seat = seats.find(tableId); seat && !seat->joined) {
        seatsJoin = seat->joinRequested;
        seats.forget(tableId);
    }
    if (GameModelView* view = findView(tableId); view && view->window)
        view->window->onJoinFailed();
    seats.admitWaiting();
    emit joinRefused(tableId, reason, seatsJoin);
}

void GameController::onWatchFailed(qint32 tableId, const QString& reason)
{
    known.release(tableId, KnownTables::WatchAsked);
    // After a kick, the page has nothing left to show.
    const GameModelView* view = findView(tableId);
    const bool playersOwn = !view || !view->watchingOn;
    if (!playersOwn)
        destroyTable(tableId);
    emit watchRefused(tableId, reason, playersOwn);
}

void GameController::onJoinSucceededUnasked(qint32 tableId)
{
    if (!hasTable(tableId))
        dropStrayEvent(tableId, true);
}

void GameController::onWatchSucceededUnasked(qint32 tableId)
{
    if (hasTable(tableId) || !firstTime(tableId, unwatched))
        return;
    qWarning().noquote() << QStringLiteral("watch of table %1 succeeded unasked: no longer watching it").arg(tableId);
    connection->unwatch_table(tableId);
}

void GameController::leaveUnknownTable(qint32 tableId, bool joined)
{
    qWarning().noquote() << QStringLiteral("%1 of table %2 succeeded, but the client knows nothing of that table: %3")
                                .arg(joined ? QStringLiteral("join") : QStringLiteral("watch"))
                                .arg(tableId)
                                .arg(joined ? QStringLiteral("leaving it") : QStringLiteral("no longer watching it"));
    // Its events in flight are dropped untold.
    if (TableLogBudget::Entry* stray = strays.mention(tableId, clock.monotonicMilliseconds())) {
        stray->told = true;
        stray->done |= seatAnswered | unwatched;
    }
    if (joined)
        connection->leave_table(tableId);
    else
        connection->unwatch_table(tableId);
    emit requestUndone(tableId, joined);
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
    // follow nothing, and stand in for the table at the next join. A page whose table the lobby no
    // longer lists closes, as the player asked.
    if (auto it = tables.find(tableId); it != tables.end() && (!it->second.window || !listed(tableId)))
        destroyTable(tableId);
}

void GameController::onUnwatchFailed(qint32 tableId)
{
    if (hasTable(tableId) && !listed(tableId))
        destroyTable(tableId);
}

void GameController::onKickedConfirmed(qint32 tableId)
{
    destroyTable(tableId);
}

void GameController::onTableRemovedConfirmed(qint32 tableId)
{
    GameModel& model = tableModelOf(tableId);
    // A watcher stops the table's events; a seat is given up only when the player asks, and should the
    // server play on with him seated, he is asked whether to rejoin.
    if (!model.hasJoined() && !modelView(tableId).joinUnsettled)
        connection->unwatch_table(tableId);
    else if (model.tableInfo().gameType != GameType::Tournament)
        known.hold(tableId, KnownTables::RemovedSeat, &model.tableInfo());
    destroyTable(tableId);
}

void GameController::onInPlayLeave(qint32 tableId)
{
    destroyTableView(tableId);
}

void GameController::onLeave(qint32 tableId)
{
    GameModel& model = tableModelOf(tableId);
    const bool seated = model.hasJoined() || modelView(tableId).joinUnsettled;
    if (model.tableInfo().gameType != GameType::Tournament) {
        if (!seated)
            connection->unwatch_table(tableId);
        else if (model.isGameInProgress())
            onInPlayLeave(tableId);
        else
            connection->leave_table(tableId);
        return;
    }
    const GameModel::game_state_t state = model.gameState();
    if (seated) {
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
    view->joinUnsettled = false;
    if (reason == kick_reason::enum_t(3)) {
        view->watchingOn = true;
        connection->watch_table(tableId);
    }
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
    seats.add(tournamentId, tableId, reason);
}

void GameController::onTournamentSeated(qint32 tournamentId, qint32 tableId)
{
    onTournamentSeated(tournamentId, tableId, 0);
}

bool GameController::takesPlace(qint32 tableId) const
{
    const auto open = tables.find(tableId);
    return open != tables.end() && open->second.joinedForSeat && open->second.window && !open->second.tournamentOver;
}

std::size_t GameController::placesTakenByPages() const
{
    return std::size_t(std::count_if(tables.begin(), tables.end(), [this](const auto& open) { return takesPlace(open.first); }));
}

void GameController::keepJoinedSeat(qint32 tableId, const TableInfo& row)
{
    seats.waitJoined(tableId);
    tables[tableId].joinedForSeat = true;
    try {
        createGameModel(tableId, row);
    } catch (...) {
        tables.erase(tableId);
        seats.forget(tableId);
        throw;
    }
    GameModel& model = *modelView(tableId).model;
    model.markJoined();
    if (model.tableInfo().gameType == GameType::Tournament && tournaments)
        model.onTournamentInfo(tournaments->tournament(model.tableInfo().mttId));
}

void GameController::openJoinedSeat(qint32 tournamentId, qint32 tableId, int reason)
{
    if (!findView(tableId))
        return;
    // As for a page the player opens again: the hand followed meanwhile shows.
    showTable(tableId);
    emit tournamentTableJoined(tournamentId, tableId, reason);
}

void GameController::onTableInfo(TableInfo ti)
{
    known.update(ti);
    if (GameModelView* view = findView(ti.id))
        view->model->onTableInfo(ti);
    seats.onTableInfo(ti);
}

void GameController::onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates)
{
    known.update(tableId, seated, updates);
    if (GameModelView* view = findView(tableId))
        view->model->onTableInfo(seated, updates);
}

void GameController::tournamentPickedUp(qint32 /*tournamentId*/, qint32 tableId, bool keepWatching)
{
    if (auto it = tables.find(tableId); it != tables.end())
        it->second.keepWatching = keepWatching;
    else if (keepWatching && firstTime(tableId, unwatched))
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
    seats.admitWaiting();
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

template<class... Players>
GameController::GameModelView* GameController::eventView(qint32 tableId, const Players&... players)
{
    if (GameModelView* view = findView(tableId))
        return view;
    dropStrayEvent(tableId, namesOwnPlayer(players...));
    return nullptr;
}

template<class... Players>
GameModel* GameController::eventModel(qint32 tableId, const Players&... players)
{
    GameModelView* view = eventView(tableId, players...);
    return view ? view->model : nullptr;
}

bool GameController::names(const std::vector<PlayerData>& players) const
{
    return std::any_of(players.begin(), players.end(), [this](const PlayerData& p) { return isOwn(p.id()); });
}

bool GameController::names(const Seating& seating) const
{
    const auto& ids = seating.playerIds;
    return std::any_of(ids.begin(), ids.end(), [this](qint32 id) { return isOwn(id); });
}

bool GameController::names(const std::vector<qint32>& players) const
{
    return std::any_of(players.begin(), players.end(), [this](qint32 id) { return isOwn(id); });
}

bool GameController::firstTime(qint32 tableId, unsigned mark)
{
    TableLogBudget::Entry* stray = strays.mention(tableId, clock.monotonicMilliseconds());
    if (!stray || (stray->done & mark) != 0)
        return false;
    stray->done |= mark;
    return true;
}

void GameController::dropStrayEvent(qint32 tableId, bool ownSeat)
{
    // The events of a table just left, unwatched or closed are still under way: an honest server
    // sends them too.
    TableLogBudget::Entry* stray = strays.mention(tableId, clock.monotonicMilliseconds());
    if (!stray)
        return;
    if (!std::exchange(stray->told, true))
        qWarning().noquote() << QStringLiteral("events of table %1, which is not open, dropped").arg(tableId);
    if (!ownSeat || (stray->done & seatAnswered) != 0)
        return;
    stray->done |= seatAnswered;
    // A request, a seat or a question under way answers for the table: its page opens, or the player
    // is asked.
    if (seats.find(tableId) || known.isHeld(tableId, KnownTables::answered | KnownTables::requests))
        return;
    if (const std::optional<TableInfo> row = knownTable(tableId)) {
        // A tournament's seat notice answers for its table.
        if (row->gameType == GameType::Tournament)
            return;
        qInfo().noquote() << QStringLiteral("the player is seated at table %1, which is not open: asking him").arg(tableId);
        emit seatedUnseen(*row);
        known.release(tableId, KnownTables::RemovedSeat);
        return;
    }
    if (known.isAcquainted(tableId))
        return;
    qWarning().noquote() << QStringLiteral("the player is seated at table %1, which is not open: leaving it")
                                .arg(tableId);
    connection->leave_table(tableId);
}

void GameController::onGameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                                std::vector<PlayerData> players, TableState tableState, WallState wallState)
{
    GameModelView* view = eventView(tableId, players);
    if (!view)
        return;
    view->model->onGameData(handId, gameState, players, tableState, wallState);
    view->joinUnsettled = false;
    emitActivity(tableId, *view->model);
    QApplication::restoreOverrideCursor();
}

void GameController::onPrivatePlayerData(qint32 tableId, PrivatePlayerData privateData)
{
    GameModel* model = eventModel(tableId, privateData);
    if (!model)
        return;
    model->onPrivatePlayerData(privateData);
    emit tableActiveChanged(tableId, privateData.active);
}

void GameController::playerJoined(qint32 tableId, PlayerData player)
{
    GameModel* model = eventModel(tableId, player);
    if (!model)
        return;
    model->onPlayerJoined(player);
    emitActivity(tableId, *model);
}

void GameController::startHand(qint32 tableId, qint64 handId, Seating seating, round_score_vector roundScores,
                               bool newRound, TableState tableState, WallState wallState)
{
    if (GameModel* model = eventModel(tableId, seating))
        model->onStartHand(handId, seating, roundScores, newRound, tableState, wallState);
}

void GameController::tileDiscarded(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onTileDiscarded(playerId, t, false);
}

void GameController::riichiDeclared(qint32 tableId, qint32 playerId, tile t)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onTileDiscarded(playerId, t, true);
}

void GameController::tileClaimed(qint32 tableId, qint32 clamingPlayer)
{
    if (GameModel* model = eventModel(tableId, clamingPlayer))
        model->onTileClaimed(clamingPlayer);
}

void GameController::hiddenTilesFromWall(qint32 tableId, qint32 playerId, qint32 count, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onHiddenTilesFromWall(playerId, count, fromDeadWall);
}

void GameController::meldDeclared(qint32 tableId, qint32 playerId, meld_tuple m)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onMeldDeclared(playerId, m);
}

void GameController::tilesFromWall(qint32 tableId, tile_vector tiles, bool fromDeadWall)
{
    if (GameModel* model = eventModel(tableId, OwnSeat()))
        model->onTilesFromWall(tiles, fromDeadWall);
}

void GameController::kanDora(qint32 tableId, tile t)
{
    if (GameModel* model = eventModel(tableId))
        model->onKanDora(t);
}

void GameController::playerShouldAct(qint32 tableId, TimeSpan ts, qint32 playerId)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onPlayerShouldAct(playerId, ts);
}

void GameController::waitingFor(qint32 tableId, WaitCondition::enum_t condition, TimeSpan ts,
                                std::vector<qint32> players)
{
    if (GameModel* model = eventModel(tableId, players))
        model->onWaitingFor(condition, ts, players);
}

void GameController::waitingOver(qint32 tableId)
{
    if (GameModel* model = eventModel(tableId))
        model->onWaitingOver();
}

void GameController::declareBonus(qint32 tableId, qint32 playerId, tile_vector tiles)
{
    if (GameModel* model = eventModel(tableId, playerId))
        model->onDeclareBonus(playerId, tiles);
}

void GameController::areYouReady(qint32 tableId, TimeSpan ts)
{
    GameModelView* view = eventView(tableId, OwnSeat());
    if (!view)
        return;
    // The seat offered after a join answers the join: it is asked for if that was the player's last input.
    const PlayerInput::Scope join(std::exchange(view->joinCause, 0));
    view->model->onAreYouReady(ts);
}

void GameController::playerIsReady(qint32 tableId, qint32 pid)
{
    if (GameModel* model = eventModel(tableId, pid))
        model->onPlayerIsReady(pid);
}

void GameController::furitenChanged(qint32 tableId, bool furiten)
{
    if (GameModel* model = eventModel(tableId, OwnSeat()))
        model->onFuritenChanged(furiten);
}

void GameController::activeChanged(qint32 tableId, bool active)
{
    GameModel* model = eventModel(tableId, OwnSeat());
    if (!model)
        return;
    model->onActiveChanged(active);
    emit tableActiveChanged(tableId, active);
}

void GameController::meldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showMeldSuggestion(offers, view->model->lastDiscarderId(), view->model->lastDiscard(), ts);
}

void GameController::concealedMeldSuggestion(qint32 tableId, TimeSpan /*ts*/, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showSelfMeldOffers(offers);
}

void GameController::robTheKongSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showRobTheKongSuggestion(offers, ts);
}

void GameController::replacementMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const GameModelView* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showReplacementMeldSuggestion(offers, ts);
}

void GameController::someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile /*t*/)
{
    const GameModelView* view = eventView(tableId, pid);
    if (view && view->window)
        view->window->showMeldDeclared(pid, m);
}

void GameController::someoneDeclaredMahjong(qint32 tableId, qint32 pid)
{
    const GameModelView* view = eventView(tableId, pid);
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
