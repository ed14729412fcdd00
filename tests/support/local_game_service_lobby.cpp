// What the local game service tells about its lobby beyond the tables: who sits at a table (the
// robot players and the user), the lobby summary (pushed again whenever it changes), table names
// in the user's language and a coming maintenance; and the seated counts the lobby shows, which
// leave a seat for the welcome page's practice button.
#include "local_game_service.h"

#include "demo_players.h"
#include "param_samples.h"

#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace pp = platform_protocol;
namespace gp = game_protocol;
using mahjong::test::intParamOf;

namespace {

// The only ruleset whose tables seat the user.
constexpr int classicRuleset = 0;
// The maintenance comes this many minutes after the service started: after the open tournament's
// start, so that a registration shows its count-down first.
constexpr int maintenanceMinutes = 20;
// Players online who sit at no table.
constexpr int idlePlayers = 23;

// Rulesets and game kinds of the table addresses, by language: "/Regular/Classic-single" becomes
// "Classic single hand #{tableId}" in English.
struct Words
{
    std::map<std::string, std::string> rulesets;
    std::map<std::string, std::string> kinds;
    // Added behind the kind for addresses in the Practice room.
    std::string practice;
};

// Built at the first call and kept for the whole run. The "en" entry must stay, since
// localizedName() falls back to it with at(), which throws when the key is missing.
const std::map<std::string, Words>& words()
{
    static const std::map<std::string, Words> table{
        {"en",
         {{{"Classic", "Classic"}, {"MCR", "MCR"}, {"Riichi", "Riichi"}},
          {{"single", "single hand"}, {"full", "full game"}, {"east", "east only"}},
          "practice"}},
        {"ja",
         {{{"Classic", "クラシック"}, {"MCR", "国標"}, {"Riichi", "リーチ"}},
          {{"single", "一局"}, {"full", "一荘戦"}, {"east", "東風戦"}},
          "練習"}},
        {"zh",
         {{{"Classic", "经典"}, {"MCR", "国标"}, {"Riichi", "立直"}},
          {{"single", "单局"}, {"full", "全局"}, {"east", "东风战"}},
          "练习"}},
        {"zh_TW",
         {{{"Classic", "經典"}, {"MCR", "國標"}, {"Riichi", "立直"}},
          {{"single", "單局"}, {"full", "全局"}, {"east", "東風戰"}},
          "練習"}},
    };
    return table;
}

// "/Regular/Classic-single" in that language; empty for an address of another shape.
std::string localizedName(const std::string& address, const std::string& locale)
{
    // The locale must match a key exactly, so "ja_JP" gets the English words.
    const auto language = words().find(locale);
    const Words& w = language == words().end() ? words().at("en") : language->second;
    const std::string path = address.rfind('/', 0) == 0 ? address.substr(1) : address;
    const auto slash = path.find('/');
    // The search starts at the slash, so a dash inside the room's name is passed over. In
    // "Regular/Classic-single" the slash is at 7 and the dash at 15, which gives the ruleset
    // "Classic" and the kind "single".
    const auto dash = path.find('-', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || dash == std::string::npos)
        return {};
    const std::string room = path.substr(0, slash);
    const auto ruleset = w.rulesets.find(path.substr(slash + 1, dash - slash - 1));
    const auto kind = w.kinds.find(path.substr(dash + 1));
    // A word missing from the table gives no name at all, rather than one that is half translated.
    if (ruleset == w.rulesets.end() || kind == w.kinds.end())
        return {};
    std::string name = ruleset->second + " " + kind->second;
    // "/Practice/Classic-single" becomes "Classic single hand practice #{tableId}" in English; the
    // placeholder is left in the text.
    if (room == "Practice")
        name += " " + w.practice;
    return name + " #{tableId}";
}

// The address after the game id, "/Regular/Classic-single", as the names are keyed.
std::string withoutGameId(const std::string& path)
{
    // Four characters are matched but only three are cut, so the slash stays:
    // "101/Regular/Classic-single" becomes "/Regular/Classic-single".
    return path.rfind("101/", 0) == 0 ? path.substr(3) : path;
}

// The service's reply to a request, addressed as the request came.
template<class M>
std::vector<unsigned char> replyTo(const pp::service_transport_packet& request, const M& reply)
{
    return finished_frame(
        pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag, finished_frame(reply)});
}

} // namespace

