#include "game_values/protocol_conversions.h"

#include "game_values/hand_limits.h"
#include "game_values/scoring_names.h"
#include "protocol/styx.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <sstream>

namespace {

template<class Value>
[[noreturn]] void refuse(const char* text, Value value)
{
    throw server_error(text + std::to_string(value));
}

[[noreturn]] void refuse(const QString& text)
{
    throw server_error(text.toStdString());
}

// Reads past blanks (the character 32 only), then takes the expected character; anything else
// marks the stream failed. A failed stream is left as it is.
void expect(std::istream& in, char expected)
{
    if (!in)
        return;
    while (in.peek() == ' ')
        in.get();
    if (in.get() != expected)
        in.setstate(std::ios::failbit);
}

// How many tiles a meld of the type holds; its claimed position must name one of them.
std::size_t meldSize(meld type)
{
    switch (type) {
    case CHOW:
    case PONG: return 3;
    case PONG_TO_KONG:
    case KONG: return 4;
    case PAIR: return 2;
    default: return 1;
    }
}

// A chow is named by its lowest tile, so that tile and the next two must be tiles of one suit.
void checkChowTile(tile t)
{
    if (!t.isConcealed() && !(t.isSuit() && t.number() <= 7))
        refuse("illegal chow tile ", unsigned(t.code()));
}

// The value before `next`, kept defined for the smallest int.
int before(std::int32_t next)
{
    return static_cast<int>(qint64(next) - 1);
}

// A list from the server holds no more than the game allows.
void checkSize(std::size_t size, int max, const char* text)
{
    if (size > static_cast<std::size_t>(max))
        refuse(text, size);
}

template<class Out, class In, class Convert>
std::vector<Out> convertAll(const std::vector<In>& in, Convert convert)
{
    std::vector<Out> out;
    out.reserve(in.size());
    for (const In& element : in)
        out.push_back(convert(element));
    return out;
}

} // namespace

tile tile_from_code(std::uint8_t code)
{
    const tile t(code);
    if (!t.isValid())
        refuse("illegal tile ", unsigned(code));
    return t;
}

tile tile_from_protocol(const game_protocol::tile& t)
{
    return tile_from_code(static_cast<std::uint8_t>(t.code));
}

game_protocol::tile tile_to_protocol(tile t)
{
    return game_protocol::tile{static_cast<std::int8_t>(t.code())};
}

tile_vector dora_tiles_from_protocol(const std::vector<game_protocol::tile>& tiles)
{
    checkSize(tiles.size(), maxDoraTiles, "illegal dora count ");
    return tiles_from_protocol(tiles);
}

tile_vector tiles_from_protocol(const std::vector<game_protocol::tile>& tiles)
{
    return convertAll<tile>(tiles, [](const game_protocol::tile& t) { return tile_from_protocol(t); });
}

meld meld_from_protocol(unsigned value)
{
    static constexpr meld melds[] = {CHOW, PONG, KONG, MAHJONG, PONG_TO_KONG, PAIR, RIICHI, BONUS};
    if (value >= std::size(melds))
        refuse("illegal meld value ", value);
    return melds[value];
}

meld meld_from_protocol(game_protocol::meld_type value)
{
    return meld_from_protocol(static_cast<unsigned>(value));
}

int visibility_from_protocol(unsigned value)
{
    if (value > 2)
        refuse("illegal visibility ", value);
    return static_cast<int>(value);
}

int visibility_from_protocol(game_protocol::meld_visibility value)
{
    return visibility_from_protocol(static_cast<unsigned>(value));
}

wind wind_from_protocol(int value)
{
    if (value < EAST || value > NORTH)
        refuse("illegal wind ", value);
    return static_cast<wind>(value);
}

wind wind_from_protocol(game_protocol::wind value)
{
    return wind_from_protocol(static_cast<int>(value));
}

Ruleset::enum_t ruleset_from_protocol(int value)
{
    if (value < Ruleset::Classic || value > Ruleset::Riichi)
        refuse("illegal ruleset value ", value);
    return static_cast<Ruleset::enum_t>(value);
}

GameType::enum_t game_type_from_protocol(int value)
{
    if (value < GameType::SingleHand || value > GameType::FullGame)
        refuse("illegal game_type value ", value);
    return static_cast<GameType::enum_t>(value);
}

int settlement_from_protocol(int value)
{
    if (value < 0 || value > 3)
        refuse("illegal settlement value ", value);
    return (value + 1) % 4;
}

server_game_state::enum_t server_game_state_from_protocol(unsigned value)
{
    if (value > 8)
        refuse("illegal game state ", value);
    return static_cast<server_game_state::enum_t>(value == 8 ? 0 : value);
}

server_game_state::enum_t server_game_state_from_protocol(game_protocol::game_state value)
{
    return server_game_state_from_protocol(static_cast<unsigned>(value));
}

WaitCondition::enum_t wait_condition_from_protocol(int value)
{
    if (value != 0 && value != 1)
        throw server_error("illegal wait condition");
    return static_cast<WaitCondition::enum_t>(value);
}

