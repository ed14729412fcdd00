#include "test_main.h"

#include "game/game_model.h"
#include "game/wall_counts.h"
#include "game_model_script.h"
#include "protocol/styx.h"

#include <QtTest>

#include <stdexcept>

using namespace game_script;

Q_DECLARE_METATYPE(game_script::Event)

namespace {

constexpr qint32 tableId = 77;
constexpr qint32 me = 1;

TableInfo table(Ruleset::enum_t ruleset, GameType::enum_t gameType = GameType::FullGame, int seats = 4)
{
    TableInfo info;
    info.id = tableId;
    info.ruleset = ruleset;
    info.gameType = gameType;
    info.capacity = TableCapacity(seats, 0, 0);
    return info;
}

tile_vector tiles(std::initializer_list<int> codes)
{
    tile_vector result;
    for (int code : codes)
        result.push_back(tile(static_cast<std::uint8_t>(code)));
    return result;
}

PlayerData record(qint32 id, bool ready = false)
{
    PlayerData p(id, QStringLiteral("player%1").arg(id));
    p.setReady(ready);
    return p;
}

PlayerData recordWithDiscards(qint32 id, const tile_vector& discards, int riichiIndex = -1)
{
    PlayerData p = record(id);
    p.setDiscards(discards, riichiIndex);
    return p;
}

TableState tableState(int riichiSticks = 0, int counterSticks = 0, qint32 pendingDiscarder = -1, int prevalent = EAST)
{
    TableState state;
    state.prevalentWind = prevalent;
    state.pendingDiscarder = pendingDiscarder;
    state.riichiSticks = riichiSticks;
    state.counterSticks = counterSticks;
    return state;
}

WallState wallState(int position, const tile_vector& doras = {}, int live = 0, int dead = 0, int dealt = 0)
{
    WallState state;
    state.deadWallPosition = position;
    state.doraTiles = doras;
    state.liveTiles = live;
    state.deadWallTiles = dead;
    state.deadWallTilesDealt = dealt;
    return state;
}

player_score score(int roundScore, int winner = 0)
{
    player_score s;
    s.roundScore = roundScore;
    s.winner = winner;
    return s;
}

// Events as the game controller delivers them.

Event joined()
{
    return [](GameModel& m) { m.markJoined(); };
}

Event watching(bool fromLobby = true)
{
    return [=](GameModel& m) { m.onWatching(fromLobby); };
}

Event gameData(server_game_state::enum_t state, std::vector<PlayerData> players, TableState ts = tableState(),
               WallState ws = wallState(10, {}, 130, 14, 0), qint64 handId = 100)
{
    return [=](GameModel& m) { m.onGameData(handId, state, players, ts, ws); };
}

Event join(qint32 id)
{
    return [=](GameModel& m) { m.onPlayerJoined(record(id)); };
}

Event leave(qint32 id)
{
    return [=](GameModel& m) { m.onPlayerLeft(id); };
}

Event kick(kick_reason::enum_t reason)
{
    return [=](GameModel& m) { m.onPlayerKicked(reason); };
}

Event ready(qint32 id)
{
    return [=](GameModel& m) { m.onPlayerIsReady(id); };
}

Event areYouReady()
{
    return [](GameModel& m) { m.onAreYouReady(TimeSpan()); };
}

Event startHand(qint64 handId, Seating seating, round_score_vector scores = {}, bool newRound = false,
                TableState ts = tableState(), WallState ws = wallState(20))
{
    return [=](GameModel& m) { m.onStartHand(handId, seating, scores, newRound, ts, ws); };
}

Event draw(const tile_vector& drawn, bool fromDeadWall = false)
{
    return [=](GameModel& m) { m.onTilesFromWall(drawn, fromDeadWall); };
}

Event hiddenDraw(qint32 id, int count, bool fromDeadWall = false)
{
    return [=](GameModel& m) { m.onHiddenTilesFromWall(id, count, fromDeadWall); };
}

Event discard(qint32 id, int code, bool riichi = false)
{
    return [=](GameModel& m) { m.onTileDiscarded(id, tile(static_cast<std::uint8_t>(code)), riichi); };
}

Event claim(qint32 id)
{
    return [=](GameModel& m) { m.onTileClaimed(id); };
}

// A declared meld as the server echoes it: no claim information of its own.
Event declare(qint32 id, meld type, int code, std::uint8_t serverPosition = 0)
{
    return [=](GameModel& m) {
        m.onMeldDeclared(id, {type, 0, tile(static_cast<std::uint8_t>(code)), -1, serverPosition});
    };
}

Event bonus(qint32 id, const tile_vector& bonusTiles)
{
    return [=](GameModel& m) { m.onDeclareBonus(id, bonusTiles); };
}

Event shouldAct(qint32 id)
{
    return [=](GameModel& m) { m.onPlayerShouldAct(id, TimeSpan()); };
}

Event kanDora(int code)
{
    return [=](GameModel& m) { m.onKanDora(tile(static_cast<std::uint8_t>(code))); };
}

Event handEnd(std::map<qint32, player_score> scores, bool endOfGame = false)
{
    return [=](GameModel& m) {
        EndHandScoring endHand;
        endHand.endOfGame = endOfGame;
        endHand.type = 2;
        endHand.scores = scores;
        m.onHandEndScoring(endHand);
    };
}

Event washout(endhand_reason_t reason, bool endOfGame = false)
{
    return [=](GameModel& m) { m.onHandEndNonScoring(reason, endOfGame); };
}

const Seating seating1234{{1, 2, 3, 4}};

} // namespace

class TestGameModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newModel();
    void classicHand();
    void internationalHand();
    void riichiHand();
    void wallRule_data();
    void wallRule();
    void joinable_data();
    void joinable();
    void delayedRemovalSignalsAtHandEnd();
    void secondLeaveDuringHandThrows();
    void handEndSkipsScoresOfDepartedPlayers();
    void unknownLeaveIsIgnored();
    void kickOfUnknownOwnPlayerStillKicks();
    void kickDuringHandKicksAtOnce();
    void ownLeaveDuringHandTakesEffectAtItsEnd();
    void ownHandRemovalIsAllOrNothing();
    void outOfRangeServerValues_data();
    void outOfRangeServerValues();
    void joinBeyondTheSeatsIsRefused();
    void readinessInTheWrongState();
    void tournamentRoundEndsForWatchers();
    void removedTableStillRemovesAtOnce();
    void pendingDiscardFromGameData();
    void tableInfoUpdates();

private:
    static void check(GameModel& model, const Script& script)
    {
        SignalRecorder recorder(model);
        const QString failure = run(model, recorder, script);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

void TestGameModel::newModel()
{
    GameModel model(tableId, table(Ruleset::Riichi), me, QStringLiteral("me"));
    QCOMPARE(model.tableId(), tableId);
    QCOMPARE(model.gameState(), GameModel::NO_GAME_STATE);
    QCOMPARE(model.playerState(), GameModel::NO_PLAYER_STATE);
    QCOMPARE(model.liveTiles(), 122);
    QCOMPARE(model.deadWallTiles(), 14);
    QCOMPARE(model.deadWallPosition(), 4);
    QCOMPARE(model.handId(), qint64(-1));
    QCOMPARE(model.lastDiscarderId(), -1);
    QCOMPARE(model.actingPlayer().first, -1);
    QVERIFY(!model.isJoinable());
    QVERIFY(model.players().empty());
    QCOMPARE(model.seatsRemaining(), 4);
    QCOMPARE(model.tournamentInfo().id, -1);
}

// A seated player's Classic hand from the join to the score, with bonus tiles, claims, melds,
// both dead-wall rules of the ruleset and the signal order at the hand end.
void TestGameModel::classicHand()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"join accepted", joined(), {}, {}},
        {"game data between hands: the others are ready", gameData(server_game_state::INITIAL_STATE,
                                                                    {record(2, true), record(3, true), record(4, true)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "playerSeated 4 77 true", "gameStateChanged", "playerStateChanged SEAT_OFFERED", "wallStateChanged"},
         {"game=BETWEEN_HANDS", "player=SEAT_OFFERED", "players=1,2,3,4", "seated=2,3,4", "seatsRemaining=1",
          "joinable=false", "inProgress=false", "live=130", "dead=14", "deadPos=10", "handId=100"}},
        {"asked to confirm the seat", areYouReady(), {"areYouReady true"}, {}},
        {"own ready", ready(me),
         {"playerSeated 1 77 false", "playerStateChanged WAITING", "playerIsReady 1", "seatsRemainingChanged 0"},
         {"player=WAITING", "seated=1,2,3,4", "seatsRemaining=0"}},
        {"hand starts", startHand(500, seating1234, {{2, 10, 1}, {4, -10, 0}, {9, 5, 5}}, true,
                                  tableState(0, 0, -1, SOUTH), wallState(20)),
         {"wallStateChanged", "gameStateChanged", "playerStateChanged PLAYING", "startHand true"},
         {"game=HAND_IN_PLAY", "player=PLAYING", "handId=500", "prevailing=SOUTH", "live=130", "dead=14", "dealt=0",
          "deadPos=20", "wind:1=EAST", "wind:2=SOUTH", "wind:4=NORTH", "score:2=10", "wins:2=1", "score:4=-10",
          "ready:2=false", "seatsRemaining=4", "inProgress=true"}},
        {"own deal", draw(tiles({34, 1, 2, 4, 4, 9, 10, 11, 22, 22, 27, 28, 31, 19})),
         {"tilesFromWall 1 34,1,2,4,4,9,10,11,22,22,27,28,31,19 false"},
         {"hand=1,2,4,4,9,10,11,19,22,22,27,28,31,34", "live=116"}},
        {"south's deal", hiddenDraw(2, 13), {"hiddenTilesFromWall 2 13 false"}, {"hidden:2=13", "live=103"}},
        {"west's deal", hiddenDraw(3, 13), {"hiddenTilesFromWall 3 13 false"}, {"live=90"}},
        {"north's deal", hiddenDraw(4, 13), {"hiddenTilesFromWall 4 13 false"}, {"live=77"}},
        {"own flower", bonus(me, tiles({34})), {"bonusDeclared 1 34"},
         {"hand=1,2,4,4,9,10,11,19,22,22,27,28,31", "melds:1=BONUS 34 from -1 at 255"}},
        {"replacement from the dead wall", draw(tiles({5}), true), {"tilesFromWall 1 5 true"},
         {"live=77", "dead=13", "dealt=1", "lastDrawn:1=5"}},
        {"own turn", shouldAct(me), {"playerShouldAct 1"}, {"acting=1"}},
        {"own discard", discard(me, 27), {"tileDiscarded 1 27 false"},
         {"hand=1,2,4,4,5,9,10,11,19,22,22,28,31", "discards:1=27", "lastDiscarder=1", "lastDiscard=27",
          "lastDrawn:1="}},
        {"south draws", hiddenDraw(2, 1), {"hiddenTilesFromWall 2 1 false"}, {"hidden:2=14", "live=76"}},
        {"south discards", discard(2, 3), {"tileDiscarded 2 3 false"}, {"hidden:2=13", "discards:2=3"}},
        {"own chow claim", claim(me), {"tileClaimed 2 1"},
         {"discards:2=", "hand=1,2,3,4,4,5,9,10,11,19,22,22,28,31"}},
        {"own chow", declare(me, CHOW, 1, 7), {"meldDeclared 1 CHOW 1 from 2 at 2"},
         {"hand=4,4,5,9,10,11,19,22,22,28,31", "lastDiscarder=-1",
          "melds:1=BONUS 34 from -1 at 255;CHOW 1 from 2 at 2"}},
        {"own discard after the chow", discard(me, 28), {"tileDiscarded 1 28 false"}, {}},
        {"west draws", hiddenDraw(3, 1), {"hiddenTilesFromWall 3 1 false"}, {"live=75"}},
        {"west discards", discard(3, 22), {"tileDiscarded 3 22 false"}, {}},
        {"own pong claim", claim(me), {"tileClaimed 3 1"}, {"discards:3="}},
        {"own pong", declare(me, PONG, 22), {"meldDeclared 1 PONG 22 from 3 at 0"},
         {"hand=4,4,5,9,10,11,19,31"}},
        {"own discard after the pong", discard(me, 31), {"tileDiscarded 1 31 false"}, {}},
        {"north draws", hiddenDraw(4, 1), {"hiddenTilesFromWall 4 1 false"}, {"hidden:4=14", "live=74"}},
        {"north's concealed kong", declare(4, KONG, 16, 0), {"meldDeclared 4 KONG 16 from -1 at 0"},
         {"hidden:4=10"}},
        {"north's replacement: the dead wall is refilled", hiddenDraw(4, 1, true),
         {"hiddenTilesFromWall 4 1 true"}, {"live=72", "dead=14", "dealt=2", "hidden:4=11"}},
        {"north discards", discard(4, 12), {"tileDiscarded 4 12 false"}, {}},
        {"south claims", claim(2), {"tileClaimed 4 2"}, {"hidden:2=14", "discards:4="}},
        {"south's chow", declare(2, CHOW, 10), {"meldDeclared 2 CHOW 10 from 4 at 2"}, {"hidden:2=11"}},
        {"south's turn", shouldAct(2), {"playerShouldAct 2"}, {"acting=2"}},
        {"south wins", handEnd({{1, score(-30)}, {2, score(60, 1)}, {3, score(-15)}, {4, score(-15)}}),
         {"playerStateChanged SCORING", "gameStateChanged", "handEndScoring false scores 1,2,3,4"},
         {"game=HAND_ENDED", "player=SCORING", "score:1=-30", "score:2=60", "wins:2=2", "wins:1=0", "acting=-1",
          "inProgress=true", "joinable=false"}},
        {"asked to confirm the next hand", areYouReady(), {"areYouReady false"}, {}},
        {"own ready for the next hand", ready(me),
         {"playerStateChanged WAITING", "playerIsReady 1", "seatsRemainingChanged 3"}, {"player=WAITING"}},
    });
}

