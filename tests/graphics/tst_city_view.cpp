// The two walls in the middle of the table: the stacks each ruleset's wall counters show, the
// draw points of the live and the dead wall, kan doras, the blank wall, and counters or positions
// from a confused server that must neither index outside the wall nor loop without bound.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/compact_city_view.h"
#include "graphics/square_city_view.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"
#include "graphics/wall_view.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QtTest>

#include <climits>

using namespace mahjong::test;

namespace {

char styleChar(const TileView* stack)
{
    switch (stack->style()) {
    case WALL_SINGLE: return '1';
    case WALL_DOUBLE: return '2';
    case WALL_TRIPLE: return '3';
    case WALL_DORA: return 'D';
    case NO_STYLE: return '.';
    default: return '?';
    }
}

// The square wall in global stack order, read back from the four screen sides.
QString globalStacks(const SquareCityView& city, int bottomWind)
{
    const int S = city.stacksPerSide();
    QString stacks(4 * S, QLatin1Char('?'));
    for (int side = 0; side < 4; ++side) {
        const int first = ((bottomWind + side) % 4) * S;
        for (int i = 0; i < S; ++i)
            stacks[first + i] = QLatin1Char(styleChar(city.wall(side)->stacks()[i]));
    }
    return stacks;
}

QString stubStacks(const CompactCityView& city)
{
    QString stacks;
    for (const TileView* stack : city.wall()->stacks())
        stacks += QLatin1Char(styleChar(stack));
    return stacks;
}

// A wall text: `prefix` empty stacks, then the given stacks, then empty ones up to n.
QString wallOf(int n, int prefix, const QString& stacks)
{
    return QString(prefix, QLatin1Char('.')) + stacks + QString(n - prefix - stacks.size(), QLatin1Char('.'));
}

TableInfo tableOf(Ruleset::enum_t ruleset)
{
    TableInfo info;
    info.ruleset = ruleset;
    return info;
}

} // namespace

class TestCityView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void squareWallPerRuleset_data();
    void squareWallPerRuleset();
    void drawPointsFollowTheCountersAndTheWalls();
    void bottomWindTurnsTheWall();
    void kanDorasTurnTheNextDeadWallStacks();
    void blankAndEmptiedWallsDiffer();
    void sourcesCountOneTilePerDraw();
    void classicDeadWallRefillsAndLeavesFromTheLooseTiles();
    void hostileCountersAndPositions_data();
    void hostileCountersAndPositions();
    void tableInfoSwitchesTheArrangement();
    void scaleChangeReplacesTheStacks();
    void compactStubPerRuleset_data();
    void compactStubPerRuleset();
    void compactCountAndSources();

private:
    QGraphicsScene scene_;
};

void TestCityView::init()
{
    installTableTiles();
}

void TestCityView::squareWallPerRuleset_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("dead");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("dealt");
    QTest::addColumn<tile_vector>("doras");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("liveIndex");
    QTest::addColumn<int>("deadIndex");

    QTest::newRow("international") << int(Ruleset::International) << 10 << 0 << 4 << 0 << tile_vector{}
                                   << wallOf(72, 4, "22222") << 8 << 4;
    // Replacement tiles come from the front of the wall.
    QTest::newRow("international after three replacements")
        << int(Ruleset::International) << 10 << 0 << 4 << 3 << tile_vector{} << wallOf(72, 5, "122221") << 10 << 5;
    QTest::newRow("international full wall")
        << int(Ruleset::International) << 144 << 0 << 4 << 0 << tile_vector{} << QString(72, QLatin1Char('2')) << 3 << 4;
    QTest::newRow("riichi with a dora") << int(Ruleset::Riichi) << 10 << 14 << 4 << 0 << codes({5})
                                        << wallOf(68, 4, "22D2222" "22222") << 16 << 4;
    // A riichi replacement comes from the live wall's end, the dead wall moves along.
    QTest::newRow("riichi after a replacement") << int(Ruleset::Riichi) << 9 << 14 << 4 << 1 << codes({5})
                                                << wallOf(68, 4, "12D2222" "22222") << 16 << 4;
    QTest::newRow("classic dead wall of 14") << int(Ruleset::Classic) << 10 << 14 << 4 << 0 << codes({5})
                                             << wallOf(72, 4, "232232." "22222") << 15 << 5;
    QTest::newRow("classic dead wall of 13") << int(Ruleset::Classic) << 10 << 13 << 4 << 1 << tile_vector{}
                                             << wallOf(72, 4, "222232." "22222") << 15 << 8;
    QTest::newRow("classic dead wall of 12") << int(Ruleset::Classic) << 10 << 12 << 4 << 2 << tile_vector{}
                                             << wallOf(72, 5, "222222" "22222") << 15 << 5;
    QTest::newRow("classic live wall wraps past stack 0")
        << int(Ruleset::Classic) << 20 << 14 << 62 << 0 << tile_vector{}
        << QString("2222222" + QString(55, QLatin1Char('.')) + "232232." "222") << 6 << 63;
}

