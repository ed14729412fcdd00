#pragma once
// The game service of a FakeGameServer for whole-program runs: it confirms both protocol versions,
// accepts any login (each user name gets a player id of its own, fully registered), answers the
// server-time queries with the local clock, and pings the client on request. It keeps a lobby of
// regular and practice tables of every ruleset, game type and buy-in level: a subscription is
// answered with the snapshots of the tables under its path, the seated counts change every few
// seconds, and now and then a table is removed and added back. Its tournament lobby holds an open
// tournament starting some minutes after the service starts, one priced above the demo balance and
// one in play with tables under its lobby path; it answers registrations (refusing what the balance
// does not cover), unregistrations, ranking lists, prize configurations and the account balance.
// Its Classic tables seat the user at a robot table (robot_table.h) with three robot players; other
// tables refuse the join. When the open tournament's count-down ends, its registered player gets a
// robot table of his own. Times come from its clock. It names players by id (the logged-in users and
// the robots) and, once given the local chat server, hands out its address and a chat password with
// each login. It tells who sits at a table (the robot players), the lobby summary (pushed again when
// it changes), table names in the user's language and a coming maintenance.
// Everything it sees and does is reported as one line of text.

#include "fake_game_server.h"
#include "local_chat_credential.h"

#include "base/clock.h"

#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

class RobotTable;

class LocalGameService : public QObject
{
    Q_OBJECT

public:
    // What a new account holds, in cents: enough for the open tournament, not for the expensive one.
    static constexpr std::int64_t demoBalance = 5000;
    // The player id of the first user name that logs in; the next names count up from it.
    static constexpr std::int32_t firstPlayerId = 1001;

    // Not owned; the clock must outlive the service.
    explicit LocalGameService(FakeGameServer& server, Clock& clock = Clock::system());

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

    // Every tournament of the tournament lobby, as its snapshot stands.
    const std::vector<platform_protocol::tournament_snapshot_packet>& tournaments() const { return tournaments_; }
    // The tables of the tournament in play, under "101/mtt/<id>".
    const std::vector<platform_protocol::table_snapshot_packet>& tournamentTables() const { return tournamentTables_; }
    std::int32_t openTournamentId() const { return 1; }
    std::int32_t expensiveTournamentId() const { return 2; }
    std::int32_t playingTournamentId() const { return 3; }
    const std::set<std::int32_t>& registeredTournaments() const { return registered_; }
    std::int64_t balance() const { return balance_; }

    // Chat (local_game_service_chat.cpp): the chat server the client configuration names ("host:port"),
    // and the run's credential from which each login reply's chat password is derived. Without them the
    // login replies carry no chat password and the client configuration is empty.
    void setChat(const QString& chatServer, const LocalChatCredential& credential);
    // The name of a player id: a user name that logged in or a robot's; empty for any other id.
    QString playerName(std::int32_t id) const;
    // When the coming maintenance is announced for: some minutes after the service started.
    QDateTime maintenanceTime() const { return maintenance_; }
    // The robot players seated at a lobby table, in seat order.
    static std::vector<std::int32_t> seatedRobots(const platform_protocol::table_snapshot_packet& table);

    // Robot tables (local_game_service_play.cpp). What the next robot tables play with: the seed of
    // their walls and robot choices, the robots' pause before they act and the user's time to act.
    // Tests fix them; by default the seed differs from run to run.
    struct RobotPlay
    {
        std::uint32_t seed = 0;
        int robotPauseMs = 900;
        int timeToActMs = 15000;
        int readyTimeMs = 60000;
    };
    void setRobotPlay(const RobotPlay& play) { robotPlay_ = play; }
    // The robot table the user sits at, or null.
    RobotTable* robotTable(std::int32_t tableId) const;
    // The robot table of the open tournament, once its count-down has ended.
    static constexpr std::int32_t tournamentRobotTableId = 951;
    // Starts the open tournament when its start time has come and seats its registered player at a
    // robot table; the service's timer calls it every second.
    void startDueTournaments();

    // Invitations (local_game_service_invitations.cpp). With a delay, the seated demo friend invites the
    // user to his table once per login, that long after the client subscribed the table's lobby path.
    // Off (0) by default; tools/local_game_server turns it on.
    void setDemoInvitationDelay(int delayMs);
    // The table of the demo invitation and the friend who sends it.
    static std::int32_t demoInvitationTable();
    static std::int32_t demoInviter();
    // Sends an invitation to a table from a player now.
    void invite(std::int32_t tableId, std::int32_t inviterId);

    // Screen names (local_game_service_screen_names.cpp). With it on, a user name that logs in for the
    // first time is answered with the provisional name "player-<id>" until the client sets a screen
    // name, as for a new account of the service; off by default.
    void setNewAccountsNeedScreenNames(bool need);

    int pongs() const { return pongs_; }
    int logins() const { return logins_; }
    int logouts() const { return logouts_; }

    // Answers the client's questions for the web page of that number with the address, an empty one
    // too; pages without an address stay unanswered.
    void setWebPage(int page, const QString& url);
    // The page numbers the client asked for, in order.
    const std::vector<int>& webPageRequests() const { return webPageRequests_; }

Q_SIGNALS:
    void note(const QString& line);

private:
    template<class P>
    static P readPacket(const message_t& frame)
    {
        styx_istream in(frame);
        P packet;
        in >> packet;
        return packet;
    }

