#include "game_controller.h"

#include "base/utils.h"
#include "connection/cm.h"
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

namespace {

bool isTournament(const TableInfo& table)
{
    return table.gameType == GameType::Tournament;
}

} // namespace

GameController::GameController(ConnectionManager* connection, PlayerDb* playerDb, TournamentsController* tournaments,
                               QObject* parent, Clock& clock)
    : QObject(parent), ownScreenname(ellipsisText()), connection(connection), playerDb(playerDb),
      tournaments(tournaments), seats(*this, connection, clock, this), unopened(known, *this, connection, clock, this)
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
    connect(&seats, &TournamentSeats::joinedSeatsTurn, this, &GC::openJoinedSeat);
    connect(&seats, &TournamentSeats::waitingChanged, this, &GC::tournamentSeatsWaiting);
    connect(connection, qOverload<const TableInfo&>(&CM::tableInfoUpdate), this,
            qOverload<TableInfo>(&GC::onTableInfo));
    connect(connection, qOverload<qint32, int, const TableInfoUpdates&>(&CM::tableInfoUpdate), this,
            qOverload<qint32, int, TableInfoUpdates>(&GC::onTableInfo));
    connect(connection, &CM::endOfTournamentRound, this, &GC::endOfTournamentRound);
    connect(connection, &CM::tournamentRankings, this, &GC::tournamentRankings);
    connect(connection, &CM::tournamentPickedUp, this, &GC::tournamentPickedUp);
    // Passed on to the main window, which tells the player where his page stays.
    connect(connection, &CM::leaveFailed, this, &GC::onLeaveFailed);
    connect(connection, &CM::unwatchFailed, this, &GC::onUnwatchFailed);
    // Passed on to the main window, which reports it, with whether it was the player's watch.
    connect(connection, &CM::watchFailed, this, &GC::onWatchFailed);
    connect(&unopened, &UnopenedTables::askAboutTable, this, &GC::askAboutTable);
    connect(&unopened, &UnopenedTables::requestUndone, this, &GC::requestUndone);
    // What the client knows of a table when it asks to sit or watch there opens the page should the
    // lobby drop the table before the answer (a request repeated after the drop keeps what the first
    // knew). A page open has its own.
    const auto noteRequest = [this](qint32 tableId, State request) {
        if (!hasTable(tableId))
            known.enter(tableId, request, listed(tableId) ? std::optional(tableModel->tableInfo(tableId)) : std::nullopt);
    };
    connect(connection, &CM::joinSent, this, [noteRequest](qint32 tableId) { noteRequest(tableId, State::Joining); });
    connect(connection, &CM::watchSent, this, [noteRequest](qint32 tableId) { noteRequest(tableId, State::WatchAsked); });
    if (tournaments)
        connect(tournaments, &TournamentsController::updateTournamentInfo, this, &GC::onTournamentUpdate);
    if (playerDb)
        connect(playerDb, &PlayerDb::playerPictureUpdate, this, &GC::playerPictureUpdate);
    // A hand's scores are read only for the players of the open table. The connection may outlive
    // the controller (the main window holds it by value), hence the guard.
    connection->setTablePlayers([self = QPointer<GameController>(this)](qint32 tableId, qint32 playerId) {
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
    for (auto& [id, record] : known.all()) {
        if (record.window)
            record.window->setGameModel(nullptr);
        delete record.model;
    }
}

void GameController::setClock(Clock& replacement)
{
    seats.setClock(replacement);
    unopened.setClock(replacement);
}

GameController::Record& GameController::modelView(qint32 tableId)
{
    Record* record = findView(tableId);
    if (!record)
        throw server_error("non-existant table " + std::to_string(tableId) + " referenced");
    return *record;
}

GameController::Record* GameController::findView(qint32 tableId)
{
    Record* record = known.find(tableId);
    return record && record->model ? record : nullptr;
}

GameModel* GameController::model(qint32 tableId)
{
    return modelView(tableId).model;
}

GameWindow* GameController::window(qint32 tableId) const
{
    const Record* record = known.find(tableId);
    return record ? record->window.data() : nullptr;
}

QWidget* GameController::showTable(qint32 tableId)
{
    Record& view = modelView(tableId);
    if (view.window)
        return view.window;
    GameModel& model = *view.model;
    // Open again, the page is the player's: the game's end leaves nothing.
    if (view.state == State::LeftInPlay)
        view.state = State::Seated;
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
    for (auto& [id, record] : known.all())
        if (record.window)
            record.window->setCompactLayout(compactLayout);
}

// ---- table life cycle

void GameController::openTable(qint32 tableId, qint32 tournamentId, const std::optional<TableInfo>& row)
{
    Record& record = *known.enter(tableId, State::Seated, std::nullopt, true);
    if (!record.model) {
        try {
            if (!row)
                throw server_error("no table info for table " + std::to_string(tableId));
            createGameModel(tableId, *row);
        } catch (...) {
            // A record without model would make every later event of the table dereference
            // nothing: it goes, so those events find no table.
            known.erase(tableId);
            throw;
        }
    }
    if (tournamentId != -1 && tableModel)
        tableModel->unsubscribe(tournamentLobbyPath(tournamentId));
    GameModel& model = *record.model;
    if (isTournament(model.tableInfo()) && tournaments)
        model.onTournamentInfo(tournaments->tournament(model.tableInfo().mttId));
    if (!record.window)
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
    const Record* record = known.find(tableId);
    if (record && record->model)
        return record->model->tableInfo();
    return record ? record->row : std::nullopt;
}

void GameController::createGameModel(qint32 tableId, const TableInfo& info)
{
    if (tableModel)
        tableModel->subscribe(info.address);
    Record& record = *known.find(tableId);
    record.row.reset();
    record.model = new GameModel(tableId, info, ownPlayerId, ownScreenname, nullptr);
    emit gameModelCreated(record.model);
}

void GameController::destroyGameModel(qint32 tableId)
{
    Record& record = modelView(tableId);
    GameModel* model = record.model;
    emit gameModelAboutToBeDestroyed(model);
    if (tableModel)
        tableModel->unsubscribe(model->tableInfo().address);
    known.erase(tableId);
    delete model;
    // A seat joined and waiting for a place goes with its record.
    if (const TournamentSeating* seat = seats.find(tableId); seat && seat->joined)
        seats.forget(tableId);
    seats.admitWaiting();
}

void GameController::createTableView(qint32 tableId)
{
    Record& view = modelView(tableId);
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
    Record& view = modelView(tableId);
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
        unopened.undo(tableId, true);
        // The answer to the player's own join, which waited with the cursor.
        QApplication::restoreOverrideCursor();
        seats.admitWaiting();
        return;
    }
    openTable(tableId, seatPath ? tournamentId : -1, row);
    Record& view = modelView(tableId);
    view.state = State::Seated;
    view.model->markJoined();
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
    if (!hasTable(tableId) && !row) {
        unopened.undo(tableId, false);
        QApplication::restoreOverrideCursor();
        // Whoever asked (a tournament's detail dialog) stops waiting; no page is shown.
        emit tableWatched(tableId, false);
        return;
    }
    openTable(tableId, -1, row);
    Record& view = modelView(tableId);
    view.state = State::Watching;
    const bool fromLobby = view.model->playerState() == GameModel::NO_PLAYER_STATE;
    view.model->onWatching(fromLobby);
    emit tableWatched(tableId, fromLobby);
}

