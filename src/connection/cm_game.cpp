// Game messages of a table: the game transport packet (class 100) nests one game message, whose
// class picks its handler; each handler converts the protocol values into the client's game values
// and emits one signal with the packet's table id. A value out of range throws server_error from
// its converter before anything of that message is emitted (only a snapshot's claimed-state check
// comes after its signal), and the error ends the session.

#include "connection/cm.h"

#include "connection/read_record.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_any.h"
#include "protocol/senders.h"

#include <QDateTime>
#include <QDebug>
#include <QStringList>

#include <array>
#include <set>
#include <string>
#include <utility>

namespace gp = game_protocol;

namespace {

// The game messages that have a handler. hand_info (38), declare_bonus (61), i_am_active (63) and
// every class outside 28 to 64 are dropped with a warning.
using HandledGameMessages =
    gp::type_list<gp::client_error, gp::game_ping, gp::tiles_from_wall, gp::tile_from_wall,
                  gp::concealed_meld_suggestions, gp::player_should_act, gp::waiting_for, gp::waiting_over,
                  gp::hidden_tiles_from_wall, gp::declare_bonus_tiles, gp::start_hand, gp::end_hand,
                  gp::tile_discarded, gp::meld_suggestions, gp::rob_the_kong_meld_suggestions,
                  gp::replacement_meld_suggestions, gp::timeout_occurred, gp::game_data, gp::private_player_data,
                  gp::furiten_changed, gp::active_changed, gp::are_you_ready, gp::someone_declared_chow,
                  gp::someone_declared_pong, gp::someone_declared_kong, gp::someone_declared_mahjong, gp::kan_dora,
                  gp::declare_chow, gp::declare_pong, gp::declare_kong, gp::add_to_pong, gp::declare_riichi,
                  gp::pass, gp::i_am_ready>;

// The number is used directly as an index, so the names must stay in the numeric order of
// gp::game_state. Index 4 gives TILE_DISCARDED_STATE, and 7 is past the end and gives "unknown".
QString gameStateName(gp::game_state state)
{
    static const char* const names[] = {"INITIAL_STATE",      "START_HAND_STATE",     "DECLARING_BONUS_TILES_STATE",
                                        "TILE_CLAIMED_STATE", "TILE_DISCARDED_STATE", "ROBBING_THE_KONG_STATE",
                                        "HAND_ENDED_STATE"};
    // game_data logs the state before it converts it, so a number without a name has to be
    // survivable here. The cast to an unsigned type turns a negative number into a huge one, and a
    // single comparison then covers both ends.
    const auto index = static_cast<std::size_t>(state);
    return QString::fromLatin1(index < std::size(names) ? names[index] : "unknown");
}

// The codes as the server sent them, for the log.
QString protocolTileCodes(const std::vector<gp::tile>& tiles)
{
    QStringList codes;
    codes.reserve(static_cast<qsizetype>(tiles.size()));
    for (const gp::tile& t : tiles)
        codes << QString::number(t.code);
    return codes.join(QLatin1Char(','));
}

QString timeText(std::int64_t milliseconds)
{
    return datetime_from_protocol(milliseconds).toString(Qt::ISODateWithMs);
}

// Shared by start_hand, which passes -1 because nobody has discarded yet, and game_data, which
// works the discarder out. The initialiser is positional and several neighbours have the same
// integer type, so two swapped arguments would still compile.
TableState tableState(std::int32_t tableValue, gp::wind prevalentWind, std::uint8_t tableByte, qint32 discarder,
                      std::uint8_t riichiSticks, std::uint8_t counterSticks)
{
    return TableState{tableValue, wind_from_protocol(prevalentWind), tableByte, discarder, riichiSticks, counterSticks};
}

// A meld announced by a declaration echo: nobody's discard recorded, no claimed position.
meld_tuple echoedMeld(meld type, int visibility, const gp::tile& t)
{
    // The visibility given here is what declarationEchoed later tests as m.concealed: 0 counts as
    // face up. The tile is converted while the meld is built, so a bad tile throws before either
    // signal of the declaration goes out.
    return meld_tuple{type, visibility, tile_from_protocol(t), -1, 255};
}

} // namespace

// The game protocol takes a single row in the packet table. Its own message classes are told apart
// by the second table inside dispatch_game_message, so a new game message needs no row here.
void ConnectionManager::addGameRows(DispatchTable& table)
{
    table.add<&ConnectionManager::dispatch_game_message>();
}