// A watcher's International hand: a dead-wall draw takes from the live wall, a player who leaves
// during the hand goes at its end, and a washout ends it.
void TestGameModel::internationalHand()
{
    GameModel model(tableId, table(Ruleset::International, GameType::SingleHand), me, QStringLiteral("me"));
    check(model, {
        {"watching", watching(),
         {"playerStateChanged WATCHING", "joinableChanged true"}, {"player=WATCHING", "joinable=true"}},
        {"game data in play with a pending discard",
         gameData(server_game_state::TILE_DISCARDED_STATE,
                  {recordWithDiscards(2, tiles({30})), recordWithDiscards(3, tiles({7, 8})), record(4), record(5)},
                  tableState(0, 0, 3, EAST), wallState(30, {}, 90, 0, 2)),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "playerSeated 4 77 true", "playerSeated 5 77 true", "gameStateChanged", "joinableChanged false",
          "wallStateChanged"},
         {"game=HAND_IN_PLAY", "player=WATCHING", "lastDiscarder=3", "lastDiscard=8", "live=90", "dead=0",
          "dealt=2", "deadPos=30", "inProgress=true"}},
        {"north claims", claim(4), {"tileClaimed 3 4"}, {"discards:3=7", "hidden:4=1"}},
        {"north's pong", declare(4, PONG, 8), {"meldDeclared 4 PONG 8 from 3 at 0"}, {"hidden:4=-2"}},
        {"north's flower", bonus(4, tiles({35})), {"bonusDeclared 4 35"},
         {"melds:4=PONG 8 from 3 at 0;BONUS 35 from -1 at 255"}},
        {"replacement comes from the live wall", hiddenDraw(4, 1, true), {"hiddenTilesFromWall 4 1 true"},
         {"live=89", "dead=0", "dealt=3"}},
        {"a player leaves during the hand", leave(5), {}, {"players=2,3,4,5"}},
        {"a join during the hand is dropped", join(6), {}, {"players=2,3,4,5"}},
        {"east should act", shouldAct(2), {"playerShouldAct 2"}, {"acting=2"}},
        {"washout", washout(4),
         {"playerUnseated 5 77", "playerLeft 5", "seatsRemainingChanged 4", "gameStateChanged",
          "joinableChanged true", "handEndNonScoring 4 false"},
         {"game=HAND_ENDED", "player=WATCHING", "players=2,3,4", "acting=-1", "joinable=true"}},
        {"a join between hands", join(6), {"playerJoined 6"}, {"players=2,3,4,6"}},
    });
}

