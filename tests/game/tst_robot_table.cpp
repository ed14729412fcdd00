// The robot table of the local game server against the real client side: every frame the table
// sends goes through ConnectionManager's dispatch into a real GameModel, wired as the game
// controller wires it, and a scripted user answers through ConnectionManager's request slots.
// Whole hands must be accepted message by message and end in mahjong or a washout, with the
// client's picture of hands and wall equal to the server's at every turn.
#include "test_main.h"

#include "connection_manager_harness.h"
#include "log_capture.h"
#include "mahjong_shape.h"
#include "robot_table.h"
#include "settable_clock.h"

#include "game/game_model.h"
#include "protocol/platform_protocol.h"

#include <QLoggingCategory>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>

namespace pp = platform_protocol;
using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LogCapture;

namespace {

constexpr qint32 tableId = 31;
constexpr qint32 me = 1001;
// Both the robots' pause and the step by which runUntil moves the clock; a turn of timeToActMs
// therefore runs out after 500 steps.
constexpr int pauseMs = 10;
constexpr int timeToActMs = 5000;

// How the scripted user answers.
enum class Policy {
    Greedy,  // takes every claim and concealed action offered
    Passive, // never claims, discards the drawn tile
    Silent,  // never acts: the time to act runs out
};

// Keeps the order of the tiles, so comparing the result with RobotTable::handOf checks the order
// of the hand as well as its contents.
std::vector<int> codes(const tile_vector& tiles)
{
    std::vector<int> result;
    for (const tile t : tiles)
        result.push_back(t.code());
    return result;
}

// One table with both its ends in one process. The server's frames go into the harness at once;
// the client's frames wait in toServer until runUntil hands them over. Time moves only when a test
// or runUntil advances the clock, so a seed and a policy replay the same game.
struct Table
{
    Table(RobotTable::Wall wall, GameType::enum_t gameType, int handsPerGame, std::uint32_t seed, Policy policy)
        : policy(policy), random(seed)
    {
        TableInfo info;
        info.id = tableId;
        info.ruleset = wall == RobotTable::Wall::Classic ? Ruleset::Classic : Ruleset::Riichi;
        info.gameType = gameType;
        info.capacity = TableCapacity(4, 4, 3);
        model = std::make_unique<GameModel>(tableId, info, me, QStringLiteral("me"));
        // The connections are made before the robot table exists. Their slots use robots only when
        // an event arrives, and none does before join().
        wire();

        RobotTable::Settings settings;
        settings.tableId = tableId;
        settings.playerId = me;
        settings.wall = wall;
        settings.handsPerGame = handsPerGame;
        settings.seatWithoutReady = gameType == GameType::Tournament;
        settings.seed = seed;
        settings.robotPauseMs = pauseMs;
        settings.timeToActMs = timeToActMs;
        // The seat offer lasts 10000 ms, twice a turn; aSeatOfferThatRunsOutKicks advances the
        // clock by just that much.
        settings.readyTimeMs = 2 * timeToActMs;
        robots = std::make_unique<RobotTable>(settings, clock, [this](const std::vector<unsigned char>& frame) {
            // The message proper starts at byte 4 of a frame; the harness takes it without the
            // bytes before.
            harness.receiveMessage(message_t(frame.begin() + 4, frame.end()));
        });
        QObject::connect(robots.get(), &RobotTable::handEnded, robots.get(), [this](bool) { ++handsEnded; });
        // The user answers from inside the signals that a server frame sets off. Queuing his
        // frames keeps the robot table from being called again while it is still sending.
        harness.sink.onSend = [this](const std::vector<unsigned char>& frame) { toServer.push_back(frame); };
    }