void GameController::onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason)
{
    bool seatsJoin = false;
    if (const TournamentSeating* seat = seats.find(tableId); seat && !seat->joined) {
        seatsJoin = seat->joinRequested;
        seats.forget(tableId);
    }
    if (Record* record = known.find(tableId); record && record->window)
        record->window->onJoinFailed();
    else if (record && record->state == State::Joining)
        known.erase(tableId);
    seats.admitWaiting();
    emit joinRefused(tableId, reason, seatsJoin);
}

void GameController::onWatchFailed(qint32 tableId, const QString& reason)
{
    // After a kick, the page has nothing left to show.
    const Record* record = known.find(tableId);
    const bool asked = record && record->state == State::WatchAsked;
    const bool playersOwn = !asked || !record->model;
    if (asked && record->model)
        destroyTable(tableId);
    else if (asked)
        known.erase(tableId);
    emit watchRefused(tableId, reason, playersOwn);
}

void GameController::unwatchSuccessful(qint32 tableId)
{
    // A tournament's page stays for its round's scores.
    if (const Record* record = known.find(tableId);
        !record || !record->model || record->model->gameState() != GameModel::TOURNAMENT_ROUND_ENDED)
        forgetLeft(tableId);
}

void GameController::leaveSuccessful(qint32 tableId)
{
    forgetLeft(tableId);
}

