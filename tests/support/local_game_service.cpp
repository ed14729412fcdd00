/*
 * Plays the game server's side for one client: version exchange, login, lobby, tournaments,
 * service requests and account creation. The constructor registers a handler per packet class;
 * each decodes its frame and returns the frames to send back, an empty list meaning no answer.
 * Service requests carry a second frame inside, and the reply is wrapped in the same kind of
 * envelope. Two timers send frames unasked: one changes the lobby while something is subscribed,
 * the other pings. A disconnect ends subscriptions and login, while player ids and tables stay.
 */
#include "local_game_service.h"

#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include "param_samples.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <string>

namespace pp = platform_protocol;
namespace gp = game_protocol;

namespace {

// Protocol values of the table keys.
constexpr int singleHand = 0, fullGame = 2;
// makeLobbyTables() picks among these: a single hand for money uses the first, a longer game for
// money the second, and a table without a stake the third.
constexpr int feedingPenaltySettlement = 0, plainPotSettlement = 1, noMoneySettlement = 3;

// "full" and "east" share the game type and differ only in the wind rounds, 4 against 1.
struct GameKind
{
    const char* path;
    const char* name;
    int gameType;
    int windRounds;
};

// Amounts are in cents: the "$5" level has a bet of 500 and a fee of 25.
struct Stake
{
    const char* name;
    int bet;
    int fee;
};

// Regular tables at every buy-in level and without money (the lobby's "Practice" level), and the
// practice room's tables, of every ruleset and game type; the seats taken differ from table to
// table, and some seats are taken by bots.
std::vector<pp::table_snapshot_packet> makeLobbyTables()
{
    using mahjong::test::intParam;
    static const char* const rulesets[] = {"Classic", "MCR", "Riichi"};
    static const GameKind kinds[] = {
        {"single", "single hand", singleHand, 1}, {"full", "full game", fullGame, 4}, {"east", "east only", fullGame, 1}};
    static const Stake stakes[] = {{"$5", 500, 25}, {"$20", 2000, 100}, {"$100", 10000, 300}};
    std::vector<pp::table_snapshot_packet> tables;
    std::int32_t id = 1;
    // Ids count up from 1 in the order of the calls, and seats and bots follow from the id, so
    // reordering the calls changes the tables. The first call gives id 1, path
    // "101/Regular/Classic-single" and name "Classic single hand $5 #1".
    const auto add = [&](const std::string& room, int ruleset, const GameKind& kind, const Stake* stake) {
        pp::table_snapshot_packet t;
        t.table_id = id++;
        t.lobby_path = "101/" + room + "/" + rulesets[ruleset] + "-" + kind.path;
        const std::string price = stake ? stake->name : room == "Practice" ? "practice" : "free";
        t.table_name = std::string(rulesets[ruleset]) + " " + kind.name + " " + price + " #" + std::to_string(t.table_id);
        t.capacity = 4;
        // Ids 1 to 5 give 1, 2, 3, 4 and 0 players, so the count never exceeds the capacity of 4.
        t.seated = static_cast<std::int16_t>(t.table_id % 5);
        // The bot is one of the seated players: table 3 has three players, one of them a bot,
        // while table 15 is empty and so has none although 15 is divisible by 3.
        t.params = {intParam("RULESET", ruleset), intParam("GAME_TYPE", kind.gameType),
                    intParam("WIND_ROUNDS", kind.windRounds), intParam("SPEED", 15000),
                    intParam("NUMBER_OF_BOTS", t.seated > 0 && t.table_id % 3 == 0 ? 1 : 0)};
        if (stake) {
            t.params.push_back(intParam("SETTLEMENT", kind.gameType == singleHand ? feedingPenaltySettlement
                                                                                   : plainPotSettlement));
            t.params.push_back(intParam("BET", stake->bet));
            t.params.push_back(intParam("FEE", stake->fee));
        } else {
            t.params.push_back(intParam("SETTLEMENT", noMoneySettlement));
        }
        tables.push_back(std::move(t));
    };
    // Three rulesets, three kinds and four tables each make ids 1 to 36; the free tables after
    // them take 37 to 45.
    for (int ruleset = 0; ruleset < 3; ++ruleset)
        for (const GameKind& kind : kinds) {
            for (const Stake& stake : stakes)
                add("Regular", ruleset, kind, &stake);
            add("Practice", ruleset, kind, nullptr);
        }
    // After the others, whose ids stay as they were.
    for (int ruleset = 0; ruleset < 3; ++ruleset)
        for (const GameKind& kind : kinds)
            add("Regular", ruleset, kind, nullptr);
    return tables;
}

// A table lies under a path when its path is the same or continues it after a "/".
bool liesUnder(const std::string& path, const std::string& subscribed)
{
    // "101/Regular" covers "101/Regular/MCR-full" but not "101/Regular2". A path shorter than the
    // subscription already fails the comparison, so the character after the prefix is read only
    // when there is one.
    return path.compare(0, subscribed.size(), subscribed) == 0
           && (path.size() == subscribed.size() || path[subscribed.size()] == '/');
}

} // namespace