    // The forwarding rows of the game controller for one table.
    void wire()
    {
        ConnectionManager& cm = harness.cm;
        GameModel* m = model.get();
        // Wraps a slot so that it runs for this table's events alone. The table id is dropped on
        // the way, since the model's slots take none.
        const auto forTable = [](auto slot) {
            return [slot](qint32 table, auto&&... args) {
                if (table == tableId)
                    slot(std::forward<decltype(args)>(args)...);
            };
        };
        QObject::connect(&cm, &ConnectionManager::gameData, m,
                         forTable([m](qint64 handId, server_game_state::enum_t state, const std::vector<PlayerData>& players,
                                      const TableState& ts, const WallState& ws) { m->onGameData(handId, state, players, ts, ws); }));
        QObject::connect(&cm, &ConnectionManager::privatePlayerData, m,
                         forTable([m](const PrivatePlayerData& data) { m->onPrivatePlayerData(data); }));
        QObject::connect(&cm, &ConnectionManager::tileDiscarded, m,
                         forTable([m](qint32 pid, tile t) { m->onTileDiscarded(pid, t, false); }));
        QObject::connect(&cm, &ConnectionManager::tileClaimed, m, forTable([m](qint32 pid) { m->onTileClaimed(pid); }));
        QObject::connect(&cm, &ConnectionManager::hiddenTilesFromWall, m,
                         forTable([m](qint32 pid, qint32 count, bool dead) { m->onHiddenTilesFromWall(pid, count, dead); }));
        QObject::connect(&cm, &ConnectionManager::meldDeclared, m,
                         forTable([m](qint32 pid, const meld_tuple& meld) { m->onMeldDeclared(pid, meld); }));
        QObject::connect(&cm, &ConnectionManager::startHand, m,
                         forTable([m](qint64 handId, const Seating& seating, const round_score_vector& scores, bool newRound,
                                      const TableState& ts, const WallState& ws) {
                             m->onStartHand(handId, seating, scores, newRound, ts, ws);
                         }));
        QObject::connect(&cm, &ConnectionManager::tilesFromWall, m,
                         forTable([m](const tile_vector& tiles, bool dead) { m->onTilesFromWall(tiles, dead); }));
        // The connection gives the time first and the player second; the model's slot takes them
        // the other way round.
        QObject::connect(&cm, &ConnectionManager::playerShouldAct, m,
                         forTable([m](const TimeSpan& ts, qint32 pid) { m->onPlayerShouldAct(pid, ts); }));
        QObject::connect(&cm, &ConnectionManager::waitingFor, m,
                         forTable([m](WaitCondition::enum_t c, const TimeSpan& ts, const std::vector<qint32>& ids) {
                             m->onWaitingFor(c, ts, ids);
                         }));
        QObject::connect(&cm, &ConnectionManager::waitingOver, m, forTable([m] { m->onWaitingOver(); }));
        QObject::connect(&cm, &ConnectionManager::declareBonus, m,
                         forTable([m](qint32 pid, const tile_vector& tiles) { m->onDeclareBonus(pid, tiles); }));
        QObject::connect(&cm, &ConnectionManager::handEndNonScoring, m,
                         forTable([m](endhand_reason_t reason, bool end) { m->onHandEndNonScoring(reason, end); }));
        QObject::connect(&cm, &ConnectionManager::handEndScoring, m,
                         forTable([m](const EndHandScoring& end) { m->onHandEndScoring(end); }));
        QObject::connect(&cm, &ConnectionManager::areYouReady, m, forTable([m](const TimeSpan& ts) { m->onAreYouReady(ts); }));
        QObject::connect(&cm, &ConnectionManager::playerIsReady, m, forTable([m](qint32 pid) { m->onPlayerIsReady(pid); }));
        QObject::connect(&cm, &ConnectionManager::kickPlayer, m,
                         forTable([m](kick_reason::enum_t reason) { m->onPlayerKicked(reason); }));

        // The scripted user, who reads the model as the window would.
        QObject::connect(m, &GameModel::areYouReady, m, [this](const TimeSpan&, bool) {
            // A silent user leaves the seat offer open too, so the tests with that policy send
            // ready themselves when they want a hand.
            if (policy != Policy::Silent)
                harness.cm.ready(tableId, me);
        });
        // The offers for his own turn are only stored here; ownTurn acts on them once the model
        // says he should act.
        QObject::connect(&cm, &ConnectionManager::concealedMeldSuggestion, m,
                         forTable([this](const TimeSpan&, const meld_offer_vector& offers) { ownOffers = offers; }));
        QObject::connect(&cm, &ConnectionManager::meldSuggestion, m,
                         forTable([this](const TimeSpan&, const meld_offer_vector& offers) { claimOffered(offers); }));
        // Listens to the model instead of the connection, because both handlers compare what the
        // model holds at that moment with the server.
        QObject::connect(m, &GameModel::playerShouldAct, m, [this](qint32 pid, const TimeSpan&) {
            if (pid == me)
                ownTurn();
            else
                compareHidden(pid);
        });
        QObject::connect(&cm, &ConnectionManager::timeoutOccured, m, forTable([this] { ++timeouts; }));
    }

