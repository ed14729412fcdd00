// The table window's animations: the deal order and seats per player count, the deal's tiles and
// z-values, no deal without a bottom player, the wind markers' spiral, tile moves by value and by
// count with animations on, off and cut short by a flush.

#include "game_window_table.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "game_window/assign_wind_animation.h"
#include "game_window/deal_start_hand_animation.h"
#include "game_window/game_window.h"
#include "game_window/tile_animation_set.h"
#include "graphics/city_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation.h"
#include "graphics/tile_style.h"
#include "graphics/wind_view.h"

#include <QPointer>
#include <QSettings>
#include <QtTest>

#include <cmath>

using namespace mahjong::test;

namespace {

// Builds a tile list from plain integer codes. Each code is narrowed to eight bits, so it has to
// lie in 0 to 255.
tile_vector tiles(std::initializer_list<int> codes)
{
    tile_vector result;
    for (int code : codes)
        result.push_back(tile(static_cast<std::uint8_t>(code)));
    return result;
}

// Compares each axis with a tolerance of 1e-6, since positions worked out in floating point, such
// as those on the spiral, seldom match to the last bit.
bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

void setAnimations(bool on)
{
    QSettings().setValue(QStringLiteral("game/animations"), on);
}

} // namespace

// Each test builds its own window, gives it animations and moves their time lines by hand to the
// moments it checks. The windows are locals of the test functions, so they are gone before
// cleanup() releases the clock they were built with.
class TestGameWindowAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dealOrder_data();
    void dealOrder();
    void dealFromTheBottomPlayersWind();
    void noDealWithoutABottomPlayerOrOrder_data();
    void noDealWithoutABottomPlayerOrOrder();
    void flushPutsDealtTilesInPlace();
    void spiral_data();
    void spiral();
    void windMarkersEndAtTheirPlaces_data();
    void windMarkersEndAtTheirPlaces();
    void knownTilesMove_data();
    void knownTilesMove();
    void hiddenTilesMove();

private:
    std::unique_ptr<GameWindow> makeWindow();
    std::unique_ptr<SettableClock> clock;
};

// Runs once for the whole class, while init() runs for each test and data row, so the search paths
// and tile images are set up a single time.
void TestGameWindowAnimations::initTestCase()
{
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    loadTileImages();
}

void TestGameWindowAnimations::init()
{
    // Has to exist before makeWindow(), which dereferences it.
    clock = std::make_unique<SettableClock>();
    setAnimations(true);
}

void TestGameWindowAnimations::cleanup()
{
    // Delivers pending deferred deletions so that no finished animation is carried over into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.reset();
    QSettings().remove(QStringLiteral("game/animations"));
}

std::unique_ptr<GameWindow> TestGameWindowAnimations::makeWindow()
{
    auto window = std::make_unique<GameWindow>(nullptr, nullptr, nullptr, scriptedOwnId, *clock);
    // A fixed size gives each test the same layout. The window isn't shown; the visibility checks
    // below ask scene items, which keep their own flag.
    window->resize(1024, 768);
    return window;
}

void TestGameWindowAnimations::dealOrder_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("dealt");
    QTest::addColumn<QList<int>>("perWind");
    // East gets 14 and each other player 13, so the total is 13 times the players plus 1: 27, 40
    // and 53. With two players South and North are left out, and the second hand goes to West,
    // index 2.
    QTest::newRow("two: east and west") << 2 << 27 << QList<int>{14, 0, 13, 0};
    QTest::newRow("three") << 3 << 40 << QList<int>{14, 13, 13, 0};
    QTest::newRow("four") << 4 << 53 << QList<int>{14, 13, 13, 13};
    QTest::newRow("five: no order") << 5 << 0 << QList<int>{0, 0, 0, 0};
}

