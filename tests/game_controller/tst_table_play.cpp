// The player and the service as they come, against the game controller with a real connection logged in
// to the local game service, whose robot tables hold the buy-ins and settle them on a settable clock: the
// service's ledger is the judge. Scenes that each show how a seat was lost, a buy-in held against the
// player's answer or the session ended, and seeded random sequences of the player's doings (joins from the
// lobby, a quick join, Leave, Yes and No, quits and lost links) and the service's (hands and games played
// out, refusals, removals, seats given unasked, a tournament starting at any time), checked by the seat
// rule's invariants.

#include "fake_game_server.h"
#include "lobby_wiring.h"
#include "local_game_service.h"
#include "local_service_link.h"
#include "recording_connection_ui.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/settings.h"
#include "connection/cm.h"
#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "game_controller/table_records.h"
#include "game_values/meta_types.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "protocol/platform_protocol.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include "param_samples.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace pp = platform_protocol;
using mahjong::test::RecordingConnectionUi;
using State = TableRecords::State;
using Question = TableRecords::Question;

namespace {

constexpr int settleMs = 30000;
constexpr int robotPauseMs = 1000;
constexpr int readyTimeMs = 20000;
// During a hand the clock moves in steps of a fraction of the ready time.
constexpr int handStepMs = 5000;
constexpr int maxSteps = 2000;

// The client as the main window wires it: its connection, the lobby's list, the tournaments and the game
// controller; the login's notices go to the controller, the link's end ends its session; what the player
// is asked and told is kept.
struct Client
{
    explicit Client(Clock& clock) : controller(&cm, nullptr, &tournaments, nullptr, clock)
    {
        using CM = ConnectionManager;
        using GC = GameController;
        cm.setUi(&ui);
        mahjong::test::connectTableList(cm, tables);
        controller.setTableModel(&tables);
        tournaments.setTableModel(&tables);
        QObject::connect(&cm, &CM::loginSuccess, &controller, [this](qint32 pid) {
            controller.setOwnPlayerId(pid);
            tournaments.setOwnPlayerId(pid);
            loggedIn = true;
            cm.tournaments_lobby_subscribe();
        });
        QObject::connect(&cm, &CM::notifySeated, &controller, [this](qint32 t, qint32, qint32 tournamentId) {
            if (tournamentId != -1)
                controller.onTournamentSeated(tournamentId, t, 1);
            else
                controller.onSeatReported(t);
        });
        QObject::connect(&cm, &CM::notifyWatching, &controller, &GC::onWatchReported);
        QObject::connect(&cm, &CM::disconnected, &controller, [this] {
            loggedIn = false;
            linkEnded = true;
            controller.forgetSession();
        });
        QObject::connect(&cm, &CM::exceptionCaught, &controller,
                         [this](const std::string& what) { errors << QString::fromStdString(what); });
        QObject::connect(&controller, &GC::tableViewCreated, &controller,
                         [this](qint32, GameWindow* page) { pages.emplace_back(page); });
        QObject::connect(&controller, &GC::askAboutTable, &controller,
                         [this](qint32 t, Question question) { asked.push_back({t, question}); });
        QObject::connect(&controller, &GC::newGameDue, &controller,
                         [this](qint32 t, const QDateTime& at, bool) { newGameDue[t] = at; });
        QObject::connect(&controller, &GC::newGameBeforeLeave, &controller,
                         [this](qint32 t) { toldNewGame.insert(t); });
        // The service's events, up to the player's own and the session's.
        QObject::connect(&controller, &GC::decided, &controller,
                         [this](qint32 t, State, TableRecords::Event event) {
                             using Event = TableRecords::Event;
                             if (!loggedIn && event != Event::Early && event < Event::Join)
                                 decidedBeforeLogin.insert(t);
                         });
    }
    ~Client()
    {
        // The main window holds the pages; they let go of their models as the controller goes.
        for (const QPointer<GameWindow>& page : pages)
            delete page.data();
    }