void GameController::onLeaveFailed(qint32 tableId, const QString& reason)
{
    Record* record = known.find(tableId);
    // The player's Leave of a table alive: his page stays, and he is told. Else he is out as he asked: the
    // closing leave of a game he left, or the page of a table gone.
    const bool told = record && record->window && !record->gone;
    if (!told) {
        forgetLeft(tableId);
    } else if (record->state == State::Leaving) {
        record->state = State::Seated;
        record->window->onLeaveRefused();
    }
    emit leaveRefused(tableId, reason, told);
}

void GameController::onUnwatchFailed(qint32 tableId)
{
    Record* record = known.find(tableId);
    if (record && record->window && !record->gone) {
        if (record->state == State::Leaving) {
            record->state = State::Watching;
            record->window->onLeaveRefused();
        }
    } else {
        forgetLeft(tableId);
    }
}

void GameController::forgetLeft(qint32 tableId)
{
    if (const Record* record = known.find(tableId); record && record->model)
        destroyTable(tableId);
    else if (record && record->state == State::Leaving)
        known.erase(tableId);
}

void GameController::onKickedConfirmed(qint32 tableId)
{
    destroyTable(tableId);
}

void GameController::onTableRemovedConfirmed(qint32 tableId)
{
    const Record& view = modelView(tableId);
    const bool seated = holdsSeat(view);
    const TableInfo row = view.model->tableInfo();
    const bool gameOn = view.model->isGameInProgress();
    destroyTable(tableId);
    // A watcher stops the table's events; a seat is given up only when the player asks, and should the
    // server play on with him seated, he is asked whether to rejoin.
    if (!seated) {
        known.enter(tableId, State::Leaving, std::nullopt, true);
        connection->unwatch_table(tableId);
    } else if (Record* removed = isTournament(row) ? nullptr : known.enter(tableId, State::RemovedSeat, row)) {
        removed->gameOn = gameOn;
    }
}

void GameController::onInPlayLeave(qint32 tableId)
{
    destroyTableView(tableId);
}

bool GameController::holdsSeat(const Record& view)
{
    // A second Leave while the first is under way asks the same again.
    return view.state == State::Seated || view.state == State::LeftInPlay
           || (view.state == State::Leaving && view.model->hasJoined());
}

void GameController::onLeave(qint32 tableId)
{
    Record& view = modelView(tableId);
    GameModel& model = *view.model;
    const bool seated = holdsSeat(view);
    if (!isTournament(model.tableInfo())) {
        if (seated && model.isGameInProgress()) {
            view.state = State::LeftInPlay;
            onInPlayLeave(tableId);
            return;
        }
        view.state = State::Leaving;
        if (seated)
            connection->leave_table(tableId);
        else
            connection->unwatch_table(tableId);
        return;
    }
    const GameModel::game_state_t state = model.gameState();
    if (seated) {
        if (state == GameModel::TOURNAMENT_ROUND_ENDED) {
            destroyTable(tableId);
        } else {
            view.state = State::LeftInPlay;
            destroyTableView(tableId);
        }
    } else if (state == GameModel::TOURNAMENT_ROUND_ENDED || state == GameModel::TABLE_REMOVED) {
        destroyTable(tableId);
    } else {
        view.state = State::Leaving;
        connection->unwatch_table(tableId);
    }
}

void GameController::handEndWithoutWindow(qint32 tableId)
{
    // A leave under way is not asked twice.
    if (const Record* record = findView(tableId); record && !record->window && record->state != State::Leaving)
        onLeave(tableId);
}

void GameController::onKickPlayer(qint32 tableId, kick_reason::enum_t reason)
{
    Record* view = eventView(tableId);
    if (!view)
        return;
    if (!view->window) {
        destroyTable(tableId);
        return;
    }
    view->model->onPlayerKicked(reason);
    view->state = State::Watching;
    if (reason == kick_reason::enum_t(3)) {
        view->state = State::WatchAsked;
        connection->watch_table(tableId);
    }
}

