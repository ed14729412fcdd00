// The play of a hand in the table window, driven through a real GameModel: transcripts of a Classic
// and a Riichi hand checking the requests the window sends and what it shows, the same Classic hand
// with animations running ending in the same scene, the queued steps showing the state of their
// own event, the claim and auto-pass choices, and the server values the window refuses.

#include "../game/game_window_script.h"
#include "game_window_table.h"
#include "settable_clock.h"
#include "shipped_translation.h"
#include "test_main.h"

#include "app/message_box.h"
#include "base/search_paths.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_values/meld.h"
#include "game_window/game_window.h"
#include "game_window/game_window_animation.h"
#include "game_window/meld_auction.h"
#include "game_window/timer_view.h"
#include "graphics/hand_view.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace game_script;
using mahjong::test::loadTileImages;

namespace {

// Stands second in every request the recorder reports: "discardTile 77 1 27" is the request, this
// table, the own player and the tile. Changing it means changing the literals in the expected
// requests too.
constexpr qint32 tableId = 77;
constexpr qint32 ownId = 1;

// Supplies the table the model is built with. Only the ruleset differs between tests; the four
// players who join in joinAndStart fill the four places given here.
TableInfo tableOf(Ruleset::enum_t ruleset)
{
    TableInfo info;
    info.id = tableId;
    info.name = QStringLiteral("Jade Pavilion");
    info.ruleset = ruleset;
    info.gameType = GameType::FullGame;
    info.capacity = TableCapacity(4, 4, 0);
    info.windRounds = 1;
    return info;
}

// Computed anew at each call. The step helpers call it inside their closures, so the 20 seconds
// begin when the step runs and not when the script is put together. It reads the system time,
// which is why init() sets the settable clock to the current time as well.
TimeSpan turnSpan()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return TimeSpan(now, now.addSecs(20));
}

WindowEvent fromModel(Event event)
{
    return onModel(std::move(event));
}

// The arguments are captured by value because the closure runs long after this function has
// returned. One call may add many tiles, as in the deal of 13; dead marks a replacement draw.
WindowEvent hiddenDraw(qint32 id, int count = 1, bool dead = false)
{
    return fromModel([=](GameModel& m) { m.onHiddenTilesFromWall(id, count, dead); });
}

WindowEvent ownDraw(std::initializer_list<int> codes, bool dead = false)
{
    // Converted before the closure is made: the array behind an initializer_list does not outlive
    // the call, so capturing the codes themselves would leave the closure with a dangling list.
    const tile_vector tiles = tilesOf(codes);
    return fromModel([=](GameModel& m) { m.onTilesFromWall(tiles, dead); });
}

// Serves both for the discards of other players and for the server's echo of an own one. The
// window has already moved a clicked tile when the echo comes, so the echo must not move a second
// one.
WindowEvent discard(qint32 id, int code, bool riichi = false)
{
    return fromModel([=](GameModel& m) { m.onTileDiscarded(id, tile(std::uint8_t(code)), riichi); });
}

WindowEvent shouldAct(qint32 id)
{
    return fromModel([=](GameModel& m) { m.onPlayerShouldAct(id, turnSpan()); });
}

// Emits the hand view's signal directly instead of sending a mouse event, so the test does not
// depend on where a tile is drawn. Whether the click leads to a request is still the window's
// decision.
WindowEvent click(int code)
{
    return [=](GameModel&, GameWindow& w) { Q_EMIT w.handView()->tileClicked(tile(std::uint8_t(code))); };
}

// Goes straight to the window, past the model. An empty claims list is a valid offer, meaning
// there is nothing to claim, and is what sets off an automatic pass.
WindowEvent offers(std::vector<meld_offer> claims, int code)
{
    return [=](GameModel&, GameWindow& w) { w.showMeldSuggestion(claims, 2, tile(std::uint8_t(code)), turnSpan()); };
}

// Stands in for the player's choice in the auction. It makes the window send the request and close
// the auction, but no meld appears until claimAndDeclare plays the server's answer.
WindowEvent choose(meld type, int code)
{
    return [=](GameModel&, GameWindow& w) { w.onMeldSelected({type, tile(std::uint8_t(code))}); };
}

// Both server messages form one step, so the probes see the state after the second. For a pong of
// 9 the discarded 9 is gone from south's row and two 9s have left the hand; for a chow from 0 the
// hand gives up 1 and 2 to complete 0,1,2.
WindowEvent claimAndDeclare(meld type, int lowest)
{
    return fromModel([=](GameModel& m) {
        m.onTileClaimed(ownId);
        m.onMeldDeclared(ownId, {type, 0, tile(std::uint8_t(lowest)), -1, 255});
    });
}