    bool askedAbout(qint32 table) const
    {
        return std::any_of(asked.begin(), asked.end(), [table](const auto& a) { return a.first == table; });
    }

    RecordingConnectionUi ui;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    TournamentsController tournaments{&cm};
    GameController controller;
    std::vector<QPointer<GameWindow>> pages;
    std::vector<std::pair<qint32, Question>> asked;
    std::map<qint32, QDateTime> newGameDue;
    std::set<qint32> toldNewGame;
    std::set<qint32> decidedBeforeLogin;
    QStringList errors;
    bool loggedIn = false;
    bool linkEnded = false;
};

// The service with its clock, and a client that connects, logs in, quits and comes back.
class World
{
public:
    explicit World(std::uint32_t seed = 11)
    {
        // The seats given up in an earlier test are no business of this one.
        setting::seatsGivenUp.remove();
        service.setLobbyInterval(0);
        LocalGameService::RobotPlay play;
        play.seed = seed;
        play.robotPauseMs = robotPauseMs;
        play.timeToActMs = robotPauseMs;
        play.readyTimeMs = readyTimeMs;
        service.setRobotPlay(play);
        QObject::connect(&service, &LocalGameService::note, &service, [this](const QString& line) { notes << line; });
    }
    ~World()
    {
        // The connection's requests live as long as the process: the link's end forgets them.
        if (server.hasClient()) {
            server.disconnectClient();
            (void)QTest::qWaitFor([this] { return !client || client->linkEnded; }, settleMs);
        }
        client.reset();
        table_requests().clear();
    }

    SettableClock clock{QDateTime::currentDateTimeUtc()};
    FakeGameServer server;
    LocalGameService service{server, clock};
    std::unique_ptr<Client> client;
    QStringList notes;

    GameController& games() { return client->controller; }
    std::optional<State> state(qint32 table) const { return client->controller.tableState(table); }
    RobotTable* robots(qint32 table) const { return service.robotTable(table); }
    bool seated(qint32 table) const { return robots(table) && !robots(table)->isWatched(); }

    // A new client (the program started anew), its link connected and the versions checked.
    bool connect()
    {
        client = std::make_unique<Client>(clock);
        return mahjong::test::connectToLocalService(server, client->cm, settleMs);
    }
    bool logIn() { return mahjong::test::logInToLocalService(client->cm, settleMs) && sync(); }
    bool listRoom(const QString& path = QStringLiteral("101/Regular"))
    {
        client->tables.subscribe(path);
        return sync();
    }
    bool sync() { return !server.hasClient() || service.syncWithClient(settleMs); }

    // The client quits (the service keeps a seat in a game) and is started anew, logged in.
    bool quitAndRestart()
    {
        server.disconnectClient();
        if (!QTest::qWaitFor([this] { return !client->loggedIn; }, settleMs))
            return false;
        client.reset();
        return connect() && logIn();
    }
    // The link ends, and the same client connects and logs in again.
    bool loseLink()
    {
        server.disconnectClient();
        return QTest::qWaitFor([this] { return !client->loggedIn; }, settleMs)
               && mahjong::test::connectToLocalService(server, client->cm, settleMs) && logIn();
    }

    // The clock moves on: a timer at a time between hands, in steps during a hand.
    void step()
    {
        mahjong::test::stepServiceClock(clock, mahjong::test::anyHandInPlay(service), handStepMs, robotPauseMs);
    }
    bool stepUntil(const std::function<bool()>& done, int steps = maxSteps)
    {
        for (int k = 0; k < steps && !done(); ++k) {
            step();
            if (!sync())
                return false;
        }
        return done();
    }