    void claimOffered(const meld_offer_vector& offers)
    {
        // Counted before the policy is looked at, so that a test with a silent user can still tell
        // that a claim was offered.
        ++claimOffers;
        if (policy == Policy::Silent)
            return;
        // A passive user still answers, with a pass, so the table need not wait for his time to
        // run out. The check for no offers also protects the dereference of min_element below.
        if (policy == Policy::Passive || offers.empty()) {
            harness.cm.call_pass(tableId, me, false);
            return;
        }
        // The comparison is turned round, so the minimum is the highest type: of a CHOW (1) and a
        // KONG (8), the KONG is taken. Among equal types the first offer wins.
        const meld_offer offer = *std::min_element(offers.begin(), offers.end(), [](const meld_offer& a, const meld_offer& b) {
            return a.type > b.type; // MAHJONG 16 before KONG 8 before PONG 2 before CHOW 1
        });
        switch (offer.type) {
        case MAHJONG: harness.cm.call_mahjong(tableId, me); break;
        case KONG: harness.cm.call_kong(tableId, me, offer.tile); break;
        case PONG: harness.cm.call_pong(tableId, me, offer.tile); break;
        case CHOW: harness.cm.call_chow(tableId, me, offer.tile); break;
        default: harness.cm.call_pass(tableId, me, false); break;
        }
    }

    // Compares the hands first and acts afterwards, so that even a silent user's turns are
    // checked. Each policy that acts sends exactly one request a turn.
    void ownTurn()
    {
        ++ownTurns;
        const PlayerData* self = model->ownPlayer();
        // A failed QVERIFY returns from this function alone; the test is marked as failed, but its
        // own code runs on.
        QVERIFY(self);
        std::vector<int> hand = codes(self->hand());
        if (hand != robots->handOf(me))
            mismatches << QStringLiteral("own hand %1").arg(ownTurns);
        // A copy, because the model's drawn tiles may have changed by the time the discard is
        // reported and a test compares the two.
        drawnAtTurn = self->lastDrawnTiles();
        // Taking the offers empties the store, whatever the policy, so that an offer of this turn
        // cannot be answered in a later one.
        const meld_offer_vector offers = std::exchange(ownOffers, {});
        if (policy == Policy::Silent)
            return;
        // Two passes, so that a mahjong is called even when a kong stands before it among the
        // offers.
        if (policy == Policy::Greedy) {
            for (const meld_offer& offer : offers) {
                if (offer.type == MAHJONG) {
                    harness.cm.call_mahjong(tableId, me);
                    return;
                }
            }
            for (const meld_offer& offer : offers) {
                if (offer.type == KONG) {
                    harness.cm.call_kong(tableId, me, offer.tile);
                    return;
                }
            }
        }
        const tile_vector& drawn = self->lastDrawnTiles();
        // Without a drawn tile, any tile of the hand goes. The generator is seeded with the
        // table's seed, which keeps the choice repeatable.
        const tile discard = !drawn.empty() ? drawn.back() : self->hand()[random() % self->hand().size()];
        harness.cm.discard_tile(tableId, me, discard);
    }