void TestCityView::squareWallPerRuleset()
{
    QFETCH(int, ruleset);
    QFETCH(int, live);
    QFETCH(int, dead);
    QFETCH(int, position);
    QFETCH(int, dealt);
    QFETCH(tile_vector, doras);
    QFETCH(QString, expected);
    QFETCH(int, liveIndex);
    QFETCH(int, deadIndex);
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(static_cast<Ruleset::enum_t>(ruleset)));
    city.setWallState(0, live, dead, position, dealt, doras);
    QCOMPARE(globalStacks(city, 0), expected);
    const int S = city.stacksPerSide();
    QCOMPARE(city.liveSide(), liveIndex / S);
    QCOMPARE(city.livePos(), city.stackScenePos(liveIndex, liveIndex / S));
    QCOMPARE(city.deadSide(), deadIndex / S);
    QCOMPARE(city.deadPos(), city.stackScenePos(deadIndex, deadIndex / S));
    if (!doras.empty() && ruleset == Ruleset::Riichi)
        QCOMPARE(city.wall(0)->stacks()[6]->getTile(), doras.front());
}

void TestCityView::drawPointsFollowTheCountersAndTheWalls()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::International));
    city.setWallState(0, 10, 0, 4, 0, {});
    // Live index 8 on the bottom wall, dead index 4.
    QCOMPARE(city.livePos(), city.wall(0)->scenePos() + city.wall(0)->stackPos(8));
    const QPointF before = city.livePos();
    city.placeWalls(QPoint(100, 40));
    QCOMPARE(city.livePos(), before + QPointF(100, 40));
    const std::vector<TileView::State> states = city.wallSource(false)->sourceStates(2);
    QCOMPARE(states.size(), std::size_t(2));
    QCOMPARE(states[0], (TileView::State{city.livePos(), WALL_SINGLE, 0}));
    QCOMPARE(states[1], states[0]);
    QCOMPARE(city.wallSource(true)->sourceStates(1).front().pos, city.deadPos());
}

void TestCityView::bottomWindTurnsTheWall()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::International));
    // Stacks 20 and 21 belong to the wind-1 player's wall, which is on the screen's bottom side.
    city.setWallState(1, 4, 0, 20, 0, {});
    QCOMPARE(styleChar(city.wall(BOTTOM)->stacks()[2]), '2');
    QCOMPARE(styleChar(city.wall(BOTTOM)->stacks()[3]), '2');
    QCOMPARE(globalStacks(city, 1), wallOf(72, 20, "22"));
    QCOMPARE(city.liveSide(), int(BOTTOM));
    QCOMPARE(city.deadSide(), int(BOTTOM));
    // Wind 3 puts the same stacks on the top side.
    city.setWallState(3, 4, 0, 20, 0, {});
    QCOMPARE(globalStacks(city, 3), wallOf(72, 20, "22"));
    QCOMPARE(styleChar(city.wall(TOP)->stacks()[2]), '2');
    QCOMPARE(city.liveSide(), int(TOP));
}

void TestCityView::kanDorasTurnTheNextDeadWallStacks()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::Riichi));
    city.setWallState(0, 10, 14, 4, 0, codes({5}));
    city.addDoraTile(tile(9));
    city.addDoraTile(tile(30));
    QCOMPARE(globalStacks(city, 0), wallOf(68, 4, "22DDD22" "22222"));
    QCOMPARE(city.wall(0)->stacks()[7]->getTile(), tile(9));
    QCOMPARE(city.wall(0)->stacks()[8]->getTile(), tile(30));
    // Classic and International show no doras.
    city.setTableInfo(tableOf(Ruleset::Classic));
    city.setWallState(0, 10, 14, 4, 0, codes({5, 9}));
    QVERIFY(!globalStacks(city, 0).contains(QLatin1Char('D')));
}