// The handlers capture this object, so the server must not pass them frames once it is gone.
LocalGameService::LocalGameService(FakeGameServer& server, Clock& clock) : server_(server), clock_(clock)
{
    // These two replies are fixed and do not depend on the version the client sent.
    server_.replyTo(pp::version_packet::class_id, {finished_frame(pp::version_packet{101, 2, 6523})});
    server_.replyTo(pp::game_version_packet::class_id, {finished_frame(pp::game_version_packet{101, 2, "2758"})});
    server_.answerWith(pp::login_packet::class_id, [this](const message_t& frame) { return answerLogin(frame); });
    server_.answerWith(pp::service_transport_packet::class_id,
                       [this](const message_t& frame) { return answerService(frame); });
    server_.answerWith(pp::local_service_transport_packet::class_id,
                       [this](const message_t& frame) { return answerLocalService(frame); });
    connect(&server_, &FakeGameServer::clientReady, this, [this] { emit note(QStringLiteral("client connected")); });
    // Clears what belongs to the connection. playerIds_ is kept, so a user who comes back gets the
    // same id.
    connect(&server_, &FakeGameServer::clientDisconnected, this, [this] {
        pingTimer_.stop();
        lobbyTimer_.stop();
        subscriptions_.clear();
        tournamentsSubscribed_ = false;
        loggedIn_ = false;
        emit note(QStringLiteral("client disconnected"));
    });
    connect(&server_, &FakeGameServer::frameReceived, this, &LocalGameService::onFrame);
    connect(&pingTimer_, &QTimer::timeout, this, &LocalGameService::ping);

    tables_ = makeLobbyTables();
    server_.answerWith(pp::lobby_subscribe_packet::class_id,
                       [this](const message_t& frame) { return answerSubscribe(frame); });
    server_.answerWith(pp::lobby_unsubscribe_packet::class_id,
                       [this](const message_t& frame) { return answerUnsubscribe(frame); });
    server_.answerWith(pp::lobby_table_query_packet::class_id,
                       [this](const message_t& frame) { return answerTableQuery(frame); });
    makeTournaments();
    server_.answerWith(pp::mtt_register_request_packet::class_id,
                       [this](const message_t& frame) { return answerRegister(frame); });
    server_.answerWith(pp::mtt_unregister_request_packet::class_id,
                       [this](const message_t& frame) { return answerUnregister(frame); });
    server_.answerWith(pp::mtt_transport_packet::class_id,
                       [this](const message_t& frame) { return answerTournamentTransport(frame); });
    server_.answerWith(pp::player_query_packet::class_id,
                       [this](const message_t& frame) { return answerPlayerQuery(frame); });
    answerLobbyRequests();
    // Only the interval is set here; the timer starts with the first lobby subscription.
    lobbyTimer_.setInterval(defaultLobbyInterval);
    connect(&lobbyTimer_, &QTimer::timeout, this, &LocalGameService::advanceLobby);
    setUpRobotTables();
}