WindowStep joinAndStart()
{
    // The order matters: the model is joined, then told of the game and its players, and only then
    // is the hand started. Players 1 to 4 take seats 0 to 3, so an event for player 2 shows in the
    // probes numbered 1.
    return {"seated, hand starts as east", fromModel([](GameModel& m) {
                m.markJoined();
                m.onGameData(40, server_game_state::INITIAL_STATE, tablePlayers(4), TableState(), WallState());
                startHand(41, {ownId, 2, 3, 4}, true)(m);
            }),
            {}};
}

// Own hand 1,2 9,9 18,18,18 20 27,28 31,32,33 as East; the others are dealt 13 each.
WindowScript dealt()
{
    return {
        joinAndStart(),
        {"own tiles",
         fromModel([](GameModel& m) {
             m.onPrivatePlayerData({tilesOf({1, 2, 9, 9, 18, 18, 18, 20, 27, 28, 31, 32, 33}), true, false});
         }),
         {}},
        {"deal to the others", fromModel([](GameModel& m) {
             // Each of the others gets 13 hidden tiles, the starting point for later counts: a
             // draw makes 14, a discard 13 again.
             for (qint32 id : {2, 3, 4})
                 m.onHiddenTilesFromWall(id, 13, false);
         }),
         {}},
    };
}

// A Classic hand: a flower and its replacement, a pong, an auto-passed discard, a chow, another
// player's concealed kong and a self-drawn mahjong.
WindowScript classicHand()
{
    // Traces the tiles by number. The own 13 end as eight in hand beside a pong and a chow: the
    // two melds take four tiles from the hand, the rest being claimed, and the discards 27, 28 and
    // 20 are balanced by the draws of 5, 5 and the flower 34, which lies with the melds.
    WindowScript script = dealt();
    // A step holds its name, the event, the requests expected from the window and the probes to
    // compare afterwards. A step without requests must send none, while one without probes leaves
    // the picture unchecked. Events and requests name players by id from 1, probes by seat from 0.
    const WindowScript play{
        {"first draw: a flower", ownDraw({34}), {},
         {"hand=1,2,9,9,18,18,18,20,27,28,31,32,33,34", "hidden:1=13", "hidden:2=13", "hidden:3=13", "discards:0="}},
        {"flower declared", fromModel([](GameModel& m) { m.onDeclareBonus(ownId, tilesOf({34})); }), {},
         {"hand=1,2,9,9,18,18,18,20,27,28,31,32,33"}},
        {"replacement from the dead wall", ownDraw({5}, true), {}, {"hand=1,2,5,9,9,18,18,18,20,27,28,31,32,33"}},
        {"own turn", shouldAct(ownId), {}, {"clickable=true", "glow:0=true", "actionTimer=true"}},
        {"click discards at once", click(27), {"discardTile 77 1 27"},
         {"discards:0=27", "clickable=false", "hand=1,2,5,9,9,18,18,18,20,28,31,32,33"}},
        {"the echo moves nothing", discard(ownId, 27), {}, {"discards:0=27", "hand=1,2,5,9,9,18,18,18,20,28,31,32,33"}},
        {"south draws", hiddenDraw(2), {}, {"hidden:1=14", "glow:1=true"}},
        {"south discards", discard(2, 9), {}, {"discards:1=9", "hidden:1=13", "glow:1=false"}},
        {"pong offered", offers({{PONG, tile(9)}}, 9), {}, {"auction=true"}},
        {"pong chosen", choose(PONG, 9), {"callPong 77 1 9"}, {"auction=false", "clickable=false"}},
        {"pong declared", claimAndDeclare(PONG, 9), {},
         {"discards:1=", "melds:0=2:9,9,9;64:34", "claim:0=2/0", "hand=1,2,5,18,18,18,20,28,31,32,33"}},
        {"own turn", shouldAct(ownId), {}, {"clickable=true"}},
        {"click", click(28), {"discardTile 77 1 28"}, {"discards:0=27,28"}},
        {"echo", discard(ownId, 28), {}, {"discards:0=27,28"}},
        {"west draws and discards", [](GameModel& m, GameWindow& w) {
             hiddenDraw(3)(m, w);
             discard(3, 31)(m, w);
         },
         {}, {"discards:2=31"}},
        {"nothing to claim: auto-pass", offers({}, 31), {"callPass 77 1 true"}, {"auction=false"}},
        {"north draws and discards", [](GameModel& m, GameWindow& w) {
             hiddenDraw(4)(m, w);
             discard(4, 0)(m, w);
         },
         {}, {"discards:3=0"}},
        {"chow offered", offers({{CHOW, tile(0)}}, 0), {}, {"auction=true"}},
        {"chow chosen", choose(CHOW, 0), {"callChow 77 1 0"}},
        {"chow declared", claimAndDeclare(CHOW, 0), {},
         {"discards:3=", "melds:0=2:9,9,9;1:0,1,2;64:34", "claim:0=1/0", "hand=5,18,18,18,20,31,32,33"}},
        {"own turn", shouldAct(ownId), {}},
        {"click", click(20), {"discardTile 77 1 20"}},
        {"echo", discard(ownId, 20), {}, {"discards:0=27,28,20", "hand=5,18,18,18,31,32,33"}},
        {"south draws and declares a concealed kong", [](GameModel& m, GameWindow& w) {
             // A draw and a kong in one step: 13 hidden tiles become 14, and four of them go to
             // the meld, leaving 10.
             hiddenDraw(2)(m, w);
             fromModel([](GameModel& model) { model.onMeldDeclared(2, {KONG, 2, tile(12), -1, 255}); })(m, w);
         },
         {}, {"hidden:1=10", "claim:1=8/0"}},
        {"south's replacement and discard", [](GameModel& m, GameWindow& w) {
             // The replacement raises the 10 hidden tiles to 11 and the discard brings them back
             // to 10, so only the discard row shows that the step took place.
             hiddenDraw(2, 1, true)(m, w);
             discard(2, 13)(m, w);
         },
         {}, {"hidden:1=10", "discards:1=13"}},
        {"the others pass it, own draw", ownDraw({5}), {}, {"hand=5,5,18,18,18,31,32,33"}},
        {"own turn", shouldAct(ownId), {}},
        {"self-drawn mahjong offered",
         [](GameModel&, GameWindow& w) { w.showSelfMeldOffers({{MAHJONG, tile(5)}, {KONG, tile(18)}}); }, {},
         {"auction=true", "concealed=true"}},
        {"mahjong chosen", choose(MAHJONG, 5), {"callMahjong 77 1"}, {"auction=false", "concealed=false"}},
        {"scored", fromModel([](GameModel& m) {
             EndHandScoring e;
             e.type = 3;
             // All four players get an entry, and only the own one carries the winner flag.
             for (qint32 id : {1, 2, 3, 4}) {
                 player_score s;
                 s.pid = id;
                 s.winner = id == ownId ? 1 : 0;
                 s.roundScore = id == ownId ? 3000 : 900;
                 e.scores[id] = s;
             }
             m.onHandEndScoring(e);
         }),
         {}, {"score=true", "claim:0=16/3", "chat=Hand ended in Mahjong!"}},
    };
    // The play continues the deal in the same script, so its first probes also check what the deal
    // left behind.
    script.insert(script.end(), play.begin(), play.end());
    return script;
}