void TestCityView::blankAndEmptiedWallsDiffer()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::Classic));
    city.setBlankWall();
    QCOMPARE(globalStacks(city, 0), QString(72, QLatin1Char('2')));
    // A wall drawn to the last tile is empty, not full.
    city.setWallState(0, 0, 0, 0, 0, {});
    QCOMPARE(globalStacks(city, 0), QString(72, QLatin1Char('.')));
    // The blank wall survives a scale change.
    city.setBlankWall();
    city.updateScale();
    QCOMPARE(globalStacks(city, 0), QString(72, QLatin1Char('2')));

    CompactCityView compact(&scene_);
    compact.setBlankWall();
    QCOMPARE(stubStacks(compact), QString("222222222"));
    QCOMPARE(compact.countText()->text(), QString());
    compact.setWallState(0, 0, 0, 0, 0, {});
    QCOMPARE(stubStacks(compact), QString("........."));
    QCOMPARE(compact.countText()->text(), QString("0"));
    QCOMPARE(compact.countShadow()->text(), QString("0"));
}

void TestCityView::sourcesCountOneTilePerDraw()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::International));
    city.setWallState(0, 10, 0, 4, 0, {});
    city.wallSource(false)->removeTiles(3);
    QCOMPARE(city.liveTiles(), 7);
    QCOMPARE(globalStacks(city, 0), wallOf(72, 4, "2221"));
    // International has no dead wall: a replacement takes from the live count and the wall's front.
    city.wallSource(true)->removeTiles(1);
    QCOMPARE(city.liveTiles(), 6);
    QCOMPARE(city.deadWallTilesDealt(), 1);
    QCOMPARE(globalStacks(city, 0), wallOf(72, 4, "1221"));
    // Counts beyond any hand are bounded.
    QCOMPARE(city.wallSource(false)->sourceStates(INT_MAX).size(), std::size_t(14));
    QVERIFY(city.wallSource(false)->sourceStates(-1).empty());
}

void TestCityView::classicDeadWallRefillsAndLeavesFromTheLooseTiles()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::Classic));
    city.setWallState(0, 130, 14, 4, 0, {});
    QCOMPARE(city.deadPos(), city.stackScenePos(5, 0));
    city.takeTile(true);
    QCOMPARE(city.liveTiles(), 130);
    QCOMPARE(city.deadWallTiles(), 13);
    QCOMPARE(city.deadPos(), city.stackScenePos(8, 0));
    QCOMPARE(globalStacks(city, 0).mid(4, 7), QString("222232."));
    city.takeTile(true);
    QCOMPARE(city.liveTiles(), 128);
    QCOMPARE(city.deadWallTiles(), 14);
    QCOMPARE(city.deadWallTilesDealt(), 2);
    QCOMPARE(globalStacks(city, 0).mid(5, 7), QString("232232."));
}

void TestCityView::hostileCountersAndPositions_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("wind");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("dead");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("dealt");
    for (int r : {0, 1, 2}) {
        QTest::addRow("negative %d", r) << r << -1 << -5 << -3 << -7 << -2;
        QTest::addRow("extremes %d", r) << r << INT_MAX << INT_MAX << INT_MAX << INT_MIN << INT_MAX;
        QTest::addRow("minimums %d", r) << r << INT_MIN << INT_MIN << INT_MIN << INT_MAX << INT_MIN;
        QTest::addRow("oversized %d", r) << r << 5 << 1000 << 14 << 1000 << 300;
    }
}

void TestCityView::hostileCountersAndPositions()
{
    QFETCH(int, ruleset);
    QFETCH(int, wind);
    QFETCH(int, live);
    QFETCH(int, dead);
    QFETCH(int, position);
    QFETCH(int, dealt);
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(static_cast<Ruleset::enum_t>(ruleset)));
    city.setWallState(wind, live, dead, position, dealt, codes({1, 2, 3}));
    QVERIFY(!globalStacks(city, 0).contains(QLatin1Char('?')));
    QVERIFY(city.liveSide() >= 0 && city.liveSide() < 4);
    QVERIFY(city.deadSide() >= 0 && city.deadSide() < 4);
    QVERIFY(city.liveTiles() >= 0 && city.liveTiles() <= CityView::maxWallTiles);
    const QRectF square = city.boundingRect().translated(city.origin());
    QVERIFY(square.contains(city.livePos()));
    QVERIFY(square.contains(city.deadPos()));
    city.wallSource(true)->removeTiles(2);
    city.wallSource(false)->removeTiles(2);
    QVERIFY(city.liveTiles() >= 0 && city.deadWallTiles() >= 0);

    CompactCityView compact(&scene_);
    compact.setTableInfo(tableOf(static_cast<Ruleset::enum_t>(ruleset)));
    compact.setWallState(wind, live, dead, position, dealt, codes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(!stubStacks(compact).contains(QLatin1Char('?')));
    compact.wallSource(true)->removeTiles(2);
    QVERIFY(compact.liveTiles() >= 0 && compact.deadWallTiles() >= 0);
}

