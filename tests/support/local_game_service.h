#pragma once
// The game service of a FakeGameServer for whole-program runs: it confirms both protocol versions,
// accepts any login (each user name gets a player id of its own, fully registered), answers the
// server-time queries with the local clock, and pings the client on request. Everything it sees
// and does is reported as one line of text.

#include "fake_game_server.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

class LocalGameService : public QObject
{
    Q_OBJECT

public:
    explicit LocalGameService(FakeGameServer& server);

    // Sends a ping to the client now.
    void ping();
    // Pings the client every interval while it stays connected (0: never).
    void startPinging(int intervalMs);

    int pongs() const { return pongs_; }
    int logins() const { return logins_; }
    int logouts() const { return logouts_; }

Q_SIGNALS:
    void note(const QString& line);

private:
    std::vector<std::vector<unsigned char>> answerLogin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerService(const message_t& frame);
    void onFrame(std::uint8_t classId);

    FakeGameServer& server_;
    QTimer pingTimer_;
    QHash<QString, std::int32_t> playerIds_;
    std::int32_t nextPlayerId_ = 1001;
    std::int32_t pingValue_ = 0;
    int pongs_ = 0;
    int logins_ = 0;
    int logouts_ = 0;
};