// A Riichi hand: carried riichi sticks, a riichi discard, kan doras, furiten, a resync by full
// game data near the end of the wall, a dead-wall draw from an empty live wall, a pong extended
// to a kong, and the last hand of the game ending while a player has left.
void TestGameModel::riichiHand()
{
    GameModel model(tableId, table(Ruleset::Riichi), me, QStringLiteral("me"));
    PlayerData west = record(3);
    west.setMelds({{PONG, 0, tile(31), 2, 0}});
    west.setHiddenTileCount(10);
    west.setDiscards(tiles({5, 6}), -1);
    PlayerData south = recordWithDiscards(2, tiles({20, 21}), 1);
    south.setHiddenTileCount(13);

    check(model, {
        {"join accepted", joined(), {}, {}},
        {"game data: everybody ready", gameData(server_game_state::INITIAL_STATE,
                                                {record(me, true), record(2, true), record(3, true), record(4, true)},
                                                tableState(2, 0), wallState(10, {}, 60, 10, 3)),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 1 77 true", "playerSeated 2 77 true",
          "playerSeated 3 77 true", "playerSeated 4 77 true", "gameStateChanged", "playerStateChanged WAITING",
          "wallStateChanged"},
         {"player=WAITING", "riichi=2", "seatsRemaining=0", "live=60", "dealt=3"}},
        {"hand starts with a dora", startHand(7, seating1234, {}, false, tableState(2, 1), wallState(5, tiles({13}))),
         {"wallStateChanged", "gameStateChanged", "playerStateChanged PLAYING", "startHand false"},
         {"live=122", "dead=14", "dealt=0", "deadPos=5", "doras=13", "riichi=2", "counter=1"}},
        {"own hand", [](GameModel& m) { m.onPrivatePlayerData({tiles({0, 1, 2, 9, 9, 12, 13, 14, 18, 19, 20, 30, 30}), true, false}); },
         {"privatePlayerData 0,1,2,9,9,12,13,14,18,19,20,30,30"}, {"hand=0,1,2,9,9,12,13,14,18,19,20,30,30"}},
        {"own draw", draw(tiles({33})), {"tilesFromWall 1 33 false"}, {"live=121"}},
        {"own riichi discard", discard(me, 33, true), {"tileDiscarded 1 33 true"},
         {"riichiIndex:1=0", "riichi=3"}},
        {"furiten", [](GameModel& m) { m.onFuritenChanged(true); }, {"furitenChanged true"}, {"furiten:1=true"}},
        {"inactive", [](GameModel& m) { m.onActiveChanged(false); }, {"activeChanged false"}, {"active:1=false"}},
        {"south's concealed kong", declare(2, KONG, 25), {"meldDeclared 2 KONG 25 from -1 at 0"}, {}},
        {"replacement from the end of the live wall", hiddenDraw(2, 1, true), {"hiddenTilesFromWall 2 1 true"},
         {"live=120", "dead=14", "dealt=1"}},
        {"kan dora", kanDora(26), {"kanDora 26"}, {"doras=13,26"}},
        {"resync near the end of the wall",
         gameData(server_game_state::TILE_CLAIMED_STATE, {record(me), south, west, record(4)}, tableState(2, 1),
                  wallState(5, tiles({13, 26}), 1, 14, 1)),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 1 77 true", "playerSeated 2 77 true",
          "playerSeated 3 77 true", "playerSeated 4 77 true", "gameStateChanged", "wallStateChanged"},
         {"game=HAND_IN_PLAY", "player=PLAYING", "riichi=3", "riichiIndex:2=1", "live=1", "lastDiscarder=-1"}},
        {"own draw of the last live tile", draw(tiles({3})), {"tilesFromWall 1 3 false"}, {"live=0"}},
        {"west extends his pong", declare(3, PONG_TO_KONG, 31), {"meldDeclared 3 PONG TO KONG 31 from -1 at 0"},
         {"melds:3=KONG 31 from 2 at 0", "hidden:3=9"}},
        {"replacement from the dead wall once the live wall is empty", hiddenDraw(3, 1, true),
         {"hiddenTilesFromWall 3 1 true"}, {"live=0", "dead=13", "dealt=2"}},
        {"north leaves during the hand", leave(4), {}, {"players=1,2,3,4"}},
        {"north's turn", shouldAct(4), {"playerShouldAct 4"}, {"acting=4"}},
        {"the last hand ends", handEnd({{1, score(25000, 1)}, {2, score(0)}, {3, score(0)}, {4, score(-5000)}}, true),
         {"playerStateChanged SCORING", "playerUnseated 4 77", "playerLeft 4", "seatsRemainingChanged 4",
          "gameStateChanged", "handEndScoring true scores 1,2,3,4"},
         {"game=HAND_ENDED", "inProgress=false", "players=1,2,3", "score:1=25000", "wins:1=1", "acting=-1",
          "riichi=3"}},
    });
}

void TestGameModel::wallRule_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fromDeadWall");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("live draw") << int(Ruleset::Classic) << 3 << false << QList<int>{130, 14, 0} << QList<int>{127, 14, 0};
    QTest::newRow("classic first dead draw") << int(Ruleset::Classic) << 1 << true << QList<int>{130, 14, 0}
                                             << QList<int>{130, 13, 1};
    QTest::newRow("classic second dead draw refills") << int(Ruleset::Classic) << 1 << true << QList<int>{130, 13, 1}
                                                      << QList<int>{128, 14, 2};
    QTest::newRow("classic no refill from one live tile") << int(Ruleset::Classic) << 1 << true
                                                          << QList<int>{1, 12, 2} << QList<int>{1, 11, 3};
    QTest::newRow("classic refill from two live tiles") << int(Ruleset::Classic) << 1 << true
                                                        << QList<int>{2, 13, 1} << QList<int>{0, 14, 2};
    QTest::newRow("riichi dead draw takes the live wall") << int(Ruleset::Riichi) << 2 << true
                                                          << QList<int>{5, 14, 0} << QList<int>{3, 14, 2};
    QTest::newRow("riichi dead draw across the end") << int(Ruleset::Riichi) << 2 << true << QList<int>{1, 14, 0}
                                                     << QList<int>{0, 13, 2};
    QTest::newRow("riichi empty live wall") << int(Ruleset::Riichi) << 1 << true << QList<int>{0, 14, 3}
                                            << QList<int>{0, 13, 4};
    QTest::newRow("international dead draw") << int(Ruleset::International) << 1 << true << QList<int>{144, 0, 0}
                                             << QList<int>{143, 0, 1};
    QTest::newRow("unknown ruleset only counts") << 3 << 1 << true << QList<int>{50, 14, 0} << QList<int>{50, 14, 1};
}

