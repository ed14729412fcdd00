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
#include <QRegularExpression>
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

// This process's part of the test and the number of parts, from MAHJONG_TEST_PART ("1/3"): 0-based.
std::pair<int, int> part()
{
    const QStringList given = qEnvironmentVariable("MAHJONG_TEST_PART").split(QLatin1Char('/'));
    const int parts = given.size() == 2 ? std::max(1, given[1].toInt()) : 1;
    return {given.size() == 2 ? std::clamp(given[0].toInt() - 1, 0, parts - 1) : 0, parts};
}

constexpr int settleMs = 30000;
constexpr int robotPauseMs = 1000;
constexpr int readyTimeMs = 20000;
// During a hand the clock moves in steps of a fraction of the ready time.
constexpr int handStepMs = 5000;
constexpr int maxSteps = 2000;

// The client as the main window wires it: its connection, the lobby's list, the tournaments and the game
// controller; the login's notices go to the controller, the link's end ends its session; the player's Join and
// Watch go as the main window sends them; what the player is asked (the boxes open) and told is kept.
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
        QObject::connect(&cm, &CM::notifyInvited, &controller, [this](qint32 t) { invitations.insert(t); });
        QObject::connect(&cm, &CM::disconnected, &controller, [this] {
            loggedIn = false;
            linkEnded = true;
            controller.forgetSession();
            // The boxes about tables stay open; what they ask the next session answers.
        });
        QObject::connect(&cm, &CM::exceptionCaught, &controller,
                         [this](const std::string& what) { errors << QString::fromStdString(what); });
        QObject::connect(&controller, &GC::tableViewCreated, &controller,
                         [this](qint32, GameWindow* page) { pages.emplace_back(page); });
        QObject::connect(&controller, &GC::askAboutTable, &controller, [this](qint32 t, Question question) {
            asked.push_back({t, question});
            boxes[t] = question;
        });
        QObject::connect(&controller, &GC::questionSettled, &controller, [this](qint32 t) { boxes.erase(t); });
        QObject::connect(&controller, &GC::newGameDue, &controller,
                         [this](qint32 t, const QDateTime& at, bool begun) { newGameDue[t] = {at, begun}; });
        QObject::connect(&controller, &GC::newGameBeforeLeave, &controller,
                         [this](qint32 t) { toldNewGame.insert(t); });
        QObject::connect(&controller, &GC::leaveCrossedNewGame, &controller,
                         [this](qint32 t) { toldCrossed.insert(t); });
        QObject::connect(&controller, &GC::seatGivenUpHeld, &controller, [this](qint32 t) { toldHeld[t]++; });
        QObject::connect(&controller, &GC::joinRefused, &controller, [this](qint32 t) { toldRefusals[t]++; });
        QObject::connect(&controller, &GC::watchRefused, &controller, [this](qint32 t) { toldRefusals[t]++; });
        QObject::connect(&controller, &GC::leaveRefused, &controller, [this](qint32 t) { toldRefusals[t]++; });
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
    int timesAsked(qint32 table) const
    {
        return int(std::count_if(asked.begin(), asked.end(), [table](const auto& a) { return a.first == table; }));
    }
    // His answer to the open box about the table.
    void answer(qint32 table, bool yes)
    {
        const auto open = boxes.find(table);
        const Question question = open != boxes.end() ? open->second : Question::Rejoin;
        boxes.erase(table);
        controller.onQuestionAnswered(table, question, yes);
    }
    // His Join and Watch, as the main window sends them: a table whose page is open comes in front, a full
    // table's Join goes as a watch.
    void join(qint32 table)
    {
        controller.playerJoins(table);
        if (controller.hasTable(table)) {
            controller.showTable(table);
        } else if (tables.hasTable(table) && tables.isTableFull(table)) {
            controller.joinAsWatch(table);
            cm.watch_table(table);
        } else {
            cm.join_table(table, -1);
        }
    }
    void watch(qint32 table)
    {
        if (!tables.hasTable(table))
            return;
        if (controller.hasTable(table))
            controller.showTable(table);
        else
            cm.watch_table(table);
    }

    RecordingConnectionUi ui;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    TournamentsController tournaments{&cm};
    GameController controller;
    std::vector<QPointer<GameWindow>> pages;
    std::vector<std::pair<qint32, Question>> asked;
    // The boxes about tables open on his screen.
    std::map<qint32, Question> boxes;
    std::map<qint32, std::pair<QDateTime, bool>> newGameDue;
    std::set<qint32> toldNewGame;
    std::set<qint32> toldCrossed;
    std::map<qint32, int> toldHeld;
    std::map<qint32, int> toldRefusals;
    std::set<qint32> invitations;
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
        setting::seatsWanted.remove();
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
        client->answer(table, yes);
        return sync();
    }
    // His Leave on the table's page, with his Yes to the question it asks in a hand.
    bool leavePage(qint32 table)
    {
        if (!games().window(table))
            return false;
        emit games().window(table)->leave(table);
        return sync();
    }
    // Nothing more of his at the table: the seat left or never held.
    bool notSeated(qint32 table) const { return !seated(table); }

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
    // CTest runs the test in parts side by side (tests/game_controller/CMakeLists.txt): MAHJONG_TEST_PART is
    // "part/parts"; the scenes are the first part's, the seeds go round the parts. Without it, all run.
    void init()
    {
        if (part().first != 0 && qstrcmp(QTest::currentTestFunction(), "randomPlayAndService") != 0)
            QSKIP("the first part plays the scenes");
    }
    void noBetweenTwoHandsOfAGameLeavesAtItsEnd();
    void noStandsAcrossALostLinkAndALogin();
    void aSeatGivenUpStandsAcrossAQuit_data();
    void aSeatGivenUpStandsAcrossAQuit();
    void theQuestionTellsWhenTheNewGamesBuyInIsHeld();
    void aTournamentStartingAtTheLoginFormEndsNothing();
    void hisQuickJoinOfATableNotListedOpensIt();
    void nothingIsDecidedBeforeTheLogin();
    void aWatchOfASeatGivenUpKeepsItGivenUp();
    void noThenAWatchStaysNo();
    void aLeaveRefusedWithThePageOpenIsTriedAgain();
    void hisNoWhileHisJoinGoesAsAWatchStands();
    void aStalledClientIsToldWhatHappened_data();
    void aStalledClientIsToldWhatHappened();
    void aNoOnAnUnknownPhaseLeavesAtTheReadyRequest_data();
    void aNoOnAnUnknownPhaseLeavesAtTheReadyRequest();
    void theQuestionAfterARestartBetweenGamesTellsTheBuyIn();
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
    QVERIFY(w.client->newGameDue[t].first.isValid());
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