// What the end of the Classic hand shows.
const QStringList classicScene{
    "hand=5,5,18,18,18,31,32,33", "discards:0=27,28,20", "discards:1=13", "discards:2=31", "discards:3=",
    "melds:0=2:9,9,9;1:0,1,2;64:34", "hidden:1=10", "hidden:2=13", "hidden:3=13", "wind:0=EAST", "wind:1=SOUTH",
    "wind:2=WEST", "wind:3=NORTH", "score=true", "claim:0=16/3"};

// Steps whose requests stay checked but whose pictures are only compared at the end.
WindowScript withoutProbes(WindowScript script)
{
    // With animations the view lags behind the model, and a probe in the middle of the script
    // could still see the previous picture. The script is taken by value, so the caller's copy
    // keeps its probes.
    for (WindowStep& step : script)
        step.stateOut.clear();
    return script;
}

// Holds the queue until it is flushed.
class Blocker : public GameWindowAnimation
{
public:
    // The duration is far longer than a test row needs, so the animation ends by a flush and not
    // by itself.
    Blocker() : GameWindowAnimation(60000) {}
    void start(bool immediate) override
    {
        // Started at once, as in a flush, the time line is left alone, so the queue has nothing to
        // wait for.
        if (!immediate)
            timeLine().start();
    }
    void finish(bool) override {}
};

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row begins with fresh settings
// and its own clock. A test calls open() for a ruleset, plays a script, then often drives the
// window or model directly for the case it is about.
class TestGameWindowPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void classicHand();
    void classicHandAnimatedEndsInTheSameScene();
    void riichiHand_data();
    void riichiHand();
    void riichiDrawWithoutOffers_data();
    void riichiDrawWithoutOffers();
    void emptyClaimOffer_data();
    void emptyClaimOffer();
    void concealedKongByClick();
    void robAndReplacementOffers();
    void winButtonNamesTheWin_data();
    void winButtonNamesTheWin();
    void queuedStepsShowTheirOwnEvent_data();
    void queuedStepsShowTheirOwnEvent();
    void refusedServerValues_data();
    void refusedServerValues();
    void waitingForAndTurnDisplay();

private:
    void open(Ruleset::enum_t ruleset);
    // Returns a description of the first step that failed, or an empty string when the whole
    // script held. Tests check it before going on, since later checks rely on the state the script
    // leaves.
    QString play(const WindowScript& script) { return run(*model, *window, *recorder, script); }
    QString sceneMismatch(const QStringList& expected);

    // Declared in the order of dependence. Members are destroyed in reverse, so the recorder goes
    // before the window it watches, and the clock, which the window refers to, goes last.
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<GameModel> model;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowRecorder> recorder;
};