void TestGameWindowAnimations::dealOrder()
{
    QFETCH(int, players);
    QFETCH(int, dealt);
    QFETCH(QList<int>, perWind);
    QCOMPARE(DealStartHandAnimation::dealtCount(players), dealt);
    QList<int> counted{0, 0, 0, 0};
    // dealWind() serves as an index here, so it must return 0 to 3 for each position below the
    // dealt count.
    for (int i = 0; i < dealt; ++i)
        ++counted[DealStartHandAnimation::dealWind(players, i)];
    QCOMPARE(counted, perWind);
    // One past the last tile there is no receiver. With five players the dealt count is 0, so
    // position 0 already gives -1.
    QCOMPARE(DealStartHandAnimation::dealWind(players, dealt), -1);
    if (players == 4) {
        // Four to each in wind order three times, one each, then East again.
        QCOMPARE(DealStartHandAnimation::dealWind(4, 3), 0);
        // Three rounds of four tiles for four players cover positions 0 to 47: 0 to 3 are East's,
        // 4 to 7 South's, and 47 ends North's last block. Positions 48 to 51 give one tile each,
        // and 52 is East's fourteenth.
        QCOMPARE(DealStartHandAnimation::dealWind(4, 4), 1);
        QCOMPARE(DealStartHandAnimation::dealWind(4, 47), 3);
        QCOMPARE(DealStartHandAnimation::dealWind(4, 48), 0);
        QCOMPARE(DealStartHandAnimation::dealWind(4, 51), 3);
        QCOMPARE(DealStartHandAnimation::dealWind(4, 52), 0);
    }
}

void TestGameWindowAnimations::dealFromTheBottomPlayersWind()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    // The 2 is the wind of the bottom player, West, and the 4 is the number of players.
    auto* deal = new DealStartHandAnimation(window.get(), 2, 4);
    QPointer<DealStartHandAnimation> watch(deal);
    window->addAnimation(deal);
    // With West at the bottom, East's tiles go to the top seat, South's left, North's right.
    std::array<int, 4> perSeat{};
    std::array<std::vector<TileAnimation*>, 4> bySeat;
    for (int i = 0; i < DealStartHandAnimation::maxDealt; ++i) {
        TileAnimation* item = window->dealItem(i);
        QVERIFY(item);
        // Turns a wind into a seat counted from the bottom player; adding 4 keeps the value from
        // going negative. For East (0 - 2 + 4) % 4 = 2, the top; South gives 3, West 0 and North
        // 1.
        const int expected = (DealStartHandAnimation::dealWind(4, i) - 2 + 4) % 4;
        ++perSeat[std::size_t(expected)];
        // Keeps each seat's tiles in deal order, so the index in this list is the tile's place in
        // the hand checked further down.
        bySeat[std::size_t(expected)].push_back(item);
    }
    // Seats are in the order bottom, right, top, left. The 14 at the top are East's.
    QCOMPARE(perSeat, (std::array<int, 4>{13, 13, 14, 13}));
    // Tile i + 1 flies above tile i.
    deal->timeLine().setCurrentTime(100);
    QVERIFY(window->dealItem(1)->tileItem().zValue() > window->dealItem(0)->tileItem().zValue());
    // The 1000 applies while the tiles fly; at the end each gets the z-value of its place in the
    // hand instead.
    QCOMPARE(window->dealItem(0)->tileItem().zValue(), 1000.0);
    // At the end each tile stands where the seat's hidden tile will stand, with its z-value.
    deal->timeLine().setCurrentTime(DealStartHandAnimation::duration);
    // The animation has ended but its deletion is deferred, so it goes when the events are sent.
    // The dealt tiles stay with the window, and the pointers collected above remain usable.
    QVERIFY(!watch.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    for (int seat = 0; seat < 4; ++seat) {
        HiddenHandView* hidden = window->hiddenHandView(seat);
        const auto& items = bySeat[std::size_t(seat)];
        for (std::size_t place = 0; place < items.size(); ++place) {
            const TileView& t = items[place]->tileItem();
            QCOMPARE(t.orientation(), seat);
            // On the right the z-value rises with the place and on the left it falls, so place 5
            // has 5 and -5. The tiles at the bottom and top all have 0.
            QCOMPARE(t.zValue(), seat == 1 ? double(place) : seat == 3 ? -double(place) : 0.0);
            // Accepts a matching top-left corner, or a bounding rectangle that merely reaches
            // beyond the place. The test point is moved in by one unit so that touching edges
            // don't count as a hit.
            QVERIFY2(near(t.sceneBoundingRect().topLeft(), hidden->tileScenePos(int(place)))
                         || t.sceneBoundingRect().contains(hidden->tileScenePos(int(place)) + QPointF(1, 1)),
                     qPrintable(QStringLiteral("seat %1 place %2").arg(seat).arg(place)));
            QVERIFY(t.isVisible());
        }
    }
    // The hidden hands themselves got nothing; the first draw hides the dealt tiles.
    QCOMPARE(window->hiddenHandView(2)->tileCount(), 0);
    // Hiding doesn't remove the items: dealItem(0) still returns one, just invisible.
    window->hideDealTiles();
    QVERIFY(!window->dealItem(0)->tileItem().isVisible());
    // A second deal replaces the first one's tiles.
    TileAnimation* first = window->dealItem(0);
    QPointer<QObject> firstWatch(first);
    window->addAnimation(new DealStartHandAnimation(window.get(), 0, 4));
    // The old tiles are gone by the time addAnimation() returns, without any events being sent, so
    // pointers taken from dealItem() don't survive a new deal.
    QVERIFY(firstWatch.isNull());
    // Brings the second deal to its end so that it isn't still running when the window is
    // destroyed.
    window->flushActions();
}