void ConnectionManager::dispatch_game_message(const platform_protocol::game_transport_packet& packet)
{
    using Row = void (*)(ConnectionManager&, const GameTransport&, styx_istream&);
    // One row per handled class: reads the message completely, then calls its handler. Bytes after
    // the last field are ignored.
    static const std::array<Row, 256> rows = []<class... Message>(gp::type_list<Message...>) {
        // Starts with null pointers, and the fold below fills one entry per listed class. Two
        // messages with the same class_id would not be reported: the later one in the list would
        // replace the earlier.
        std::array<Row, 256> table{};
        ((table[Message::class_id] =
              [](ConnectionManager& cm, const GameTransport& from, styx_istream& in) {
                  // Overload resolution on the message type picks the handler, so a class added to
                  // HandledGameMessages without its own handle_game_message overload fails to
                  // compile.
                  cm.handle_game_message(from, read_record<Message>(in));
              }),
         ...);
        // The lambda runs once, when the static is initialised at the first game message; later
        // messages only index the finished table.
        return table;
    }(HandledGameMessages{});

    styx_istream in(nested_message(packet.message));
    // A null entry means that the class is not in HandledGameMessages. The message is then dropped
    // unread and the session goes on.
    if (const Row row = rows[in.class_id()])
        row(*this, packet, in);
    else
        qWarning().noquote() << QStringLiteral("   Game packet %1 was not handled").arg(in.class_id());
}

// The server's complaint is only logged. No signal is emitted and the session stays up, unlike a
// value out of range in another message, which throws.
void ConnectionManager::handle_game_message(const GameTransport&, const gp::client_error& message)
{
    qWarning().noquote() << QStringLiteral("Client error from server: %1").arg(QString::fromStdString(message.text));
}

// Answered on the spot, without a signal. The reply goes back with the same table and player ids
// that the ping's packet carried.
void ConnectionManager::handle_game_message(const GameTransport& from, const gp::game_ping&)
{
    send_game_message(sink(), from.table_id, from.player_id, gp::ping_response{});
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::tiles_from_wall& message)
{
    emit tilesFromWall(from.table_id, tiles_from_protocol(message.tiles), message.from_dead_wall);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::tile_from_wall& message)
{
    // A single tile is wrapped in a vector of one, so that receivers handle one tile and several
    // through the same tilesFromWall signal.
    emit tilesFromWall(from.table_id, tile_vector{tile_from_protocol(message.tile)}, message.from_dead_wall);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::concealed_meld_suggestions& message)
{
    // The offers and the time are both converted before the signal runs, so a refused offer leaves
    // the receivers untouched. The other three suggestion handlers work alike and differ in the
    // signal they emit.
    const meld_offer_vector offers = meld_offers_from_protocol(message.suggestions);
    emit concealedMeldSuggestion(from.table_id, timespan_from_protocol(message.time_to_act), offers);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::player_should_act& message)
{
    // The player who has to act is named inside the message; the packet's own player id is not
    // used for it.
    emit playerShouldAct(from.table_id, timespan_from_protocol(message.time_to_act), message.player_id);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::waiting_for& message)
{
    const WaitCondition::enum_t condition = wait_condition_from_protocol(message.condition);
    // The list is passed on as it came, so its length is limited here, before the signal. An empty
    // list and a list of exactly maxSeats ids both pass; one id more throws.
    if (message.player_ids.size() > std::size_t{TableCapacity::maxSeats})
        throw server_error("illegal player count " + std::to_string(message.player_ids.size()));
    emit waitingFor(from.table_id, condition, timespan_from_protocol(message.time_to_act), message.player_ids);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::waiting_over&)
{
    emit waitingOver(from.table_id);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::hidden_tiles_from_wall& message)
{
    // Only the number of tiles is passed on, since the message does not say which tiles another
    // player drew. There is nothing to convert, so this handler cannot refuse a value.
    emit hiddenTilesFromWall(from.table_id, message.player_id, message.count, message.from_dead_wall);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::declare_bonus_tiles& message)
{
    emit declareBonus(from.table_id, message.player_id, tiles_from_protocol(message.tiles));
}