void TestGameWindowPlay::initTestCase()
{
    // Run once for the whole class, and before the tile images are loaded.
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    loadTileImages();
}

void TestGameWindowPlay::init()
{
    // Started at the system time so that it agrees with the spans from turnSpan(). ServerTime
    // receives a plain pointer, so this object has to stay alive until cleanup() takes the pointer
    // back.
    clock = std::make_unique<SettableClock>(QDateTime::currentDateTimeUtc());
    Singleton<ServerTime>::instance()->setClock(clock.get());
    // Without animations an event shows at once, which lets a probe directly after it see the
    // result. Tests about queued steps turn the setting on themselves.
    QSettings().setValue(QStringLiteral("game/animations"), false);
}

void TestGameWindowPlay::cleanup()
{
    // The recorder refers to the window and the window is connected to the model, so they are
    // taken down in that order.
    recorder.reset();
    window.reset();
    model.reset();
    // Objects given to deleteLater() wait for an event loop. Delivering their deletion here, while
    // the clock still exists, keeps them from living on into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Must come before the clock is destroyed, or ServerTime would keep a dangling pointer.
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
    // QSettings outlives the test object, so both keys are removed, even in rows that never set
    // the second one. A leftover value would change the next row's requests.
    QSettings().remove(QStringLiteral("game/animations"));
    QSettings().remove(QStringLiteral("game/autoPass"));
}

void TestGameWindowPlay::open(Ruleset::enum_t ruleset)
{
    // The old recorder and window go before the model is replaced, so that no window is left
    // connected to a model that is gone.
    recorder.reset();
    window.reset();
    model = std::make_unique<GameModel>(tableId, tableOf(ruleset), ownId, QStringLiteral("me"));
    window = std::make_unique<GameWindow>(nullptr, nullptr, nullptr, ownId, *clock);
    window->resize(1024, 768);
    window->show();
    // Created before the model is connected, so that requests are recorded from the first event
    // on.
    recorder = std::make_unique<WindowRecorder>(*window);
    connectWindow(*model, *window);
}

QString TestGameWindowPlay::sceneMismatch(const QStringList& expected)
{
    for (const QString& expectation : expected) {
        // Splits at the first equals sign: "melds:0=2:9,9,9;1:0,1,2;64:34" asks for melds:0 and
        // compares the rest. Nothing after the sign, as in "discards:3=", expects an empty value.
        const qsizetype eq = expectation.indexOf(QLatin1Char('='));
        const QString value = probeWindow(*window, expectation.left(eq));
        if (value != expectation.mid(eq + 1))
            return QStringLiteral("%1 is \"%2\"").arg(expectation, value);
    }
    return {};
}

void TestGameWindowPlay::classicHand()
{
    open(Ruleset::Classic);
    // The leading colons pick the script function; without them the name would find this test
    // method, which hides it.
    const QString mismatch = play(::classicHand());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const QString scene = sceneMismatch(classicScene);
    QVERIFY2(scene.isEmpty(), qPrintable(scene));
}

void TestGameWindowPlay::classicHandAnimatedEndsInTheSameScene()
{
    // Replaces the value set by init(). The script and the final scene are those of classicHand(),
    // so any difference comes from the animations.
    QSettings().setValue(QStringLiteral("game/animations"), true);
    open(Ruleset::Classic);
    // The requests are still checked step by step, so a click must be answered even while earlier
    // moves are waiting in the queue.
    const QString mismatch = play(withoutProbes(::classicHand()));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The moves run on their own time lines; the last of them ends within a few seconds.
    QTRY_COMPARE_WITH_TIMEOUT(window->actionQueue().size(), std::size_t(0), 15000);
    const QString scene = sceneMismatch(classicScene);
    QVERIFY2(scene.isEmpty(), qPrintable(scene));
}

void TestGameWindowPlay::riichiHand_data()
{
    QTest::addColumn<int>("echoed");
    QTest::addColumn<QString>("hand");
    // The clicked riichi tile is 28; the server's echo names it or another tile.
    QTest::newRow("same tile") << 28 << QStringLiteral("1,2,3,9,9,18,18,18,27,31,32,33,33");
    // The window has already put 28 in the discard row. When the server names 27, the 28 has to
    // return to the hand and 27 leave it, giving discards 20,27 and a hand that holds 28.
    QTest::newRow("another tile") << 27 << QStringLiteral("1,2,3,9,9,18,18,18,28,31,32,33,33");
}

