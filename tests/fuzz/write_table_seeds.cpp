// Writes the seeds of the table target (fuzz_game_table) that are made of records rather than
// bytes typed by hand: write_table_seeds <folder>. Run it again after a change of the records or of
// the harness's table set-up, and commit what it writes.
//
// The harness logs the user (player 17) in, seats him with players 18 to 20 at table 9 of the lobby path
// "101/Regular" and asks, before each input, to watch table 10 and to join it, to stop watching
// table 11 and to leave table 9 (see fuzz_game_table.cpp).

#include "seed_file.h"

#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/param.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace gp = game_protocol;
namespace pp = platform_protocol;

constexpr std::int32_t table = 9;
constexpr std::int32_t own = 17;
// 2100-01-01 00:00:00 UTC: every count-down of a seed runs whenever the seed is played.
constexpr std::int64_t later = 4102444800000;

class Seed : public fuzz::SeedFile<Seed>
{
public:
    template<class M>
    Seed& game(const M& message, std::int32_t tableId = table)
    {
        return packet(pp::game_transport_packet{tableId, own, finished_frame(message)});
    }

    template<class M>
    Seed& tournament(std::int32_t tournamentId, const M& message)
    {
        return packet(pp::mtt_transport_packet{tournamentId, own, finished_frame(message)});
    }
};

gp::tile tile(int code)
{
    return gp::tile{static_cast<std::int8_t>(code)};
}

std::vector<gp::tile> tiles(std::initializer_list<int> codes)
{
    std::vector<gp::tile> result;
    for (const int code : codes)
        result.push_back(tile(code));
    return result;
}

// A count-down of `seconds` that ends long after any run of the seeds.
gp::timeout_type timeToAct(int seconds = 15)
{
    return gp::timeout_type{later - seconds * 1000, later};
}

pp::param intParam(const std::string& key, int value)
{
    return pp::make_param<int>(key, value);
}

pp::param textParam(const std::string& key, const std::string& value)
{
    return pp::param{key, pp::param_type::string, pp::encode_value<std::string>(value)};
}

pp::table_snapshot_packet lobbyTable(std::int32_t id, const std::string& name)
{
    return pp::table_snapshot_packet{id, "101/Regular/classic", name, 4, 2, {}};
}

// The table as the server describes it to the user who has just joined, between hands: the four
// players in their seats, ready (then the user waits for the next hand) or not (then he is
// offered his seat).
void sitDown(Seed& seed, bool ready, std::int32_t tableId = table)
{
    gp::game_data data;
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        gp::player_data player;
        player.player_id = own + seat;
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(seat);
        player.round_score = 25000;
        player.ready = ready ? 1 : 0;
        data.players.push_back(player);
    }
    data.state = gp::game_state::initial;
    data.live_wall_tiles = 136;
    seed.game(data, tableId);
}

// A hand dealt at table 9 with the user as East: his 13 tiles, the others' concealed ones, and
// his first draw.
void deal(Seed& seed, std::int64_t handId, bool newRound)
{
    seed.game(gp::start_hand{handId, own, own + 1, own + 2, own + 3,
                             {{own, 0, 0}, {own + 1, 0, 0}, {own + 2, 0, 0}, {own + 3, 0, 0}},
                             5, tiles({3}), newRound, 0, gp::wind::east, 0, 0, 0});
    seed.game(gp::private_player_data{tiles({0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 27, 31, 31}), true, false});
    for (std::int32_t player = own + 1; player <= own + 3; ++player)
        seed.game(gp::hidden_tiles_from_wall{13, false, player});
}

gp::score winnerScore(std::int32_t player, bool won)
{
    gp::score score;
    score.player_id = player;
    score.hand_score = won ? 8000 : -2700;
    score.round_score = 25000 + score.hand_score;
    score.points = {gp::score_tuple{3, 30}};
    score.points_total = 30;
    score.doubles_total = won ? 3 : 0;
    if (won)
        score.tile_groups = {gp::tile_group{0, tiles({0, 1, 2})}, gp::tile_group{1, tiles({31, 31})}};
    score.won = won ? 1 : 0;
    score.payment = won ? 800 : -270;
    return score;
}

