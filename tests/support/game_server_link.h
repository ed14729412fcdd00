#pragma once
// A ConnectionManager linked over plain TCP to a FakeGameServer that answers the version check as the game
// server does, for tests that drive the client with the server's frames or count what the client sends it.

#include "fake_game_server.h"

#include "connection/cm.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "event_wait.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>

namespace mahjong::test {

// Starts the server and connects the manager to it; true once the version check is complete. `sentBytes`, when
// given, receives the bytes of the server's answers.
inline bool connectThroughVersionCheck(FakeGameServer& server, ConnectionManager& cm, std::uint64_t* sentBytes = nullptr)
{
    namespace pp = platform_protocol;
    const auto version = finished_frame(pp::version_packet{101, 2, 6523});
    const auto gameVersion = finished_frame(pp::game_version_packet{101, 2, "2758"});
    server.replyTo(pp::version_packet::class_id, {version});
    server.replyTo(pp::game_version_packet::class_id, {gameVersion});
    if (!server.start())
        return false;
    QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^plain connection")));
    cm.connect_to(QStringLiteral("localhost"), server.port());
    if (!mahjong::test::waitFor([&] { return complete.count() == 1; }, 5000))
        return false;
    if (sentBytes)
        *sentBytes = version.size() + gameVersion.size();
    return true;
}

} // namespace mahjong::test
