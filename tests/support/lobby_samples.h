#pragma once
// Lobby traffic as the server sends it and as the client asks for it: table snapshots with the
// keys the lobby shows, and the subscribe and unsubscribe requests read back from sent frames.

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

// "subscribe 101/Regular" and "unsubscribe 101/Regular" for each lobby request among the frames
// (length fields included), in order; other frames are skipped.
inline QStringList lobbyRequests(const std::vector<std::vector<unsigned char>>& frames)
{
    namespace pp = platform_protocol;
    QStringList requests;
    for (const std::vector<unsigned char>& frame : frames) {
        styx_istream in(message_t(frame.begin() + 4, frame.end()));
        const auto describe = [&](const char* verb, auto packet) {
            in >> packet;
            requests << QStringLiteral("%1 %2/%3")
                            .arg(QLatin1String(verb))
                            .arg(packet.game_id)
                            .arg(QString::fromStdString(packet.path));
        };
        if (in.class_id() == pp::lobby_subscribe_packet::class_id)
            describe("subscribe", pp::lobby_subscribe_packet{});
        else if (in.class_id() == pp::lobby_unsubscribe_packet::class_id)
            describe("unsubscribe", pp::lobby_unsubscribe_packet{});
    }
    return requests;
}

} // namespace mahjong::test