// The riichi game: the table turns to the Riichi rules, a hand is dealt, the user is offered a
// riichi on his draw and declares it, another player declares one, the user becomes furiten, a
// kan dora turns, and the hand ends with a win scored with dora and ura dora.
Seed riichiHand()
{
    Seed seed;
    seed.packet(pp::table_update_packet{table, 4, {intParam("RULESET", 2), intParam("WIND_ROUNDS", 2)}, {}});
    deal(seed, 301, true);
    seed.game(gp::tile_from_wall{tile(28), false});
    seed.game(gp::concealed_meld_suggestions{{gp::meld_suggestion{gp::meld_type::riichi, tile(28)},
                                              gp::meld_suggestion{gp::meld_type::riichi, tile(27)}},
                                             timeToAct()});
    seed.game(gp::player_should_act{own, timeToAct()});
    seed.game(gp::declare_riichi{tile(28), own});
    seed.game(gp::hidden_tiles_from_wall{1, false, own + 1});
    seed.game(gp::player_should_act{own + 1, timeToAct()});
    seed.game(gp::declare_riichi{tile(12), own + 1});
    seed.game(gp::furiten_changed{true});
    seed.game(gp::hidden_tiles_from_wall{1, false, own + 2});
    seed.game(gp::declare_kong{tile(22), gp::meld_visibility{1}, own + 2});
    seed.game(gp::hidden_tiles_from_wall{1, true, own + 2});
    seed.game(gp::kan_dora{table, tile(23)});
    seed.game(gp::tile_discarded{tile(5), own + 2});
    seed.game(gp::someone_declared_mahjong{own + 1});
    seed.game(gp::end_hand{301,
                           {winnerScore(own, false), winnerScore(own + 1, true), winnerScore(own + 2, false),
                            winnerScore(own + 3, false)},
                           tiles({3, 23}),
                           tiles({14, 15}),
                           0,
                           false,
                           0});
    return seed;
}

// The ready step before a hand: the table offers the user his seat and asks whether he is ready
// (the seat overlay counts down), two players answer, then the user.
Seed readyStep()
{
    Seed seed;
    sitDown(seed, false);
    seed.game(gp::are_you_ready{timeToAct(30)});
    seed.game(gp::i_am_ready{own + 1});
    seed.game(gp::i_am_ready{own + 2});
    seed.game(gp::i_am_ready{own});
    return seed;
}

// Every count-down of a table but the ready step's and the tournament round's: the turn of
// another player, a wait for claims, the next hand after a washout, and the next hand after a
// scored hand.
Seed countDowns()
{
    Seed seed;
    sitDown(seed, true);
    deal(seed, 302, true);
    seed.game(gp::tile_from_wall{tile(6), false});
    seed.game(gp::player_should_act{own, timeToAct()});
    seed.game(gp::tile_discarded{tile(6), own});
    seed.game(gp::waiting_for{1, timeToAct(5), {own + 1, own + 2}});
    seed.game(gp::waiting_over{});
    seed.game(gp::hidden_tiles_from_wall{1, false, own + 1});
    seed.game(gp::player_should_act{own + 1, timeToAct()});
    seed.game(gp::timeout_occurred{});
    seed.game(gp::end_hand{302, {}, {}, {}, 3, false, 0});
    seed.game(gp::are_you_ready{timeToAct(20)});
    deal(seed, 303, false);
    seed.game(gp::someone_declared_mahjong{own + 3});
    seed.game(gp::end_hand{303,
                           {winnerScore(own, false), winnerScore(own + 1, false), winnerScore(own + 2, false),
                            winnerScore(own + 3, true)},
                           {},
                           {},
                           1,
                           false,
                           0});
    seed.game(gp::are_you_ready{timeToAct(20)});
    return seed;
}