    // The client knows only how many tiles another player hides, so the count is what can be
    // compared with the server's real hand.
    void compareHidden(qint32 pid)
    {
        const PlayerData* robot = model->findPlayer(pid);
        // A player the model does not know counts as a mismatch; testing for null first keeps the
        // count from being read through it.
        if (!robot || robot->hiddenTileCount() != static_cast<int>(robots->handOf(pid).size()))
            mismatches << QStringLiteral("hidden tiles of %1").arg(pid);
        if (model->liveTiles() != robots->liveTiles() || model->deadWallTiles() != robots->deadWallTiles())
            mismatches << QStringLiteral("wall %1/%2, server %3/%4")
                              .arg(model->liveTiles())
                              .arg(model->deadWallTiles())
                              .arg(robots->liveTiles())
                              .arg(robots->deadWallTiles());
    }

    // Hands the user's frames to the table, then lets the pause pass, until the condition holds.
    template<class Condition>
    bool runUntil(Condition done, int maxSteps = 200000)
    {
        // A step empties the queue, tests the condition and only then lets 10 ms pass. The default
        // limit thus covers 2000 seconds of table time, and a game that hangs ends in false
        // instead of an endless loop.
        for (int step = 0; step < maxSteps; ++step) {
            while (!toServer.empty()) {
                // Moved out and popped before it is handled: the table's reply can make the user
                // send again, which adds to the queue while this loop runs.
                const std::vector<unsigned char> frame = std::move(toServer.front());
                toServer.pop_front();
                // Name queries and other platform requests are not the table's.
                if (frame.at(4) != pp::game_transport_packet::class_id)
                    continue;
                const auto transport = mahjong::test::readPacket<pp::game_transport_packet>(frame);
                if (transport.table_id != tableId || transport.player_id != me)
                    mismatches << QStringLiteral("transport for table %1 player %2").arg(transport.table_id).arg(transport.player_id);
                // The table gets the nested game message, without the transport that carried it
                // through the platform.
                robots->receive(transport.message);
            }
            // Tested before the clock moves, so a condition met by the frames just handed over
            // costs no table time.
            if (done())
                return true;
            clock.advance(pauseMs);
        }
        return false;
    }

    void join()
    {
        // Marked first, because seating the player makes the table send frames to the model
        // straight away.
        model->markJoined();
        robots->seatPlayer();
    }

    Policy policy;
    std::mt19937 random;
    // The clock and the harness stand before the model and the robot table, so they are destroyed
    // after them: the table runs on the clock and sends into the harness.
    SettableClock clock;
    ConnectionManagerHarness harness;
    std::unique_ptr<GameModel> model;
    std::unique_ptr<RobotTable> robots;
    std::deque<std::vector<unsigned char>> toServer;
    meld_offer_vector ownOffers;
    // The own tiles drawn for the last turn.
    tile_vector drawnAtTurn;
    // Differences are collected here and compared with an empty list by the tests, since a check
    // that fails inside a slot would not stop the game. A failure then names what differed.
    QStringList mismatches;
    int handsEnded = 0;
    int ownTurns = 0;
    int claimOffers = 0;
    int timeouts = 0;
};

} // namespace

// Needed for the columns of these types in the rows below.
Q_DECLARE_METATYPE(RobotTable::Wall)
Q_DECLARE_METATYPE(Policy)

class TestRobotTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The connection's debug lines of every message would drown the test's output.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); }
    void playsWholeHandsThatTheModelAccepts_data();
    void playsWholeHandsThatTheModelAccepts();
    void claimsAndMahjongsAndWashoutsAllHappen();
    void offersTheSeatAndStartsAfterReady();
    void aSeatOfferThatRunsOutKicks();
    void runningOutOfTimeDiscardsTheDrawnTileOrPasses();
    void refusesAMahjongOutsideTheStandardShape();
    void aTournamentTableStartsWithoutReady();
};