void TestGameModel::wallRule()
{
    QFETCH(int, ruleset);
    QFETCH(int, count);
    QFETCH(bool, fromDeadWall);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    int live = before[0], dead = before[1], dealt = before[2];
    updateWallCounts(static_cast<Ruleset::enum_t>(ruleset), count, fromDeadWall, live, dead, dealt);
    QCOMPARE((QList<int>{live, dead, dealt}), after);
}

void TestGameModel::joinable_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("seats");
    QTest::addColumn<bool>("seatOwn");
    QTest::addColumn<int>("serverState");
    QTest::addColumn<bool>("joinable");

    QTest::newRow("free seat between hands") << int(GameType::FullGame) << 4 << false << 0 << true;
    QTest::newRow("every seat taken") << int(GameType::FullGame) << 2 << false << 0 << false;
    QTest::newRow("tournament table") << int(GameType::Tournament) << 4 << false << 0 << false;
    QTest::newRow("own seat") << int(GameType::FullGame) << 4 << true << 0 << false;
    QTest::newRow("hand in play") << int(GameType::SingleHand) << 4 << false << 3 << false;
    QTest::newRow("hand ended") << int(GameType::SingleHand) << 4 << false << 6 << true;
}

void TestGameModel::joinable()
{
    QFETCH(int, gameType);
    QFETCH(int, seats);
    QFETCH(bool, seatOwn);
    QFETCH(int, serverState);
    QFETCH(bool, joinable);

    GameModel model(tableId, table(Ruleset::Classic, static_cast<GameType::enum_t>(gameType), seats), me,
                    QStringLiteral("me"));
    model.onWatching(true);
    if (seatOwn)
        model.markJoined();
    model.onGameData(1, static_cast<server_game_state::enum_t>(serverState), {record(2, true), record(3, true)},
                     tableState(), wallState(0));
    QCOMPARE(model.isJoinable(), joinable);
}

void TestGameModel::delayedRemovalSignalsAtHandEnd()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"watching", watching(), {"playerStateChanged WATCHING", "joinableChanged true"}, {}},
        {"four ready players", gameData(server_game_state::INITIAL_STATE,
                                        {record(2, true), record(3, true), record(4, true), record(5, true)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "playerSeated 4 77 true", "playerSeated 5 77 true", "gameStateChanged", "joinableChanged false",
          "wallStateChanged"},
         {}},
        {"hand starts", startHand(1, {{2, 3, 4, 5}}), {"wallStateChanged", "gameStateChanged", "startHand false"}, {}},
        {"two leave", [](GameModel& m) { m.onPlayerLeft(3); m.onPlayerLeft(5); }, {}, {"players=2,3,4,5"}},
        {"their tiles stay until the hand ends", discard(3, 8), {"tileDiscarded 3 8 false"}, {"discards:3=8"}},
        {"the hand ends", washout(6),
         {"playerUnseated 3 77", "playerLeft 3", "seatsRemainingChanged 4", "playerUnseated 5 77", "playerLeft 5",
          "seatsRemainingChanged 4", "gameStateChanged", "joinableChanged true", "handEndNonScoring 6 false"},
         {"players=2,4", "seated=2,4", "lastDiscarder=-1"}},
        {"a claim of the departed player's discard finds nothing pending", claim(2), {}, {"hidden:2=0"}},
        {"a later leave removes at once", leave(4),
         {"playerUnseated 4 77", "playerLeft 4", "seatsRemainingChanged 4"}, {"players=2"}},
    });
}

void TestGameModel::secondLeaveDuringHandThrows()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"players", gameData(server_game_state::START_HAND_STATE, {record(2), record(3)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "gameStateChanged", "wallStateChanged"},
         {"game=HAND_IN_PLAY"}},
        {"first leave is delayed", leave(3), {}, {}},
        {"second leave throws", leave(3), {}, {"players=2,3"}, "remove non-existant player: 3"},
    });
}

// The entries of a scored hand end may name players erased by the same hand end.
void TestGameModel::handEndSkipsScoresOfDepartedPlayers()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    // Scores of players who were never at the table are dropped; the one who left during the hand
    // keeps his row on the board.
    QTest::ignoreMessage(QtWarningMsg, "hand end: 2 scores of players not at table 77 dropped");
    QTest::ignoreMessage(QtWarningMsg, "hand end: 500 scores of players not at table 77 dropped");
    std::map<qint32, player_score> strangers;
    for (qint32 id = 1000; id < 1500; ++id)
        strangers[id] = score(1);
    std::map<qint32, player_score> withStrangers = strangers;
    withStrangers.insert({2, score(-8)});
    check(model, {
        {"players", gameData(server_game_state::START_HAND_STATE, {record(2), record(3)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "gameStateChanged", "wallStateChanged"},
         {}},
        {"west leaves", leave(3), {}, {}},
        {"west wins and is gone", handEnd({{2, score(-8)}, {3, score(8, 1)}, {42, score(0)}, {-1, score(0)}}),
         {"playerUnseated 3 77", "playerLeft 3", "seatsRemainingChanged 4", "gameStateChanged",
          "joinableChanged true", "handEndScoring false scores 2,3"},
         {"score:2=-8", "wins:2=0", "players=2"}},
        {"a board of strangers", handEnd(withStrangers), {"gameStateChanged", "handEndScoring false scores 2"},
         {"score:2=-8", "players=2"}},
    });
}