// Builds seating, table, wall and scores completely before the one startHand signal, so that a bad
// wind, tile or score leaves the receivers with the previous hand instead of half of a new one.
void ConnectionManager::handle_game_message(const GameTransport& from, const gp::start_hand& message)
{
    qDebug().noquote() << QStringLiteral("start_hand: dora tiles from protocol - %1")
                              .arg(protocolTileCodes(message.dora_tiles));
    // The order of the four ids is the meaning: east, south, west, north. All four have the same
    // type, so a swapped pair would compile and seat the players wrongly.
    const Seating seating{{message.east_player, message.south_player, message.west_player, message.north_player}};
    const TableState table = tableState(message.table_value, message.prevalent_wind, message.table_byte, -1,
                                        message.riichi_sticks, message.counter_sticks);
    // Only the dead wall position and the dora tiles come with this message. The other fields keep
    // the defaults of WallState; the tile counts arrive with a game_data snapshot.
    WallState wall;
    wall.deadWallPosition = message.dead_wall_position;
    wall.doraTiles = tiles_from_protocol(message.dora_tiles);
    const round_score_vector roundScores = round_scores_from_protocol(message.round_scores);

    // This line and the one after the emit bracket the signal: with directly connected slots,
    // whatever they log while handling the new hand appears between the two.
    qDebug().noquote() << "start_hand: dora tiles before emit -" << wall.doraTiles;
    emit startHand(from.table_id, message.hand_id, seating, roundScores, message.new_round, table, wall);
    qDebug().noquote() << "start_hand: dora tiles after emit -" << wall.doraTiles;
}