void TestCityView::tableInfoSwitchesTheArrangement()
{
    SquareCityView city(&scene_);
    city.placeWalls(QPoint(10, 20));
    QCOMPARE(city.stacksPerSide(), 18);
    const WallView* oldBottom = city.wall(BOTTOM);
    city.setTableInfo(tableOf(Ruleset::Riichi));
    QCOMPARE(city.stacksPerSide(), 17);
    QVERIFY(city.isShortWall());
    QCOMPARE(city.wallMode(), 0);
    QVERIFY(city.wall(BOTTOM) != oldBottom);
    QCOMPARE(city.wall(BOTTOM)->stackCount(), 17);
    QCOMPARE(city.wall(BOTTOM)->scene(), &scene_);
    // Each wall centred on its side, the corners empty.
    const int wB = city.wall(BOTTOM)->wallWidth();
    const int hB = city.wall(BOTTOM)->wallHeight();
    const int wR = city.wall(RIGHT)->wallWidth();
    const int hR = city.wall(RIGHT)->wallHeight();
    const int W = wB + 2 * wR;
    const int H = hR + 2 * hB;
    QCOMPARE(city.width(), W);
    QCOMPARE(city.height(), H);
    QCOMPARE(city.wall(LEFT)->pos(), QPointF(10, 20 + (H - hR) / 2));
    QCOMPARE(city.wall(TOP)->pos(), QPointF(10 + (W - wB) / 2, 20));
    QCOMPARE(city.wall(RIGHT)->pos(), QPointF(10 + W - wR, 20 + (H - hR) / 2));
    QCOMPARE(city.wall(BOTTOM)->pos(), QPointF(10 + (W - wB) / 2, 20 + H - hB));
    const QSize riichiBase = city.baseSize();

    city.setTableInfo(tableOf(Ruleset::Classic));
    QCOMPARE(city.stacksPerSide(), 18);
    QVERIFY(!city.isShortWall());
    QCOMPARE(city.wallMode(), 1);
    // The pinwheel: each wall's end against the next one's side.
    const int wL = city.wall(LEFT)->wallWidth();
    const int hL = city.wall(LEFT)->wallHeight();
    const int wT = city.wall(TOP)->wallWidth();
    const int hT = city.wall(TOP)->wallHeight();
    QCOMPARE(city.wall(LEFT)->pos(), QPointF(10, 20));
    QCOMPARE(city.wall(TOP)->pos(), QPointF(10 + wL, 20));
    QCOMPARE(city.wall(RIGHT)->pos(), QPointF(10 + wT, 20 + hT));
    QCOMPARE(city.wall(BOTTOM)->pos(), QPointF(10, 20 + hL));
    QCOMPARE(city.width(), city.wall(BOTTOM)->wallWidth() + city.wall(RIGHT)->wallWidth());
    QVERIFY(city.baseSize() != riichiBase);
    const QRectF inner = city.innerRect();
    QCOMPARE(inner, QRectF(wR, hB + WallView::stackDepth(), city.width() - 2 * wR,
                           city.height() - WallView::stackDepth() - 2 * hB));
    // The same table again changes nothing.
    const WallView* classicBottom = city.wall(BOTTOM);
    city.setTableInfo(tableOf(Ruleset::Classic));
    QCOMPARE(city.wall(BOTTOM), classicBottom);
}

void TestCityView::scaleChangeReplacesTheStacks()
{
    SquareCityView city(&scene_);
    city.setTableInfo(tableOf(Ruleset::International));
    city.setWallState(0, 144, 0, 4, 0, {});
    const qreal before = city.wall(BOTTOM)->stacks()[5]->pos().x();
    installTableTiles(2.0);
    city.updateScale();
    QCOMPARE(city.wall(BOTTOM)->stacks()[5]->pos().x(), qreal(5 * gameImages().size(BOTTOM, WALL_SINGLE).width));
    QVERIFY(city.wall(BOTTOM)->stacks()[5]->pos().x() > before);
    QCOMPARE(globalStacks(city, 0), QString(72, QLatin1Char('2')));
}