    // A Classic money table with a free seat whose buy-in the demo balance pays twice: of one hand a game,
    // or of a few (east only).
    qint32 moneyTable(bool manyHands) const
    {
        for (const pp::table_snapshot_packet& t : service.lobbyTables()) {
            const std::optional<LocalGameService::Stake> stake = LocalGameService::stakeOf(t);
            // East only: four hands a game.
            const int gameType = mahjong::test::intParamOf(t.params, "GAME_TYPE");
            const bool eastOnly = gameType == 2 && mahjong::test::intParamOf(t.params, "WIND_ROUNDS") == 1;
            if (stake && stake->bet != 0 && t.seated < t.capacity && mahjong::test::intParamOf(t.params, "RULESET") == 0
                && t.lobby_path.rfind("101/Regular/", 0) == 0 && (manyHands ? eastOnly : gameType == 0)
                && LocalGameService::demoBalance / stake->held() >= 2)
                return t.table_id;
        }
        return -1;
    }
    QString tableName(qint32 table) const
    {
        for (const pp::table_snapshot_packet& t : service.lobbyTables())
            if (t.table_id == table)
                return QString::fromStdString(t.table_name);
        return QString::number(table);
    }

    // Seated at the table, the page open, a hand in play and the player's hand dealt.
    bool seatedInAHand(qint32 table)
    {
        client->cm.join_table(table, -1);
        if (!sync() || !games().window(table))
            return false;
        games().onReady(table);
        return sync() && stepUntil([&] {
            return games().hasTable(table) && games().model(table)->isHandInPlay()
                   && !games().model(table)->ownPlayer()->hand().empty();
        });
    }
    // Logged in and seated at a money table (of one hand a game, or of many), a hand in play: the table, or
    // -1.
    qint32 seatedInAHandOfAMoneyTable(bool manyHands)
    {
        if (!connect() || !logIn() || !listRoom())
            return -1;
        const qint32 table = moneyTable(manyHands);
        return table > 0 && seatedInAHand(table) ? table : -1;
    }
    // The client quits and starts anew, the room listed: the login's report of the seat kept is asked about.
    bool backAndAskedAbout(qint32 table) { return quitAndRestart() && listRoom() && client->askedAbout(table); }
    // The game at the table is between two of its hands.
    bool betweenHands(qint32 table) const
    {
        const RobotTable* r = robots(table);
        return r && !r->isHandInPlay() && r->isGameInProgress();
    }
    bool gameOver(qint32 table) const
    {
        const RobotTable* r = robots(table);
        return !r || !r->isGameInProgress();
    }
    bool answer(qint32 table, bool yes)
    {
        games().onQuestionAnswered(table, Question::Rejoin, yes);
        return sync();
    }

    // The ledger's lines about the table from the mark on.
    int count(std::size_t from, qint32 table, const QString& kind) const
    {
        const QString name = tableName(table);
        int n = 0;
        for (std::size_t k = from; k < service.ledger().size(); ++k) {
            const QString& text = service.ledger()[k].text;
            if ((text.endsWith(name) || text.contains(name + QLatin1Char(':'))) && text.startsWith(kind))
                ++n;
        }
        return n;
    }
    int buyIns(std::size_t from, qint32 table) const { return count(from, table, QStringLiteral("Buy-in held")); }
    // Stakes lost by a leave in a game, not by the game's outcome.
    int stakesLost(std::size_t from, qint32 table) const
    {
        const QString left = QStringLiteral("Stake lost at %1: the game was left").arg(tableName(table));
        return int(std::count_if(service.ledger().begin() + std::ptrdiff_t(from), service.ledger().end(),
                                 [&left](const LocalGameService::LedgerEntry& e) { return e.text == left; }));
    }
    int leaves(qint32 table) const
    {
        return int(notes.filter(QStringLiteral("leaves robot table %1").arg(table)).size());
    }
};

} // namespace

class TestTablePlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        // Each scene plays games: their thousands of debug lines would cost more than the games.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    }
    void noBetweenTwoHandsOfAGameLeavesAtItsEnd();
    void noStandsAcrossALostLinkAndALogin();
    void aSeatGivenUpStandsAcrossAQuit_data();
    void aSeatGivenUpStandsAcrossAQuit();
    void theQuestionTellsWhenTheNewGamesBuyInIsHeld();
    void aTournamentStartingAtTheLoginFormEndsNothing();
    void hisQuickJoinOfATableNotListedOpensIt();
    void nothingIsDecidedBeforeTheLogin();
    void randomPlayAndService_data();
    void randomPlayAndService();
};