void TestGameWindowPlay::riichiHand()
{
    QFETCH(int, echoed);
    QFETCH(QString, hand);
    open(Ruleset::Riichi);
    WindowScript script = dealt();
    // Choosing riichi sends nothing: it only limits the hand to the offered tiles 27 and 28, and
    // the request follows with the tile. The clicked tile moves at once, but riichiIndex stays -1
    // until the server confirms, then becomes 1, the second place in the row counted from 0.
    const WindowScript play{
        {"first draw", ownDraw({3}), {}, {"hand=1,2,3,9,9,18,18,18,20,27,28,31,32,33"}},
        {"own turn", shouldAct(ownId), {}},
        {"discard", click(20), {"discardTile 77 1 20"}},
        {"echo", discard(ownId, 20), {}, {"discards:0=20"}},
        {"own draw", ownDraw({33}), {}},
        {"own turn", shouldAct(ownId), {}},
        {"riichi offered",
         [](GameModel&, GameWindow& w) { w.showSelfMeldOffers({{RIICHI, tile(27)}, {RIICHI, tile(28)}}); }, {},
         {"concealed=true", "auction=false"}},
        {"riichi chosen", [](GameModel&, GameWindow& w) { w.onConcealedRiichiSelected(); }, {},
         {"pending=128", "selectable=27,28", "clickable=true"}},
        {"riichi tile clicked", click(28), {"callRiichi 77 1 28"},
         {"pending=0", "discards:0=20,28", "riichiIndex:0=-1", "concealed=false"}},
        {"the server's riichi discard", discard(ownId, echoed, true), {},
         {QStringLiteral("discards:0=20,%1").arg(echoed), "riichiIndex:0=1", "claim:0=128/0", QStringLiteral("hand=") + hand}},
        {"furiten", fromModel([](GameModel& m) { m.onFuritenChanged(true); }), {}, {"furiten=true"}},
        {"kan dora", fromModel([](GameModel& m) { m.onKanDora(tile(6)); }), {}, {"doras=6"}},
    };
    script.insert(script.end(), play.begin(), play.end());
    // The local script is also called play and hides the method, hence the explicit this.
    const QString mismatch = this->play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestGameWindowPlay::riichiDrawWithoutOffers_data()
{
    QTest::addColumn<bool>("inRiichi");
    QTest::addColumn<bool>("autoPass");
    QTest::addColumn<QStringList>("requests");
    // The drawn tile is discarded automatically only when both conditions hold; each of the other
    // rows drops one of them and expects no request.
    QTest::newRow("riichi, auto-pass") << true << true << QStringList{"discardTile 77 1 5"};
    QTest::newRow("riichi, no auto-pass") << true << false << QStringList();
    QTest::newRow("no riichi") << false << true << QStringList();
}

void TestGameWindowPlay::riichiDrawWithoutOffers()
{
    QFETCH(bool, inRiichi);
    QFETCH(bool, autoPass);
    QFETCH(QStringList, requests);
    open(Ruleset::Riichi);
    WindowScript script = dealt();
    script.push_back({"first draw", ownDraw({3}), {}});
    // No click comes before it, so the window learns of the riichi from the server's discard
    // alone.
    script.push_back({"riichi discard", discard(ownId, 20, inRiichi), {}});
    script.push_back({"own draw", ownDraw({5}), {}});
    // In riichi the hand is fixed, so only the drawn 5 can be selected. Without riichi there is no
    // such limit and the probe is empty.
    script.push_back({"own turn", shouldAct(ownId), {},
                      {QStringLiteral("selectable=%1").arg(inRiichi ? "5" : "")}});
    const QString mismatch = play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The setting is read when the offers arrive, not when the window was made.
    QSettings().setValue(QStringLiteral("game/autoPass"), autoPass);
    // An empty list says that the draw allows no meld or win, which is what permits the automatic
    // discard.
    window->showSelfMeldOffers({});
    QCOMPARE(recorder->take(), requests);
    // The automatic discard shows at once, like a clicked one: 5 stands behind 20 although no echo
    // has been played.
    QCOMPARE(probeWindow(*window, QStringLiteral("discards:0")), requests.isEmpty() ? "20" : "20,5");
}

void TestGameWindowPlay::emptyClaimOffer_data()
{
    QTest::addColumn<bool>("autoPass");
    QTest::addColumn<QStringList>("atOffer");
    QTest::addColumn<QString>("auction");
    // With auto-pass the request goes out and no dialog opens. Without it the dialog opens
    // although there is nothing to claim, and the request waits for the player.
    QTest::newRow("auto-pass on") << true << QStringList{"callPass 77 1 true"} << "false";
    QTest::newRow("auto-pass off") << false << QStringList() << "true";
}

void TestGameWindowPlay::emptyClaimOffer()
{
    QFETCH(bool, autoPass);
    QFETCH(QStringList, atOffer);
    QFETCH(QString, auction);
    open(Ruleset::Classic);
    const QString mismatch = play(dealt());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QSettings().setValue(QStringLiteral("game/autoPass"), autoPass);
    window->showMeldSuggestion({}, 2, tile(4), turnSpan());
    QCOMPARE(recorder->take(), atOffer);
    QCOMPARE(probeWindow(*window, QStringLiteral("auction")), auction);
    // With auto-pass on no auction is open, so there is no button to look for.
    if (autoPass)
        return;
    // Only Pass is offered; passing from the auction is never an automatic pass.
    MeldAuction* shown = window->currentMeldAuction();
    // isVisibleTo() asks whether the button would show within the auction, so the answer does not
    // depend on the auction itself being on screen.
    QVERIFY(shown->findChild<QPushButton*>(QStringLiteral("passButton"))->isVisibleTo(shown));
    window->onPassMeldSelected();
    // The last word of the request tells an automatic pass from one the player chose.
    QCOMPARE(recorder->take(), QStringList{"callPass 77 1 false"});
    QCOMPARE(probeWindow(*window, QStringLiteral("auction")), QStringLiteral("false"));
}

void TestGameWindowPlay::concealedKongByClick()
{
    open(Ruleset::Classic);
    WindowScript script = dealt();
    // The drawn 18 joins the three already in the hand. The kong is chosen, cancelled and chosen
    // again, to check that cancelling clears the selection without a request and leaves the offer
    // usable. Once declared, all four have left the 14 tiles, leaving 10.
    const WindowScript play{
        {"first draw", ownDraw({18}), {}},
        {"own turn", shouldAct(ownId), {}},
        {"kong offered", [](GameModel&, GameWindow& w) { w.showSelfMeldOffers({{KONG, tile(18)}}); }, {},
         {"concealed=true", "auction=false"}},
        {"kong chosen", [](GameModel&, GameWindow& w) { w.onConcealedKongSelected(); }, {},
         {"pending=8", "selectable=18,18,18,18"}},
        {"cancelled", [](GameModel&, GameWindow& w) { w.onConcealedActionCancel(); }, {},
         {"pending=0", "selectable="}},
        {"chosen again", [](GameModel&, GameWindow& w) { w.onConcealedKongSelected(); }, {}},
        // A kong leaves no discard: nothing moves before the server declares it.
        {"tile clicked", click(18), {"callKong 77 1 18"}, {"discards:0=", "pending=0"}},
        {"declared", fromModel([](GameModel& m) { m.onMeldDeclared(ownId, {KONG, 1, tile(18), -1, 255}); }), {},
         {"hand=1,2,9,9,20,27,28,31,32,33"}},
    };
    script.insert(script.end(), play.begin(), play.end());
    const QString mismatch = this->play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Only the type in front of the colon is compared, 8 for a kong; how the tiles of a concealed
    // kong are shown is left open.
    QCOMPARE(probeWindow(*window, QStringLiteral("melds:0")).left(2), QStringLiteral("8:"));
}

void TestGameWindowPlay::robAndReplacementOffers()
{
    open(Ruleset::Classic);
    WindowScript script = dealt();
    script.push_back({"first draw", ownDraw({34}), {}});
    const QString mismatch = play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Created after the script has run, so that it counts only what the offers below cause.
    QSignalSpy activity(window.get(), &GameWindow::tableActivity);
    // Robbing a kong: the offers with their own tiles, no activity notice.
    window->showRobTheKongSuggestion({{MAHJONG, tile(12)}}, turnSpan());
    QCOMPARE(window->currentMeldAuction()->auctionType(), int(MeldAuction::RobKong));
    QCOMPARE(activity.count(), 0);
    window->onPassMeldSelected();
    // take() also empties the recorder, so each check covers just the requests made since the one
    // before.
    QCOMPARE(recorder->take(), QStringList{"callPass 77 1 false"});
    // Replacing flowers: only Pass in the dialog, the offered tiles chosen on the hand.
    window->showReplacementMeldSuggestion({{BONUS, tile(34)}}, turnSpan());
    QCOMPARE(window->currentMeldAuction()->auctionType(), int(MeldAuction::ReplaceTiles));
    // Of the 14 tiles in the hand only the offered flower can be selected, and the pending 64 is
    // the bonus type, so the next click is read as a replacement and not as a discard.
    QCOMPARE(probeWindow(*window, QStringLiteral("selectable")), QStringLiteral("34"));
    QCOMPARE(probeWindow(*window, QStringLiteral("pending")), QStringLiteral("64"));
    Q_EMIT window->handView()->tileClicked(tile(34));
    QCOMPARE(recorder->take(), QStringList{"callBonus 77 1 34"});
    QCOMPARE(probeWindow(*window, QStringLiteral("auction")), QStringLiteral("false"));
    // The flower goes to the server as a bonus, so unlike a normal click this one puts nothing in
    // the discard row.
    QCOMPARE(probeWindow(*window, QStringLiteral("discards:0")), QString());
    // Nothing to replace, with auto-pass on: passed at once.
    window->showReplacementMeldSuggestion({}, turnSpan());
    QCOMPARE(recorder->take(), QStringList{"callPass 77 1 true"});
}

void TestGameWindowPlay::winButtonNamesTheWin_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("onDiscard");
    QTest::addColumn<QString>("robbingKong");
    QTest::addColumn<QString>("ownDraw");
    // Only Japanese has different words for the two kinds of win. The other rows check that one
    // word is used for all three offers.
    QTest::newRow("en") << "en" << "Mahjong" << "Mahjong" << "Mahjong";
    // Ron on another player's tile (a robbed kong too), tsumo on the own draw.
    QTest::newRow("ja") << "ja" << "ロン" << "ロン" << "ツモ";
    QTest::newRow("zh") << "zh" << "和牌" << "和牌" << "和牌";
    QTest::newRow("zh_TW") << "zh_TW" << "胡牌" << "胡牌" << "胡牌";
}