// Mended: Leave during a hand, then the lobby's Watch of the table: the page came back as a seat kept (the
// client changed the record's state outside its table), no leave went at the game's end, and the service
// held the next games' buy-ins. Watch opens the page to follow the game, which says the seat is given up;
// the seat is left at the game's end, no further buy-in held.
void TestTablePlay::aWatchOfASeatGivenUpKeepsItGivenUp()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.leavePage(t));
    QVERIFY(!w.games().window(t));
    const std::size_t mark = w.service.ledger().size();
    w.client->watch(t);
    QVERIFY(w.sync());
    QVERIFY(w.games().window(t));
    QVERIFY(w.games().window(t)->isSeatGivenUpShown());
    QCOMPARE(w.games().word(t), TableRecords::Word::GaveUp);
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }));
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
    QCOMPARE(w.leaves(t), 1);
}

// Mended: No to the question about a kept seat, then the lobby's Watch of that table: the watch took the seat's
// record, the service's "already seated" asked about the seat again, the No was forgotten, and the next buy-in
// was held while that box waited. The watch finds the seat given up, says so, and it is left at the game's
// end; nothing is asked again.
void TestTablePlay::noThenAWatchStaysNo()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.backAndAskedAbout(t));
    QVERIFY(w.answer(t, false));
    const int asked = w.client->timesAsked(t);
    const std::size_t mark = w.service.ledger().size();
    w.client->watch(t);
    QVERIFY(w.sync());
    QCOMPARE(w.client->toldHeld[t], 1);
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }));
    QCOMPARE(w.client->timesAsked(t), asked);
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