void LocalGameService::setLobbyInterval(int intervalMs)
{
    // An interval of 0 is the mark for "off" that answerSubscribe() checks. The timer must not be
    // started with it, since a zero QTimer fires on every pass of the event loop.
    if (intervalMs <= 0) {
        lobbyTimer_.stop();
        lobbyTimer_.setInterval(0);
        return;
    }
    lobbyTimer_.setInterval(intervalMs);
    // start() on a running timer begins the new interval at once; without a subscription it waits
    // for answerSubscribe().
    if (!subscriptions_.isEmpty())
        lobbyTimer_.start();
}

bool LocalGameService::isSubscribed(const std::string& lobbyPath) const
{
    for (const QString& path : subscriptions_)
        if (liesUnder(lobbyPath, path.toStdString()))
            return true;
    return false;
}

std::vector<std::vector<unsigned char>> LocalGameService::answerSubscribe(const message_t& frame)
{
    const auto request = readPacket<pp::lobby_subscribe_packet>(frame);
    // Game id 101 and path "Regular" become "101/Regular", the form in which tables store their
    // lobby_path.
    const std::string path = std::to_string(request.game_id) + "/" + request.path;
    emit note(QStringLiteral("lobby subscription of \"%1\"").arg(QString::fromStdString(path)));
    // Any other kind goes to the tournaments, and its path is not added to subscriptions_.
    if (request.kind != 0)
        return answerTournamentSubscribe();
    // A path subscribed twice is listed twice and needs two unsubscriptions.
    subscriptions_.append(QString::fromStdString(path));
    // A running timer is left alone, so a further subscription does not put off the next lobby
    // step.
    if (lobbyTimer_.interval() > 0 && !lobbyTimer_.isActive())
        lobbyTimer_.start();
    pp::table_snapshot_list_packet snapshots;
    // The table currently held out of the lobby is left out, as the client should see it only when
    // it comes back.
    for (const pp::table_snapshot_packet& table : tables_)
        if (table.table_id != removedTable_ && liesUnder(table.lobby_path, path))
            snapshots.snapshots.push_back(table);
    for (const pp::table_snapshot_packet& table : tournamentTables_)
        if (liesUnder(table.lobby_path, path))
            snapshots.snapshots.push_back(table);
    // With nothing under the path no frame is sent at all, not an empty list.
    if (snapshots.snapshots.empty())
        return {};
    return {finished_frame(snapshots)};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerTableQuery(const message_t& frame)
{
    // The snapshots of the tables under the path once, without a subscription.
    const auto request = readPacket<pp::lobby_table_query_packet>(frame);
    // This packet already carries the full path, so no game id is put in front.
    emit note(QStringLiteral("lobby query of \"%1\"").arg(QString::fromStdString(request.lobby_path)));
    pp::table_snapshot_list_packet snapshots;
    for (const auto* tables : {&tables_, &tournamentTables_})
        for (const pp::table_snapshot_packet& table : *tables)
            if (table.table_id != removedTable_ && liesUnder(table.lobby_path, request.lobby_path))
                snapshots.snapshots.push_back(table);
    if (snapshots.snapshots.empty())
        return {};
    return {finished_frame(snapshots)};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerUnsubscribe(const message_t& frame)
{
    const auto request = readPacket<pp::lobby_unsubscribe_packet>(frame);
    // Must give exactly the text that answerSubscribe() stored, or removeOne() finds nothing and
    // the timer keeps running.
    const QString path = QString::number(request.game_id) + QLatin1Char('/') + QString::fromStdString(request.path);
    emit note(QStringLiteral("lobby unsubscription of \"%1\"").arg(path));
    subscriptions_.removeOne(path);
    if (subscriptions_.isEmpty())
        lobbyTimer_.stop();
    return {};
}

// One step of lobby life: the table taken out earlier returns, one table changes by one player,
// and on every eighth step another table leaves. A table removed at step 8 is thus back at step 9.
// The state moves on even without a client; only the sending depends on one.
void LocalGameService::advanceLobby()
{
    ++lobbyStep_;
    if (removedTable_ >= 0) {
        // Looked up before removedTable_ is reset to -1, the value for "none". The table may not
        // be found, and then only the note goes out.
        const pp::table_snapshot_packet* table = findLobbyTable(removedTable_);
        emit note(QStringLiteral("table %1 is back in the lobby").arg(removedTable_));
        removedTable_ = -1;
        if (table && server_.hasClient() && isSubscribed(table->lobby_path))
            server_.sendFrame(finished_frame(*table));
    }
    // A walk through the tables in steps of 7 (prime to their count), so neighbours in the list
    // change apart from each other; a table that is left alone passes its turn on.
    const std::size_t count = tables_.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        // With 45 tables, churn steps 6 and 7 give the indices 42 and 4. As 7 and 45 share no
        // factor, 45 steps in a row reach every table, so the loop finds a table to change if
        // there is one.
        pp::table_snapshot_packet& table = tables_[(static_cast<std::size_t>(churnStep_++) * 7) % count];
        if (isLeftAlone(table))
            continue;
        // One player sits down or leaves, as a table's count wanders between empty and full; the
        // seated demo friend stays, and leaves a seat for the user he invites; the practice room
        // keeps a seat for the welcome page's button.
        const bool friends = table.table_id == demoInvitationTable();
        const int fewest = friends ? 1 : 0;
        // With a capacity of 4, the friend's table moves between 1 and 3 players and an ordinary
        // one between 0 and 4.
        const int most = friends || holdsLastPracticeSeat(table) ? table.capacity - 1 : table.capacity;
        // At the lower limit someone always sits down and at the upper one someone always leaves.
        // In between, the parity of step plus table id decides, so tables do not all move the same
        // way.
        const bool sitDown = table.seated <= fewest || (table.seated < most && (churnStep_ + table.table_id) % 2 == 0);
        setSeated(table, table.seated + (sitDown ? 1 : -1));
        break;
    }
    if (lobbyStep_ % 8 == 0) {
        for (std::size_t tried = 0; tried < count; ++tried) {
            // Steps 8 and 16 start at the indices 5 and 10. Steps of 5 alone would miss most of 45
            // tables, so tried moves on one by one past those that must stay.
            const pp::table_snapshot_packet& table = tables_[(static_cast<std::size_t>(lobbyStep_ / 8) * 5 + tried) % count];
            if (isLeftAlone(table) || table.table_id == demoInvitationTable() || holdsLastPracticeSeat(table))
                continue;
            // The snapshot stays in tables_; this id alone hides it from subscriptions and queries
            // until the next step.
            removedTable_ = table.table_id;
            emit note(QStringLiteral("table %1 leaves the lobby").arg(removedTable_));
            if (server_.hasClient() && isSubscribed(table.lobby_path))
                server_.sendFrame(finished_frame(pp::table_removed_packet{removedTable_}));
            break;
        }
    }
    pushLobbySummaryIfChanged();
}

// Takes a chosen table out at once, without waiting for an eighth step. The next advanceLobby()
// brings it back, and an unknown id changes nothing.
void LocalGameService::takeOffLobby(std::int32_t tableId)
{
    const pp::table_snapshot_packet* table = findTable(tableId);
    if (!table)
        return;
    // The lobby holds back one table at a time: one taken out before comes back first.
    if (const pp::table_snapshot_packet* back = findLobbyTable(std::exchange(removedTable_, tableId));
        back && server_.hasClient() && isSubscribed(back->lobby_path))
        server_.sendFrame(finished_frame(*back));
    if (server_.hasClient() && isSubscribed(table->lobby_path))
        server_.sendFrame(finished_frame(pp::table_removed_packet{tableId}));
}

// Reaches only tables that findLobbyTable() knows; other ids are ignored.
void LocalGameService::setSeatedCount(std::int32_t tableId, int seated)
{
    if (pp::table_snapshot_packet* table = findLobbyTable(tableId))
        setSeated(*table, seated);
}

// The client's answer has the same packet class and is counted in onFrame().
void LocalGameService::ping()
{
    if (!server_.hasClient())
        return;
    server_.sendFrame(finished_frame(pp::ping_packet{++pingValue_}));
    emit note(QStringLiteral("ping %1").arg(pingValue_));
}

// Returns true once the client has answered two pings in a row. The timeout applies to each round,
// and without a client no ping goes out, so the first round waits it out and gives false.
bool LocalGameService::syncWithClient(int timeoutMs)
{
    // An event loop that ends with the pong, rather than polling: a game's thousands of steps each sync.
    for (int round = 0; round < 2; ++round) {
        const int before = pongs_;
        ping();
        QEventLoop loop;
        // onFrame() raises pongs_ before it emits its note, so this slot sees the new count; notes
        // about other things leave the loop running.
        connect(this, &LocalGameService::note, &loop, [&] {
            if (pongs_ > before)
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // The pong may already have come in during ping(). A quit() before exec() has no effect,
        // so the loop would then sit until the timeout.
        if (pongs_ == before)
            loop.exec();
        // Objects given to deleteLater() outside the nested loop are not deleted by it, so they
        // are deleted here before the next round or the return.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pongs_ == before)
            return false;
    }
    return true;
}

// Zero or a negative interval does nothing; it does not stop pinging that already runs.
void LocalGameService::startPinging(int intervalMs)
{
    if (intervalMs > 0)
        pingTimer_.start(intervalMs);
}

// Any user name is let in and the password is not looked at. A known name, also one made by
// answerRegistration(), keeps its id, and a new one takes the next. The login response must come
// first, then the kept seats and the registered tournaments.
std::vector<std::vector<unsigned char>> LocalGameService::answerLogin(const message_t& frame)
{
    const auto login = readPacket<pp::login_packet>(frame);
    const QString user = QString::fromStdString(login.user_name);
    auto id = playerIds_.find(user);
    if (id == playerIds_.end())
        id = playerIds_.insert(user, nextPlayerId_++);
    ++logins_;
    // Removing the id before putting it in front keeps the list free of duplicates, latest first:
    // logins of 1, 2 and 1 leave 1, 2.
    std::erase(latestLogins_, *id);
    latestLogins_.insert(latestLogins_.begin(), *id);
    userId_ = *id;
    loggedIn_ = true;
    userName_ = user;
    // A balance request kept by answerService() belongs to the login before this one.
    balanceRequest_.reset();
    emit note(QStringLiteral("login of \"%1\" as player %2").arg(user).arg(*id));
    std::vector<std::vector<unsigned char>> reply{
        finished_frame(pp::login_response_packet{loginName(*id, login.user_name), *id, 0, 1, {}, chatPassword(*id)})};
    for (std::vector<unsigned char>& notice : keptSeats(*id))
        reply.push_back(std::move(notice));
    // Before the client lists the tournaments: their rows are marked from it as they come.
    reply.push_back(
        finished_frame(pp::notify_registered_packet{std::vector<std::int32_t>(registered_.begin(), registered_.end())}));
    return reply;
}

template<class M>
std::vector<unsigned char> LocalGameService::serviceReply(const pp::service_transport_packet& request, const M& reply)
{
    return serviceReplyFrame(request, finished_frame(reply));
}

// Player id, sequence number, service and flag are copied from the request, so the client can
// match the reply to it; only the message differs.
std::vector<unsigned char> LocalGameService::serviceReplyFrame(const pp::service_transport_packet& request,
                                                               std::vector<unsigned char> innerFrame) const
{
    return finished_frame(pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag,
                                                       std::move(innerFrame)});
}

std::vector<std::vector<unsigned char>> LocalGameService::answerService(const message_t& frame)
{
    const auto request = readPacket<pp::service_transport_packet>(frame);
    // The inner frame has a length prefix of its own. Once that is removed, the first byte is the
    // class id the switch needs.
    message_t inner = request.message;
    remove_length(inner);
    switch (inner.front()) {
    case gp::query_current_time::class_id:
        emit note(QStringLiteral("time query %1 answered").arg(request.seq));
        return {serviceReply(request, gp::current_time{clock_.currentDateTimeUtc().toMSecsSinceEpoch()})};
    case gp::query_account_balance::class_id:
        emit note(QStringLiteral("account balance %1 cents").arg(balance_));
        // The whole request is kept, not just its number, because a reply envelope is built from
        // all its routing fields.
        balanceRequest_ = request;
        return {serviceReply(request, gp::current_account_balance{balance_})};
    case gp::log_client_uuid::class_id:
        emit note(QStringLiteral("client identifier logged"));
        return {serviceReply(request, gp::ok_response{})};
    case gp::change_password::class_id:
        // Any password logs in here: nothing to store.
        emit note(QStringLiteral("password changed"));
        return {serviceReply(request, gp::ok_response{})};
    case gp::query_client_config::class_id:
        emit note(QStringLiteral("client configuration: chat server \"%1\"").arg(chatServer_));
        return {serviceReply(request, clientConfig())};
    case gp::query_screenname_info::class_id:
        return {answerScreennameQuery(request, inner)};
    case gp::set_screenname::class_id:
        return {answerSetScreenname(request, inner)};
    case gp::query_web_page::class_id:
        // The request is captured by value: a held page is answered from answerHeldWebPage(), long
        // after this call and its locals are gone.
        if (auto reply = answerWebPage(inner, [this, request](std::vector<unsigned char> innerFrame) {
                return serviceReplyFrame(request, std::move(innerFrame));
            }))
            return {std::move(*reply)};
        return {};
    case gp::query_allowed_tournaments::class_id:
        emit note(QStringLiteral("allowed tournament lobby \"mtt\""));
        return {serviceReply(request, gp::allowed_tournaments{{"mtt"}})};
    default:
        if (auto answer = answerLobbyService(request, inner))
            return {*answer};
        emit note(QStringLiteral("service request %1 not answered").arg(inner.front()));
        return {};
    }
}

// Each of these four setters replaces the page's earlier setting and is read when a reply is made,
// so it also applies to requests still held.
void LocalGameService::setWebPage(int page, const QString& url)
{
    webPages_[page] = {WebPageAnswer::Address, url, 0};
}

void LocalGameService::leaveWebPageUnanswered(int page)
{
    webPages_[page] = {WebPageAnswer::Unanswered, {}, 0};
}

void LocalGameService::refuseWebPage(int page, int textId)
{
    webPages_[page] = {WebPageAnswer::Refused, {}, textId};
}

void LocalGameService::holdWebPage(int page)
{
    webPages_[page] = {WebPageAnswer::Held, {}, 0};
}

// Takes the oldest held request and answers it by the page's present setting. Set a new answer
// with setWebPage() or refuseWebPage() first: a page still on hold goes back to the end of the
// queue, and the result is true all the same. False means that nothing was held.
bool LocalGameService::answerHeldWebPage()
{
    if (heldWebPages_.empty())
        return false;
    auto [page, route] = std::move(heldWebPages_.front());
    heldWebPages_.pop_front();
    if (auto reply = webPageReply(page, std::move(route)))
        server_.sendFrame(*reply);
    return true;
}

// The request is recorded before the answer is chosen, so refused, held and unanswered pages are
// listed too.
std::optional<std::vector<unsigned char>> LocalGameService::answerWebPage(const message_t& inner, WebPageRoute route)
{
    const auto query = readPacket<gp::query_web_page>(inner);
    webPageRequests_.push_back(query.page);
    return webPageReply(query.page, std::move(route));
}

std::optional<std::vector<unsigned char>> LocalGameService::webPageReply(std::uint8_t page, WebPageRoute route)
{
    const auto found = webPages_.find(page);
    // find() rather than operator[], so asking for a page does not add an entry for it.
    const WebPageAnswer answer = found == webPages_.end() ? WebPageAnswer{} : found->second;
    switch (answer.kind) {
    case WebPageAnswer::Unanswered:
        emit note(QStringLiteral("web page %1 not answered").arg(page));
        return std::nullopt;
    case WebPageAnswer::Held:
        emit note(QStringLiteral("web page %1 held").arg(page));
        // The route moves into the queue with the page; it alone knows which envelope and sequence
        // number the later reply needs.
        heldWebPages_.emplace_back(page, std::move(route));
        return std::nullopt;
    case WebPageAnswer::Refused:
        emit note(QStringLiteral("web page %1 refused with text %2").arg(page).arg(answer.textId));
        // The text id travels as one byte, so it has to lie between 0 and 255.
        return route(finished_frame(gp::error_response{static_cast<std::uint8_t>(answer.textId), {}}));
    case WebPageAnswer::Address:
        break;
    }
    emit note(QStringLiteral("web page %1: \"%2\"").arg(page).arg(answer.url));
    return route(finished_frame(gp::web_page{page, answer.url.toStdString()}));
}

// The counterpart of answerService() for an envelope with no player id, just a sequence number to
// match the reply by.
std::vector<std::vector<unsigned char>> LocalGameService::answerLocalService(const message_t& frame)
{
    const auto request = readPacket<pp::local_service_transport_packet>(frame);
    message_t inner = request.message;
    remove_length(inner);
    switch (inner.front()) {
    case gp::query_web_page::class_id:
        // The sequence number is all this route needs, and it is copied because the page may be
        // held.
        if (auto reply = answerWebPage(inner, [seq = request.seq](std::vector<unsigned char> innerFrame) {
                return finished_frame(pp::local_service_transport_packet{seq, std::move(innerFrame)});
            }))
            return {std::move(*reply)};
        return {};
    case gp::register_new_player::class_id:
        return {answerRegistration(request, inner)};
    default:
        emit note(QStringLiteral("local service request %1 not answered").arg(inner.front()));
        return {};
    }
}

std::vector<unsigned char> LocalGameService::answerRegistration(const pp::local_service_transport_packet& request,
                                                                const message_t& inner)
{
    const auto registration = readPacket<gp::register_new_player>(inner);
    const QString user = QString::fromStdString(registration.user_name).trimmed();
    const auto reply = [&](const auto& message) {
        return finished_frame(pp::local_service_transport_packet{request.seq, finished_frame(message)});
    };
    constexpr std::uint8_t nameInUse = 2, nameInvalid = 3;
    // A name with spaces around it, such as "ann ", is refused rather than trimmed, so the client
    // never gets an account under another name than it sent.
    if (user.isEmpty() || user != QString::fromStdString(registration.user_name)) {
        emit note(QStringLiteral("account for an invalid user name refused"));
        return reply(gp::error_response{nameInvalid, {}});
    }
    // Names that merely logged in count as taken as well, since answerLogin() enters them in the
    // same map.
    if (playerIds_.contains(user)) {
        emit note(QStringLiteral("account for \"%1\" refused: the name is taken").arg(user));
        return reply(gp::error_response{nameInUse, {}});
    }
    // Any password logs in here; the new name gets its id at its first login.
    playerIds_.insert(user, nextPlayerId_++);
    emit note(QStringLiteral("account created for \"%1\"").arg(user));
    return reply(gp::new_player_registered{true});
}

// Only watches incoming frames, for notes and counters; replies come from the handlers set in the
// constructor.
void LocalGameService::onFrame(std::uint8_t classId)
{
    switch (classId) {
    case pp::version_packet::class_id:
        emit note(QStringLiteral("platform protocol version confirmed"));
        break;
    case pp::game_version_packet::class_id:
        emit note(QStringLiteral("game protocol version confirmed"));
        break;
    case pp::ping_packet::class_id:
        // Must come before the note, which is what wakes syncWithClient().
        ++pongs_;
        // Takes the value from the newest stored frame, so the server has to store a frame before
        // it signals it.
        emit note(QStringLiteral("pong %1").arg(readPacket<pp::ping_packet>(server_.receivedFrames().back()).value));
        break;
    case pp::logout_packet::class_id:
        ++logouts_;
        // The connection and its subscriptions outlast a logout; they end with the disconnect.
        loggedIn_ = false;
        emit note(QStringLiteral("logout"));
        break;
    default:
        break;
    }
}