void TestGameModel::unknownLeaveIsIgnored()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    QTest::ignoreMessage(QtWarningMsg, "remove non-existant player: 9");
    check(model, {
        {"players", gameData(server_game_state::INITIAL_STATE, {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "gameStateChanged", "joinableChanged true",
          "wallStateChanged"},
         {}},
        {"unknown leave", leave(9), {}, {"players=2", "game=BETWEEN_HANDS"}},
    });
}

void TestGameModel::kickOfUnknownOwnPlayerStillKicks()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    QTest::ignoreMessage(QtWarningMsg, "remove non-existant player: 1");
    check(model, {
        {"watching", watching(), {"playerStateChanged WATCHING", "joinableChanged true"}, {}},
        {"kicked", kick(kick_reason::INSUFFICIENT_FUNDS), {"playerStateChanged KICKED"},
         {"player=KICKED", "kick=2"}},
    });
}

void TestGameModel::kickDuringHandKicksAtOnce()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"join accepted", joined(), {}, {}},
        {"seated in a hand", gameData(server_game_state::START_HAND_STATE, {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 1 77 true",
          "gameStateChanged", "playerStateChanged PLAYING", "wallStateChanged"},
         {"player=PLAYING"}},
        {"kicked", kick(kick_reason::ABORTED), {"playerStateChanged KICKED"},
         {"player=KICKED", "kick=4", "players=1,2"}},
        {"kicked again before the hand ends", kick(kick_reason::MAINTENANCE), {}, {"player=KICKED", "kick=5"}},
        {"the hand ends without the kicked player", washout(5),
         {"playerUnseated 1 77", "playerLeft 1", "seatsRemainingChanged 4", "gameStateChanged",
          "joinableChanged true", "handEndNonScoring 5 false"},
         {"player=KICKED", "kick=5", "players=2"}},
    });
}

void TestGameModel::ownLeaveDuringHandTakesEffectAtItsEnd()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"join accepted", joined(), {}, {}},
        {"seated in a hand", gameData(server_game_state::TILE_CLAIMED_STATE, {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 1 77 true",
          "gameStateChanged", "playerStateChanged PLAYING", "wallStateChanged"},
         {}},
        {"own leave", leave(me), {}, {"player=PLAYING", "players=1,2"}},
        {"the hand ends", washout(7),
         {"playerStateChanged SCORING", "playerUnseated 1 77", "playerStateChanged NO_PLAYER_STATE",
          "joinableChanged true", "playerLeft 1", "seatsRemainingChanged 4", "gameStateChanged",
          "handEndNonScoring 7 false"},
         {"player=NO_PLAYER_STATE", "players=2", "hand=<absent>"}},
    });
}

// A tile the own hand must give up but does not hold refuses the whole event.
void TestGameModel::ownHandRemovalIsAllOrNothing()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"join accepted", joined(), {}, {}},
        {"in play", gameData(server_game_state::START_HAND_STATE, {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 1 77 true",
          "gameStateChanged", "playerStateChanged PLAYING", "wallStateChanged"},
         {}},
        {"own tiles", draw(tiles({5, 9, 20, 21})), {"tilesFromWall 1 5,9,20,21 false"}, {}},
        {"south discards", discard(2, 5), {"tileDiscarded 2 5 false"}, {}},
        {"own claim", claim(me), {"tileClaimed 2 1"}, {"hand=5,5,9,20,21"}},
        {"a pong the hand cannot make", declare(me, PONG, 5), {},
         {"hand=5,5,9,20,21", "melds:1=", "lastDiscarder=2"}, "to_erase != t1.end()"},
        {"a chow the hand cannot make", declare(me, CHOW, 19), {},
         {"hand=5,5,9,20,21", "melds:1=", "lastDiscarder=2"}, "to_erase != t1.end()"},
        {"a discard the hand does not hold", discard(me, 30), {},
         {"hand=5,5,9,20,21", "discards:1=", "lastDiscarder=2", "lastDiscard=5"}, "to_erase != t1.end()"},
        {"bonus tiles the hand does not hold", bonus(me, tiles({9, 34})), {}, {"hand=5,5,9,20,21", "melds:1="},
         "to_erase != t1.end()"},
        {"the hand still plays", discard(me, 9), {"tileDiscarded 1 9 false"}, {"hand=5,5,20,21"}},
    });
}