// Players come and go at the user's table: one leaves during a hand and gives up his seat when it
// ends, one leaves between hands, and the newcomers take the free seats when they are ready.
Seed seatChanges()
{
    Seed seed;
    sitDown(seed, true);
    deal(seed, 304, true);
    seed.packet(pp::notify_leave_packet{table, own + 2});
    seed.game(gp::end_hand{304, {}, {}, {}, 4, false, 0});
    seed.packet(pp::notify_leave_packet{table, own + 1});
    seed.packet(pp::notify_join_packet{table, own + 4, "Zo\xc3\xab", 2});
    seed.packet(pp::seat_info_packet{table, 1, 0, own + 5, "Kana", {}});
    seed.packet(pp::notify_join_packet{table, own + 5, "Kana", 1});
    seed.game(gp::i_am_ready{own + 4});
    seed.game(gp::i_am_ready{own + 5});
    return seed;
}

// The answers to the harness's requests, and the server's notices about the table: a watch of
// table 10 and a failed join of it, the end of the watch of table 11, invitations, kicks and seats,
// and at last the user's leave of table 9.
Seed tableMembership()
{
    Seed seed;
    seed.packet(lobbyTable(10, "Pine"));
    seed.packet(lobbyTable(11, "Bamboo"));
    seed.packet(pp::watch_response_packet{10, 0});
    seed.packet(pp::join_response_packet{10, 255, 1, 2});
    seed.packet(pp::unwatch_response_packet{11, 0});
    seed.packet(pp::notify_invited_packet{own + 1, "inviter", 10, 255});
    seed.packet(pp::notify_watching_packet{10});
    seed.packet(pp::table_query_response_packet{
        table, 0, {pp::seat_info_packet{table, 0, 0, own, "Me", {}}, pp::seat_info_packet{table, 1, 0, own + 1, "P1", {}}}});
    seed.packet(pp::kick_player_packet{10, 3});
    seed.packet(pp::leave_response_packet{table, 0, 0});
    return seed;
}

constexpr std::int32_t tournament = 7;

// Tournament 7, "Final", in its first round.
void finalTournament(Seed& seed)
{
    const int start = static_cast<int>(later / 1000) - 3600;
    seed.packet(pp::tournament_snapshot_packet{tournament,
                                               "101/mtt",
                                               {textParam("NAME", "Final"),
                                                intParam("STATUS", 3),
                                                intParam("NUMBER_OF_ROUNDS", 3),
                                                intParam("CURRENT_ROUND", 0),
                                                intParam("START", start),
                                                textParam("ROUNDS_START", std::to_string(start) + ","
                                                                              + std::to_string(start + 1800) + ","
                                                                              + std::to_string(start + 3600)),
                                                textParam("ROUNDS_LENGTH", "1800,1800,1800"),
                                                intParam("CAPACITY", 16),
                                                intParam("REGISTERED", 12),
                                                intParam("ACTIVE_PLAYERS", 12)}});
}

pp::table_snapshot_packet finalTable(std::int32_t id)
{
    return pp::table_snapshot_packet{id, "101/mtt/7", "Final", 4, 4,
                                     {intParam("MTT_ID", tournament), intParam("GAME_TYPE", 1)}};
}