// Mended: No to the question about a kept seat at a table of many hands a game, between two of its hands,
// left at once: the stake was lost though the game went on. The table's state tells the game runs; the
// seat is left at the game's end, its stake settled as a game played.
void TestTablePlay::noBetweenTwoHandsOfAGameLeavesAtItsEnd()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(true);
    QVERIFY(t > 0);
    QVERIFY(w.quitAndRestart());
    // Away, the robots play on; the first hand ends and the game goes on.
    QVERIFY(w.stepUntil([&] { return w.betweenHands(t); }));
    QVERIFY(w.backAndAskedAbout(t));
    const std::size_t mark = w.service.ledger().size();
    QVERIFY(w.answer(t, false));
    QCOMPARE(w.leaves(t), 0);
    QVERIFY(w.stepUntil([&] { return w.gameOver(t); }));
    QVERIFY(w.stepUntil([&] { return !w.seated(t); }, 50));
    QCOMPARE(w.stakesLost(mark, t), 0);
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.leaves(t), 1);
}

// Mended: No, then the link dropped and the client logged in again before the game ended: the leave due
// was forgotten, the login's report asked again, and left unanswered, the next game's buy-in was held.
void TestTablePlay::noStandsAcrossALostLinkAndALogin()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.backAndAskedAbout(t));
    QVERIFY(w.answer(t, false));
    QVERIFY(w.seated(t));
    const std::size_t mark = w.service.ledger().size();
    const std::size_t askedBefore = w.client->asked.size();
    QVERIFY(w.loseLink());
    QVERIFY(w.listRoom());
    QVERIFY(w.stepUntil([&] { return !w.seated(t); }));
    QCOMPARE(w.client->asked.size(), askedBefore);
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

void TestTablePlay::aSeatGivenUpStandsAcrossAQuit_data()
{
    QTest::addColumn<bool>("byLeave");
    QTest::newRow("Leave in a hand, then Quit") << true;
    QTest::newRow("No to the question, then Quit") << false;
}

// Mended: a Leave in a game or a No, then Quit and a restart: the login asked "Rejoin Table" about the seat
// he had left on purpose, and the leave due at the game's end lived only in memory: the next games'
// buy-ins were held. The seat given up is left at its game's end after the next login, without a question.
void TestTablePlay::aSeatGivenUpStandsAcrossAQuit()
{
    QFETCH(bool, byLeave);
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    if (byLeave) {
        emit w.games().window(t)->leave(t);
        QVERIFY(w.sync());
    } else {
        QVERIFY(w.backAndAskedAbout(t));
        QVERIFY(w.answer(t, false));
    }
    QVERIFY(w.seated(t));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const std::size_t mark = w.service.ledger().size();
    QVERIFY(w.quitAndRestart() && w.listRoom());
    QVERIFY(!w.client->askedAbout(t));
    QVERIFY(w.stepUntil([&] { return !w.seated(t); }));
    QVERIFY(!w.client->askedAbout(t));
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

// While the question about a kept seat is open and the new game's ready time runs at the table, the
// question tells when its buy-in is held; No then leaves before it is.
void TestTablePlay::theQuestionTellsWhenTheNewGamesBuyInIsHeld()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.backAndAskedAbout(t));
    const std::size_t mark = w.service.ledger().size();
    // The game ends with the question open; the next game's ready time runs.
    QVERIFY(w.stepUntil([&] { return w.client->newGameDue.count(t) != 0; }));
    QVERIFY(w.client->newGameDue[t].isValid());
    QCOMPARE(w.buyIns(mark, t), 0);
    QVERIFY(w.answer(t, false));
    QVERIFY(w.stepUntil([&] { return !w.seated(t); }, 10));
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