void TestGameModel::outOfRangeServerValues_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown discarder") << discard(9, 5) << "unknown player 9";
    QTest::newRow("unknown drawer") << hiddenDraw(9, 1) << "unknown player 9";
    QTest::newRow("unknown claimer") << (Event)[](GameModel& m) {
        m.onTileDiscarded(2, tile(5), false);
        m.onTileClaimed(9);
    } << "unknown player 9";
    QTest::newRow("unknown ready player") << ready(9) << "unknown player 9";
    QTest::newRow("negative draw count") << hiddenDraw(2, -1) << "illegal tile count -1";
    QTest::newRow("draw larger than the wall") << hiddenDraw(2, 145) << "illegal tile count 145";
    QTest::newRow("hidden count beyond a hand") << (Event)[](GameModel& m) {
        m.onHiddenTilesFromWall(2, 20, false);
        m.onHiddenTilesFromWall(2, 20, false);
    } << "illegal hidden tile count 20 + 20";
    QTest::newRow("own draws past the largest hand") << (Event)[](GameModel& m) {
        m.onTilesFromWall(tile_vector(maxHandTiles, tile(3)), false);
        m.onTilesFromWall(tiles({4}), false);
    } << "illegal hand size 26 + 1";
    QTest::newRow("one draw larger than a hand") << draw(tile_vector(maxHandTiles + 1, tile(3)))
                                                 << "illegal hand size 0 + 27";
    QTest::newRow("private data larger than a hand") << (Event)[](GameModel& m) {
        m.onPrivatePlayerData(PrivatePlayerData{tile_vector(maxHandTiles + 1, tile(3)), true, false});
    } << "illegal hand size 0 + 27";
    QTest::newRow("own claim onto the largest hand") << (Event)[](GameModel& m) {
        m.onTilesFromWall(tile_vector(maxHandTiles, tile(3)), false);
        m.onTileDiscarded(2, tile(5), false);
        m.onTileClaimed(me);
    } << "illegal hand size 26 + 1";
    QTest::newRow("more bonus melds than a hand has tiles")
        << bonus(2, tile_vector(maxHandTiles + 1, tile(34))) << "illegal meld count 0 + 27";
    QTest::newRow("more discards than the wall has tiles") << (Event)[](GameModel& m) {
        for (int i = 0; i < 145; ++i)
            m.onTileDiscarded(2, tile(5), false);
    } << "illegal discard count 144 + 1";
    QTest::newRow("a sixth dora indicator") << (Event)[](GameModel& m) {
        for (int i = 0; i < 6; ++i)
            m.onKanDora(tile(5));
    } << "illegal dora count 6";
    QTest::newRow("doras of a hand start") << startHand(2, seating1234, {}, false, tableState(),
                                                        wallState(20, tile_vector(6, tile(1))))
                                           << "illegal dora count 6";
    QTest::newRow("five players in game data")
        << gameData(server_game_state::START_HAND_STATE, {record(2), record(3), record(4), record(5), record(6)})
        << "illegal player count 5";
    QTest::newRow("no tile code") << discard(2, 42) << "illegal tile 42";
    QTest::newRow("no tile in a draw") << draw(tiles({3, 200})) << "illegal tile 200";
    QTest::newRow("no dora tile") << kanDora(100) << "illegal tile 100";
    QTest::newRow("prevalent wind") << startHand(2, seating1234, {}, false, tableState(0, 0, -1, 4))
                                    << "illegal wind 4";
    QTest::newRow("negative dead wall position") << startHand(2, seating1234, {}, false, tableState(), wallState(-1))
                                                 << "illegal dead wall position -1";
    QTest::newRow("dead wall position past the wall") << startHand(2, seating1234, {}, false, tableState(), wallState(72))
                                                      << "illegal dead wall position 72";
    QTest::newRow("negative riichi sticks") << startHand(2, seating1234, {}, false, tableState(-1))
                                            << "illegal stick count -1";
    QTest::newRow("live wall count") << gameData(server_game_state::START_HAND_STATE, {record(me)}, tableState(),
                                                 wallState(0, {}, -5, 14, 0))
                                     << "illegal live wall count -5";
    QTest::newRow("seat wind of a player") << (Event)[](GameModel& m) {
        PlayerData p = record(2);
        p.setWind(7);
        m.onGameData(1, server_game_state::INITIAL_STATE, {p}, tableState(), wallState(0));
    } << "illegal wind 7";
    QTest::newRow("riichi discard index past the discards")
        << gameData(server_game_state::START_HAND_STATE, {recordWithDiscards(2, tiles({1, 2}), 2)})
        << "illegal riichi discard index 2";
    QTest::newRow("pending discarder not at the table")
        << gameData(server_game_state::TILE_DISCARDED_STATE, {record(2)}, tableState(0, 0, 8)) << "unknown player 8";
    QTest::newRow("pending discarder without discards")
        << gameData(server_game_state::TILE_DISCARDED_STATE, {record(2)}, tableState(0, 0, 2))
        << "no pending discard of player 2";
    QTest::newRow("pong to kong without a pong") << declare(2, PONG_TO_KONG, 7) << "no pong to extend for player 2";
    QTest::newRow("claimed tile outside the chow") << (Event)[](GameModel& m) {
        m.onTileDiscarded(3, tile(8), false);
        m.onTileClaimed(2);
        m.onMeldDeclared(2, {CHOW, 0, tile(2), -1, 0});
    } << "claimed tile not in meld of player 2";
}

// Every bad value is refused with server_error before the model changes; the sanitizer build
// proves that none of them reaches an index.
void TestGameModel::outOfRangeServerValues()
{
    QFETCH(Event, event);
    QFETCH(QString, error);

    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    model.markJoined();
    model.onGameData(1, server_game_state::START_HAND_STATE, {record(2), record(3)}, tableState(), wallState(3));
    const std::map<qint32, PlayerData> playersBefore = model.players();
    const int liveBefore = model.liveTiles();

    SignalRecorder recorder(model);
    try {
        event(model);
        QFAIL("no exception");
    } catch (const server_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
    // Two-event rows prepare with their first event; only a single event must leave no trace.
    const QStringList emitted = recorder.take();
    if (emitted.isEmpty()) {
        QVERIFY(model.players() == playersBefore);
        QCOMPARE(model.liveTiles(), liveBefore);
    }
    QCOMPARE(model.gameState(), GameModel::HAND_IN_PLAY);
}

void TestGameModel::joinBeyondTheSeatsIsRefused()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    model.onWatching(true);
    model.onGameData(1, server_game_state::INITIAL_STATE, {record(2), record(3), record(4), record(5)}, tableState(),
                     wallState(0));
    SignalRecorder recorder(model);
    // A player already at the table may be announced again.
    model.onPlayerJoined(record(3));
    QCOMPARE(recorder.take(), QStringList{"playerJoined 3"});
    QVERIFY_THROWS_EXCEPTION(server_error, model.onPlayerJoined(record(6)));
    QCOMPARE(model.players().size(), std::size_t{4});
    QVERIFY(recorder.take().isEmpty());
}