void TestRobotTable::playsWholeHandsThatTheModelAccepts_data()
{
    QTest::addColumn<RobotTable::Wall>("wall");
    QTest::addColumn<GameType::enum_t>("gameType");
    QTest::addColumn<int>("handsPerGame");
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<std::uint32_t>("seed");

    // Three seeds with three kinds of game give nine rows, each a fixed game that can be run again
    // by its name.
    for (std::uint32_t seed : {1u, 7u, 2026u}) {
        QTest::addRow("single hand, greedy user, seed %u", seed)
            << RobotTable::Wall::Classic << GameType::SingleHand << 1 << Policy::Greedy << seed;
        QTest::addRow("east only, passive user, seed %u", seed)
            << RobotTable::Wall::Classic << GameType::FullGame << 4 << Policy::Passive << seed;
        QTest::addRow("riichi wall, greedy user, seed %u", seed)
            << RobotTable::Wall::Riichi << GameType::FullGame << 4 << Policy::Greedy << seed;
    }
}

void TestRobotTable::playsWholeHandsThatTheModelAccepts()
{
    QFETCH(RobotTable::Wall, wall);
    QFETCH(GameType::enum_t, gameType);
    QFETCH(int, handsPerGame);
    QFETCH(Policy, policy);
    QFETCH(std::uint32_t, seed);
    // Made before the table, so that warnings given while it is set up are caught too.
    LogCapture log;
    Table t(wall, gameType, handsPerGame, seed, policy);
    int scored = 0, washouts = 0;
    QObject::connect(t.model.get(), &GameModel::handEndScoring, t.model.get(), [&](const EndHandScoring& end) {
        ++scored;
        QCOMPARE(end.type, 1);
        // A scored hand has exactly one winner, and the settlements cancel out: what one player
        // gains the others pay.
        QCOMPARE(std::count_if(end.scores.begin(), end.scores.end(), [](const auto& s) { return s.second.winner == 1; }), 1);
        int sum = 0;
        for (const auto& [id, score] : end.scores)
            sum += score.settlement;
        QCOMPARE(sum, 0);
    });
    QObject::connect(t.model.get(), &GameModel::handEndNonScoring, t.model.get(), [&](endhand_reason_t reason, bool) {
        ++washouts;
        QCOMPARE(reason, 4);
        // A washout is only right once the live wall is used up, here by the client's own count.
        QCOMPARE(t.model->liveTiles(), 0);
    });

    t.join();
    // One more than the four hands of the longer games, so these rows also go from one game into
    // the next.
    constexpr int hands = 5;
    QVERIFY(t.runUntil([&] { return t.handsEnded == hands; }));
    QCOMPARE(scored + washouts, hands);
    // The server's count of mahjongs has to agree with the scored hands that the client was told
    // of.
    QCOMPARE(t.robots->mahjongs(), scored);
    QCOMPARE(t.harness.exceptions, std::vector<std::string>{});
    QCOMPARE(t.mismatches, QStringList());
    QVERIFY(t.ownTurns > 0);
    QCOMPARE(t.model->gameState(), GameModel::HAND_ENDED);
    // The user said he is ready for the next hand.
    QCOMPARE(t.model->playerState(), GameModel::WAITING);
    // Nothing the client reads was refused or left unhandled.
    QCOMPARE(log.texts(QtWarningMsg), QStringList());
    // A user who passes on every offer must end without melds; one here would mean the table
    // claimed for him.
    if (policy == Policy::Passive)
        QCOMPARE(t.robots->userMelds(), 0);
}