    std::vector<std::vector<unsigned char>> answerLogin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerService(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerLocalService(const message_t& frame);
    // The address set for the queried page, if any; every question is counted.
    std::optional<game_protocol::web_page> answerWebPage(const message_t& inner);
    void onFrame(std::uint8_t classId);
    std::vector<std::vector<unsigned char>> answerSubscribe(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerUnsubscribe(const message_t& frame);
    bool isSubscribed(const std::string& lobbyPath) const;
    // The service's reply to a request, wrapped as the request came.
    template<class M>
    std::vector<unsigned char> serviceReply(const platform_protocol::service_transport_packet& request, const M& reply);

    // Chat and player names (local_game_service_chat.cpp).
    platform_protocol::bytes chatPassword(std::int32_t playerId) const;
    game_protocol::client_config clientConfig() const;
    std::vector<std::vector<unsigned char>> answerPlayerQuery(const message_t& frame);
    // A player looked up by screen name: found among the names it serves, else "Screen name not found".
    std::vector<unsigned char> answerScreennameQuery(const platform_protocol::service_transport_packet& request,
                                                     const message_t& inner);
    // Seats, names, the lobby summary, table names and coming events (local_game_service_lobby.cpp).
    void answerLobbyRequests();
    // The answer to a service request of the lobby, or nothing when it is none of these.
    std::optional<std::vector<unsigned char>> answerLobbyService(const platform_protocol::service_transport_packet& request,
                                                                 const message_t& inner);
    // Sends the lobby summary unasked when it differs from the one last sent.
    void pushLobbySummaryIfChanged();
    std::vector<unsigned char> lobbySummaryMessage() const;

    // The name the login reply gives a player: the chosen screen name, else a provisional one or the user name.
    std::string loginName(std::int32_t playerId, const std::string& userName) const;
    std::vector<unsigned char> answerSetScreenname(const platform_protocol::service_transport_packet& request,
                                                   const message_t& inner);
    bool newAccountsNeedScreenNames_ = false;
    std::map<std::int32_t, std::string> screenNames_;

    // Tournaments (local_game_service_tournaments.cpp).
    void makeTournaments();
    std::vector<std::vector<unsigned char>> answerTournamentSubscribe();
    std::vector<std::vector<unsigned char>> answerRegister(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerUnregister(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerTournamentTransport(const message_t& frame);
    platform_protocol::tournament_snapshot_packet* findTournament(std::int32_t id);
    int paramOf(const platform_protocol::tournament_snapshot_packet& tournament, const std::string& key) const;
    // Changes the registered count and tells a subscribed client.
    std::vector<unsigned char> registeredCountChanged(platform_protocol::tournament_snapshot_packet& tournament, int delta);

    // Robot tables (local_game_service_play.cpp).
    void setUpRobotTables();
    std::vector<std::vector<unsigned char>> answerJoin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerLeave(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerGameMessage(const message_t& frame);
    RobotTable* openRobotTable(const platform_protocol::table_snapshot_packet& table);
    void closeRobotTable(std::int32_t tableId);

    FakeGameServer& server_;
    Clock& clock_;
    QTimer pingTimer_;
    QHash<QString, std::int32_t> playerIds_;
    std::int32_t nextPlayerId_ = firstPlayerId;
    std::int32_t pingValue_ = 0;
    std::vector<platform_protocol::table_snapshot_packet> tables_;
    QStringList subscriptions_;
    QTimer lobbyTimer_;
    int lobbyStep_ = 0;
    // The table taken out at the last step, or -1.
    int removedTable_ = -1;
    std::vector<platform_protocol::tournament_snapshot_packet> tournaments_;
    std::vector<platform_protocol::table_snapshot_packet> tournamentTables_;
    std::set<std::int32_t> registered_;
    std::int64_t balance_ = demoBalance;
    bool tournamentsSubscribed_ = false;
    QString chatServer_;
    std::optional<LocalChatCredential> chatCredential_;
    QDateTime maintenance_;
    // The last lobby-summary request, whose addressing the pushed summaries take.
    platform_protocol::service_transport_packet summaryRequest_;
    // The lobby summary last sent; empty before the client asked for it.
    std::vector<unsigned char> sentSummary_;
    std::vector<std::int32_t> latestLogins_;
    // The logged-in user, who takes the seats of the robot tables.
    std::int32_t userId_ = 0;
    QString userName_;
    RobotPlay robotPlay_;
    std::map<std::int32_t, QPointer<RobotTable>> robotTables_;
    QTimer tournamentTimer_;
    bool tournamentStarted_ = false;
    // The demo invitation (local_game_service_invitations.cpp).
    void onFrameForInvitation(std::uint8_t classId);
    void sendDemoInvitation();
    int invitationDelayMs_ = 0;
    bool invitationSent_ = false;
    QTimer invitationTimer_;
    int pongs_ = 0;
    int logins_ = 0;
    int logouts_ = 0;
    std::map<int, QString> webPages_;
    std::vector<int> webPageRequests_;
};