void GameController::onTableRemoved(qint32 tableId)
{
    Record* record = known.find(tableId);
    if (!record)
        return;
    record->gone = true;
    if (!record->model)
        return unopened.onRemoved(tableId);
    if (!record->window) {
        // A leave the player asked for survives the removal: at once where no game runs, else at the game's
        // end; the one under way is answered.
        if (record->state == State::Leaving)
            return;
        if (record->state == State::LeftInPlay && !isTournament(record->model->tableInfo())) {
            if (!record->model->isGameInProgress())
                onLeave(tableId);
            return;
        }
        destroyTable(tableId);
        return;
    }
    if (record->model->gameState() != GameModel::TOURNAMENT_ROUND_ENDED)
        record->model->onTableRemoved();
}

// ---- tournaments

void GameController::onTournamentSeated(qint32 tournamentId, qint32 tableId, int reason)
{
    // The seat answers for the events that came before it.
    if (const Record* record = known.find(tableId); record && record->state == State::AwaitingSeat)
        known.erase(tableId);
    seats.add(tournamentId, tableId, reason);
}

void GameController::onTournamentSeated(qint32 tournamentId, qint32 tableId)
{
    onTournamentSeated(tournamentId, tableId, 0);
}

bool GameController::takesPlace(qint32 tableId) const
{
    const Record* open = known.find(tableId);
    return open && open->joinedForSeat && open->window && !open->tournamentOver;
}

std::size_t GameController::placesTakenByPages() const
{
    return std::size_t(std::count_if(known.all().begin(), known.all().end(),
                                     [this](const auto& open) { return takesPlace(open.first); }));
}

void GameController::joiningFor(qint32 tableId, const TableInfo& row)
{
    if (!hasTable(tableId))
        known.enter(tableId, State::Joining, row, true);
}

void GameController::keepJoinedSeat(qint32 tableId, const TableInfo& row)
{
    seats.waitJoined(tableId);
    Record& record = *known.enter(tableId, State::Seated, std::nullopt, true);
    record.joinedForSeat = true;
    try {
        createGameModel(tableId, row);
    } catch (...) {
        known.erase(tableId);
        seats.forget(tableId);
        throw;
    }
    GameModel& model = *record.model;
    model.markJoined();
    if (isTournament(model.tableInfo()) && tournaments)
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
    if (Record* record = known.find(ti.id)) {
        record->gone = false;
        if (record->model)
            record->model->onTableInfo(ti);
    }
    unopened.onSnapshot(ti);
    seats.onTableInfo(ti);
}

void GameController::onTableInfo(qint32 tableId, int seated, TableInfoUpdates updates)
{
    known.update(tableId, seated, updates);
    if (Record* record = known.find(tableId)) {
        record->gone = false;
        if (record->model)
            record->model->onTableInfo(seated, updates);
    }
}

void GameController::tournamentPickedUp(qint32 /*tournamentId*/, qint32 tableId, bool keepWatching)
{
    if (Record* view = findView(tableId))
        view->keepWatching = keepWatching;
    else if (keepWatching)
        unopened.leaveStray(tableId, false, {});
}

void GameController::endOfTournamentRound(qint32 /*tournamentId*/, qint32 tableId, bool lastRound,
                                          TournamentRoundScores scores)
{
    Record* view = findView(tableId);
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
    if (modelView(tableId).keepWatching) {
        connection->unwatch_table(tableId);
        destroyTableView(tableId);
    } else {
        destroyTable(tableId);
    }
    emit tournamentScoreDialogClosed(tournamentId, tableId, lastRound);
}

void GameController::tournamentRankings(qint32 tournamentId, TournamentRankings rankings)
{
    for (auto& [id, view] : known.all())
        if (view.model && isTournament(view.model->tableInfo()) && view.model->tableInfo().mttId == tournamentId)
            view.model->onTournamentRankings(rankings);
}

void GameController::onTournamentUpdate(qint32 tournamentId, TournamentInfoUpdates upd)
{
    for (auto& [id, view] : known.all()) {
        if (!view.model || view.model->tableInfo().mttId != tournamentId)
            continue;
        TournamentInfo info = view.model->tournamentInfo();
        applyTournamentInfoUpdates(info, upd);
        view.model->onTournamentInfo(info);
    }
}