int coming_event_type_from_protocol(int value)
{
    if (value != 0)
        throw server_error("Unexpected coming event type");
    return value;
}

endhand_reason_t scoring_type_from_protocol(unsigned value)
{
    if (value > 4 || value == 3)
        throw server_error("Unexpected scoring type");
    return static_cast<endhand_reason_t>(value + 1);
}

endhand_reason_t endhand_reason_from_protocol(unsigned value)
{
    if (value < 3 || value > 8)
        throw server_error("Unexpected non scoring type");
    return static_cast<endhand_reason_t>(value + 1);
}

WebPageRequest::enum_t web_page_request_from_protocol(unsigned value)
{
    if (value > 13)
        throw server_error("Unexpected web page type type");
    return static_cast<WebPageRequest::enum_t>(value);
}

std::uint8_t web_page_request_to_protocol(WebPageRequest::enum_t request)
{
    if (request < 0 || request > 13)
        throw server_error("Unexpected web page type type");
    return static_cast<std::uint8_t>(request);
}

join_failed_reason::enum_t join_failed_reason_from_protocol(int code)
{
    if (code == -1)
        return join_failed_reason::NOT_ALLOWED;
    if (code < 1 || code > 8)
        refuse(QStringLiteral("Unexpected join failed reason: %1").arg(code));
    return static_cast<join_failed_reason::enum_t>(code);
}

tmnt_register_failed_reason::enum_t register_status_from_protocol(int status)
{
    if (status < 1 || status > 7)
        refuse(QStringLiteral("Unexpected join failed reason: %1").arg(status));
    return static_cast<tmnt_register_failed_reason::enum_t>(status - 1);
}

kick_reason::enum_t kick_reason_from_protocol(int value)
{
    const auto reason = static_cast<qint16>(value);
    if (reason < 0 || reason > 5)
        refuse(QStringLiteral("Unexpected kick reason: %1").arg(reason));
    return static_cast<kick_reason::enum_t>(reason);
}

int winner_from_protocol(int value)
{
    if (value != 0 && value != 1)
        throw server_error("Server error in score");
    return value;
}

TournamentInfo::status_t tournament_status_from_protocol(unsigned value)
{
    if (value > TournamentInfo::Aborted)
        refuse("illegal tournament status ", value);
    return static_cast<TournamentInfo::status_t>(value);
}

QDateTime datetime_from_protocol(qint64 milliseconds)
{
    milliseconds = std::clamp(milliseconds, earliestProtocolTime, latestProtocolTime);
    return QDateTime::fromSecsSinceEpoch(milliseconds / 1000, Qt::UTC).addMSecs(milliseconds % 1000);
}

BonusTable parse_bonus_table(const std::string& text)
{
    BonusTable table{};
    std::istringstream in(text);
    expect(in, '[');
    for (std::size_t place = 0; place < table.size(); ++place) {
        if (place > 0)
            expect(in, ',');
        in >> table[place];
    }
    expect(in, ']');
    if (!in)
        throw server_error("Invalid bonus table format");
    if (qint64(table[0]) + table[1] + table[2] + table[3] != 0)
        throw server_error("Unbalanced bonus table from server");
    return table;
}

TimeSpan timespan_from_protocol(const game_protocol::timeout_type& timeout)
{
    return TimeSpan(datetime_from_protocol(timeout.start), datetime_from_protocol(timeout.end));
}

std::vector<meld_tuple> melds_from_protocol(const std::vector<game_protocol::meld>& melds)
{
    return convertAll<meld_tuple>(melds, [](const game_protocol::meld& m) {
        meld_tuple result;
        result.type = meld_from_protocol(m.type);
        result.concealed = visibility_from_protocol(m.visibility);
        result.tile = tile_from_protocol(m.tile);
        if (result.type == CHOW)
            checkChowTile(result.tile);
        result.claimedFrom = m.claimed_from;
        if (m.claimed_position != 255 && m.claimed_position >= meldSize(result.type))
            refuse("illegal claimed position ", unsigned(m.claimed_position));
        result.claimedPosition = m.claimed_position;
        return result;
    });
}

meld_offer_vector meld_offers_from_protocol(const std::vector<game_protocol::meld_suggestion>& suggestions)
{
    checkSize(suggestions.size(), maxMeldOffers, "illegal offer count ");
    return convertAll<meld_offer>(suggestions, [](const game_protocol::meld_suggestion& s) {
        const meld_offer offer{meld_from_protocol(s.type), tile_from_protocol(s.tile)};
        if (offer.type == CHOW)
            checkChowTile(offer.tile);
        return offer;
    });
}

round_score_vector round_scores_from_protocol(const std::vector<game_protocol::round_score>& scores)
{
    return convertAll<round_score>(scores, [](const game_protocol::round_score& s) {
        return round_score{s.player_id, s.score, s.hands_won};
    });
}

TournamentRoundScore tournament_round_score_from_protocol(const game_protocol::tournament_round_score& score)
{
    return TournamentRoundScore{score.player_id, score.first_value, score.second_value};
}

