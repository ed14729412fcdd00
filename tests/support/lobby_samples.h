#pragma once
// Lobby traffic as the server sends it and as the client asks for it: table and tournament snapshots
// with the keys the lobby shows, and the subscribe and unsubscribe requests read back from sent
// frames.

#include "param_samples.h"

#include "protocol/platform_protocol.h"
#include "protocol/styx.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace mahjong::test {

struct TableSample
{
    std::int32_t id = 1;
    std::string path = "101/Regular";
    std::string name = "Bamboo Grove";
    int capacity = 4;
    int seated = 2;
    int bots = 0;
    int ruleset = 0;
    // Protocol values: 0 single hand, 2 full game; windRounds 1 makes a full game east only.
    int gameType = 2;
    int windRounds = 4;
    // No bet: a practice table.
    int bet = 0;
    int fee = 0;

    platform_protocol::table_snapshot_packet snapshot() const
    {
        platform_protocol::table_snapshot_packet t;
        t.table_id = id;
        t.lobby_path = path;
        t.table_name = name;
        t.capacity = static_cast<std::int16_t>(capacity);
        t.seated = static_cast<std::int16_t>(seated);
        t.params = {intParam("RULESET", ruleset), intParam("GAME_TYPE", gameType), intParam("WIND_ROUNDS", windRounds),
                    intParam("NUMBER_OF_BOTS", bots)};
        // Settlement 1 is a plain pot, 3 no money.
        t.params.push_back(intParam("SETTLEMENT", bet > 0 ? 1 : 3));
        if (bet > 0) {
            t.params.push_back(intParam("BET", bet));
            t.params.push_back(intParam("FEE", fee));
        }
        return t;
    }
};

// An open tournament as the server announces it: its name, status and times (seconds since 1970),
// three rounds, its price and registrations.
struct TournamentSample
{
    std::int32_t id = 1;
    std::string name = "Spring Cup";
    // 0 Open.
    int status = 0;
    int start = 1700000000;
    int closeRegister = 1699999400;
    int ruleset = 2;
    int bet = 1000;
    int fee = 50;
    int registered = 12;
    int maxPlayers = 40;

    platform_protocol::tournament_snapshot_packet snapshot() const
    {
        const std::string rounds = std::to_string(start) + "," + std::to_string(start + 1800) + "," +
                                   std::to_string(start + 3600);
        return {id,
                "102/mtt",
                {textParam("NAME", name), intParam("STATUS", status), intParam("START", start),
                 intParam("CLOSE_REGISTER", closeRegister), intParam("RULESET", ruleset), intParam("BET", bet),
                 intParam("FEE", fee), intParam("REGISTERED", registered), intParam("MAX_PLAYERS", maxPlayers),
                 intParam("NUMBER_OF_ROUNDS", 3), textParam("ROUNDS_START", rounds),
                 textParam("ROUNDS_LENGTH", "1200,1200,1200")}};
    }
};

// "subscribe 101/Regular" or "unsubscribe 101/Regular" for a lobby request (a frame without its length
// field); null for any other message.
inline QString lobbyRequest(const message_t& message)
{
    namespace pp = platform_protocol;
    styx_istream in(message);
    const auto describe = [&](const char* verb, auto packet) {
        in >> packet;
        return QStringLiteral("%1 %2/%3").arg(QLatin1String(verb)).arg(packet.game_id).arg(QString::fromStdString(packet.path));
    };
    if (in.class_id() == pp::lobby_subscribe_packet::class_id)
        return describe("subscribe", pp::lobby_subscribe_packet{});
    if (in.class_id() == pp::lobby_unsubscribe_packet::class_id)
        return describe("unsubscribe", pp::lobby_unsubscribe_packet{});
    return QString();
}

// The lobby requests among the frames (length fields included), in order; other frames are skipped.
inline QStringList lobbyRequests(const std::vector<std::vector<unsigned char>>& frames)
{
    QStringList requests;
    for (const std::vector<unsigned char>& frame : frames)
        if (const QString request = lobbyRequest(message_t(frame.begin() + 4, frame.end())); !request.isNull())
            requests << request;
    return requests;
}

// The same among messages without length fields, as a game server receives them.
inline QStringList lobbyRequestsReceived(const std::vector<message_t>& messages)
{
    QStringList requests;
    for (const message_t& message : messages)
        if (const QString request = lobbyRequest(message); !request.isNull())
            requests << request;
    return requests;
}

} // namespace mahjong::test