void TestGameWindowAnimations::noDealWithoutABottomPlayerOrOrder_data()
{
    QTest::addColumn<int>("bottomWind");
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("animations");
    // A bottom wind of -1 means that nobody sits there. In the last row wind and player count
    // would allow a deal, so the setting alone prevents it.
    QTest::newRow("bottom seat empty") << -1 << 4 << true;
    QTest::newRow("one player") << 0 << 1 << true;
    QTest::newRow("five players") << 0 << 5 << true;
    QTest::newRow("animations off") << 0 << 4 << false;
}

void TestGameWindowAnimations::noDealWithoutABottomPlayerOrOrder()
{
    QFETCH(int, bottomWind);
    QFETCH(int, players);
    QFETCH(bool, animations);
    setAnimations(animations);
    std::unique_ptr<GameWindow> window = makeWindow();
    auto* deal = new DealStartHandAnimation(window.get(), bottomWind, players);
    window->addAnimation(deal);
    for (int i = 0; i < DealStartHandAnimation::maxDealt; ++i)
        QVERIFY(!window->dealItem(i));
    // With animations off the animation has already been used up inside addAnimation(), so the
    // deal pointer may be touched just in this branch.
    if (animations) {
        // The queue still goes on when the time line ends.
        QVERIFY(window->actionQueue().isWaitingForAnimation());
        // The time line runs its full length even with no tiles to move; its end is what releases
        // the steps queued behind it.
        deal->timeLine().setCurrentTime(DealStartHandAnimation::duration);
    }
    QVERIFY(!window->actionQueue().isWaitingForAnimation());
}

void TestGameWindowAnimations::flushPutsDealtTilesInPlace()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    window->addAnimation(new DealStartHandAnimation(window.get(), 0, 3));
    window->flushActions();
    // A step of 1.0 is the end of the flight, so the flush must bring each tile there without the
    // time line having advanced.
    for (int i = 0; i < DealStartHandAnimation::dealtCount(3); ++i)
        QCOMPARE(window->dealItem(i)->step(), 1.0);
    // Three players get 40 tiles, at positions 0 to 39, so 40 is the first position without an
    // item.
    QVERIFY(!window->dealItem(40));
}

void TestGameWindowAnimations::spiral_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QPointF>("expected");
    // Around (100, 100) towards (160, 100).
    QTest::newRow("start: the middle") << 0.0 << QPointF(100, 100);
    // The distance between the two points is 60. The radius grows evenly with t, and the angle
    // makes one full turn: at 0.25 the radius is 15, giving y = 100 - 15 = 85; at 0.5 it is 30 on
    // the far side, giving x = 100 - 30 = 70.
    QTest::newRow("a quarter: a quarter turn clockwise on screen, a quarter out") << 0.25 << QPointF(100, 85);
    QTest::newRow("half: opposite, half out") << 0.5 << QPointF(70, 100);
    QTest::newRow("end: the place") << 1.0 << QPointF(160, 100);
}

void TestGameWindowAnimations::spiral()
{
    QFETCH(double, t);
    QFETCH(QPointF, expected);
    // The arguments are the middle, the final place and the progress from 0 to 1.
    const QPointF p = AssignWindAnimation::spiralPoint(QPointF(100, 100), QPointF(160, 100), t);
    QVERIFY2(near(p, expected), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
}

void TestGameWindowAnimations::windMarkersEndAtTheirPlaces_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animated") << true;
    QTest::newRow("animations off") << false;
}