void TestGameWindowPlay::winButtonNamesTheWin()
{
    QFETCH(QString, language);
    open(Ruleset::Riichi);
    const QString mismatch = play(dealt());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Looks the button up at every call, since each offer may show another auction. Without an
    // auction it returns an empty string, which fails the comparison instead of crashing.
    const auto mahjongText = [this] {
        const MeldAuction* shown = window->currentMeldAuction();
        return shown ? shown->findChild<QPushButton*>(QStringLiteral("mahjongButton"))->text() : QString();
    };

    // The language changes while the offer of the own draw is open.
    window->showSelfMeldOffers({{MAHJONG, tile(5)}});
    // Checked before the translation is loaded, so that the next comparison proves that the open
    // button changed its text.
    QCOMPARE(mahjongText(), QStringLiteral("Mahjong"));
    // Kept in a named variable so that it lives until the end of the test; the later offers need
    // the language too.
    const mahjong::test::ShippedTranslation translation(language);
    QVERIFY(translation.isLoaded());
    QTEST(mahjongText(), "ownDraw");

    window->showMeldSuggestion({{MAHJONG, tile(4)}}, 2, tile(4), turnSpan());
    QTEST(mahjongText(), "onDiscard");
    window->showRobTheKongSuggestion({{MAHJONG, tile(12)}}, turnSpan());
    QTEST(mahjongText(), "robbingKong");
    // Shown a second time, now after two offers on other players' tiles: the button must return to
    // the word for an own draw and not keep the last one.
    window->showSelfMeldOffers({{MAHJONG, tile(5)}});
    QTEST(mahjongText(), "ownDraw");
}

