// Fuzzes the game model with sequences of server events whose values come from the input: player
// ids in and out of the table, tile codes outside the tile range, negative counts and positions,
// unknown states. The model may refuse an event with server_error (or the runtime_error of a
// repeated leave); anything else, a sanitizer report or a broken invariant, is a finding.

#include "seed_check.h"

#include "game/game_model.h"
#include "protocol/styx.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr qint32 tableId = 5;
// Has to stay within what Input::playerId() can give, or no event would name the own player: a
// byte with remainder 2 modulo 8 gives id 1.
constexpr qint32 ownId = 1;

// Turns the fuzzer's bytes into event values, one byte per scalar, so a small change of the input
// changes few values. It borrows the buffer, which must outlive it.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }
    std::uint8_t byte()
    {
        // Reading past the end gives 0 instead of failing, so an event begun on the last byte
        // still completes, its remaining values made from zeros.
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    std::int8_t signedByte() { return static_cast<std::int8_t>(byte()); }
    bool flag() { return byte() & 1; }
    // Mostly ids of players at the table (0 to 6, the own player is 1), sometimes none (-1).
    qint32 playerId() { return static_cast<qint32>(byte() % 8) - 1; }
    // Mostly tiles, sometimes codes that are none.
    tile anyTile()
    {
        const std::uint8_t b = byte();
        // 210 is five times 42, so the codes 0 to 41 come up equally often: 85 gives 1. Bytes from
        // 210 up pass unchanged, so 230 stays 230.
        return tile(b < 210 ? static_cast<std::uint8_t>(b % 42) : b);
    }
    tile_vector tiles(int most)
    {
        // One byte sets the length, 0 to most inclusive: with most 4, a byte of 13 gives three
        // tiles. A most of -1 would divide by zero.
        tile_vector result(byte() % (most + 1));
        for (tile& t : result)
            t = anyTile();
        return result;
    }
    meld anyMeld()
    {
        static constexpr meld melds[] = {CHOW, PONG, PONG_TO_KONG, KONG, MAHJONG, PAIR, BONUS, RIICHI};
        // The divisor must equal the number of entries above: a smaller one leaves melds untried,
        // a larger one reads past the array.
        return melds[byte() % 8];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

PlayerData playerRecord(Input& in)
{
    PlayerData p(in.playerId(), QStringLiteral("p"));
    p.setReady(in.flag());
    // The remainder keeps the sign of the byte, so this gives -4 to 4, winds outside the range
    // included.
    p.setWind(in.signedByte() % 5);
    p.setHiddenTileCount(in.signedByte());
    const tile_vector discards = in.tiles(4);
    // Gives -4 to 2: a position may be negative, or lie beyond a short or empty discard list.
    p.setDiscards(discards, in.signedByte() % 4 - 1);
    std::vector<meld_tuple> melds(in.byte() % 3);
    for (meld_tuple& m : melds)
        m = {in.anyMeld(), in.byte() % 3, in.anyTile(), in.playerId(), in.byte()};
    p.setMelds(melds);
    return p;
}

TableState tableState(Input& in)
{
    TableState state;
    state.prevalentWind = in.signedByte() % 5;
    state.pendingDiscarder = in.playerId();
    state.riichiSticks = in.signedByte();
    state.counterSticks = in.byte();
    return state;
}

// With full unset the three counts keep their defaults and take no bytes from the input; only the
// game data event sets them.
WallState wallState(Input& in, bool full)
{
    WallState state;
    state.deadWallPosition = in.signedByte();
    state.doraTiles = in.tiles(3);
    if (full) {
        // Ranges from -10 to 245, so mostly plausible counts with a few negative ones.
        state.liveTiles = in.byte() - 10;
        state.deadWallTiles = in.signedByte();
        state.deadWallTilesDealt = in.signedByte();
    }
    return state;
}

// Plays one event: the first byte picks it, the following ones fill its values. Anything the model
// throws passes through to the caller.
void feed(GameModel& model, Input& in)
{
    // The divisor must match the number of cases; a byte of 30 plays case 4. Changing it gives
    // existing inputs another meaning.
    switch (in.byte() % 26) {
    case 0: model.markJoined(); break;
    case 1: model.onWatching(in.flag()); break;
    case 2: {
        std::vector<PlayerData> players;
        for (int n = in.byte() % 6; n > 0; --n)
            players.push_back(playerRecord(in));
        const auto state = static_cast<server_game_state::enum_t>(in.byte() % 10);
        const TableState table = tableState(in);
        model.onGameData(in.byte(), state, players, table, wallState(in, true));
        break;
    }
    case 3: model.onPlayerJoined(playerRecord(in)); break;
    case 4: model.onPlayerLeft(in.playerId()); break;
    case 5: model.onPlayerKicked(static_cast<kick_reason::enum_t>(in.byte() % 6)); break;
    case 6: model.onPlayerIsReady(in.playerId()); break;
    case 7: model.onAreYouReady(TimeSpan()); break;
    case 8: {
        Seating seating;
        // Seats are filled independently, so the same id may sit twice and a seat may hold -1.
        for (qint32& id : seating.playerIds)
            id = in.playerId();
        round_score_vector scores(in.byte() % 5);
        for (round_score& s : scores)
            s = {in.playerId(), in.signedByte(), in.byte()};
        const bool newRound = in.flag();
        const TableState table = tableState(in);
        model.onStartHand(in.byte(), seating, scores, newRound, table, wallState(in, false));
        break;
    }
    case 9: {
        const tile_vector drawn = in.tiles(14);
        model.onTilesFromWall(drawn, in.flag());
        break;
    }
    case 10: {
        // Read into locals first, since C++ leaves the order in which call arguments are evaluated
        // open; at most one read can stay inside the call.
        const qint32 id = in.playerId();
        const qint32 count = in.signedByte();
        model.onHiddenTilesFromWall(id, count, in.flag());
        break;
    }
    case 11: {
        const qint32 id = in.playerId();
        const tile t = in.anyTile();
        model.onTileDiscarded(id, t, in.flag());
        break;
    }
    case 12: model.onTileClaimed(in.playerId()); break;
    case 13: {
        const qint32 id = in.playerId();
        const meld type = in.anyMeld();
        const int concealed = in.byte() % 3;
        const tile t = in.anyTile();
        model.onMeldDeclared(id, {type, concealed, t, -1, in.byte()});
        break;
    }
    case 14: {
        const qint32 id = in.playerId();
        model.onDeclareBonus(id, in.tiles(4));
        break;
    }
    case 15: model.onKanDora(in.anyTile()); break;
    case 16: {
        PrivatePlayerData data;
        data.tiles = in.tiles(14);
        data.active = in.flag();
        data.furiten = in.flag();
        model.onPrivatePlayerData(data);
        break;
    }
    case 17: model.onFuritenChanged(in.flag()); break;
    case 18: model.onActiveChanged(in.flag()); break;
    case 19: model.onPlayerShouldAct(in.playerId(), TimeSpan()); break;
    case 20: {
        EndHandScoring endHand;
        endHand.endOfGame = in.flag();
        for (int n = in.byte() % 5; n > 0; --n) {
            player_score score;
            score.roundScore = in.signedByte();
            score.winner = in.byte() % 3;
            // A repeated id overwrites the earlier score, so n rounds may leave fewer than n
            // entries; -1 can be a key too.
            endHand.scores[in.playerId()] = score;
        }
        model.onHandEndScoring(endHand);
        break;
    }
    case 21: {
        const endhand_reason_t reason = in.byte();
        model.onHandEndNonScoring(reason, in.flag());
        break;
    }
    case 22: model.onEndOfTournamentRound(in.flag(), {}); break;
    case 23: {
        TournamentInfo info;
        info.status = static_cast<TournamentInfo::status_t>(in.byte() % 9 - 1);
        model.onTournamentInfo(info);
        break;
    }
    case 24: model.onTableRemoved(); break;
    case 25: {
        // Gives -1 to 3. It is read before the call, which reads a byte of its own, and captured
        // by value for the update.
        const auto gameType = static_cast<GameType::enum_t>(in.byte() % 5 - 1);
        model.onTableInfo(in.byte() % 6, {[gameType](TableInfo& info) { info.gameType = gameType; }});
        break;
    }
    }
}

// What every state must keep, and every accessor must answer without touching memory it should not.
void checkInvariants(const GameModel& model)
{
    // There may be no own player, for instance before joining; the order of the hand is checked
    // only when there is one.
    if (const PlayerData* own = model.ownPlayer()) {
        if (!std::is_sorted(own->hand().begin(), own->hand().end()))
            std::abort();
    }
    for (const auto& [id, p] : model.players()) {
        // The key a player is stored under must be the player's own id, and the stored wind a real
        // one, whatever wind the event carried.
        if (id != p.id() || p.wind() < EAST || p.wind() > NORTH)
            std::abort();
    }
    // -1 stands for no discarder; any other id must still be found, so it may not outlast the
    // player's removal.
    if (model.lastDiscarderId() != -1 && !model.findPlayer(model.lastDiscarderId()))
        std::abort();
    if (model.prevalentWind() < EAST || model.prevalentWind() > NORTH)
        std::abort();
    for (int w = EAST; w <= NORTH; ++w)
        model.playerAtWind(w);
    static_cast<void>(model.riichiSticks());
    static_cast<void>(model.seatsRemaining());
    static_cast<void>(model.seatedPlayerIds());
    static_cast<void>(model.actingPlayer());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Silences Qt's log, which odd values could flood on every run. A qFatal still aborts after
    // the handler returns.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first three bytes shape the table, the rest are events, so an input of three bytes or
    // fewer plays none.
    Input in(data, size);
    TableInfo info;
    info.id = tableId;
    info.ruleset = static_cast<Ruleset::enum_t>(in.byte() % 3);
    info.gameType = static_cast<GameType::enum_t>(in.byte() % 4);
    info.capacity = TableCapacity(in.byte() % 5, 0, 0);
    GameModel model(tableId, info, ownId, QStringLiteral("me"));
    fuzz::Refusals refusals;
    // Ends for every input, since feed() takes at least the byte that picks the event.
    for (int event = 1; !in.empty(); ++event) {
        try {
            feed(model, in);
        } catch (const server_error& error) {
            refusals.refuse("event " + std::to_string(event) + ": " + error.what());
        } catch (const std::runtime_error& error) {
            refusals.refuse("event " + std::to_string(event) + ": " + error.what());
        }
        // Also runs after a refusal: the same model goes on to the next event, so an event refused
        // halfway must leave the invariants intact.
        checkInvariants(model);
    }
    return 0;
}