// Mended: his Leave refused by the service while the page was open went back to a seat kept: the refusal was
// told, and every following game's buy-in held. A refusal moves nothing of his word: told on the page, the
// leave goes again while no game runs, before the next buy-in.
void TestTablePlay::aLeaveRefusedWithThePageOpenIsTriedAgain()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    // The game ends with the page open; the next game's ready time runs.
    QVERIFY(w.stepUntil([&] { return w.gameOver(t); }));
    const std::size_t mark = w.service.ledger().size();
    w.service.refuseNextLeave(t);
    QVERIFY(w.leavePage(t));
    QCOMPARE(w.client->toldRefusals[t], 1);
    QVERIFY(w.seated(t));
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }, 20));
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

// Mended: his No on the open question about his kept seat was dropped while his Join of that table (sent as a
// watch, the table full) was under way: the seat was asked about again and its buy-ins held. An answer to a
// box on his screen is his word whatever is under way: the watch's "already seated" finds the seat given up.
void TestTablePlay::hisNoWhileHisJoinGoesAsAWatchStands()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.backAndAskedAbout(t));
    QVERIFY(w.client->tables.isTableFull(t));
    w.service.holdTableRequests();
    w.client->join(t);
    QVERIFY(w.sync());
    QVERIFY(w.answer(t, false));
    const std::size_t mark = w.service.ledger().size();
    const int asked = w.client->timesAsked(t);
    w.service.releaseTableRequests();
    QVERIFY(w.sync());
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }));
    QCOMPARE(w.client->timesAsked(t), asked);
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

void TestTablePlay::aStalledClientIsToldWhatHappened_data()
{
    QTest::addColumn<bool>("requestsHeld");
    QTest::newRow("the client stalled over the game's end") << false;
    QTest::newRow("its leave held at the service past the next game's start") << true;
}

// Mended: a client that read a game's end after the next game had begun decided the leave on the game's end
// alone: the service read it after it held the next buy-in and wrote "Stake lost: the game was left", while
// the client said the new game's buy-in was held and the seat left at its end. The leave is judged on every
// frame received: a new game begun meanwhile is told, its buy-in held, and the seat left at its end, its stake
// kept; a leave that reached the service after a new game began is told as that game's stake and fee lost.
void TestTablePlay::aStalledClientIsToldWhatHappened()
{
    QFETCH(bool, requestsHeld);
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    QVERIFY(w.leavePage(t));
    const std::size_t mark = w.service.ledger().size();
    if (requestsHeld) {
        LocalGameService::Modes modes;
        modes.requestsHeldPastNewGame = true;
        w.service.setModes(modes);
        QVERIFY(w.stepUntil([&] { return w.notSeated(t); }));
        QCOMPARE(w.buyIns(mark, t), 1);
        QCOMPARE(w.stakesLost(mark, t), 1);
        QVERIFY(w.client->toldCrossed.count(t));
        QVERIFY(!w.client->toldNewGame.count(t));
        return;
    }
    // A minute passes in one step: the game's end, the next game's ready time and its first hand come at once.
    w.clock.advance(60000);
    QVERIFY(w.sync());
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }));
    QCOMPARE(w.stakesLost(mark, t), 0);
    // What the window said is what the ledger holds.
    QCOMPARE(w.client->toldNewGame.count(t) != 0, w.buyIns(mark, t) == 1);
    QVERIFY(w.buyIns(mark, t) <= 1);
}

void TestTablePlay::aNoOnAnUnknownPhaseLeavesAtTheReadyRequest_data()
{
    QTest::addColumn<bool>("stateSaid");
    QTest::newRow("the table's state never said after the login") << false;
    QTest::newRow("\"hand ended\" said between games") << true;
}

