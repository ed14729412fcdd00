#pragma once
// The game service of a FakeGameServer for whole-program runs: it confirms both protocol versions,
// accepts any login (each user name gets a player id of its own, fully registered) and account
// creation, answers the server-time queries with the local clock, and pings the client on request. It
// keeps a lobby of regular and practice tables of every ruleset, game type and buy-in level: a
// subscription is answered with the snapshots of the tables under its path, the seated count of a
// table changes every few seconds, and now and then a table is removed and added back; tables where
// the user sits or watches are left alone. Its tournament lobby holds an open tournament starting
// some minutes after the service starts, one priced above the demo balance and one in play with
// tables under its lobby path; it answers registrations (refusing what the balance does not cover),
// unregistrations, ranking lists (with the registered user), prize configurations and the account
// balance, which it sends again whenever it changes; the login reply tells the user's registrations.
// Its Classic tables seat the user at a robot table (robot_table.h) with three robot players, holding
// the buy-in and settling it at the end of each game; other tables refuse the join. Any table can be
// watched: four robots play it. A filtered join seats the user at a table under the address. When the
// open tournament's count-down ends, its registered player gets a robot table of his own; tournament
// tables deal hands only while one of the tournament's rounds runs, and a tournament whose last round is
// over ends: the user's table tells him, and the tournament is done. Times come from its clock; a link
// gets the tables' game frames only once it has logged in. It names players by id (the logged-in users
// and the robots) and, once given the local chat server, hands out its address and a chat password with
// each login. It tells who sits at a table, the lobby summary (pushed again when it changes), table names
// in the user's language, a coming maintenance and the address of every web page (empty ones for the
// client's built-in pages).
// Everything it sees and does is reported as one line of text.

