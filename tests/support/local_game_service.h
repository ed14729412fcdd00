#pragma once
// The game service of a FakeGameServer for whole-program runs: it confirms both protocol versions,
// accepts any login (each user name gets a player id of its own, fully registered), answers the
// server-time queries with the local clock, and pings the client on request. It keeps a lobby of
// regular and practice tables of every ruleset, game type and buy-in level: a subscription is
// answered with the snapshots of the tables under its path, the seated counts change every few
// seconds, and now and then a table is removed and added back. Everything it sees and does is
// reported as one line of text.

#include "fake_game_server.h"

#include "protocol/platform_protocol.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <vector>

class LocalGameService : public QObject
{
    Q_OBJECT

public:
    explicit LocalGameService(FakeGameServer& server);

    // Sends a ping to the client now.
    void ping();
    // Pings the client every interval while it stays connected (0: never).
    void startPinging(int intervalMs);

    // One step of the lobby's life, as the lobby timer takes it: a few seated counts change; every
    // fifth step one table is removed, and it comes back at the next step.
    void advanceLobby();
    // Milliseconds between lobby steps while a path is subscribed; 0 stops them (tests step by hand).
    void setLobbyInterval(int intervalMs);
    // Every table of the lobby, "101/Regular/..." and "101/Practice/...".
    const std::vector<platform_protocol::table_snapshot_packet>& lobbyTables() const { return tables_; }
    // Full lobby paths the client has subscribed.
    const QStringList& lobbySubscriptions() const { return subscriptions_; }

    int pongs() const { return pongs_; }
    int logins() const { return logins_; }
    int logouts() const { return logouts_; }

Q_SIGNALS:
    void note(const QString& line);

private:
    std::vector<std::vector<unsigned char>> answerLogin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerService(const message_t& frame);
    void onFrame(std::uint8_t classId);
    std::vector<std::vector<unsigned char>> answerSubscribe(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerUnsubscribe(const message_t& frame);
    bool isSubscribed(const std::string& lobbyPath) const;

    FakeGameServer& server_;
    QTimer pingTimer_;
    QHash<QString, std::int32_t> playerIds_;
    std::int32_t nextPlayerId_ = 1001;
    std::int32_t pingValue_ = 0;
    std::vector<platform_protocol::table_snapshot_packet> tables_;
    QStringList subscriptions_;
    QTimer lobbyTimer_;
    int lobbyStep_ = 0;
    // The table taken out at the last step, or -1.
    int removedTable_ = -1;
    int pongs_ = 0;
    int logins_ = 0;
    int logouts_ = 0;
};