// A tournament seats the user: the server names the table before the lobby knows it, the
// table's record follows, the client joins it and plays the round's end with its standings;
// then the tournament picks the table up to be watched on.
Seed tournamentTable()
{
    constexpr std::int32_t tournamentTable = 13;
    Seed seed;
    finalTournament(seed);
    seed.packet(pp::mtt_seated__packet{tournament, tournamentTable, 0});
    seed.packet(finalTable(tournamentTable));
    seed.packet(pp::join_response_packet{tournamentTable, 0, 0, 0});
    for (std::int32_t seat = 0; seat < 4; ++seat)
        seed.packet(pp::notify_join_packet{tournamentTable, own + seat, "T" + std::to_string(seat),
                                           static_cast<std::uint8_t>(seat)});
    seed.packet(pp::tournament_update_packet{tournament, {intParam("STATUS", 4), intParam("CURRENT_ROUND", 1)}, {}});
    seed.tournament(tournament, gp::end_of_tournament_round{false, tournamentTable,
                                                            {{own, 30, 2}, {own + 1, 10, 1}, {own + 2, -10, 0},
                                                             {own + 3, -30, 0}}});
    seed.tournament(tournament, gp::tournament_ranking_list{{{own, "Me", 30, 2, 500, false},
                                                             {own + 1, "T1", 10, 1, 0, false}}});
    seed.packet(pp::mtt_picked_up_packet{tournament, tournamentTable, true});
    return seed;
}

// Ten seats at once, two beyond the tables the client opens at a time: the two wait. The tables are
// listed and the first eight joined; one join is refused, and the first seat waiting is joined
// in its place.
Seed tournamentSeatsWaiting()
{
    constexpr std::int32_t first = 30;
    constexpr std::int32_t seats = 10;
    Seed seed;
    finalTournament(seed);
    for (std::int32_t id = first; id < first + seats; ++id)
        seed.packet(pp::mtt_seated__packet{tournament, id, 0});
    for (std::int32_t id = first; id < first + seats; ++id)
        seed.packet(finalTable(id));
    seed.packet(pp::join_response_packet{first, 0, 1, 2});
    seed.packet(pp::join_response_packet{first + 8, 0, 0, 0});
    return seed;
}

// A seat's table leaves the lobby between the join and its success: the client opens its page at
// once, from the table as listed at the join, and follows the game; the table is listed again later.
Seed tournamentJoinUnlisted()
{
    constexpr std::int32_t id = 40;
    Seed seed;
    finalTournament(seed);
    seed.packet(pp::mtt_seated__packet{tournament, id, 0});
    seed.packet(finalTable(id));
    seed.packet(pp::table_removed_packet{id});
    seed.packet(pp::join_response_packet{id, 0, 0, 0});
    for (std::int32_t seat = 0; seat < 4; ++seat)
        seed.packet(pp::notify_join_packet{id, own + seat, "T" + std::to_string(seat), static_cast<std::uint8_t>(seat)});
    seed.packet(finalTable(id));
    return seed;
}

// Tables the client has no record of: the server shows the user seated at table 12, which the client
// never opened (it waits for the seat's notice, then for its snapshot: no leave goes, and the leave
// replies of the seed answer nothing); the join of table 10, asked before the lobby listed that table,
// succeeds (its frames wait for the table's snapshot); the tables' further events are dropped, and table 9
// plays on.
Seed strayTables()
{
    Seed seed;
    sitDown(seed, true, 12);
    seed.game(gp::waiting_over{}, 12);
    seed.packet(pp::leave_response_packet{12, 0, 0});
    seed.packet(pp::join_response_packet{10, 0, 0, 0});
    sitDown(seed, false, 10);
    seed.packet(pp::leave_response_packet{10, 0, 0});
    seed.game(gp::waiting_over{});
    return seed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_table_seeds <seed folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    riichiHand().write(folder, "riichi_hand");
    readyStep().write(folder, "ready_step");
    countDowns().write(folder, "count_downs");
    seatChanges().write(folder, "seat_changes");
    tableMembership().write(folder, "table_membership");
    tournamentTable().write(folder, "tournament_table");
    tournamentSeatsWaiting().write(folder, "tournament_seats_waiting");
    tournamentJoinUnlisted().write(folder, "tournament_join_unlisted");
    strayTables().write(folder, "stray_tables");
    return 0;
}