// Mended: where the service did not say the game's phase after a login, or said "hand ended" after a game's
// last hand, a No waited silently through the next game's ready request and its first hand: a whole further
// game paid, nothing told. The ready request tells that no game of his runs: the seat is left then, before
// the next buy-in.
void TestTablePlay::aNoOnAnUnknownPhaseLeavesAtTheReadyRequest()
{
    QFETCH(bool, stateSaid);
    World w;
    LocalGameService::Modes modes;
    modes.stateAfterLogin = stateSaid;
    modes.handEndedBetweenGames = stateSaid;
    w.service.setModes(modes);
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    w.server.disconnectClient();
    QVERIFY(QTest::qWaitFor([&] { return !w.client->loggedIn; }, settleMs));
    // Away, the game ends; the next game's ready time runs.
    QVERIFY(w.stepUntil([&] { return w.gameOver(t); }));
    w.client.reset();
    QVERIFY(w.connect() && w.logIn() && w.listRoom());
    QVERIFY(w.client->askedAbout(t));
    const std::size_t mark = w.service.ledger().size();
    QVERIFY(w.answer(t, false));
    QVERIFY(w.stepUntil([&] { return w.notSeated(t); }, 20));
    QCOMPARE(w.buyIns(mark, t), 0);
    QCOMPARE(w.stakesLost(mark, t), 0);
}

// Mended: asked about a kept seat after a restart between games (the game ended while he was away), the
// question told nothing of the next buy-in, which was held with nothing in the box. It tells when.
void TestTablePlay::theQuestionAfterARestartBetweenGamesTellsTheBuyIn()
{
    World w;
    const qint32 t = w.seatedInAHandOfAMoneyTable(false);
    QVERIFY(t > 0);
    w.server.disconnectClient();
    QVERIFY(QTest::qWaitFor([&] { return !w.client->loggedIn; }, settleMs));
    QVERIFY(w.stepUntil([&] { return w.gameOver(t); }));
    w.client.reset();
    QVERIFY(w.connect() && w.logIn() && w.listRoom());
    QVERIFY(w.client->askedAbout(t));
    QVERIFY(w.client->newGameDue.count(t));
    const auto [buyInAt, begun] = w.client->newGameDue[t];
    QVERIFY(!begun);
    QVERIFY(buyInAt.isValid());
    QVERIFY(buyInAt > w.clock.currentDateTimeUtc());
    QVERIFY(buyInAt <= w.clock.currentDateTimeUtc().addMSecs(readyTimeMs));
}

namespace {

// A seeded player and service: each step one doing of either, the seat rule's invariants checked at the
// service's ledger as it goes. The player's word on each table comes only from his own acts (his Join, Yes and
// Play; his Leave on a seat's page, No and Leave Now; his registration), never from what the client sends;
// he answers the boxes he is shown. The service plays its robots' games and whatever an honest one may do:
// the modes it is given, refusals of every request, seats given unasked, tables taken off its lobby, lost
// links with requests under way, a tournament starting at any time, frames before the login.
class RandomPlay
{
public:
    using Word = TableRecords::Word;

    RandomPlay(World& w, std::uint32_t seed) : w(w), random(seed)
    {
        LocalGameService::Modes modes;
        modes.stateAfterLogin = seed % 3 != 1;
        modes.handEndedBetweenGames = seed % 3 == 2;
        modes.requestsHeldPastNewGame = seed % 4 == 3;
        w.service.setModes(modes);
        QObject::connect(&w.service, &LocalGameService::note, &w.service, [this](const QString& line) { onNote(line); });
    }

    QStringList run(int steps)
    {
        if (!w.connect() || !w.logIn() || !w.listRoom())
            return {QStringLiteral("the client did not log in")};
        for (int k = 0; k < steps && faults.isEmpty(); ++k) {
            act();
            if (!w.sync())
                fault(QStringLiteral("the service did not hear the client back"));
            check();
        }
        settle();
        return faults;
    }

private:
    void fault(const QString& what)
    {
        if (!faults.contains(what))
            faults << what;
    }