#include "fake_game_server.h"
#include "local_chat_credential.h"
#include "robot_table.h"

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
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>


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
    // Returns once the client has handled every frame sent before, and the answers to what those frames
    // made it ask: two pings, each answered after what came before it. False when a pong does not come
    // within the time given.
    bool syncWithClient(int timeoutMs);
    // Pings the client every interval while it stays connected (0: never).
    void startPinging(int intervalMs);

    // One step of the lobby's life, as the lobby timer takes it: a player sits down at or leaves one
    // table; every eighth step one table is removed, and it comes back at the next step. Tables where
    // the user sits or watches keep their seats and stay, and so does the seated demo friend.
    void advanceLobby();
    // Milliseconds between lobby steps while a path is subscribed; 0 stops them (tests step by hand).
    static constexpr int defaultLobbyInterval = 15000;
    void setLobbyInterval(int intervalMs);
    // The next join or watch of the table is answered as the lobby drops the table: its table_removed
    // reaches the client just before the reply, which seats the user as usual (a table taken off the
    // lobby while the request was under way). It comes back at the next lobby step.
    void dropFromLobbyOnAnswer(std::int32_t tableId) { dropOnAnswer_ = tableId; }
    // A closed link ends every table but the robot tables where the user sits in a game under way, or in a
    // tournament's round: as a real server keeps a seat when the client goes away (a restart of the client), they
    // play on, and his next login reports each with its seat notice and snapshot. The robots play his turns meanwhile.
    //
    // The next leave of the table is refused, as a server may refuse one: the user stays seated there.
    void refuseNextLeave(std::int32_t tableId) { refuseLeave_ = tableId; }
    // The next join, watch or unwatch of the table is refused ("Failed", or for a join "Table Full"), as a
    // server may refuse one.
    void refuseNextJoin(std::int32_t tableId) { refuseJoin_ = tableId; }
    void refuseNextWatch(std::int32_t tableId) { refuseWatch_ = tableId; }
    void refuseNextUnwatch(std::int32_t tableId) { refuseUnwatch_ = tableId; }
    // What an honest service may do that it does not by default, each selectable for tests.
    struct Modes
    {
        // After a login, the state of a table where a seat is kept for him is said (the next game's ready
        // request, if one is pending, comes again either way).
        bool stateAfterLogin = true;
        // Between two games the table's state says "hand ended", as after a game's last hand.
        bool handEndedBetweenGames = false;
        // The joins, watches, leaves and unwatches wait unanswered until a game starts at one of his tables,
        // and are answered after its first hand is dealt.
        bool requestsHeldPastNewGame = false;
    };
    void setModes(const Modes& modes);
    const Modes& modes() const { return modes_; }
    // Takes the table off the lobby now, as a lobby step does: subscriptions list it no more.
    void takeOffLobby(std::int32_t tableId);
    // Players sit down at, or leave, the lobby's table until that many sit there, as lobby steps do.
    void setSeatedCount(std::int32_t tableId, int seated);
    // Seats the user at the lobby's table with its buy-in held, as a join does, though he asked for none:
    // the join's success comes unasked.
    void seatUnasked(std::int32_t tableId);
    // From now on the joins, watches, leaves and unwatches of the tables wait unanswered, as at a slow
    // server, while the tables play on; releaseTableRequests() answers those waiting, in the order they
    // came, as the service stands then, and answers the next ones at once again. A closed link's waiting
    // requests go with it.
    void holdTableRequests() { holdingTableRequests_ = true; }
    void releaseTableRequests();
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

    // The account (local_game_service_account.cpp), in cents. Every change is sent to the client
    // unasked, addressed as its last balance query.
    std::int64_t balance() const { return balance_; }
    struct LedgerEntry
    {
        enum Kind { Deposit, Table, Tournament };
        Kind kind;
        QDateTime time;
        QString text;
        std::int64_t amount;
        std::int64_t balance;
    };
    // Every change of the balance, oldest first.
    const std::vector<LedgerEntry>& ledger() const { return ledger_; }
    // Adds demo money; false for an amount outside 1 cent to maxDeposit.
    static constexpr std::int64_t maxDeposit = 100000;
    bool deposit(std::int64_t cents);
    // Money at the tables: what a seat costs (none at a table without money). The buy-in held when the
    // user sits down, and again for each following game, is the stake, the fee and, where a player who
    // discards the winning tile pays a feeding penalty, that penalty.
    struct Stake
    {
        std::int64_t bet = 0;
        std::int64_t fee = 0;
        std::int64_t penalty = 0;
        std::int64_t held() const { return bet + fee + penalty; }
    };
    static std::optional<Stake> stakeOf(const platform_protocol::table_snapshot_packet& table);
    // What the player in the seat gets back of the buy-in held at the end of a game: the pot of all
    // stakes goes to the best final score, shared between equals (all four after a washout), and each
    // hand won on a discard moves the feeding penalty from the feeder to the winner; the fee is kept.
    static std::int64_t payout(const Stake& stake, const RobotTable::GameResult& result, std::size_t seat);
    // The statement's lines of that payout, each named for what it is: the pot won or shared, or the
    // stake lost; where a feeding penalty is held, that hold given back, or paid to the winner, and the
    // penalties won. Their amounts add up to the payout.
    struct StatementLine
    {
        QString what;
        std::int64_t amount = 0;
    };
    static std::vector<StatementLine> settlement(const Stake& stake, const RobotTable::GameResult& result,
                                                 std::size_t seat);
    // The name and player id of the user who logged in last; empty and 0 before a login.
    QString userName() const { return userName_; }
    std::int32_t userId() const { return userId_; }

    // Chat (local_game_service_chat.cpp): the chat server the client configuration names ("host:port"),
    // and the run's credential from which each login reply's chat password is derived. Without them the
    // login replies carry no chat password and the client configuration is empty.
    void setChat(const QString& chatServer, const LocalChatCredential& credential);
    // The name of a player id: a user name that logged in or a robot's; empty for any other id.
    QString playerName(std::int32_t id) const;
    // When the coming maintenance is announced for: some minutes after the service started.
    QDateTime maintenanceTime() const { return maintenance_; }
    // The robot players seated at a lobby table, in seat order; the seated demo friend takes the first
    // seat of his table.
    static std::vector<std::int32_t> seatedRobots(const platform_protocol::table_snapshot_packet& table);
    // Who sits at a table now: its robots, the user where he sits.
    std::vector<std::int32_t> playersAt(std::int32_t tableId) const;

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
    // The robot table the user sits at or watches, or null.
    RobotTable* robotTable(std::int32_t tableId) const;
    // The robot table of the open tournament, once its count-down has ended.
    static constexpr std::int32_t tournamentRobotTableId = 951;
    // Starts the open tournament when its start time has come and seats its registered player at a
    // robot table, and moves each tournament in play on to the round its clock has reached (a round's
    // tables deal no hand after its end); the service's timer calls it every second.
    void startDueTournaments();

    // Invitations (local_game_service_invitations.cpp). With a delay, a seated player invites the user once
    // per login, that long after the client subscribed the demo friend's lobby path: the demo friend to his
    // table, or, where the user sits at it or left it since the login, a player of another Classic table of
    // the regular lobby with a free seat that the balance covers. Never to a table where the user sits or
    // watches, nor one he left since the login. Off (0) by default; tools/local_game_server turns it on.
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

    // Answers the client's questions for the web page of that number with the address. Every page is
    // answered, by default with an empty address (the client's built-in page or nothing).
    void setWebPage(int page, const QString& url);
    // Leaves the questions for the page unanswered, as a server that does not know it.
    void leaveWebPageUnanswered(int page);
    // Refuses the questions for the page with an error of the text id, on the route they came.
    void refuseWebPage(int page, int textId = 1);
    // Holds the questions for the page until the test answers them with answerHeldWebPage().
    void holdWebPage(int page);
    // Answers the oldest held question as its page is set now; false when none is held.
    bool answerHeldWebPage();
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
    // A new account: any free user name.
    std::vector<unsigned char> answerRegistration(const platform_protocol::local_service_transport_packet& request,
                                                  const message_t& inner);
    // Wraps a finished inner frame for the route its question came on.
    using WebPageRoute = std::function<std::vector<unsigned char>(std::vector<unsigned char> innerFrame)>;
    // The reply to a page's question, or none when it stays unanswered or is held; every question is counted.
    std::optional<std::vector<unsigned char>> answerWebPage(const message_t& inner, WebPageRoute route);
    std::optional<std::vector<unsigned char>> webPageReply(std::uint8_t page, WebPageRoute route);
    void onFrame(std::uint8_t classId);
    std::vector<std::vector<unsigned char>> answerSubscribe(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerUnsubscribe(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerTableQuery(const message_t& frame);
    bool isSubscribed(const std::string& lobbyPath) const;
    // The service's reply to a request, wrapped as the request came.
    template<class M>
    std::vector<unsigned char> serviceReply(const platform_protocol::service_transport_packet& request, const M& reply);
    std::vector<unsigned char> serviceReplyFrame(const platform_protocol::service_transport_packet& request,
                                                 std::vector<unsigned char> innerFrame) const;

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
    platform_protocol::table_snapshot_packet* findLobbyTable(std::int32_t tableId);
    // Sets a table's seated count and tells a subscribed client.
    void setSeated(platform_protocol::table_snapshot_packet& table, int seated);
    // Whether the lobby's churn may change or remove the table.
    bool isLeftAlone(const platform_protocol::table_snapshot_packet& table) const;
    // Whether the welcome page's practice button may be offered the table: one of the practice
    // room's Classic tables (the only ruleset that seats the user) with a free seat, in the lobby
    // and not the user's.
    bool offersPracticeSeat(const platform_protocol::table_snapshot_packet& table) const;
    // Whether the table is the last that offers a practice seat: the churn neither fills nor
    // removes it.
    bool holdsLastPracticeSeat(const platform_protocol::table_snapshot_packet& table) const;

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
    std::vector<std::int32_t> rankedPlayers(const platform_protocol::tournament_snapshot_packet& tournament) const;
    // Registers or unregisters the user, moving the cost between the balance and the tournament;
    // the tournament's new count for a subscribed client.
    std::vector<std::vector<unsigned char>> changeRegistration(platform_protocol::tournament_snapshot_packet& tournament,
                                                               bool registering);
    platform_protocol::tournament_snapshot_packet* findTournament(std::int32_t id);
    // The rounds of a tournament by its schedule; none for an unknown one.
    std::vector<RobotTable::Settings::Round> roundsOf(std::int32_t tournamentId);
    // A tournament in play whose next round has begun tells it (its current round); one whose last round
    // has ended, with every hand under way at its tables played out, ends.
    void advanceTournamentRounds();
    // The tournament is done: its status tells it, its registrations end and its tables leave the lobby.
    void endTournament(platform_protocol::tournament_snapshot_packet& tournament);
    // A robot table's last round is over: a seated user hears the tournament's end at his table, and the
    // table closes; a watched one stops and closes with the watch.
    void endTournamentTable(std::int32_t tableId, const RobotTable::GameResult& standing);
    int paramOf(const platform_protocol::tournament_snapshot_packet& tournament, const std::string& key) const;
    // Changes the registered count and tells a subscribed client.
    std::vector<unsigned char> registeredCountChanged(platform_protocol::tournament_snapshot_packet& tournament, int delta);

    // Robot tables (local_game_service_play.cpp).
    void setUpRobotTables();
    // The lobby drops the table now if dropFromLobbyOnAnswer asked for it.
    void dropBeforeAnswer(std::int32_t tableId);
    // Seats the user at the robot table: the join's success, its buy-in held when asked, the seat offered.
    void seat(RobotTable& table, bool holdingBuyIn);
    std::vector<std::vector<unsigned char>> answerJoin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerLeave(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerGameMessage(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerWatch(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerUnwatch(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerFilteredJoin(const message_t& frame);
    std::vector<std::vector<unsigned char>> answerFilteredJoinCancel(const message_t& frame);
    // A lobby or tournament table by id, or null.
    const platform_protocol::table_snapshot_packet* findTable(std::int32_t tableId) const;
    // The user's robot table there, or a watched one when a robot takes the user's seat.
    RobotTable* openRobotTable(const platform_protocol::table_snapshot_packet& table, bool watched = false);
    // Ends the robot table; the user's money there is settled as a leave.
    void closeRobotTable(std::int32_t tableId);
    // The seat notices of the robot tables kept for the player from his last link.
    std::vector<std::vector<unsigned char>> keptSeats(std::int32_t playerId);

    void changeBalance(std::int64_t amount, LedgerEntry::Kind kind, const QString& what);
    // The change in the ledger, without telling the client.
    void recordChange(std::int64_t amount, LedgerEntry::Kind kind, const QString& what);
    void pushBalance();
    // Holds the game's buy-in at the user's table; false when the balance does not cover it.
    bool holdBuyIn(std::int32_t tableId);
    // Pays out the game's pot by its final scores; a user who cannot pay for another game is sent
    // away. The next game's buy-in is held when that game starts: a user who has left by then pays
    // nothing more.
    void settleGame(std::int32_t tableId, const RobotTable::GameResult& result);
    // The first hand of a game after the first is dealt: its buy-in is held, or the user sent away.
    void startGame(std::int32_t tableId);
    // Sends the user away from his robot table for want of money.
    void sendAwayPenniless(std::int32_t tableId);
    // What stays held at a table the user leaves: all of it back between games; in a game, the stake
    // and the fee are lost.
    void releaseBuyIn(std::int32_t tableId);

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
    int churnStep_ = 0;
    // The table taken out at the last step, or -1.
    int removedTable_ = -1;
    std::int32_t dropOnAnswer_ = -1;
    bool holdingTableRequests_ = false;
    std::vector<std::function<std::vector<std::vector<unsigned char>>()>> heldTableRequests_;
    std::int32_t refuseLeave_ = -1;
    std::int32_t refuseJoin_ = -1;
    std::int32_t refuseWatch_ = -1;
    std::int32_t refuseUnwatch_ = -1;
    Modes modes_;
    std::vector<platform_protocol::tournament_snapshot_packet> tournaments_;
    std::vector<platform_protocol::table_snapshot_packet> tournamentTables_;
    std::set<std::int32_t> registered_;
    // The tournaments the user played to their end: he stays in their standings.
    std::set<std::int32_t> finished_;
    std::int64_t balance_ = demoBalance;
    std::vector<LedgerEntry> ledger_;
    // The last balance query, whose addressing the balances sent unasked take; none before it.
    std::optional<platform_protocol::service_transport_packet> balanceRequest_;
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
    // The link's login came: the robot tables' frames go to it.
    bool loggedIn_ = false;
    QString userName_;
    RobotPlay robotPlay_;
    struct OpenTable
    {
        QPointer<RobotTable> robots;
        // The buy-in held for the game under way or the next one.
        std::int64_t held = 0;
    };
    std::map<std::int32_t, OpenTable> robotTables_;
    // Filtered joins put on the waiting list.
    std::set<std::int32_t> waitingList_;
    QTimer tournamentTimer_;
    bool tournamentStarted_ = false;
    // The demo invitation (local_game_service_invitations.cpp).
    void onFrameForInvitation(std::uint8_t classId);
    void sendDemoInvitation();
    // Whether an invitation may name the lobby table: a player sits there, a seat is free, and the user
    // neither sits nor watches there nor left it since his login.
    bool invitesTo(const platform_protocol::table_snapshot_packet& table) const;
    std::set<std::int32_t> leftSinceLogin_;
    int invitationDelayMs_ = 0;
    bool invitationSent_ = false;
    // On the service's clock; made with the first delay.
    std::unique_ptr<Clock::Timer> invitationTimer_;
    int pongs_ = 0;
    int logins_ = 0;
    int logouts_ = 0;
    struct WebPageAnswer
    {
        enum Kind { Address, Unanswered, Refused, Held };
        Kind kind = Address;
        QString url;
        int textId = 0;
    };
    // Pages without an entry are answered with an empty address.
    std::map<int, WebPageAnswer> webPages_;
    std::deque<std::pair<std::uint8_t, WebPageRoute>> heldWebPages_;
    std::vector<int> webPageRequests_;
};