// An empty score list decides the kind of ending, and with it how end_type is read: as a reason
// for a hand without scoring, or as a scoring type otherwise. The same number goes through a
// different converter in each case.
void ConnectionManager::handle_game_message(const GameTransport& from, const gp::end_hand& message)
{
    if (message.scores.empty()) {
        emit handEndNonScoring(from.table_id, endhand_reason_from_protocol(message.end_type), message.end_of_game);
        return;
    }
    EndHandScoring endHand;
    endHand.endOfGame = message.end_of_game;
    endHand.type = scoring_type_from_protocol(message.end_type);
    std::size_t strangers = 0;
    for (const gp::score& score : message.scores) {
        // Without a tablePlayers_ callback nobody can be called a stranger and every score is
        // kept. With one, a stranger's score is skipped before its conversion, so a bad value
        // inside it does not end the session.
        if (tablePlayers_ && !tablePlayers_(from.table_id, score.player_id)) {
            ++strangers;
            continue;
        }
        // The id and name are filled in here from the entry and the client's name lookup. A score
        // that cannot be converted throws, and then no hand end is signalled.
        player_score result = end_hand_scoring_from_protocol(score);
        result.pid = score.player_id;
        result.name = player_name(score.player_id);
        // A later score of the same player replaces the earlier one as a whole.
        endHand.scores.insert_or_assign(score.player_id, std::move(result));
    }
    // A server can name strangers at every hand end of every table: told once a table.
    if (strangers != 0 && strangerScores_.once(from.table_id))
        qWarning().noquote() << QStringLiteral("hand end: %1 scores of players not at table %2 dropped")
                                    .arg(strangers)
                                    .arg(from.table_id);
    endHand.doraTiles = dora_tiles_from_protocol(message.dora_tiles);
    endHand.uraDoraTiles = dora_tiles_from_protocol(message.ura_dora_tiles);
    // Sent even when every score was dropped as a stranger's: the receivers still learn that the
    // hand ended, with an empty score map.
    emit handEndScoring(from.table_id, endHand);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::tile_discarded& message)
{
    emit tileDiscarded(from.table_id, message.player_id, tile_from_protocol(message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::meld_suggestions& message)
{
    const meld_offer_vector offers = meld_offers_from_protocol(message.suggestions);
    emit meldSuggestion(from.table_id, timespan_from_protocol(message.time_to_act), offers);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::rob_the_kong_meld_suggestions& message)
{
    const meld_offer_vector offers = meld_offers_from_protocol(message.suggestions);
    emit robTheKongSuggestion(from.table_id, timespan_from_protocol(message.time_to_act), offers);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::replacement_meld_suggestions& message)
{
    const meld_offer_vector offers = meld_offers_from_protocol(message.suggestions);
    emit replacementMeldSuggestion(from.table_id, timespan_from_protocol(message.time_to_act), offers);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::timeout_occurred&)
{
    emit timeoutOccured(from.table_id);
}

// Rebuilds a whole table from one snapshot. The players are converted first, then the discarder is
// worked out, then table, wall and state are converted, and gameData is emitted once with
// everything. Only after that does a claimed state lead to a second signal, playerShouldAct.
void ConnectionManager::handle_game_message(const GameTransport& from, const gp::game_data& message)
{
    const qint32 tableId = from.table_id;
    qDebug("app:got mj:game_data");
    qDebug().noquote() << QStringLiteral("  table_id:      %1").arg(tableId);
    qDebug().noquote() << QStringLiteral("  hand_id:      %1").arg(message.hand_id);
    // The raw state is logged here, ahead of its conversion near the end, so the log shows the
    // number's name even when the snapshot is refused later.
    qDebug().noquote() << QStringLiteral("  game_state:    %1").arg(gameStateName(message.state));
    qDebug().noquote() << QStringLiteral("  time_to_act, start:   %1").arg(timeText(message.time_to_act_start));
    qDebug().noquote() << QStringLiteral("  time_to_act, end:   %1").arg(timeText(message.time_to_act_end));
    qDebug().noquote() << QStringLiteral("  live tiles:    %1").arg(message.live_wall_tiles);
    qDebug().noquote() << QStringLiteral("  dead wall tls: %1").arg(message.dead_wall_tiles);
    qDebug().noquote() << QStringLiteral("  dead wall pos: %1").arg(message.dead_wall_position);
    qDebug().noquote() << QStringLiteral("  dead wall tiles dealt: %1").arg(message.dead_wall_tiles_dealt);
    qDebug("  current_turn:  ");
    for (const std::int32_t pid : message.current_turn)
        qDebug().noquote() << QStringLiteral("    pid: %1").arg(pid);
    qDebug().noquote() << QStringLiteral("  players:       %1").arg(message.players.size());

    std::vector<PlayerData> players;
    players.reserve(message.players.size());
    // Collects the ids for the discarder search below. A player listed twice appears here once but
    // stays twice in the players vector.
    std::set<qint32> snapshotPlayers;
    for (const gp::player_data& record : message.players) {
        PlayerData player(record.player_id, player_name(record.player_id));
        snapshotPlayers.insert(record.player_id);
        qDebug().noquote() << QStringLiteral("   pid: %1 name: \"%2\"").arg(record.player_id).arg(player.name());
        qDebug().noquote() << QStringLiteral("     ready: %1").arg(record.ready);
        qDebug().noquote() << QStringLiteral("     wind: %1").arg(static_cast<int>(record.seat_wind));
        qDebug().noquote() << QStringLiteral("     tiles: %1").arg(record.hidden_tiles);
        // Melds, bonus tiles, discards and wind go through converters that can throw. The player
        // is still a local at that point, so a refused record discards the whole snapshot.
        player.setMelds(melds_from_protocol(record.melds));
        qDebug().noquote() << "     melds:" << player.melds();
        player.setBonusTiles(tiles_from_protocol(record.bonus_tiles));
        qDebug().noquote() << "     bonus:" << player.bonusTiles();
        player.setDiscards(tiles_from_protocol(record.discards), record.riichi_discard);
        // A count only. The tiles in the user's own hand are not part of the snapshot and come
        // separately with private_player_data.
        player.setHiddenTileCount(record.hidden_tiles);
        player.setWind(wind_from_protocol(record.seat_wind));
        player.setRoundScore(record.round_score);
        player.setWins(record.hands_won);
        // The protocol's ready value is a number, and any value but 0 counts as ready. The log
        // line above shows it as it was sent.
        player.setReady(record.ready != 0);
        qDebug().noquote() << QStringLiteral("     roundScore: %1").arg(record.round_score);
        qDebug().noquote() << "     discards: " << player.discards();
        players.push_back(std::move(player));
    }

    // -1 means that no discarder is known. It stays so in every state but tile_discarded, and also
    // there when nobody is left over.
    qint32 discarder = -1;
    if (message.state == gp::game_state::tile_discarded) {
        qDebug("looking for discarding player");
        // The one snapshot player who is not asked to act is the one whose discard is on the table.
        std::set<qint32> waiting = snapshotPlayers;
        // With players 11, 12, 13 and 14 and current_turn 11, 13, 14, only 12 remains and becomes
        // the discarder. An id that is not in the snapshot erases nothing.
        for (const std::int32_t pid : message.current_turn)
            waiting.erase(pid);
        QStringList ids;
        for (const qint32 pid : waiting)
            ids << QString::number(pid);
        qDebug().noquote() << QStringLiteral("{%1}").arg(ids.join(QLatin1Char(',')));
        // The set must be tested before begin() is dereferenced. If several players remain, the
        // set's ordering makes the lowest id the discarder.
        if (waiting.empty())
            qWarning("game_data: no discarding player in TILE_DISCARDED_STATE, none assumed");
        else
            discarder = *waiting.begin();
    }

    const TableState table = tableState(message.table_value, message.prevalent_wind, message.table_byte, discarder,
                                        message.riichi_sticks, message.counter_sticks);
    // Filled by position: dead wall position, dora tiles, live wall tiles, dead wall tiles, dead
    // wall tiles dealt. The three counts follow each other, so their order must match the struct.
    const WallState wall{message.dead_wall_position, tiles_from_protocol(message.dora_tiles), message.live_wall_tiles,
                         message.dead_wall_tiles, message.dead_wall_tiles_dealt};
    // Converted on its own line before the emit, so an unknown state throws while the receivers
    // still hold their old table.
    const server_game_state::enum_t state = server_game_state_from_protocol(message.state);
    emit gameData(tableId, message.hand_id, state, players, table, wall);

    // The receivers get the table first and the player to act second, so that the turn can be
    // applied to a table they already know.
    if (message.state == gp::game_state::tile_claimed) {
        // Exactly one player can act after a claim. The check also protects front() below, which
        // must not be called on an empty list.
        if (message.current_turn.size() != 1)
            throw server_error("in TILE_CLAIMED_STATE and server sent " + std::to_string(message.current_turn.size()) +
                               " pids");
        const TimeSpan timeToAct = timespan_from_protocol({message.time_to_act_start, message.time_to_act_end});
        emit playerShouldAct(tableId, timeToAct, message.current_turn.front());
    }
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::private_player_data& message)
{
    // The signal names a table but no player: the tiles and both flags describe the user's own
    // seat.
    emit privatePlayerData(from.table_id, PrivatePlayerData{tiles_from_protocol(message.tiles), message.active,
                                                            message.furiten});
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::furiten_changed& message)
{
    emit furitenChanged(from.table_id, message.furiten);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::active_changed& message)
{
    emit activeChanged(from.table_id, message.active);
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::are_you_ready& message)
{
    emit areYouReady(from.table_id, timespan_from_protocol(message.time_to_act));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::someone_declared_chow& message)
{
    // Reports what was called, as a meld type and a tile. Unlike the declare_chow echo it emits
    // neither tileClaimed nor meldDeclared, so no meld is laid down by it. Pong and kong share the
    // signal with their own type.
    emit someoneDeclaredMeld(from.table_id, message.player_id, CHOW, tile_from_protocol(message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::someone_declared_pong& message)
{
    emit someoneDeclaredMeld(from.table_id, message.player_id, PONG, tile_from_protocol(message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::someone_declared_kong& message)
{
    emit someoneDeclaredMeld(from.table_id, message.player_id, KONG, tile_from_protocol(message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::someone_declared_mahjong& message)
{
    emit someoneDeclaredMahjong(from.table_id, message.player_id);
}

void ConnectionManager::handle_game_message(const GameTransport&, const gp::kan_dora& message)
{
    // This message brings its own table id and that one is emitted, so the packet's fields are not
    // needed here.
    emit kanDora(message.table_id, tile_from_protocol(message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::declare_chow& message)
{
    // Visibility 0 marks the chow as face up, so declarationEchoed signals the claimed tile first
    // and then the meld. A pong takes the same path.
    declarationEchoed(from.table_id, message.player_id, echoedMeld(CHOW, 0, message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::declare_pong& message)
{
    declarationEchoed(from.table_id, message.player_id, echoedMeld(PONG, 0, message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::declare_kong& message)
{
    // A kong can be either kind, so its visibility comes from the message: 0 claims the discard,
    // another value announces the meld alone.
    declarationEchoed(from.table_id, message.player_id,
                      echoedMeld(KONG, visibility_from_protocol(message.visibility), message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::add_to_pong& message)
{
    // The visibility is fixed at 1 because the added tile comes from the player's own hand. That
    // value keeps declarationEchoed from signalling a claimed discard.
    declarationEchoed(from.table_id, message.player_id, echoedMeld(PONG_TO_KONG, 1, message.tile));
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::declare_riichi& message)
{
    emit riichiDeclared(from.table_id, message.player_id, tile_from_protocol(message.tile));
}

// The empty handler is needed all the same: without it and its place in HandledGameMessages, each
// echoed pass would be logged as an unhandled packet.
void ConnectionManager::handle_game_message(const GameTransport&, const gp::pass&)
{
    // The echo of a pass changes nothing at the table.
}

void ConnectionManager::handle_game_message(const GameTransport& from, const gp::i_am_ready& message)
{
    emit playerIsReady(from.table_id, message.player_id);
}

// The common end of the four meld echoes. For a face-up meld tileClaimed goes out before
// meldDeclared, so a receiver can take the discard off the table before the meld that contains it
// appears.
void ConnectionManager::declarationEchoed(qint32 tableId, qint32 playerId, const meld_tuple& m)
{
    // Only a meld shown face up took a discard; a concealed kong and an added kong (visibility 1)
    // took nothing from the table.
    if (m.concealed == 0)
        emit tileClaimed(tableId, playerId);
    emit meldDeclared(tableId, playerId, m);
}