void TestCityView::compactStubPerRuleset_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("dead");
    QTest::addColumn<int>("dealt");
    QTest::addColumn<tile_vector>("doras");
    QTest::addColumn<QString>("expected");
    QTest::newRow("riichi") << int(Ruleset::Riichi) << 10 << 14 << 0 << codes({5}) << "22D222222";
    QTest::newRow("riichi after three replacements") << int(Ruleset::Riichi) << 10 << 14 << 3 << codes({5, 9})
                                                     << ".1DD22222";
    QTest::newRow("riichi last live tile") << int(Ruleset::Riichi) << 1 << 14 << 0 << tile_vector{} << "22222221.";
    QTest::newRow("classic 14") << int(Ruleset::Classic) << 10 << 14 << 0 << codes({5}) << "232232.22";
    QTest::newRow("classic 13") << int(Ruleset::Classic) << 10 << 13 << 1 << tile_vector{} << "222232.22";
    QTest::newRow("classic 9") << int(Ruleset::Classic) << 3 << 9 << 5 << tile_vector{} << "22221..21";
    QTest::newRow("international") << int(Ruleset::International) << 5 << 0 << 0 << tile_vector{} << "221......";
    QTest::newRow("international full") << int(Ruleset::International) << 144 << 0 << 0 << tile_vector{}
                                        << "222222222";
}

void TestCityView::compactStubPerRuleset()
{
    QFETCH(int, ruleset);
    QFETCH(int, live);
    QFETCH(int, dead);
    QFETCH(int, dealt);
    QFETCH(tile_vector, doras);
    QFETCH(QString, expected);
    CompactCityView city(&scene_);
    city.setTableInfo(tableOf(static_cast<Ruleset::enum_t>(ruleset)));
    city.setWallState(2, live, dead, 30, dealt, doras);
    QCOMPARE(stubStacks(city), expected);
    QCOMPARE(city.countText()->text(), QString::number(live));
}

void TestCityView::compactCountAndSources()
{
    CompactCityView city(&scene_);
    QCOMPARE(city.countText()->font().weight(), QFont::DemiBold);
    QCOMPARE(city.countText()->font().pixelSize(), 18);
    QVERIFY(!city.countText()->toolTip().isEmpty());
    QVERIFY(city.countText()->zValue() > city.countShadow()->zValue());
    city.setTableInfo(tableOf(Ruleset::Riichi));
    city.setOrigin(QPoint(200, 100));
    city.setWallState(0, 5, 14, 0, 0, {});
    QCOMPARE(city.wall()->pos(), QPointF(200, 100));
    QCOMPARE(city.wallSource(false)->sourceStates(1).front(),
             (TileView::State{QPointF(200, 100) + city.wall()->stackPos(8), WALL_SINGLE, 0}));
    QCOMPARE(city.wallSource(true)->sourceStates(1).front().pos, QPointF(200, 100) + city.wall()->stackPos(0));
    // The count sits right of the stub, its shadow offset down and right.
    const QPointF text = city.countText()->pos();
    QCOMPARE(text.x(), qreal(city.wall()->wallWidth() + WallView::stackDepth() / 2 + 200));
    const int k = static_cast<int>(city.wall()->wallHeight() * 0.125);
    QCOMPARE(city.countShadow()->pos(), text + QPointF(k, k));
    city.wallSource(false)->removeTiles(2);
    QCOMPARE(city.countText()->text(), QString("3"));
    // A Riichi replacement takes from the live wall while it lasts.
    city.wallSource(true)->removeTiles(1);
    QCOMPARE(city.countText()->text(), QString("2"));
    QCOMPARE(city.deadWallTiles(), 14);
    QCOMPARE(stubStacks(city), QString("12222222."));
    installTableTiles(2.0);
    city.updateScale();
    const double s = city.wall()->wallHeight() / 24.0;
    QCOMPARE(city.countText()->transform(), QTransform::fromScale(s, s));
}

MAHJONG_TEST_MAIN_WIDGETS(TestCityView)
#include "tst_city_view.moc"