// Mended: a tournament that started while the client sat at the login form ended the session: its seat
// notice was acted on before the login, the table opened before the tournament was listed, and "info for
// tournament 1 unavailable" ended the client. The notice waits for the login, and the table opens.
void TestTablePlay::aTournamentStartingAtTheLoginFormEndsNothing()
{
    World w;
    QVERIFY(w.connect() && w.logIn() && w.listRoom());
    w.client->tournaments.onTournamentRegister(w.service.openTournamentId());
    QVERIFY(w.sync());
    QVERIFY(w.service.registeredTournaments().count(w.service.openTournamentId()));
    // The client quits; started anew, it waits at the login form while the tournament starts.
    w.server.disconnectClient();
    QVERIFY(QTest::qWaitFor([&] { return !w.client->loggedIn; }, settleMs));
    w.client.reset();
    QVERIFY(w.connect());
    w.clock.advance(11 * 60 * 1000);
    w.service.startDueTournaments();
    const qint32 seat = LocalGameService::tournamentRobotTableId;
    QVERIFY(w.service.robotTable(seat));
    QVERIFY(w.sync());
    QVERIFY(!w.state(seat));
    QVERIFY(w.logIn());
    QVERIFY(w.listRoom());
    QVERIFY(QTest::qWaitFor([&] { return w.games().hasTable(seat); }, settleMs));
    QVERIFY2(w.client->errors.isEmpty(), qPrintable(w.client->errors.join(QLatin1Char('\n'))));
    QVERIFY(w.client->ui.exitCodes.isEmpty());
    QCOMPARE(w.leaves(seat), 0);
}

// Mended: the player's quick join answered with a table the lobby did not list (of another room) was left
// at once and told "Table does not exist". The table opens from its snapshot, the seat his.
void TestTablePlay::hisQuickJoinOfATableNotListedOpensIt()
{
    World w;
    QVERIFY(w.connect() && w.logIn());
    // No room is listed: the table offered is known to nobody.
    w.client->cm.filter_join(QStringLiteral("/Practice/Classic/4/"));
    QVERIFY(w.sync());
    QVERIFY(w.sync());
    qint32 offered = -1;
    for (const pp::table_snapshot_packet& t : w.service.lobbyTables())
        if (w.seated(t.table_id))
            offered = t.table_id;
    QVERIFY(offered > 0);
    QVERIFY(QTest::qWaitFor([&] { return w.games().window(offered); }, settleMs));
    QCOMPARE(w.leaves(offered), 0);
    QCOMPARE(w.games().model(offered)->playerState(), GameModel::SEAT_OFFERED);
    QVERIFY(w.client->errors.isEmpty());
}

// Mended: answers, removals, kicks and notices that came before the login were decided: a join's success
// nothing asked for, before the login, was left. Nothing is decided before the login; what came is read
// after it, in order.
void TestTablePlay::nothingIsDecidedBeforeTheLogin()
{
    World w;
    QVERIFY(w.connect() && w.logIn() && w.listRoom());
    const qint32 t = w.moneyTable(false);
    w.server.disconnectClient();
    QVERIFY(QTest::qWaitFor([&] { return !w.client->loggedIn; }, settleMs));
    w.client.reset();
    QVERIFY(w.connect());
    w.service.seatUnasked(t);
    QVERIFY(w.sync());
    QVERIFY(w.client->decidedBeforeLogin.empty());
    QCOMPARE(w.leaves(t), 0);
    QVERIFY(w.logIn());
    QVERIFY(w.client->decidedBeforeLogin.empty());
    QVERIFY(w.client->errors.isEmpty());
}

namespace {

// What the player wants of a table, as his doings tell it.
enum class Intent { None, Seat, GaveUp, Unasked };

// A seeded player and service: each step one doing of either, the invariants checked as it goes.
class RandomPlay
{
public:
    RandomPlay(World& w, std::uint32_t seed) : w(w), random(seed) {}