void TestGameWindowAnimations::windMarkersEndAtTheirPlaces()
{
    QFETCH(bool, animations);
    setAnimations(animations);
    std::unique_ptr<GameWindow> window = makeWindow();
    // The mean of the four final places, each weighted with a quarter; the markers are expected to
    // set out from there.
    QPointF centre;
    for (int seat = 0; seat < 4; ++seat)
        centre += window->windPosition(seat) * 0.25;
    auto* assign = new AssignWindAnimation(window.get());
    // Checked before the animation is queued: constructing it already moves the markers to the
    // middle, so they don't show at their old places while it waits.
    QVERIFY(near(window->windView(1)->pos(), centre));
    window->addAnimation(assign);
    if (animations) {
        QVERIFY(near(window->windView(1)->pos(), centre));
        // Half the time must give exactly half the progress, so the marker is compared with the
        // spiral at 0.5.
        assign->timeLine().setCurrentTime(AssignWindAnimation::duration / 2);
        QVERIFY(near(window->windView(1)->pos(),
                     AssignWindAnimation::spiralPoint(centre, window->windPosition(1), 0.5)));
        assign->timeLine().setCurrentTime(AssignWindAnimation::duration);
    }
    // Shared by both rows: with animations off the markers must reach the same places without a
    // time line.
    for (int seat = 0; seat < 4; ++seat)
        QVERIFY(near(window->windView(seat)->pos(), window->windPosition(seat)));
    QVERIFY(!window->actionQueue().isWaitingForAnimation());
}

void TestGameWindowAnimations::knownTilesMove_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("animated") << 0;
    QTest::newRow("animations off") << 1;
    QTest::newRow("cut short by a flush") << 2;
}

void TestGameWindowAnimations::knownTilesMove()
{
    QFETCH(int, mode);
    // Modes 0 and 2 both start animated and differ in how the move ends; mode 1 takes the end
    // state at once.
    setAnimations(mode != 1);
    std::unique_ptr<GameWindow> window = makeWindow();
    HandView* hand = window->handView();
    hand->setTiles(tiles({1, 2, 3, 30}));
    DiscardView* discards = window->discardView(0);
    // Takes the tile out of the hand by its value, here code 30, which occurs once among the four
    // tiles.
    auto* move = new TileAnimationSet(window->gameScene(), hand, discards, 300, tiles({30}));
    QPointer<TileAnimationSet> watch(move);
    window->addAnimation(move);
    // The tile leaves the hand at once.
    QCOMPARE(hand->tileItems().size(), std::size_t(3));
    // With animations off the move is complete and already deleted when addAnimation() returns.
    // The test has to stop here, since the checks below use the move pointer.
    if (mode == 1) {
        QVERIFY(watch.isNull());
        QCOMPARE(discards->tileItems().size(), std::size_t(1));
        return;
    }
    QCOMPARE(move->tileAnimations().size(), std::size_t(1));
    // Refers to an item belonging to the move. It stays valid for the check after the end because
    // the move's deletion is deferred and no events are sent in between.
    const TileView& flying = move->tileAnimations().front()->tileItem();
    QVERIFY(flying.isVisible());
    QCOMPARE(int(flying.getTile().code()), 30);
    // While the tile flies it is in neither view: the hand is down to three and the discards get
    // it at the end.
    QVERIFY(discards->tileItems().empty());
    // Reaching the end of the time line and being flushed must leave the same result, so the
    // checks after this are shared.
    if (mode == 0)
        move->timeLine().setCurrentTime(300);
    else
        window->flushActions();
    QVERIFY(!flying.isVisible());
    QCOMPARE(discards->tileItems().size(), std::size_t(1));
    QVERIFY(!window->actionQueue().isWaitingForAnimation());
}

void TestGameWindowAnimations::hiddenTilesMove()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    HiddenHandView* right = window->hiddenHandView(1);
    right->setTileCount(13);
    // The last argument is a number of tiles instead of a list of values, as the faces in a hidden
    // hand aren't known. One tile travels from the wall to the right seat in 500 ms.
    auto* draw = new TileAnimationSet(window->gameScene(), window->cityView()->wallSource(false), right, 500, 1);
    window->addAnimation(draw);
    QCOMPARE(draw->tileAnimations().size(), std::size_t(1));
    QCOMPARE(draw->tileAnimations().front()->tileItem().style(), int(FACE_DOWN));
    // The hand still counts 13 during the flight and reaches 14 when the time line ends, so the
    // moving tile isn't counted twice.
    QCOMPARE(right->tileCount(), 13);
    draw->timeLine().setCurrentTime(500);
    QCOMPARE(right->tileCount(), 14);
}

MAHJONG_TEST_MAIN_WIDGETS(TestGameWindowAnimations)

#include "tst_game_window_animations.moc"