// Picks the robots by table id alone, so the same table shows the same players each time. With at
// least one seat taken, a higher count only appends to the list, which lets openRobotTable() keep
// those already seated. The demo robots must be no fewer than the seats asked for, because the
// loop runs until it has that many different ones.
std::vector<std::int32_t> LocalGameService::seatedRobots(const pp::table_snapshot_packet& table)
{
    std::vector<std::int32_t> robots;
    // The inviter comes first at his table, so sendDemoInvitation(), which takes the front of the
    // list, names him there.
    if (table.seated > 0 && table.table_id == demoInvitationTable())
        robots.push_back(demoInviter());
    const std::size_t count = demo_players::robots.size();
    // Table 3 starts at index 15, wrapped by the number of robots, so neighbouring tables start
    // with different players. A negative seated count is taken as 0.
    for (std::size_t k = static_cast<std::size_t>(table.table_id) * 5; robots.size() < std::size_t(std::max<int>(0, table.seated)); ++k) {
        const std::int32_t robot = demo_players::robots[k % count].id;
        // The inviter may turn up again on the way round the list.
        if (std::find(robots.begin(), robots.end(), robot) == robots.end())
            robots.push_back(robot);
    }
    return robots;
}

// An open robot table goes before the lobby's own listing. The order matters, since the seat query
// numbers the seats from 0 along this list.
std::vector<std::int32_t> LocalGameService::playersAt(std::int32_t tableId) const
{
    if (const RobotTable* robots = robotTable(tableId)) {
        std::vector<std::int32_t> players;
        // The fourth robot is set only for a watched table, where it takes the place of the user;
        // reading it at another table would be an error.
        if (!robots->isWatched())
            players.push_back(userId_);
        else
            players.push_back(robots->settings().fourthRobot->id);
        for (const demo_players::Robot& robot : robots->settings().robots)
            players.push_back(robot.id);
        return players;
    }
    const pp::table_snapshot_packet* table = findTable(tableId);
    return table ? seatedRobots(*table) : std::vector<std::int32_t>{};
}

// Searches the lobby tables only, and finds one even when it is marked as removed, unlike
// findTable(). The pointer leads into the vector and holds only until that changes.
pp::table_snapshot_packet* LocalGameService::findLobbyTable(std::int32_t tableId)
{
    const auto found = std::find_if(tables_.begin(), tables_.end(),
                                    [tableId](const pp::table_snapshot_packet& t) { return t.table_id == tableId; });
    return found == tables_.end() ? nullptr : &*found;
}

// Covers the lobby and the tournament tables; a removed table counts as absent.
const pp::table_snapshot_packet* LocalGameService::findTable(std::int32_t tableId) const
{
    for (const auto* list : {&tables_, &tournamentTables_})
        for (const pp::table_snapshot_packet& table : *list)
            if (table.table_id == tableId)
                return tableId == removedTable_ ? nullptr : &table;
    return nullptr;
}

bool LocalGameService::isLeftAlone(const pp::table_snapshot_packet& table) const
{
    return robotTables_.count(table.table_id) != 0;
}

// True for a Classic practice table with a free seat, still in the lobby, at which no robot table
// is open.
bool LocalGameService::offersPracticeSeat(const pp::table_snapshot_packet& table) const
{
    return table.lobby_path.rfind("101/Practice/", 0) == 0 && intParamOf(table.params, "RULESET") == classicRuleset
           && table.seated < table.capacity && table.table_id != removedTable_ && !isLeftAlone(table);
}

// True when the table offers a practice seat and no other table does, so filling it would leave
// none.
bool LocalGameService::holdsLastPracticeSeat(const pp::table_snapshot_packet& table) const
{
    return offersPracticeSeat(table) && std::none_of(tables_.begin(), tables_.end(), [&](const pp::table_snapshot_packet& other) {
               return other.table_id != table.table_id && offersPracticeSeat(other);
           });
}

// The way to change a seated count: it keeps the number between 0 and the capacity and tells a
// subscribed client. An unchanged count sends nothing.
void LocalGameService::setSeated(pp::table_snapshot_packet& table, int seated)
{
    seated = std::clamp<int>(seated, 0, table.capacity);
    if (seated == table.seated)
        return;
    table.seated = static_cast<std::int16_t>(seated);
    if (server_.hasClient() && table.table_id != removedTable_ && isSubscribed(table.lobby_path))
        server_.sendFrame(finished_frame(pp::table_update_packet{table.table_id, table.seated, {}, {}}));
}

