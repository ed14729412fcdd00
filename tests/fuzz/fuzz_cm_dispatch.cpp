// Fuzzes the connection manager's receive queue and platform dispatch the way the socket feeds
// them, without a socket: the input is a byte stream cut into frames by their length fields, and
// every frame is handed to ConnectionManager::onMessage. The connection has asked for everything a
// service reply can answer first (client_requests.h), so that replies numbered 1, 2, ... match.
// Frames that follow a system message of odd type are handed over from inside its signal, as a
// modal dialog's nested event loop would. A protocol error may end the input; afterwards nothing
// may be dispatched any more. Game messages are answered from inside their signals the way the
// game window answers them, and every tile and wind a game signal carries must be one the client
// can index its tables with.
//
// One frame is no server's: a frame whose class byte is 0xFF (the protocol uses none such) closes
// the link, as the socket's disconnected signal does, which forgets every request of the session.
// A closed link reads nothing more: the frames after it are not played. Inside a system message's
// signal it closes while the frames handed over before it wait in the queue, which are dispatched
// once the signal returns, as late replies are after a modal dialog's loop.

#include "client_requests.h"
#include "frame_source.h"

#include "connection/cm.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QCoreApplication>
#include <QObject>


#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {

using fuzz::FrameSource;

// Lobby receivers apply every update list to their own record, the way the lobby models do, so the
// setters of update keys run too; whatever a list leaves in a record must be a value the client can
// index its tables with.
void checkTable(const TableInfo& info)
{
    if (info.ruleset < Ruleset::Classic || info.ruleset > Ruleset::Riichi || info.gameType < -1 ||
        info.gameType > GameType::FullGame || info.value.settlement() < 0 || info.value.settlement() > 3)
        std::abort();
}

void checkTournament(const TournamentInfo& info)
{
    if (info.status < -1 || info.status > TournamentInfo::Aborted || info.ruleset < Ruleset::Classic ||
        info.ruleset > Ruleset::Riichi)
        std::abort();
}

void connectLobbySignals(ConnectionManager& cm)
{
    QObject::connect(&cm, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate), checkTable);
    QObject::connect(&cm, qOverload<qint32, int, const TableInfoUpdates&>(&ConnectionManager::tableInfoUpdate),
                     [](qint32, int, const TableInfoUpdates& updates) {
                         TableInfo info;
                         applyTableInfoUpdates(info, updates);
                         checkTable(info);
                     });
    QObject::connect(&cm, qOverload<const TournamentInfo&>(&ConnectionManager::tournamentInfoUpdate), checkTournament);
    QObject::connect(&cm, qOverload<qint32, const TournamentInfoUpdates&>(&ConnectionManager::tournamentInfoUpdate),
                     [](qint32, const TournamentInfoUpdates& updates) {
                         TournamentInfo info;
                         applyTournamentInfoUpdates(info, updates);
                         checkTournament(info);
                     });
    // A waiting list is left at once, as a player may do.
    QObject::connect(&cm, &ConnectionManager::waitingList, [&cm](int seq) { cm.cancel_filter_join(seq); });
}

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The class byte of the harness's frames that close the link.
constexpr std::uint8_t closeFrame = 0xFF;

void checkTiles(const tile_vector& tiles)
{
    for (const tile t : tiles)
        if (!t.isValid())
            std::abort();
}

void checkWind(int w)
{
    if (w < EAST || w > NORTH)
        std::abort();
}