    QStringList run(int steps)
    {
        if (!w.connect() || !w.logIn() || !w.listRoom())
            return {QStringLiteral("the client did not log in")};
        watchClient();
        for (int k = 0; k < steps && faults.isEmpty(); ++k) {
            act();
            if (!w.sync())
                fault(QStringLiteral("the service did not hear the client back"));
            check();
        }
        // Every answer comes; then no record waits for one.
        for (int k = 0; k < 50; ++k) {
            w.step();
            if (!w.sync())
                break;
        }
        check();
        for (const pp::table_snapshot_packet& t : w.service.lobbyTables())
            if (const std::optional<State> s = w.state(t.table_id);
                s && (*s == State::JoinSent || *s == State::RejoinSent || *s == State::WatchSent || *s == State::Leaving
                      || *s == State::Unwatching || *s == State::Opening))
                fault(QStringLiteral("table %1: its record waits in state %2 for an answer that came")
                          .arg(t.table_id)
                          .arg(int(*s)));
        return faults;
    }

private:
    void fault(const QString& what)
    {
        if (!faults.contains(what))
            faults << what;
    }

    void watchClient()
    {
        QObject::connect(&w.client->controller, &GameController::askAboutTable, &w.client->controller,
                         [this](qint32 t) {
                             if (intent[t] == Intent::GaveUp)
                                 fault(QStringLiteral("table %1: asked about a seat he gave up").arg(t));
                         });
        QObject::connect(&w.client->cm, &ConnectionManager::joinSent, &w.client->controller,
                         [this](qint32 t) { intent[t] = Intent::Seat; });
    }

    qint32 pick(const std::vector<qint32>& from)
    {
        return from.empty() ? -1 : from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    std::vector<qint32> tables(const std::function<bool(qint32)>& which) const
    {
        std::vector<qint32> ids;
        for (const pp::table_snapshot_packet& t : w.service.lobbyTables())
            if (which(t.table_id))
                ids.push_back(t.table_id);
        return ids;
    }

    void giveUp(qint32 t)
    {
        intent[t] = Intent::GaveUp;
        gaveUpAt[t] = w.service.ledger().size();
        w.client->toldNewGame.erase(t);
    }

    void act()
    {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 45) {
            w.step();
        } else if (roll < 53) {
            // A Classic table of the lobby: money or free, of one hand a game or more.
            const qint32 t = pick(tables([this](qint32 id) {
                return !w.seated(id) && w.client->tables.hasTable(id) && !w.client->tables.isTableFull(id);
            }));
            if (t > 0) {
                if (w.games().hasTable(t))
                    w.games().showTable(t);
                else
                    w.client->cm.join_table(t, -1);
            }
        } else if (roll < 58) {
            w.client->cm.filter_join(QStringLiteral("/Practice/Classic/4/"));
        } else if (roll < 66) {
            // Leave on an open page.
            const qint32 t = pick(tables([this](qint32 id) { return w.games().window(id) != nullptr; }));
            if (t > 0) {
                if (w.state(t) == State::Seated)
                    giveUp(t);
                emit w.games().window(t)->leave(t);
            }
        } else if (roll < 72) {
            // Play where the seat is offered.
            for (const qint32 t : tables([this](qint32 id) {
                     return w.games().window(id) && w.games().model(id)->playerState() == GameModel::SEAT_OFFERED;
                 }))
                w.games().onReady(t);
        } else if (roll < 80) {
            // An answer to the open question about a seat.
            const qint32 t = pick(tables([this](qint32 id) { return w.state(id) == State::SeatQuestion; }));
            if (t > 0) {
                const bool yes = std::uniform_int_distribution<int>(0, 1)(random) == 1;
                if (yes)
                    intent[t] = Intent::Seat;
                else
                    giveUp(t);
                w.games().onQuestionAnswered(t, Question::Rejoin, yes);
            }
        } else if (roll < 84) {
            if (!w.quitAndRestart() || !w.listRoom())
                fault(QStringLiteral("the client did not come back after a quit"));
            watchClient();
        } else if (roll < 87) {
            if (!w.loseLink() || !w.listRoom())
                fault(QStringLiteral("the client did not come back after a lost link"));
        } else if (roll < 90) {
            // A seat nobody asked for, at a listed table.
            const qint32 t = pick(tables([this](qint32 id) { return !w.robots(id) && w.client->tables.hasTable(id); }));
            if (t > 0) {
                intent[t] = Intent::Unasked;
                w.service.seatUnasked(t);
            }
        } else if (roll < 93) {
            const qint32 t = pick(tables([this](qint32 id) { return w.seated(id); }));
            if (t > 0)
                w.service.refuseNextLeave(t);
        } else if (roll < 96) {
            const qint32 t = pick(tables([this](qint32 id) { return w.client->tables.hasTable(id); }));
            if (t > 0)
                w.service.takeOffLobby(t);
        } else if (roll < 98) {
            if (!registered) {
                w.client->tournaments.onTournamentRegister(w.service.openTournamentId());
                registered = true;
            }
        } else {
            // Minutes pass: a tournament may start, at the login form too.
            w.clock.advance(60000);
            w.service.startDueTournaments();
        }
    }