void LocalGameService::answerLobbyRequests()
{
    // Fixed once here, so that later queries hear the same time and not one that moves ahead with
    // the clock.
    maintenance_ = clock_.currentDateTimeUtc().addSecs(maintenanceMinutes * 60);
    for (const demo_players::Robot& robot : demo_players::robots)
        if (latestLogins_.size() < 6)
            latestLogins_.push_back(robot.id);
    // An empty summary means that no client has asked yet, so the next one gets no push before its
    // own query.
    connect(&server_, &FakeGameServer::clientDisconnected, this, [this] { sentSummary_.clear(); });

    server_.answerWith(pp::table_seated_query_packet::class_id, [this](const message_t& frame) {
        const auto query = readPacket<pp::table_seated_query_packet>(frame);
        pp::table_query_response_packet answer{query.table_id, 0, {}};
        if (!findTable(query.table_id)) {
            answer.status = 1;
        } else {
            // An unknown table gets status 1 and no seats; a known one lists its players here,
            // with seat numbers from 0.
            std::uint8_t seat = 0;
            for (const std::int32_t player : playersAt(query.table_id))
                answer.seats.push_back(pp::seat_info_packet{query.table_id, seat++, 1, player, {}, {}});
        }
        return std::vector<std::vector<unsigned char>>{finished_frame(answer)};
    });
}

// Tables with 4, 1 and 0 seated and two known players give 5 + 23 + 2 = 30 online and one table in
// play, as a table counts from two players on.
std::vector<unsigned char> LocalGameService::lobbySummaryMessage() const
{
    int seated = 0;
    int inPlay = 0;
    for (const pp::table_snapshot_packet& table : tables_) {
        seated += table.seated;
        inPlay += table.seated >= 2;
    }
    // Taken from the front of the list, at most six, so a shorter list is not overrun.
    const std::vector<std::int32_t> latest(latestLogins_.begin(),
                                           latestLogins_.begin() + std::min<std::size_t>(latestLogins_.size(), 6));
    return finished_frame(gp::lobby_summary{seated + idlePlayers + static_cast<int>(playerIds_.size()), latest, inPlay});
}

// Compares whole encoded messages, so any difference in the counts or the latest players leads to
// a push, and calls without a change cost the client nothing.
void LocalGameService::pushLobbySummaryIfChanged()
{
    if (sentSummary_.empty() || !server_.hasClient())
        return;
    std::vector<unsigned char> summary = lobbySummaryMessage();
    if (summary == sentSummary_)
        return;
    sentSummary_ = summary;
    // The push goes to the ids of the last summary query, with -1 for the sequence number because
    // it answers no request.
    server_.sendFrame(finished_frame(pp::service_transport_packet{summaryRequest_.player_id, -1, summaryRequest_.service,
                                                                  summaryRequest_.flag, std::move(summary)}));
    emit note(QStringLiteral("lobby summary pushed"));
}

// No value means that the message is none of the lobby's. The inner message must not be empty, as
// its first byte selects the answer.
std::optional<std::vector<unsigned char>> LocalGameService::answerLobbyService(const pp::service_transport_packet& request,
                                                                               const message_t& inner)
{
    styx_istream in(inner);
    switch (inner.front()) {
    case gp::query_lobby_summary::class_id: {
        // Kept for the later pushes, which need the player, service and flag of this request.
        summaryRequest_ = request;
        sentSummary_ = lobbySummaryMessage();
        emit note(QStringLiteral("lobby summary sent"));
        return finished_frame(
            pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag, sentSummary_});
    }
    case gp::query_coming_events::class_id:
        emit note(QStringLiteral("coming maintenance at %1").arg(maintenance_.toString(Qt::ISODate)));
        return replyTo(request, gp::coming_events{{gp::coming_event{0, maintenance_.toMSecsSinceEpoch()}}});
    case gp::query_localized_table_names::class_id: {
        gp::query_localized_table_names query;
        in >> query;
        // The set joins paths that differ only by the game id, so each name is sent once.
        std::set<std::string> paths;
        for (const std::string& path : query.lobby_paths)
            paths.insert(withoutGameId(path));
        // A query without paths asks for the names of all lobby tables.
        if (paths.empty())
            for (const pp::table_snapshot_packet& table : tables_)
                paths.insert(withoutGameId(table.lobby_path));
        // The answer repeats the locale as asked, even when the English words stand in for it.
        gp::localized_table_names answer{query.locale, {}};
        for (const std::string& path : paths) {
            const std::string name = localizedName(path, query.locale);
            // Paths that cannot be named are left out of the answer.
            if (!name.empty())
                answer.names.push_back(gp::localized_table_name{path, name, false});
        }
        emit note(QStringLiteral("%1 table names in \"%2\"")
                      .arg(answer.names.size())
                      .arg(QString::fromStdString(query.locale)));
        return replyTo(request, answer);
    }
    default:
        return std::nullopt;
    }
}