void TestGameWindowPlay::queuedStepsShowTheirOwnEvent_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    // Each row queues a step behind a held animation, then changes the model without the window
    // hearing of it; once the queue runs, the view shows the model as it was at the event.
    QTest::newRow("own hand") << "hand" << "hand" << "1,2,9,9,18,18,18,20,27,28,31,32,33,34";
    QTest::newRow("hidden count") << "hidden" << "hidden:1" << "13";
    // The number of tiles in the wall is known only once the script has run, so the test replaces
    // this marker with the model's count.
    QTest::newRow("wall") << "wall" << "wall" << "<live>";
    QTest::newRow("claim timer") << "claim timer" << "waitTimer" << "true";
}

void TestGameWindowPlay::queuedStepsShowTheirOwnEvent()
{
    QFETCH(QString, what);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    open(Ruleset::Classic);
    WindowScript script = dealt();
    script.push_back({"first draw", ownDraw({34}), {}});
    script.push_back({"south draws", hiddenDraw(2), {}});
    const QString mismatch = play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Turned on only after the script, so that its steps are finished and nothing but the blocker
    // and the step under test is in the queue.
    QSettings().setValue(QStringLiteral("game/animations"), true);
    window->addAnimation(new Blocker);
    // Makes sure that the queue is really held; otherwise the next step could run at once and the
    // row would prove nothing.
    QVERIFY(window->actionQueue().isWaitingForAnimation());
    // Read before the silent draw below, so it is the count at the moment of the event.
    if (expected == QLatin1String("<live>"))
        expected = QString::number(model->liveTiles());
    // The queued turn belongs to a hand of 14 tiles. The discard of 34 is then hidden from the
    // window by the blocked signals, so a view that read the model late would lack the 34.
    if (what == QLatin1String("hand")) {
        model->onPlayerShouldAct(ownId, turnSpan());
        const QSignalBlocker quiet(model.get());
        model->onTileDiscarded(ownId, tile(34), false);
    } else if (what == QLatin1String("hidden")) {
        // South holds 14 tiles and discards one, which queues the count 13. The silent draw brings
        // the model back to 14, so a late reading would show 14.
        model->onTileDiscarded(2, tile(7), false);
        const QSignalBlocker quiet(model.get());
        model->onHiddenTilesFromWall(2, 1, false);
    } else if (what == QLatin1String("wall")) {
        // The step is queued with the current wall, then the silent draw takes one tile, so a late
        // reading would be one too low.
        window->onWallStateChanged();
        const QSignalBlocker quiet(model.get());
        model->onHiddenTilesFromWall(3, 1, false);
    } else {
        // The discard comes first because the claim timer takes its place beside a discarded tile.
        model->onTileDiscarded(2, tile(7), false);
        model->onWaitingFor(WaitCondition::WaitingForClaims, turnSpan(), {});
        // The claims end before the queued timer came up.
        model->onWaitingOver();
        expected = QStringLiteral("false");
    }
    // Confirms that the change is still waiting and has not been shown already.
    QVERIFY(window->actionQueue().size() > 0);
    window->flushActions();
    QCOMPARE(probeWindow(*window, probe), expected);
}