    void check()
    {
        if (!w.client)
            return;
        if (!w.client->errors.isEmpty())
            fault(QStringLiteral("the session ended: %1").arg(w.client->errors.join(QStringLiteral("; "))));
        if (!w.client->ui.exitCodes.isEmpty())
            fault(QStringLiteral("the client exited"));
        if (!w.client->decidedBeforeLogin.empty())
            fault(QStringLiteral("a frame was acted on before the login"));
        for (; noteSeen < w.notes.size(); ++noteSeen) {
            const QString& line = w.notes[noteSeen];
            const int at = line.indexOf(QStringLiteral(" leaves robot table "));
            if (at < 0)
                continue;
            const qint32 t = line.mid(at + 20).toInt();
            if (t == LocalGameService::tournamentRobotTableId)
                fault(QStringLiteral("table %1: a tournament's seat given up by the client").arg(t));
            else if (intent[t] != Intent::GaveUp && intent[t] != Intent::Unasked)
                fault(QStringLiteral("table %1: a seat given up that he did not decline").arg(t));
        }
        for (const pp::table_snapshot_packet& table : w.service.lobbyTables()) {
            const qint32 t = table.table_id;
            if (w.stakesLost(0, t) != 0)
                fault(QStringLiteral("table %1: a stake lost by a leave nobody asked for in a game").arg(t));
            if (intent[t] == Intent::GaveUp && w.buyIns(gaveUpAt[t], t) != 0 && !w.client->toldNewGame.count(t))
                fault(QStringLiteral("table %1: a buy-in held after his No, untold").arg(t));
        }
    }

    World& w;
    std::mt19937 random;
    std::map<qint32, Intent> intent;
    std::map<qint32, std::size_t> gaveUpAt;
    qsizetype noteSeen = 0;
    bool registered = false;
    QStringList faults;
};

} // namespace

void TestTablePlay::randomPlayAndService_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// A seeded player and service: joins from the lobby and a quick join, Leave, Play, Yes and No, quits and
// lost links; hands and games played out, refusals, removals, seats nobody asked for and a tournament
// starting at any time. Nothing breaks the seat rule at the ledger: no seat given up that the player did
// not decline but one nobody asked for at a table known to be no tournament's, no stake lost by a leave
// he did not ask for in a game, no buy-in held after his No untold, no tournament seat given up, no
// question about a seat he gave up, no record left waiting for an answer that came, nothing acted on
// before the login, and the session never ends.
void TestTablePlay::randomPlayAndService()
{
    QFETCH(int, seed);
    World w{std::uint32_t(seed)};
    RandomPlay play{w, std::uint32_t(seed)};
    const QStringList faults = play.run(100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

MAHJONG_TEST_MAIN_WIDGETS(TestTablePlay)
#include "tst_table_play.moc"