tile_group tile_group_from_protocol(const game_protocol::tile_group& group)
{
    if (group.highlight > group.tiles.size())
        refuse("illegal highlight index ", unsigned(group.highlight));
    return tile_group{tiles_from_protocol(group.tiles), group.highlight};
}

std::vector<tile_group> tile_groups_from_protocol(const std::vector<game_protocol::tile_group>& groups)
{
    return convertAll<tile_group>(groups, tile_group_from_protocol);
}

player_score player_score_from_protocol(const game_protocol::score& score)
{
    for (const std::size_t lines : {score.points.size(), score.doubles.size(), score.limits.size()})
        checkSize(lines, maxScoreLines, "illegal score line count ");
    std::size_t tiles = 0;
    for (const game_protocol::tile_group& group : score.tile_groups)
        tiles += group.tiles.size();
    checkSize(score.tile_groups.size(), maxHandTiles, "illegal tile group count ");
    checkSize(tiles, maxHandTiles, "illegal hand size ");
    player_score result;
    result.pid = score.player_id;
    result.winner = winner_from_protocol(score.won);
    result.points = convertAll<score_tuple>(score.points, [](const game_protocol::score_tuple& t) {
        return score_tuple{pointsElementName(t.element), t.points};
    });
    result.doubles = convertAll<score_tuple>(score.doubles, [](const game_protocol::doubles_tuple& t) {
        return score_tuple{doublesElementName(t.element), t.doubles};
    });
    result.limits = convertAll<score_tuple>(score.limits, [](const game_protocol::limit_tuple& t) {
        return score_tuple{doublesElementName(t.element), t.value};
    });
    result.pointsTotal = score.points_total;
    result.doublesTotal = score.doubles_total;
    result.limitsTotal = score.limits_total;
    result.handScore = score.hand_score;
    result.settlement = score.settlement;
    result.roundScore = score.round_score;
    result.payment = score.payment;
    result.tileGroups = tile_groups_from_protocol(score.tile_groups);
    return result;
}

TournamentRankings tournament_rankings_from_protocol(const std::vector<game_protocol::tournament_ranking>& rankings)
{
    return convertAll<TournamentRanking>(rankings, [](const game_protocol::tournament_ranking& r) {
        TournamentRanking ranking;
        ranking.pid = r.player_id;
        ranking.name = QString::fromStdString(r.player_name);
        ranking.halfTablePoints = r.table_points;
        ranking.competitionPoints = r.competition_points;
        ranking.trailingFlag = r.flag;
        ranking.payout = r.payout;
        return ranking;
    });
}

std::any pot_share_from_protocol(const game_protocol::any_t& prize)
{
    if (const auto* share = prize.get_if<game_protocol::pot_share>())
        return pot_share_t{share->thousandths};
    return {};
}

tournament_prize_configuration_t prize_configuration_from_protocol(
    const std::vector<game_protocol::prize_structure>& structures)
{
    tournament_prize_configuration_t configuration;
    for (std::size_t s = 0; s < structures.size(); ++s) {
        const game_protocol::prize_structure& structure = structures[s];
        const int lastPlayers =
            s + 1 < structures.size() ? before(structures[s + 1].min_players) : std::numeric_limits<int>::max();
        prize_structure_t places;
        for (std::size_t e = 0; e < structure.elements.size(); ++e) {
            const int lastPlace = e + 1 < structure.elements.size() ? before(structure.elements[e + 1].first_place)
                                                                    : structure.last_paid_place;
            // An overlapping range counts as the same key: its value replaces the earlier one.
            places[Range<int>{structure.elements[e].first_place, lastPlace}] =
                pot_share_from_protocol(structure.elements[e].prize);
        }
        configuration[Range<int>{structure.min_players, lastPlayers}] = std::move(places);
    }
    return configuration;
}

ClientConfig client_config_from_protocol(const game_protocol::client_config& config)
{
    ClientConfig result;
    if (!config.chat_server.empty())
        result.setXmppServer(QString::fromStdString(config.chat_server));
    if (!config.conference_service.empty())
        result.setConferenceService(QString::fromStdString(config.conference_service));
    if (!config.lobby_room.empty())
        result.setLobbyRoom(QString::fromStdString(config.lobby_room));
    if (!config.search_service.empty())
        result.setSearchService(QString::fromStdString(config.search_service));
    return result;
}

lobby_summary_t lobby_summary_from_protocol(const game_protocol::lobby_summary& summary)
{
    return lobby_summary_t{summary.players_online, summary.tables_in_play,
                           std::vector<qint32>(summary.player_ids.begin(), summary.player_ids.end())};
}

ComingEvents coming_events_from_protocol(const game_protocol::coming_events& events)
{
    return convertAll<ComingEvent>(events.events, [](const game_protocol::coming_event& e) {
        return ComingEvent(coming_event_type_from_protocol(e.type), datetime_from_protocol(e.time));
    });
}

HighscoreList highscore_list_from_protocol(const std::vector<game_protocol::high_score_entry>& entries)
{
    return convertAll<HighscoreEntry>(entries, [](const game_protocol::high_score_entry& e) {
        return HighscoreEntry{QString::fromStdString(e.player_name), e.points};
    });
}
