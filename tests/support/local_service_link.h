#pragma once
// A client's connection to the local game service behind a FakeGameServer, and the moves of the service's
// clock, for tests that play tables against the service's robots and judge at its ledger.

#include "fake_game_server.h"
#include "local_game_service.h"
#include "robot_table.h"
#include "settable_clock.h"

#include "connection/cm.h"
#include "event_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace mahjong::test {

// Starts the server if need be and connects the manager to it; true once the version check is complete.
inline bool connectToLocalService(FakeGameServer& server, ConnectionManager& cm, int timeoutMs)
{
    if (!server.isListening() && !server.start())
        return false;
    QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
    cm.connect_to(QStringLiteral("127.0.0.1"), server.port());
    return mahjong::test::waitFor([&] { return complete.count() == 1; }, timeoutMs);
}

// Logs in as the service's demo player; true once the login succeeded.
inline bool logInToLocalService(ConnectionManager& cm, int timeoutMs)
{
    QSignalSpy success(&cm, &ConnectionManager::loginSuccess);
    cm.login(QStringLiteral("ann"), QStringLiteral("secret"));
    return mahjong::test::waitFor([&] { return success.count() == 1; }, timeoutMs);
}

// A hand is in play at one of the service's tables.
inline bool anyHandInPlay(const LocalGameService& service)
{
    const auto& tables = service.lobbyTables();
    return std::any_of(tables.begin(), tables.end(), [&service](const platform_protocol::table_snapshot_packet& t) {
        const RobotTable* robots = service.robotTable(t.table_id);
        return robots && robots->isHandInPlay();
    });
}

// The clock moves on: by `handStepMs` while a hand is in play (the robots' moves and the players' time to
// act come a step at a time), else to the next timer that waits, or by `pauseMs` when none does.
inline void stepServiceClock(SettableClock& clock, bool handInPlay, qint64 handStepMs, qint64 pauseMs)
{
    if (handInPlay) {
        clock.advance(handStepMs);
        return;
    }
    const std::vector<qint64> due = clock.pendingTimers();
    clock.advance(due.empty() ? pauseMs : std::max<qint64>(1, due.front()));
}

} // namespace mahjong::test