// The game signals that carry tiles and winds, checked; offers and turns answered at once.
void connectGameSignals(ConnectionManager& cm)
{
    QObject::connect(&cm, &ConnectionManager::tileDiscarded, [](qint32, qint32, tile t) { checkTiles({t}); });
    QObject::connect(&cm, &ConnectionManager::tilesFromWall,
                     [](qint32, const tile_vector& tiles, bool) { checkTiles(tiles); });
    QObject::connect(&cm, &ConnectionManager::meldDeclared,
                     [](qint32, qint32, const meld_tuple& m) { checkTiles({m.tile}); });
    QObject::connect(&cm, &ConnectionManager::meldSuggestion,
                     [&cm](qint32 tableId, const TimeSpan&, const meld_offer_vector& offers) {
                         for (const meld_offer& offer : offers)
                             checkTiles({offer.tile});
                         if (offers.empty())
                             cm.call_pass(tableId, 1);
                         else
                             cm.call_chow(tableId, 1, offers.front().tile);
                     });
    QObject::connect(&cm, &ConnectionManager::playerShouldAct,
                     [&cm](qint32 tableId, const TimeSpan&, qint32 pid) { cm.discard_tile(tableId, pid, tile(0)); });
    QObject::connect(&cm, &ConnectionManager::areYouReady,
                     [&cm](qint32 tableId, const TimeSpan&) { cm.ready(tableId, 1); });
    QObject::connect(&cm, &ConnectionManager::startHand,
                     [](qint32, qint64, const Seating&, const round_score_vector&, bool, const TableState& table,
                        const WallState& wall) {
                         checkWind(table.prevalentWind);
                         checkTiles(wall.doraTiles);
                     });
    QObject::connect(&cm, &ConnectionManager::gameData,
                     [](qint32, qint64, server_game_state::enum_t state, const std::vector<PlayerData>& players,
                        const TableState& table, const WallState& wall) {
                         // 7 is a state without a name; the client takes it as the hand's end.
                         if (state < server_game_state::INITIAL_STATE || state > server_game_state::HAND_ENDED_STATE + 1)
                             std::abort();
                         checkWind(table.prevalentWind);
                         checkTiles(wall.doraTiles);
                         for (const PlayerData& player : players) {
                             checkWind(player.wind());
                             checkTiles(player.bonusTiles());
                             checkTiles(player.discards());
                             for (const meld_tuple& m : player.melds())
                                 checkTiles({m.tile});
                         }
                     });
    QObject::connect(&cm, &ConnectionManager::handEndScoring, [](qint32, const EndHandScoring& endHand) {
        checkTiles(endHand.doraTiles);
        checkTiles(endHand.uraDoraTiles);
        for (const auto& [pid, score] : endHand.scores)
            for (const tile_group& group : score.tileGroups)
                checkTiles(group.tiles);
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ReplyNumbers numbers;
    fuzz::RequestSink sink(numbers);
    ConnectionManager cm(false);
    // Every frame is dispatched as it comes: the wait for the login is fuzz_table_records' to drive.
    cm.setHoldsUntilLogin(false);
    cm.setFrameSink(&sink);
    connectLobbySignals(cm);
    fuzz::makeRequests(cm);
    fuzz::Refusals refusals;
    FrameSource source(data, size, refusals);
    source.renumberWith(numbers);

    // Whether the frame closed the link; nothing after it is played then.
    const auto closesLink = [&](const message_t& message) {
        if (message.front() != closeFrame)
            return false;
        cm.onDisconnected();
        if (source.more())
            source.refuseLast("frames after the link closed");
        return true;
    };

    int nesting = 0;
    QObject::connect(&cm, &ConnectionManager::systemMessage, [&](qint32 type, qint32, const QString&) {
        if (type % 2 == 0 || nesting > 0)
            return;
        ++nesting;
        // Handed over while the handler runs: queued, never dispatched from here.
        const std::size_t sentBefore = sink.frames;
        while (message_ptr message = source.next()) {
            if (closesLink(*message))
                break;
            cm.onMessage(message);
        }
        if (sink.frames != sentBefore)
            std::abort();
        --nesting;
    });
    // Handlers that ask for names while names are being stored. The next id wraps around: the
    // server may name the largest id.
    QObject::connect(&cm, &ConnectionManager::playerNameUpdate, [&](qint32 pid, const QString&) {
        cm.player_name(static_cast<qint32>(static_cast<quint32>(pid) + 1u));
    });
    connectGameSignals(cm);

    while (message_ptr message = source.next()) {
        if (closesLink(*message))
            break;
        try {
            cm.onMessage(message);
        } catch (const std::exception& error) {
            source.refuseLast(error.what());
            // A protocol error ends the session: a ping received afterwards must stay unanswered.
            const std::size_t sentBefore = sink.frames;
            const std::vector<unsigned char> ping = finished_frame(platform_protocol::ping_packet{1});
            auto after = std::make_unique<message_t>(ping.begin() + 4, ping.end());
            cm.onMessage(after);
            if (sink.frames != sentBefore)
                std::abort();
            break;
        }
    }
    return 0;
}