void TestRobotTable::claimsAndMahjongsAndWashoutsAllHappen()
{
    int mahjongs = 0, washouts = 0, userClaims = 0, robotClaims = 0, bonusDeclarations = 0;
    // No single hand is sure to show every outcome, so the counts are summed over twelve seeds of
    // four hands, 48 in all. A change in how the table deals or plays can shift them.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Table t(RobotTable::Wall::Classic, GameType::FullGame, 4, seed, Policy::Greedy);
        QObject::connect(t.model.get(), &GameModel::bonusDeclared, t.model.get(),
                         [&](qint32, const tile_vector&) { ++bonusDeclarations; });
        t.join();
        QVERIFY(t.runUntil([&] { return t.handsEnded == 4; }));
        QCOMPARE(t.harness.exceptions, std::vector<std::string>{});
        // Checked for each seed, so that a failure stops at the game that caused it.
        QVERIFY2(t.mismatches.isEmpty(), qPrintable(t.mismatches.join(QStringLiteral("; "))));
        mahjongs += t.robots->mahjongs();
        washouts += t.robots->washouts();
        userClaims += t.robots->userMelds();
        // claims() counts the user's melds as well; taking them away leaves the robots' share.
        robotClaims += t.robots->claims() - t.robots->userMelds();
    }
    QVERIFY2(mahjongs > 0, "no hand ended in mahjong");
    QVERIFY2(washouts > 0, "no hand washed out");
    QVERIFY2(userClaims > 0, "the user never claimed");
    QVERIFY2(robotClaims > 0, "no robot claimed");
    QVERIFY2(bonusDeclarations > 0, "no bonus tile was declared");
}

void TestRobotTable::offersTheSeatAndStartsAfterReady()
{
    Table t(RobotTable::Wall::Classic, GameType::SingleHand, 1, 3, Policy::Silent);
    QSignalSpy states(t.model.get(), &GameModel::playerStateChanged);
    t.join();
    QCOMPARE(t.model->playerState(), GameModel::SEAT_OFFERED);
    // Three are seated while four are listed as players: the user's own seat is offered but not
    // yet taken.
    QCOMPARE(t.model->seatedPlayerIds().size(), std::size_t(3));
    QCOMPARE(t.model->players().size(), std::size_t(4));
    // The condition never holds, so this just lets 50 steps, 500 ms, pass. That is well within the
    // 10000 ms of the offer, and no hand may start meanwhile.
    t.runUntil([] { return false; }, 50);
    QCOMPARE(t.model->playerState(), GameModel::SEAT_OFFERED);
    QCOMPARE(t.robots->handsStarted(), 0);

    // The test answers in place of the silent user; the request waits in the queue until runUntil
    // delivers it.
    t.harness.cm.ready(tableId, me);
    QVERIFY(t.runUntil([&] { return t.model->playerState() == GameModel::PLAYING; }));
    QCOMPARE(t.robots->handsStarted(), 1);
    QCOMPARE(t.model->seatedPlayerIds().size(), std::size_t(4));
    QCOMPARE(codes(t.model->ownPlayer()->hand()), t.robots->handOf(me));
    QCOMPARE(t.harness.exceptions, std::vector<std::string>{});
}

void TestRobotTable::aSeatOfferThatRunsOutKicks()
{
    Table t(RobotTable::Wall::Classic, GameType::SingleHand, 1, 3, Policy::Silent);
    QSignalSpy expired(t.robots.get(), &RobotTable::seatExpired);
    t.join();
    // The whole ready time passes in one step. The user has sent nothing to the table, so runUntil
    // is not needed.
    t.clock.advance(2 * timeToActMs);
    QCOMPARE(expired.count(), 1);
    QCOMPARE(t.model->playerState(), GameModel::KICKED);
    QCOMPARE(t.model->kickReason(), kick_reason::KICKED_BY_SERVER);
}