bool GameController::inTournament() const
{
    if (!seats.all().empty() || (tournaments && tournaments->model()->hasRegistrations()))
        return true;
    return std::any_of(known.all().begin(), known.all().end(),
                       [](const auto& open) { return open.second.model && isTournament(open.second.model->tableInfo()); });
}

// ---- players and pictures

void GameController::onPlayerLeft(qint32 tableId, qint32 pid)
{
    // Players leaving tournament tables keep their seats on screen.
    if (Record* view = findView(tableId); view && !isTournament(view->model->tableInfo()))
        view->model->onPlayerLeft(pid);
}

void GameController::playerPictureUpdate(qint32 pid)
{
    if (!playerDb)
        return;
    for (auto& [id, view] : known.all())
        if (view.window)
            view.window->setPlayerPicture(pid, playerDb->picture(pid, true));
}

void GameController::onPlayerAdded(qint32 tableId, qint32 playerId)
{
    Record& view = modelView(tableId);
    if (view.window && playerDb)
        view.window->setPlayerPicture(playerId, playerDb->picture(playerId, true));
}

// ---- forwarding

template<class... Players>
GameController::Record* GameController::eventView(qint32 tableId, const Players&... players)
{
    if (Record* view = findView(tableId)) {
        view->gone = false;
        return view;
    }
    unopened.onEvent(tableId, namesOwnPlayer(players...));
    return nullptr;
}

template<class... Players>
GameModel* GameController::eventModel(qint32 tableId, const Players&... players)
{
    Record* view = eventView(tableId, players...);
    return view ? view->model : nullptr;
}

void GameController::onGameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                                std::vector<PlayerData> players, TableState tableState, WallState wallState)
{
    Record* view = eventView(tableId, players);
    if (!view)
        return;
    view->model->onGameData(handId, gameState, players, tableState, wallState);
    // The game has told the player's place: a join that did not seat him left him watching.
    if (view->state == State::Seated && !view->model->hasJoined())
        view->state = State::Watching;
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
    else
        unopened.onGameNews(tableId, true);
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
    Record* view = eventView(tableId, OwnSeat());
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
    const Record* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showMeldSuggestion(offers, view->model->lastDiscarderId(), view->model->lastDiscard(), ts);
}

void GameController::concealedMeldSuggestion(qint32 tableId, TimeSpan /*ts*/, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showSelfMeldOffers(offers);
}

void GameController::robTheKongSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showRobTheKongSuggestion(offers, ts);
}

void GameController::replacementMeldSuggestion(qint32 tableId, TimeSpan ts, meld_offer_vector offers)
{
    const Record* view = eventView(tableId, offers);
    if (view && view->window)
        view->window->showReplacementMeldSuggestion(offers, ts);
}

void GameController::someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile /*t*/)
{
    const Record* view = eventView(tableId, pid);
    if (view && view->window)
        view->window->showMeldDeclared(pid, m);
}

void GameController::someoneDeclaredMahjong(qint32 tableId, qint32 pid)
{
    const Record* view = eventView(tableId, pid);
    if (view && view->window)
        view->window->showMahjongDeclared(pid, view->model->tableInfo().ruleset == Ruleset::Riichi ? 2 : 1);
}

void GameController::timeoutOccured(qint32 tableId)
{
    const Record* view = eventView(tableId);
    if (view && view->window)
        view->window->showTimeout();
}

void GameController::endOfRound(qint32 tableId, MonetaryRoundScores scores)
{
    const Record* view = eventView(tableId);
    if (view && view->window)
        view->window->showEndOfRound(scores);
}

void GameController::handEndScoring(qint32 tableId, EndHandScoring endHand)
{
    GameModel* model = eventModel(tableId);
    if (!model)
        return unopened.onGameNews(tableId, !endHand.endOfGame);
    model->onHandEndScoring(endHand);
    handEndWithoutWindow(tableId);
}

void GameController::handEndNonScoring(qint32 tableId, endhand_reason_t washoutType, bool endOfGame)
{
    GameModel* model = eventModel(tableId);
    if (!model)
        return unopened.onGameNews(tableId, !endOfGame);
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