void TestGameModel::readinessInTheWrongState()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    QTest::ignoreMessage(QtWarningMsg, "Got 'are you ready' in state: WATCHING");
    QTest::ignoreMessage(QtWarningMsg, "Got 'player is ready' in state: WATCHING");
    check(model, {
        {"watching with the own record", [](GameModel& m) {
             m.onWatching(false);
             m.onGameData(1, server_game_state::INITIAL_STATE, {record(me), record(2)}, tableState(), wallState(0));
         },
         {"playerStateChanged WATCHING", "joinableChanged true", "modelReset", "tableInfo 77", "tournamentInfo -1",
          "gameStateChanged", "wallStateChanged"},
         {"player=WATCHING"}},
        {"watching again changes nothing", watching(false), {}, {}},
        {"are you ready while watching", areYouReady(), {}, {}},
        {"own ready while watching", ready(me), {}, {"ready:1=false", "seated=", "seatsRemaining=4"}},
        {"another player's ready", ready(2),
         {"playerSeated 2 77 false", "playerIsReady 2", "seatsRemainingChanged 3"}, {"seated=2"}},
    });
}

void TestGameModel::tournamentRoundEndsForWatchers()
{
    TournamentInfo playing;
    playing.id = 9;
    playing.status = TournamentInfo::Playing;
    TournamentInfo paused = playing;
    paused.status = TournamentInfo::Paused;

    GameModel watcher(tableId, table(Ruleset::Riichi, GameType::Tournament), me, QStringLiteral("me"));
    check(watcher, {
        {"watching", watching(), {"playerStateChanged WATCHING"}, {"joinable=false"}},
        {"playing", [=](GameModel& m) { m.onTournamentInfo(playing); }, {"tournamentInfo 9"}, {}},
        {"paused", [=](GameModel& m) { m.onTournamentInfo(paused); },
         {"tournamentInfo 9", "gameStateChanged", "tournamentRoundEnded 77"}, {"game=TOURNAMENT_ROUND_ENDED"}},
        {"leaves are ignored now", leave(2), {}, {}},
        {"rankings pass", [](GameModel& m) { m.onTournamentRankings(TournamentRankings(3)); },
         {"tournamentRankings 3"}, {}},
    });

    GameModel seated(tableId, table(Ruleset::Riichi, GameType::Tournament), me, QStringLiteral("me"));
    check(seated, {
        {"join accepted", joined(), {}, {}},
        {"seated between hands", gameData(server_game_state::INITIAL_STATE, {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 1 77 true",
          "gameStateChanged", "playerStateChanged WAITING", "wallStateChanged"},
         {}},
        {"playing", [=](GameModel& m) { m.onTournamentInfo(playing); }, {"tournamentInfo 9"}, {}},
        {"paused", [=](GameModel& m) { m.onTournamentInfo(paused); }, {"tournamentInfo 9"}, {"game=BETWEEN_HANDS"}},
        {"round ends", [](GameModel& m) { m.onEndOfTournamentRound(true, {}); },
         {"playerStateChanged SCORING", "gameStateChanged", "endOfTournamentRound true"},
         {"game=TOURNAMENT_ROUND_ENDED"}},
    });
}

void TestGameModel::removedTableStillRemovesAtOnce()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"in play", gameData(server_game_state::START_HAND_STATE, {record(2), record(3)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "playerSeated 3 77 true",
          "gameStateChanged", "wallStateChanged"},
         {}},
        {"removed", [](GameModel& m) { m.onTableRemoved(); }, {"gameStateChanged", "joinableChanged true"},
         {"game=TABLE_REMOVED"}},
        {"leave", leave(2), {"playerUnseated 2 77", "playerLeft 2", "seatsRemainingChanged 4"}, {"players=3"}},
    });
}

void TestGameModel::pendingDiscardFromGameData()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    check(model, {
        {"between hands the pending discarder is not used",
         gameData(server_game_state::INITIAL_STATE, {recordWithDiscards(2, tiles({4}))}, tableState(0, 0, 2)),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "gameStateChanged", "joinableChanged true",
          "wallStateChanged"},
         {"lastDiscarder=-1"}},
        {"during the hand it is",
         gameData(server_game_state::ROBBING_THE_KONG_STATE, {recordWithDiscards(2, tiles({4, 6}))},
                  tableState(0, 0, 2)),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 2 77 true", "gameStateChanged",
          "joinableChanged false", "wallStateChanged"},
         {"lastDiscarder=2", "lastDiscard=6"}},
        {"and can be claimed", claim(2), {"tileClaimed 2 2"}, {"discards:2=4"}},
        {"a state past the known ones leaves the phase", gameData(server_game_state::enum_t(9), {record(2)}),
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "wallStateChanged"}, {"game=NO_GAME_STATE"}},
    });
}

void TestGameModel::tableInfoUpdates()
{
    GameModel model(tableId, table(Ruleset::Classic, GameType::FullGame, 4), me, QStringLiteral("me"));
    check(model, {
        {"watching", watching(), {"playerStateChanged WATCHING", "joinableChanged true"}, {}},
        {"becomes a tournament table", [](GameModel& m) {
             m.onTableInfo(3, {[](TableInfo& info) { info.gameType = GameType::Tournament; }});
         },
         {"tableInfo 77", "joinableChanged false"}, {"joinable=false"}},
        {"a new snapshot", [](GameModel& m) { m.onTableInfo(table(Ruleset::Classic)); },
         {"tableInfo 77", "joinableChanged true"}, {"joinable=true"}},
    });
    QCOMPARE(model.tableInfo().gameType, GameType::FullGame);
}

MAHJONG_TEST_MAIN_CORE(TestGameModel)
#include "tst_game_model.moc"