    // His acts, and the word each says.
    void say(qint32 t, Word said)
    {
        if (word[t] == Word::Tournament)
            return;
        word[t] = said;
        if (said == Word::GaveUp) {
            gaveUpAt[t] = w.service.ledger().size();
            w.client->toldNewGame.erase(t);
            carried[t].newGame = false;
        }
    }
    // What the client told of the table, in this session and the earlier ones.
    struct Told
    {
        int refusals = 0;
        bool newGame = false;
        bool crossed = false;
    };
    Told told(qint32 t) const
    {
        Told now = carried.count(t) ? carried.at(t) : Told{};
        const auto refused = w.client->toldRefusals.find(t);
        now.refusals += refused != w.client->toldRefusals.end() ? refused->second : 0;
        now.newGame = now.newGame || w.client->toldNewGame.count(t);
        now.crossed = now.crossed || w.client->toldCrossed.count(t);
        return now;
    }
    // The session ends: what it told is kept.
    void carryOver()
    {
        for (const auto& [t, n] : w.client->toldRefusals)
            carried[t].refusals += n;
        for (const qint32 t : w.client->toldNewGame)
            carried[t].newGame = true;
        for (const qint32 t : w.client->toldCrossed)
            carried[t].crossed = true;
    }
    void onNote(const QString& line)
    {
        // The service put him out of his seat: his word on it ends with it.
        static const QString offerRanOut = QStringLiteral(": the seat offer ran out");
        if (line.endsWith(offerRanOut))
            word.erase(line.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(':')).toInt());
        if (line.contains(QStringLiteral("cannot pay for another game at table ")))
            word.erase(line.section(QLatin1Char(' '), -1).toInt());
        // A quick join's table, or a seat the service gives unasked, is known by the seat it gives.
        static const QString sits = QStringLiteral(" sits down at robot table ");
        if (const int at = line.indexOf(sits); at >= 0) {
            const qint32 t = line.mid(at + sits.size()).toInt();
            if (std::exchange(quickJoinPending, false))
                say(t, Word::Wants);
            else if (std::exchange(unaskedPending, -1) == t)
                unasked.insert(t);
        }
        if (line.contains(QStringLiteral(" refused")) && !line.contains(QStringLiteral("the user sits there"))
            && (line.startsWith(QStringLiteral("join of")) || line.startsWith(QStringLiteral("watch of"))
                || line.startsWith(QStringLiteral("leave of")))) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("table (\\d+)")).match(line);
            if (m.hasMatch())
                ++refusals[m.captured(1).toInt()];
        }
        if (line.contains(QStringLiteral("where nobody sits")) && line.startsWith(QStringLiteral("leave of")))
            ++refusals[line.section(QLatin1Char(' '), 3, 3).remove(QLatin1Char(',')).toInt()];
    }

    qint32 pick(const std::vector<qint32>& from)
    {
        return from.empty() ? -1 : from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(random) == 1; }
    std::vector<qint32> tables(const std::function<bool(qint32)>& which) const
    {
        std::vector<qint32> ids;
        for (const auto* list : {&w.service.lobbyTables(), &w.service.tournamentTables()})
            for (const pp::table_snapshot_packet& t : *list)
                if (which(t.table_id))
                    ids.push_back(t.table_id);
        return ids;
    }
    bool isTournamentTable(qint32 t) const { return t == LocalGameService::tournamentRobotTableId; }

    void act()
    {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 36) {
            w.step();
        } else if (roll < 44) {
            // His Join: the lobby's or the preview's, a friend card's; a page open comes in front.
            const qint32 t = pick(tables([this](qint32 id) { return w.client->tables.hasTable(id); }));
            if (t > 0) {
                say(t, Word::Wants);
                w.client->join(t);
            }
        } else if (roll < 49) {
            // His Watch: the lobby's or the preview's, a friend card's.
            const qint32 t = pick(tables([this](qint32 id) { return w.client->tables.hasTable(id); }));
            if (t > 0)
                w.client->watch(t);
        } else if (roll < 52) {
            quickJoinPending = true;
            w.client->cm.filter_join(QStringLiteral("/Practice/Classic/4/"));
        } else if (roll < 60) {
            // His Leave on an open page: a seat's gives it up, a watch's ends the watch.
            const qint32 t = pick(tables([this](qint32 id) { return w.games().window(id) != nullptr; }));
            if (t > 0) {
                if (w.games().model(t)->hasJoined() && !isTournamentTable(t))
                    say(t, Word::GaveUp);
                emit w.games().window(t)->leave(t);
            }
        } else if (roll < 64) {
            // Play where the seat is offered.
            for (const qint32 t : tables([this](qint32 id) {
                     return w.games().window(id) && w.games().model(id)->playerState() == GameModel::SEAT_OFFERED;
                 })) {
                say(t, Word::Wants);
                w.games().onReady(t);
            }
        } else if (roll < 72) {
            answerABox();
        } else if (roll < 74) {
            // An invitation to a table, answered on his screen.
            const qint32 t = pick(tables([this](qint32 id) { return w.client->tables.hasTable(id) && !w.robots(id); }));
            if (t > 0) {
                w.service.invite(t, LocalGameService::demoInviter());
                if (w.sync() && w.client->invitations.erase(t) && coin()) {
                    say(t, Word::Wants);
                    w.client->join(t);
                }
            }
        } else if (roll < 78) {
            quit();
        } else if (roll < 80) {
            // A lost link, requests under way or not.
            if (coin())
                w.service.holdTableRequests();
            if (!w.loseLink() || !w.listRoom())
                fault(QStringLiteral("the client did not come back after a lost link"));
            w.service.releaseTableRequests();
        } else if (roll < 84) {
            // A seat nobody asked for, at a listed table; now and then before the login.
            const qint32 t = pick(tables([this](qint32 id) { return !w.robots(id) && w.client->tables.hasTable(id); }));
            if (t > 0) {
                unaskedPending = t;
                w.service.seatUnasked(t);
            }
        } else if (roll < 90) {
            const qint32 t = pick(tables([](qint32) { return true; }));
            if (t > 0) {
                switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0: w.service.refuseNextLeave(t); break;
                case 1: w.service.refuseNextJoin(t); break;
                case 2: w.service.refuseNextWatch(t); break;
                default: w.service.refuseNextUnwatch(t); break;
                }
            }
        } else if (roll < 93) {
            const qint32 t = pick(tables([this](qint32 id) { return w.client->tables.hasTable(id); }));
            if (t > 0)
                w.service.takeOffLobby(t);
        } else if (roll < 95) {
            if (!registered) {
                w.client->tournaments.onTournamentRegister(w.service.openTournamentId());
                registered = true;
                say(LocalGameService::tournamentRobotTableId, Word::Tournament);
            }
        } else {
            // Minutes pass in one step: a tournament may start, at the login form too; a client stalls over a
            // game's end.
            w.clock.advance(60000);
            w.service.startDueTournaments();
        }
    }

    void answerABox()
    {
        if (w.client->boxes.empty())
            return;
        auto open = w.client->boxes.begin();
        std::advance(open, std::uniform_int_distribution<std::size_t>(0, w.client->boxes.size() - 1)(random));
        const auto [t, question] = *open;
        const bool yes = coin();
        if (question != Question::Watch)
            say(t, yes ? Word::Wants : Word::GaveUp);
        w.client->answer(t, yes);
    }

    // His Quit, with each answer of the quit box where seats he gave up are held.
    void quit()
    {
        const bool held = !w.games().givenUpSeats().empty();
        const int answer = held ? std::uniform_int_distribution<int>(0, 3)(random) : 3;
        switch (answer) {
        case 0: return; // Cancel
        case 1:
            // Quit once left: the client runs until every seat given up is left.
            if (!w.stepUntil([this] { return w.games().givenUpSeats().empty(); }, 400))
                fault(QStringLiteral("quit once the seats given up are left: they were never left"));
            break;
        case 2:
            // Leave Now: their stakes are his to lose.
            for (const GameController::HeldSeat& seat : w.games().givenUpSeats())
                ++leftNow[seat.table.id];
            w.games().leaveGivenUpSeatsNow();
            if (!w.stepUntil([this] { return w.games().givenUpSeats().empty(); }, 50))
                fault(QStringLiteral("Leave Now: the seats were never left"));
            break;
        default: break; // Quit at once (the small window closed): the seats stay given up.
        }
        w.games().storeGivenUp();
        carryOver();
        if (!w.quitAndRestart() || !w.listRoom())
            fault(QStringLiteral("the client did not come back after a quit"));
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
            if (isTournamentTable(t))
                fault(QStringLiteral("table %1: a tournament's seat given up by the client").arg(t));
            else if (word[t] != Word::GaveUp && !(word[t] == Word::Unsaid && unasked.count(t)))
                fault(QStringLiteral("table %1: a seat left that he did not give up").arg(t));
            unasked.erase(t);
            // The seat he gave up is left: his word on it is kept.
            if (word[t] == Word::GaveUp)
                word.erase(t);
        }
        for (const qint32 t : tables([](qint32) { return true; })) {
            // A stake goes by his Leave Now, or with a leave that crossed a new game, told.
            if (w.stakesLost(0, t) > leftNow[t] + int(told(t).crossed))
                fault(QStringLiteral("table %1: a stake lost that he did not give up").arg(t));
            const Told tally = told(t);
            if (word[t] == Word::GaveUp && w.buyIns(gaveUpAt[t], t) != 0 && !tally.newGame)
                fault(QStringLiteral("table %1: a buy-in held after he gave the seat up, untold").arg(t));
            if (tally.newGame && word[t] == Word::GaveUp && w.buyIns(gaveUpAt[t], t) == 0)
                fault(QStringLiteral("table %1: a new game's buy-in told that the service never held").arg(t));
            if (tally.crossed && w.stakesLost(0, t) == 0)
                fault(QStringLiteral("table %1: a stake told lost that the service kept").arg(t));
            if (told(t).refusals < refusals[t])
                fault(QStringLiteral("table %1: a refusal untold").arg(t));
        }
    }

    // Every answer comes; every page closes at his Leave; no seat he gave up outlives its game; no record waits.
    void settle()
    {
        w.service.releaseTableRequests();
        for (int k = 0; k < 60; ++k) {
            w.step();
            if (!w.sync())
                break;
        }
        check();
        for (int round = 0; round < 3; ++round)
            for (const qint32 t : tables([this](qint32 id) { return w.games().window(id) != nullptr; })) {
                if (w.games().model(t)->hasJoined() && !isTournamentTable(t))
                    say(t, Word::GaveUp);
                emit w.games().window(t)->leave(t);
                (void)w.sync();
            }
        (void)w.stepUntil([this] { return tables([this](qint32 id) { return w.games().window(id) != nullptr; }).empty(); },
                          400);
        for (const qint32 t : tables([this](qint32 id) { return w.games().window(id) != nullptr; }))
            if (!isTournamentTable(t))
                fault(QStringLiteral("table %1: a page his Leave never closed").arg(t));
        check();
        for (const qint32 t : tables([](qint32) { return true; })) {
            const std::optional<State> s = w.state(t);
            if (s && (*s == State::JoinSent || *s == State::RejoinSent || *s == State::WatchSent || *s == State::Leaving
                      || *s == State::Unwatching || *s == State::Opening))
                fault(QStringLiteral("table %1: its record waits in state %2 for an answer that came")
                          .arg(t)
                          .arg(QLatin1String(TableRecords::name(*s))));
            const RobotTable* robots = w.robots(t);
            if (word[t] == Word::GaveUp && w.seated(t) && robots && !robots->isGameInProgress() && !w.games().tableState(t))
                fault(QStringLiteral("table %1: a seat given up held with no game and no record").arg(t));
        }
    }

    World& w;
    std::mt19937 random;
    std::map<qint32, Word> word;
    std::map<qint32, std::size_t> gaveUpAt;
    std::map<qint32, Told> carried;
    std::map<qint32, int> leftNow;
    std::map<qint32, int> refusals;
    std::set<qint32> unasked;
    qint32 unaskedPending = -1;
    bool quickJoinPending = false;
    qsizetype noteSeen = 0;
    bool registered = false;
    QStringList faults;
};

} // namespace

void TestTablePlay::randomPlayAndService_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed)
        if (seed % part().second == part().first)
            QTest::addRow("seed %d", seed) << seed;
}

// A seeded player and service (RandomPlay): the seat rule holds at the ledger whatever comes. No seat left but
// one he gave up or one nobody asked for at a table known to be no tournament's; no stake lost but by his
// Leave Now or a leave that crossed a new game, told; no buy-in held after he gave the seat up but the new
// game's he was told of, and nothing told that the ledger does not hold; every refusal told; every page
// closed by his Leave; no record left waiting for an answer that came; nothing acted on before the login; the
// session never ends.
void TestTablePlay::randomPlayAndService()
{
    QFETCH(int, seed);
    World w{std::uint32_t(seed)};
    RandomPlay play{w, std::uint32_t(seed)};
    const QStringList faults = play.run(120);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

MAHJONG_TEST_MAIN_WIDGETS(TestTablePlay)
#include "tst_table_play.moc"