void TestRobotTable::runningOutOfTimeDiscardsTheDrawnTileOrPasses()
{
    LogCapture log;
    Table t(RobotTable::Wall::Classic, GameType::SingleHand, 1, 11, Policy::Silent);
    tile_vector ownDiscards;
    int drawnTileDiscards = 0;
    QObject::connect(t.model.get(), &GameModel::tileDiscarded, t.model.get(), [&](qint32 pid, tile discarded, bool) {
        // The robots' discards come through the same signal and are no part of what is checked.
        if (pid != me)
            return;
        ownDiscards.push_back(discarded);
        // With nothing drawn for the turn there is no tile to expect, so only turns with a draw
        // are compared. drawnTileDiscards shows at the end that such turns did occur.
        if (!t.drawnAtTurn.empty()) {
            QCOMPARE(discarded, t.drawnAtTurn.back());
            ++drawnTileDiscards;
        }
    });
    t.join();
    t.harness.cm.ready(tableId, me);
    // Nobody answers for the user: every turn and claim of his runs out.
    QVERIFY(t.runUntil([&] { return ownDiscards.size() >= 3 && t.claimOffers > 0; }));
    // Three turns and one claim that ran out make at least four timeouts.
    QVERIFY(t.timeouts >= 4);
    QCOMPARE(t.harness.exceptions, std::vector<std::string>{});
    QCOMPARE(t.mismatches, QStringList());
    QCOMPARE(log.texts(QtWarningMsg), QStringList());
    // Every discard after a draw that timed out was the tile just drawn.
    QVERIFY(drawnTileDiscards > 0);
}

void TestRobotTable::refusesAMahjongOutsideTheStandardShape()
{
    LogCapture log;
    Table t(RobotTable::Wall::Classic, GameType::SingleHand, 1, 5, Policy::Silent);
    bool myTurn = false;
    QObject::connect(t.model.get(), &GameModel::playerShouldAct, t.model.get(), [&](qint32 pid, const TimeSpan&) {
        // Follows the turn as the model reports it: true while the user is to act, false again as
        // soon as a robot is.
        myTurn = pid == me;
    });
    t.join();
    t.harness.cm.ready(tableId, me);
    QVERIFY(t.runUntil([&] { return myTurn; }));
    // The test rests on this: seed 5 must give the user a first hand that does not win, or the
    // refusal below would be wrong.
    QVERIFY(!mahjong_shape::isStandardShape(t.robots->handOf(me), 0));
    t.harness.cm.call_mahjong(tableId, me);
    // One step delivers the call and returns before the clock moves, so the user's time to act
    // does not shrink.
    QVERIFY(t.runUntil([&] { return t.toServer.empty(); }, 1));
    // The refusal reaches the client as an error message, which the connection writes to the log;
    // no exception or kick is involved.
    QVERIFY(log.contains(QStringLiteral("Client error from server: mahjong needs four sets and a pair")));
    QCOMPARE(t.robots->mahjongs(), 0);
    QVERIFY(t.robots->isHandInPlay());
    // The turn stays the user's: a discard goes on.
    const tile discard = t.model->ownPlayer()->hand().front();
    t.harness.cm.discard_tile(tableId, me, discard);
    QVERIFY(t.runUntil([&] { return !myTurn; }));
    // Exactly this one tile lies discarded, so the refused call did not cost the user a discard.
    QCOMPARE(t.model->ownPlayer()->discards(), tile_vector{discard});
}

void TestRobotTable::aTournamentTableStartsWithoutReady()
{
    LogCapture log;
    Table t(RobotTable::Wall::Riichi, GameType::Tournament, 4, 9, Policy::Greedy);
    t.join();
    // Checked right after joining, before any frame of the user's is handed over: a tournament
    // seat is taken without his ready, where other games offer it first.
    QCOMPARE(t.model->playerState(), GameModel::WAITING);
    // Two hands, so that the step from one hand to the next is covered as well as the start.
    QVERIFY(t.runUntil([&] { return t.handsEnded == 2; }));
    QCOMPARE(t.harness.exceptions, std::vector<std::string>{});
    QCOMPARE(t.mismatches, QStringList());
    QCOMPARE(log.texts(QtWarningMsg), QStringList());
}

MAHJONG_TEST_MAIN_CORE(TestRobotTable)
#include "tst_robot_table.moc"