void TestGameWindowPlay::refusedServerValues_data()
{
    // The type travels as an int because one row uses 3, which lies between pong (2) and kong (8)
    // and is no meld type.
    QTest::addColumn<int>("type");
    QTest::addColumn<qint32>("player");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("melds");
    // Drawn just like a pair, as type 32 with two tiles. Player 3 sits at seat 2, the seat whose
    // melds are compared.
    QTest::newRow("mahjong group is drawn") << int(MAHJONG) << qint32(3) << QString() << "32:12,12";
    QTest::newRow("pair") << int(PAIR) << qint32(3) << QString() << "32:12,12";
    QTest::newRow("no meld type") << 3 << qint32(3) << "can't create view for unhandled meld-type" << "";
    QTest::newRow("unknown player") << int(PONG) << qint32(9) << "unknown player id 9" << "";
}

void TestGameWindowPlay::refusedServerValues()
{
    QFETCH(int, type);
    QFETCH(qint32, player);
    QFETCH(QString, error);
    QFETCH(QString, melds);
    open(Ruleset::Classic);
    WindowScript script = dealt();
    script.push_back({"first draw", ownDraw({34}), {}});
    const QString mismatch = play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Straight to the window: the model has its own checks.
    QString thrown;
    try {
        // The order of the refusal matters: an empty text means that the meld was accepted, and
        // any other must match the exception word for word.
        window->onMeldDeclared(player, {meld(type), 0, tile(12), -1, 255});
    } catch (const std::exception& e) {
        thrown = QString::fromLatin1(e.what());
    }
    QCOMPARE(thrown, error);
    // Runs whatever was queued before the comparison, so a refused meld that had left a step
    // behind would show up in the melds.
    window->flushActions();
    QCOMPARE(probeWindow(*window, QStringLiteral("melds:2")), melds);
}

void TestGameWindowPlay::waitingForAndTurnDisplay()
{
    open(Ruleset::Classic);
    WindowScript script = dealt();
    script.push_back({"first draw", ownDraw({34}), {}});
    const QString mismatch = play(script);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // No discard to stand beside: the claim timer stays where it is; an empty list names nobody.
    const QPoint before = window->waitTimer()->pos();
    window->onWaitingFor(WaitCondition::WaitingForClaims, turnSpan(), {});
    window->onWaitingFor(WaitCondition::WaitingForPlayer, turnSpan(), {});
    QCOMPARE(window->waitTimer()->pos(), before);
    // After a discard it stands right of it.
    model->onHiddenTilesFromWall(2, 1, false);
    // South draws before discarding, so the hidden tiles go from 13 to 14 and back. With
    // animations off the tile already has its place when the timer is put beside it.
    model->onTileDiscarded(2, tile(7), false);
    window->onWaitingFor(WaitCondition::WaitingForClaims, turnSpan(), {2});
    QCOMPARE(probeWindow(*window, QStringLiteral("waitTimer")), QStringLiteral("true"));
    QVERIFY(window->waitTimer()->pos() != before);
    window->onWaitingOver();
    QCOMPARE(probeWindow(*window, QStringLiteral("waitTimer")), QStringLiteral("false"));
    // Nobody to act: only the turn display is cleared.
    QSignalSpy cleared(window.get(), &GameWindow::clearTimeout);
    window->onPlayerShouldAct(-1, turnSpan());
    // Exactly one signal is expected for the id -1, which stands for no player.
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(probeWindow(*window, QStringLiteral("glow:0")), QStringLiteral("false"));
    QCOMPARE(probeWindow(*window, QStringLiteral("clickable")), QStringLiteral("false"));
    // Another player's turn: his wind glows and the own hand is not clickable.
    window->onPlayerShouldAct(3, turnSpan());
    QCOMPARE(probeWindow(*window, QStringLiteral("glow:2")), QStringLiteral("true"));
    QCOMPARE(probeWindow(*window, QStringLiteral("clickable")), QStringLiteral("false"));
    // A click out of turn sends nothing.
    Q_EMIT window->handView()->tileClicked(tile(1));
    // Tile 1 is in the own hand, so it is the turn and not a missing tile that keeps the request
    // from being sent.
    QCOMPARE(recorder->take(), QStringList());
}

// The class is declared in a source file, so the output of moc has to be included at the end;
// without it the meta-object and the slots would not link.
MAHJONG_TEST_MAIN_WIDGETS(TestGameWindowPlay)
#include "tst_game_window_play.moc"
