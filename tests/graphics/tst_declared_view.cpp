// Exposed melds: which tiles each meld shows and how they lie, the stacked pong extended to a kong,
// and a seat's melds in wrapping rows with the bonus tiles grouped at the end.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/meld.h"
#include "game_values/orientation.h"
#include "graphics/declared_view.h"
#include "graphics/meld_view.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QtTest>

#include <stdexcept>

using namespace mahjong::test;

namespace {

// Lists the styles in display order, left to right as the player reads the meld, so a test can
// compare which tiles are turned or face down with one QCOMPARE.
QList<int> styles(const MeldView& meld)
{
    QList<int> list;
    for (const TileView* item : meld.tileItems())
        list << item->style();
    return list;
}

// Gives one entry per meld in the view's own order. Comparing the whole list checks grouping,
// order and the number of melds at once.
QList<tile_vector> groups(const DeclaredView& view)
{
    QList<tile_vector> list;
    for (const MeldView* meld : view.melds())
        list << meld->tiles();
    return list;
}

// Reads the game images on each call, so the result follows whatever scale is installed at that
// moment. A size taken before setTileImages() is stale afterwards and has to be fetched again.
QSize sizeOf(int o, int style)
{
    const TileSize& s = gameImages().size(o, style);
    return {s.width, s.height};
}

// The slot of a tile of size m at cursor c, for each seat.
QPointF slot(int o, QPoint c, QSize m)
{
    // The cursor holds distances that only grow, and this switch turns them into item coordinates.
    // BOTTOM runs right, RIGHT up, TOP left and LEFT down. With cursor (40, 70), a 30x50 tile at
    // BOTTOM lands at (40, 20). With cursor (70, 40), a 50x30 tile at RIGHT lands at (20, -70).
    switch (o) {
    case BOTTOM: return QPointF(c.x(), c.y() - m.height());
    case RIGHT: return QPointF(c.x() - m.width(), -c.y() - m.height());
    case TOP: return QPointF(-c.x() - m.width(), 0);
    default: return QPointF(0, c.y());
    }
}

// The cursor starts at 0 along the row, and its other coordinate is the row's depth. The depth
// leaves room for two turned tiles stacked, even in melds that have none. Upright tiles 50 deep
// and turned ones 35 deep give max(50, 70) = 70.
QPoint startCursor(int o)
{
    const QSize upright = sizeOf(o, DECLARED);
    const QSize turned = sizeOf(o, SIDEWAYS);
    if (o == BOTTOM || o == TOP)
        return {0, std::max(upright.height(), 2 * turned.height())};
    return {std::max(upright.width(), 2 * turned.width()), 0};
}

// Moves only along the row. The depth set by startCursor() must stay as it is, because slot() and
// expectedLayoutRect() read it after every step.
void advance(int o, QPoint& c, QSize m)
{
    if (o == BOTTOM || o == TOP)
        c.rx() += m.width();
    else
        c.ry() += m.height();
}

// Expects the cursor as it stands after the last tile, when it holds the full length of the row
// and its depth. expectedMeldPositions() uses the rectangle's size and its offset along the row,
// but not its offset in depth.
QRect expectedLayoutRect(int o, QPoint c)
{
    switch (o) {
    case BOTTOM: return {0, 0, c.x(), c.y()};
    case RIGHT: return {0, -c.y(), c.x(), c.y()};
    case TOP: return {-c.x(), -c.y(), c.x(), c.y()};
    default: return {-c.x(), 0, c.x(), c.y()};
    }
}

// Where the arrangement puts each meld, written out from the row rules.
std::vector<QPointF> expectedMeldPositions(const DeclaredView& view)
{
    const int o = view.orientation();
    // Half an upright tile is the gap between melds and also between rows. The division is on
    // integers, so a width of 41 gives 20. The expected positions depend on this rounding.
    const int hw = sizeOf(o, DECLARED).width() / 2;
    const int hh = sizeOf(o, DECLARED).height() / 2;
    std::vector<QPointF> out;
    QPointF p;
    // Depth of the current row including the gap to the next one. It grows positive for BOTTOM and
    // RIGHT and negative for TOP and LEFT, hence std::max in two branches below and std::min in
    // the others.
    double r = 0;
    const bool across = o == BOTTOM || o == TOP;
    // front() must not be called on an empty list. For TOP and LEFT the first row starts one meld
    // depth on the negative side, and later rows move further that way.
    if (!view.melds().empty()) {
        const QRect first = view.melds().front()->layoutRect();
        if (o == TOP)
            p.setY(-first.height());
        if (o == LEFT)
            p.setX(-first.width());
    }
    for (const MeldView* meld : view.melds()) {
        const QRect l = meld->layoutRect();
        // The cursor already includes the gap after the previous meld. With melds 170 long, a gap
        // of 20 and a limit of 420, the second ends at 190 + 170 = 360 and stays. The third would
        // end at 380 + 170 = 550 and wraps. A meld ending exactly on the limit still fits.
        const double along = across ? std::trunc(std::abs(p.x())) + l.width() : std::trunc(std::abs(p.y())) + l.height();
        if (along > view.maxRowLength()) {
            if (across) {
                // A new row returns to the start along the seat and moves by the depth of the row
                // just finished. If the very first meld is longer than the limit, r is still 0, so
                // it stays where it is and no empty row appears.
                p = QPointF(0, p.y() + r);
            } else {
                p = QPointF(p.x() + r, 0);
            }
            r = 0;
        }
        if (o == BOTTOM) {
            // Taking off l.x() puts the rectangle's left edge, not the item's origin, at the
            // cursor. It is added back after the push, so the net step is the meld's width plus
            // the gap.
            p.rx() -= l.x();
            out.push_back(p);
            p.rx() += l.x() + l.width() + hw;
            r = std::max(r, double(hw + l.height()));
        } else if (o == RIGHT) {
            // This row grows upwards, so the rectangle's bottom edge goes to the cursor.
            // Afterwards the cursor stands at the top edge less the gap: a net step of -(height +
            // hh).
            p.ry() -= l.height() + l.y();
            out.push_back(p);
            p.ry() += l.y() - hh;
            r = std::max(r, double(hh + l.width()));
        } else if (o == TOP) {
            // The mirror image of BOTTOM: the right edge meets the cursor and the net step is
            // -(width + hw). The depth is negative, so the deepest meld in the row is the smallest
            // value.
            p.rx() -= l.width() + l.x();
            out.push_back(p);
            p.rx() += l.x() - hw;
            r = std::min(r, double(-l.height() - hw));
        } else {
            p.ry() -= l.y();
            out.push_back(p);
            p.ry() += l.y() + l.height() + hh;
            r = std::min(r, double(-l.width() - hh));
        }
    }
    return out;
}

// Compares every meld with the positions worked out above. A failed QCOMPARE leaves only this
// helper. The failure is recorded, but the calling test goes on with its next statement.
void checkArrangement(const DeclaredView& view)
{
    const std::vector<QPointF> expected = expectedMeldPositions(view);
    int i = 0;
    for (const MeldView* meld : view.melds()) {
        QCOMPARE(meld->pos(), expected[i]);
        // The z value equals the y position, so a meld lower on the screen is painted over one
        // above it where they overlap.
        QCOMPARE(meld->zValue(), expected[i].y());
        QCOMPARE(meld->parentItem(), &view);
        ++i;
    }
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestDeclaredView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void meldShowsItsTiles_data();
    void meldShowsItsTiles();
    void unknownMeldCannotBeShown();
    void tilesLieAgainstThePlayersEdge_data();
    void tilesLieAgainstThePlayersEdge();
    void extendedPongStacksTheAddedTile_data();
    void extendedPongStacksTheAddedTile();
    void extendedPongReplacesItsPong();
    void extendedPongWithoutAPongGoesBeforeTheBonusTiles();
    void bonusTilesGroupByKind();
    void meldsWrapIntoRows_data();
    void meldsWrapIntoRows();
    void nextMeldPosition_data();
    void nextMeldPosition();
    void targetStatesStepAlongTheSeat_data();
    void targetStatesStepAlongTheSeat();
    void highlightMarksOneTile_data();
    void highlightMarksOneTile();
    void tileGroupsOfAScoredHand();
    void clearRemovesEveryMeld();
    void basePainterLaysOutAtScaleOne();
    void reservedDepthIsTwoRowsAndAGap();
    void newScaleRelaysMeldsAndShadow();
};

void TestDeclaredView::initTestCase()
{
    installTableTiles();
}

void TestDeclaredView::init()
{
    // Runs before every test and every data row. Some tests install images at another scale, and
    // this restores the table tiles so that no run depends on the one before it.
    installTableTiles();
}

void TestDeclaredView::meldShowsItsTiles_data()
{
    // The tiles and styles columns are in display order, which differs from the order of the run
    // when a claimed chow tile is moved. In claimIndex and claimedPosition, -1 stands for none.
    QTest::addColumn<int>("meld");
    QTest::addColumn<int>("claimIndex");
    QTest::addColumn<int>("claimedPosition");
    QTest::addColumn<int>("concealed");
    QTest::addColumn<tile_vector>("tiles");
    QTest::addColumn<QList<int>>("styles");
    const int up = DECLARED, down = FACE_DOWN, turned = SIDEWAYS;
    // For a pong the claim index is the position of the turned tile: 1 turns the middle one.
    QTest::newRow("pong claimed from opposite") << int(PONG) << 1 << -1 << 0 << codes({5, 5, 5}) << QList<int>{up, turned, up};
    // At concealed 1 a pong hides only its last tile, while a kong hides its two outer ones. At
    // concealed 2 every tile is face down except a claimed one, which stays turned.
    QTest::newRow("pong concealed 1") << int(PONG) << -1 << -1 << 1 << codes({5, 5, 5}) << QList<int>{up, up, down};
    QTest::newRow("pong concealed 2") << int(PONG) << -1 << -1 << 2 << codes({5, 5, 5}) << QList<int>{down, down, down};
    QTest::newRow("pong concealed 2, claimed") << int(PONG) << 1 << -1 << 2 << codes({5, 5, 5})
                                               << QList<int>{down, turned, down};
    QTest::newRow("kong concealed 1") << int(KONG) << -1 << -1 << 1 << codes({9, 9, 9, 9}) << QList<int>{down, up, up, down};
    QTest::newRow("kong concealed 2") << int(KONG) << -1 << -1 << 2 << codes({9, 9, 9, 9})
                                      << QList<int>{down, down, down, down};
    // A kong has four places for three claim indexes. Index 0 turns the first tile and 1 the
    // second, but 2 turns the last one, at position 3.
    QTest::newRow("kong from the left") << int(KONG) << 0 << -1 << 0 << codes({9, 9, 9, 9}) << QList<int>{turned, up, up, up};
    QTest::newRow("kong from opposite") << int(KONG) << 1 << -1 << 0 << codes({9, 9, 9, 9}) << QList<int>{up, turned, up, up};
    QTest::newRow("kong from the right") << int(KONG) << 2 << -1 << 0 << codes({9, 9, 9, 9})
                                         << QList<int>{up, up, up, turned};
    QTest::newRow("chow unclaimed") << int(CHOW) << -1 << -1 << 0 << codes({3, 4, 5}) << QList<int>{up, up, up};
    // claimedPosition picks the tile from the run 3, 4, 5, and claimIndex says where it is shown.
    // Position 2 is tile 5, and index 0 puts it first, so the order becomes 5, 3, 4. The other two
    // tiles keep their order.
    QTest::newRow("chow highest claimed, from left") << int(CHOW) << 0 << 2 << 0 << codes({5, 3, 4})
                                                     << QList<int>{turned, up, up};
    QTest::newRow("chow lowest claimed, shown last") << int(CHOW) << 2 << 0 << 0 << codes({4, 5, 3})
                                                     << QList<int>{up, up, turned};
    QTest::newRow("chow middle claimed, in the middle") << int(CHOW) << 1 << 1 << 0 << codes({3, 4, 5})
                                                        << QList<int>{up, turned, up};
    QTest::newRow("chow lowest claimed, middle") << int(CHOW) << 1 << 0 << 0 << codes({4, 3, 5})
                                                 << QList<int>{up, turned, up};
    QTest::newRow("chow middle claimed, last") << int(CHOW) << 2 << 1 << 0 << codes({3, 5, 4}) << QList<int>{up, up, turned};
    // The claimed tile and the added one are neighbours in the list, at claimIndex and claimIndex
    // + 1, and both are turned.
    QTest::newRow("pong to kong, claim 1") << int(PONG_TO_KONG) << 1 << -1 << 0 << codes({7, 7, 7, 7})
                                           << QList<int>{up, turned, turned, up};
    QTest::newRow("pong to kong, claim 2") << int(PONG_TO_KONG) << 2 << -1 << 0 << codes({7, 7, 7, 7})
                                           << QList<int>{up, up, turned, turned};
    QTest::newRow("pair claimed") << int(PAIR) << 1 << -1 << 0 << codes({31, 31}) << QList<int>{up, turned};
    QTest::newRow("bonus") << int(BONUS) << -1 << -1 << 0 << codes({35}) << QList<int>{up};
    QTest::newRow("riichi") << int(RIICHI) << -1 << -1 << 0 << codes({12}) << QList<int>{up};
    // The declarer's own discard turns nothing, whatever the meld.
    QTest::newRow("pong, claim index 3") << int(PONG) << 3 << -1 << 0 << codes({5, 5, 5}) << QList<int>{up, up, up};
    QTest::newRow("chow, claim index 3") << int(CHOW) << 3 << 2 << 0 << codes({3, 4, 5}) << QList<int>{up, up, up};
    QTest::newRow("pong to kong, claim index 3") << int(PONG_TO_KONG) << 3 << -1 << 0 << codes({7, 7, 7, 7})
                                                 << QList<int>{up, up, up, up};
    // A claimed position outside the run keeps the run's order.
    QTest::newRow("chow, bad claimed position") << int(CHOW) << 1 << 9 << 0 << codes({3, 4, 5}) << QList<int>{up, turned, up};
}

void TestDeclaredView::meldShowsItsTiles()
{
    QFETCH(int, meld);
    QFETCH(int, claimIndex);
    QFETCH(int, claimedPosition);
    QFETCH(int, concealed);
    QFETCH(tile_vector, tiles);
    QFETCH(QList<int>, styles);
    // The chow rows all use the run that starts at 3. Their first displayed tile may be the
    // claimed one, such as 5, so it cannot serve as the tile passed to MeldView.
    const tile t = meld == CHOW ? tile(3) : tiles.front();
    MeldView view(BOTTOM, meld, t, claimIndex, claimedPosition, concealed);
    QCOMPARE(view.tiles(), tiles);
    // The column fetched above is also named styles and hides the helper function, so the call
    // needs the global scope operator.
    QCOMPARE(::styles(view), styles);
    for (const TileView* item : view.tileItems())
        QCOMPARE(item->parentItem(), &view);
}

void TestDeclaredView::unknownMeldCannotBeShown()
{
    // MeldView throws for a type it has no tiles for. DeclaredView::addMeld() instead ignores such
    // a type and stays empty. It also ignores RIICHI, which MeldView can show on its own.
    for (int meld : {0, 3, 16, 256, -1})
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MeldView(BOTTOM, meld, tile(1), -1, -1, 0));
    DeclaredView view(BOTTOM, 420);
    view.addMeld(MAHJONG, tile(1), -1, -1, 0, 0);
    view.addMeld(RIICHI, tile(1), -1, -1, 0, 0);
    view.addMeld(3, tile(1), -1, -1, 0, 0);
    QVERIFY(view.melds().empty());
}

void TestDeclaredView::tilesLieAgainstThePlayersEdge_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 0; o < 4; ++o)
        QTest::addRow("%s", orientation_name(o)) << o;
}

void TestDeclaredView::tilesLieAgainstThePlayersEdge()
{
    QFETCH(int, orientation);
    // A kong that is both claimed and partly concealed mixes tile styles. The loop takes each size
    // from the tile's actual style, so it checks the placing without assuming which tile has which
    // style.
    MeldView meld(orientation, KONG, tile(20), 1, -1, 1);
    QPoint c = startCursor(orientation);
    int n = 0;
    for (const TileView* item : meld.tileItems()) {
        const QSize m = sizeOf(orientation, item->style());
        QCOMPARE(item->pos(), slot(orientation, c, m));
        QCOMPARE(item->orientation(), orientation);
        // At RIGHT the row climbs the screen, so each later tile lies behind the one before it and
        // z falls. The other seats count upwards.
        QCOMPARE(item->zValue(), double(orientation == RIGHT ? -n : n));
        advance(orientation, c, m);
        ++n;
    }
    QCOMPARE(meld.layoutRect(), expectedLayoutRect(orientation, c));
    // Relaying changes nothing.
    const QPointF second = meld.tileItems()[1]->pos();
    // The layout must start again from the first slot each time. If it carried on from the old
    // cursor, the second tile would move.
    meld.updateLayout();
    QCOMPARE(meld.tileItems()[1]->pos(), second);
}

void TestDeclaredView::extendedPongStacksTheAddedTile_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("claimIndex");
    for (int o = 0; o < 4; ++o) {
        // Only indexes 0 to 2 turn a tile and so produce a stack. Index 3 leaves all four tiles
        // upright, as the style table shows.
        for (int k = 0; k < 3; ++k)
            QTest::addRow("%s, claim %d", orientation_name(o), k) << o << k;
    }
}

void TestDeclaredView::extendedPongStacksTheAddedTile()
{
    QFETCH(int, orientation);
    QFETCH(int, claimIndex);
    MeldView meld(orientation, PONG_TO_KONG, tile(4), claimIndex, -1, 0);
    QPoint c = startCursor(orientation);
    const std::vector<TileView*>& items = meld.tileItems();
    for (int i = 0; i < 4; ++i) {
        const QSize m = sizeOf(orientation, items[i]->style());
        QPointF expected = slot(orientation, c, m);
        // Skipping advance() leaves the cursor in place, so the added tile that follows takes the
        // same slot along the row. At TOP the outward offset is zero, because there the added tile
        // is the one that shifts, by the height of a turned tile.
        if (i == claimIndex) {
            // The claimed tile lies outward by its own extent and keeps the cursor.
            const QPointF outward[] = {{0.0, -double(m.height())}, {-double(m.width()), 0.0}, {0.0, 0.0},
                                       {double(m.width()), 0.0}};
            QCOMPARE(items[i]->pos(), expected + outward[orientation]);
            continue;
        }
        if (i == claimIndex + 1 && orientation == TOP)
            expected.ry() += sizeOf(TOP, SIDEWAYS).height();
        QCOMPARE(items[i]->pos(), expected);
        advance(orientation, c, m);
    }
    // Three slots wide: two upright tiles and one turned.
    QCOMPARE(meld.layoutRect(), expectedLayoutRect(orientation, c));
    const QSize up = sizeOf(orientation, DECLARED);
    const QSize turned = sizeOf(orientation, SIDEWAYS);
    // The stacked pair counts once in the length. Upright tiles 40 wide and turned ones 55 wide
    // give 2 * 40 + 55 = 135, the same length as the pong before it was extended.
    if (orientation == BOTTOM || orientation == TOP)
        QCOMPARE(c.x(), 2 * up.width() + turned.width());
    else
        QCOMPARE(c.y(), 2 * up.height() + turned.height());
    // The two turned tiles lie side by side across the row.
    const QPointF across[] = {{0.0, double(turned.height())}, {double(turned.width()), 0.0},
                              {0.0, double(turned.height())}, {-double(turned.width()), 0.0}};
    // The order in the list is the claimed tile, then the added one. The offset therefore points
    // from the claimed tile towards the added one, which is negative at LEFT only.
    QCOMPARE(items[claimIndex + 1]->pos() - items[claimIndex]->pos(), across[orientation]);
}

void TestDeclaredView::extendedPongReplacesItsPong()
{
    DeclaredView view(BOTTOM, 1000);
    // The chow and the pair on either side of the pong show that the kong takes over the pong's
    // place in the list and is not appended.
    view.addMeld(CHOW, tile(0), 0, 0, 0, 0);
    view.addMeld(PONG, tile(5), 1, -1, 0, 0);
    view.addMeld(PAIR, tile(30), -1, -1, 0, 0);
    view.addBonusTile(tile(35));
    view.addMeld(PONG_TO_KONG, tile(5), -1, -1, 0, 0);
    QCOMPARE(groups(view), (QList<tile_vector>{codes({0, 1, 2}), codes({5, 5, 5, 5}), codes({30, 30}), codes({35})}));
    const MeldView* kong = *std::next(view.melds().begin());
    QCOMPARE(kong->meldType(), int(PONG_TO_KONG));
    // The kong was added with claim index -1, so the 1 comes from the pong it replaced. Without it
    // no tile would be turned.
    QCOMPARE(kong->claimIndex(), 1);
    QCOMPARE(styles(*kong), (QList<int>{DECLARED, SIDEWAYS, SIDEWAYS, DECLARED}));
    // Chow, kong, pair and bonus group make four children. A fifth would mean that the replaced
    // pong is still attached to the view.
    QCOMPARE(int(view.childItems().size()), 4);
    checkArrangement(view);
}

void TestDeclaredView::extendedPongWithoutAPongGoesBeforeTheBonusTiles()
{
    DeclaredView view(RIGHT, 1000);
    view.addMeld(PONG, tile(6), 0, -1, 0, 0);
    view.addBonusTile(tile(40));
    // A pong behind the bonus tiles is not looked for; only the melds before them count.
    view.addMeld(PONG_TO_KONG, tile(8), 2, -1, 0, 0);
    // The pong of tile 6 does not match tile 8, so it stays as it is. The kong becomes a meld of
    // its own, goes in front of the bonus group and keeps the claim index it was given.
    QCOMPARE(groups(view), (QList<tile_vector>{codes({6, 6, 6}), codes({8, 8, 8, 8}), codes({40})}));
    QCOMPARE((*std::next(view.melds().begin()))->claimIndex(), 2);
    checkArrangement(view);
}

void TestDeclaredView::bonusTilesGroupByKind()
{
    DeclaredView view(TOP, 1000);
    // The tiles are added out of order on purpose: 36 before 34 must still show as 34, 36. Tile 39
    // belongs to the other kind and opens a second group.
    view.addBonusTile(tile(36));
    view.addBonusTile(tile(34));
    view.addBonusTile(tile(39));
    QCOMPARE(groups(view), (QList<tile_vector>{codes({34, 36}), codes({39})}));
    // A chow declared after a bonus tile goes before the bonus groups.
    view.addMeld(CHOW, tile(10), -1, -1, 0, 0);
    view.addBonusTile(tile(41));
    view.addBonusTile(tile(35));
    QCOMPARE(groups(view), (QList<tile_vector>{codes({10, 11, 12}), codes({34, 35, 36}), codes({39, 41})}));
    // One child for the chow and one for each bonus group. Later bonus tiles must join or replace
    // a group without leaving the old one behind.
    QCOMPARE(int(view.childItems().size()), 3);
    checkArrangement(view);
}

void TestDeclaredView::meldsWrapIntoRows_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 0; o < 4; ++o)
        QTest::addRow("%s", orientation_name(o)) << o;
}

void TestDeclaredView::meldsWrapIntoRows()
{
    QFETCH(int, orientation);
    DeclaredView view(orientation, 420);
    view.addMeld(KONG, tile(1), 0, -1, 0, 0);
    view.addMeld(KONG, tile(2), 2, -1, 0, 0);
    view.addMeld(PONG, tile(3), 1, -1, 0, 0);
    view.addMeld(KONG, tile(4), -1, -1, 1, 0);
    // Extends the pong of tile 3 in place, so the view holds four kongs and one bonus group. The
    // row rules then have to deal with a stacked meld among plain ones.
    view.addMeld(PONG_TO_KONG, tile(3), -1, -1, 0, 0);
    view.addBonusTile(tile(34));
    checkArrangement(view);
    // Four kongs do not fit 420 units: a second row starts at the row's start.
    const bool across = orientation == BOTTOM || orientation == TOP;
    // Melds in one row share this coordinate, whatever their place along it. It is y for the
    // horizontal seats and x for the vertical ones.
    const auto depth = [&](const MeldView* m) { return across ? m->pos().y() : m->pos().x(); };
    const MeldView* first = view.melds().front();
    const MeldView* last = view.melds().back();
    QVERIFY(depth(last) != depth(first));
    QVERIFY(!view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>().isEmpty());
    // A longer row takes them back into one.
    view.setMaxRowLength(2000);
    // No updateLayout() call comes in between, so setMaxRowLength() has to move the melds itself.
    checkArrangement(view);
    QCOMPARE(depth(view.melds().back()), depth(view.melds().front()));
}

void TestDeclaredView::nextMeldPosition_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 0; o < 4; ++o)
        QTest::addRow("%s", orientation_name(o)) << o;
}

void TestDeclaredView::nextMeldPosition()
{
    QFETCH(int, orientation);
    QGraphicsScene scene;
    // Created with new because the scene takes ownership in addItem() and deletes the view when it
    // is destroyed.
    auto* view = new DeclaredView(orientation, 420);
    scene.addItem(view);
    // A position other than the origin shows whether nextMeldPosition() answers in scene
    // coordinates or in the view's own.
    view->setPos(200, 300);
    const QSize up = sizeOf(orientation, DECLARED);
    const int a = MeldView::rowHeight(orientation);
    const int b = MeldView::rowWidth(orientation);
    // With no melds the next tile starts half a tile from the view's origin along the row. Across
    // the row it is placed by the full row depth, so it lines up with upright tiles in a finished
    // meld. Only one of a and b is non-zero for each seat.
    const QPointF empty[] = {{200.0 + up.width() / 2, 300.0 + a - up.height()},
                             {200.0 + b - up.width(), 300.0 - up.height() - up.height() / 2},
                             {200.0 - up.width() - up.width() / 2, 300.0 - a},
                             {200.0 - b, 300.0 + up.height() / 2}};
    QCOMPARE(view->nextMeldPosition(), empty[orientation]);

    view->addMeld(PONG, tile(9), -1, -1, 0, 0);
    // The rectangle is stretched to include the view's origin. In a row 70 deep, upright tiles of
    // 50 begin at 20. Measured from there, adding the row depth would put the next tile 20 units
    // too far.
    QRectF r = view->childrenBoundingRect();
    r = QRectF(QPointF(std::min(r.left(), 0.0), std::min(r.top(), 0.0)),
               QPointF(std::max(r.right(), 0.0), std::max(r.bottom(), 0.0)));
    const double x = 200 + r.x();
    const double y = 300 + r.y();
    const QPointF next[] = {{x + r.width() + up.width() / 2, y + a - up.height()},
                            {x + b - up.width(), y - up.height() - up.height() / 2},
                            {x - up.width() - up.width() / 2, y},
                            {x, y + r.height() + up.height() / 2}};
    QCOMPARE(view->nextMeldPosition(), next[orientation]);
    // Half a tile beyond the meld, along the seat's direction.
    const QRectF meldArea = view->mapRectToScene(r);
    switch (orientation) {
    case BOTTOM: QCOMPARE(view->nextMeldPosition().x(), meldArea.right() + up.width() / 2); break;
    case TOP: QCOMPARE(view->nextMeldPosition().x() + up.width(), meldArea.left() - up.width() / 2); break;
    case LEFT: QCOMPARE(view->nextMeldPosition().y(), meldArea.bottom() + up.height() / 2); break;
    // RIGHT has no case here, so it is covered only by the table comparison above.
    default: break;
    }
}

void TestDeclaredView::targetStatesStepAlongTheSeat_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 0; o < 4; ++o)
        QTest::addRow("%s", orientation_name(o)) << o;
}

void TestDeclaredView::targetStatesStepAlongTheSeat()
{
    QFETCH(int, orientation);
    DeclaredView view(orientation, 420);
    view.addMeld(CHOW, tile(0), -1, -1, 0, 0);
    const QSize up = sizeOf(orientation, DECLARED);
    // One upright tile per step, in the direction in which the seat's row grows. The first state
    // lies exactly on nextMeldPosition() because k starts at 0.
    const QPointF steps[] = {{double(up.width()), 0.0}, {0.0, -double(up.height())}, {-double(up.width()), 0.0},
                             {0.0, double(up.height())}};
    const std::vector<TileView::State> states = view.targetStates(3);
    QCOMPARE(states.size(), std::size_t(3));
    for (int k = 0; k < 3; ++k)
        QCOMPARE(states[k], (TileView::State{view.nextMeldPosition() + k * steps[orientation], DECLARED, orientation}));
    QCOMPARE(view.targetStates(codes({1, 2})).size(), std::size_t(2));
    // addTiles() must not create a meld: the chow is still the only one after both calls.
    view.addTiles(3);
    view.addTiles(codes({1, 2}));
    QCOMPARE(view.melds().size(), std::size_t(1));
    // The count is capped at 14, so a huge request cannot allocate a huge vector.
    QCOMPARE(view.targetStates(1 << 30).size(), std::size_t(14));
}

void TestDeclaredView::highlightMarksOneTile_data()
{
    QTest::addColumn<int>("meld");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<int>("marked"); // display position, -1 for none
    QTest::newRow("none") << int(PONG) << 0 << -1;
    QTest::newRow("pong") << int(PONG) << 1 << 0;
    // In a chow the highlight counts down from the highest tile, so it marks position 3 -
    // highlight: 1 gives 2 and 3 gives 0. A value of 4 would give -1, so nothing is marked.
    QTest::newRow("chow, highest") << int(CHOW) << 1 << 2;
    QTest::newRow("chow, middle") << int(CHOW) << 2 << 1;
    QTest::newRow("chow, lowest") << int(CHOW) << 3 << 0;
    QTest::newRow("chow, beyond the run") << int(CHOW) << 4 << -1;
    QTest::newRow("negative") << int(KONG) << -2 << -1;
}

void TestDeclaredView::highlightMarksOneTile()
{
    QFETCH(int, meld);
    QFETCH(int, highlight);
    QFETCH(int, marked);
    DeclaredView view(BOTTOM, 420);
    // With no claimed tile the display order is the order of the run, so the marked column can be
    // used directly as an index.
    view.addMeld(meld, tile(20), -1, -1, 0, highlight);
    const MeldView* added = view.melds().front();
    // Checks every tile, not just the expected one, so a second mark by mistake also fails.
    for (int i = 0; i < int(added->tileItems().size()); ++i)
        QCOMPARE(added->tileItems()[i]->isHighlighted(), i == marked);
}

void TestDeclaredView::tileGroupsOfAScoredHand()
{
    DeclaredView view(BOTTOM, 420);
    // The bonus tile is added first yet must end up last: the groups and the single tile are
    // inserted in front of it, in the order of their calls.
    view.addBonusTile(tile(38));
    view.addTileGroup(codes({3, 3, 3}), 2);
    view.addTileGroup(codes({7, 8, 9}), 9);
    view.addTile(tile(30));
    QCOMPARE(groups(view), (QList<tile_vector>{codes({3, 3, 3}), codes({7, 8, 9}), codes({30}), codes({38})}));
    const MeldView* marked = view.melds().front();
    // Groups from addTileGroup() carry the type MAHJONG, although addMeld() ignores that type.
    QCOMPARE(marked->meldType(), int(MAHJONG));
    QCOMPARE(marked->tileItems()[0]->isHighlighted(), true);
    QCOMPARE(marked->tileItems()[1]->isHighlighted(), false);
    for (const TileView* item : (*std::next(view.melds().begin()))->tileItems())
        QVERIFY(!item->isHighlighted());
    checkArrangement(view);
}

void TestDeclaredView::clearRemovesEveryMeld()
{
    QGraphicsScene scene;
    auto* view = new DeclaredView(LEFT, 420);
    scene.addItem(view);
    view->addMeld(PONG, tile(1), 0, -1, 0, 0);
    view->addBonusTile(tile(34));
    QVERIFY(scene.items().size() > 3);
    view->clear();
    QVERIFY(view->melds().empty());
    // The one item left is the view itself. The tiles have to leave the scene along with their
    // melds, and the stored shadow path must be emptied too.
    QCOMPARE(scene.items().size(), 1);
    QVERIFY(view->data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>().isEmpty());
}

void TestDeclaredView::basePainterLaysOutAtScaleOne()
{
    // The game images are twice the base size, so any place that still used the game painter would
    // show up as a doubled position or rectangle.
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 2.0));
    DeclaredView view(BOTTOM, 420);
    view.addMeld(KONG, tile(12), 1, -1, 0, 0);
    view.addMeld(CHOW, tile(20), 0, 1, 0, 0);
    TilePainter* base = TileGraphics::get()->basePainter();
    // Set after the melds were added, so the painter has to reach melds and tiles that already
    // exist and lay them out again.
    view.setTilePainter(base);
    const int w0 = base->images()->size(BOTTOM, DECLARED).width;
    for (const MeldView* meld : view.melds()) {
        for (const TileView* item : meld->tileItems()) {
            QCOMPARE(item->tilePainter(), base);
            QCOMPARE(item->boundingRect(), base->images()->rect(BOTTOM, item->style()));
        }
    }
    const MeldView* kong = view.melds().front();
    // The claim index is 1, so the first tile is upright and the second starts right after it, at
    // one base width. Game images would give twice that.
    QCOMPARE(kong->tileItems()[1]->pos().x(), double(w0));
    // Half a base tile between the melds.
    const MeldView* chow = view.melds().back();
    QCOMPARE(chow->pos().x(), kong->layoutRect().width() + w0 / 2);
}

void TestDeclaredView::reservedDepthIsTwoRowsAndAGap()
{
    // Row depth and reserved space are compared with the base images, so a game scale of 1.5 must
    // not change them.
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.5));
    const TileImages& base = *TileGraphics::get()->basePainter()->images();
    for (int o : {BOTTOM, TOP}) {
        // With base tiles 40 wide and 50 high, and turned ones 35 high, the row is max(50, 70) =
        // 70 and the reserved height is 20 + 140 = 160. RIGHT and LEFT follow the same rule with
        // width and height exchanged.
        const int row = std::max(base.size(o, DECLARED).height, 2 * base.size(o, SIDEWAYS).height);
        QCOMPARE(MeldView::rowHeight(o), row);
        QCOMPARE(MeldView::rowWidth(o), 0);
        QCOMPARE(DeclaredView::reservedHeight(o), base.size(o, DECLARED).width / 2 + 2 * row);
        QCOMPARE(DeclaredView::reservedWidth(o), 0);
    }
    for (int o : {RIGHT, LEFT}) {
        const int row = std::max(base.size(o, DECLARED).width, 2 * base.size(o, SIDEWAYS).width);
        QCOMPARE(MeldView::rowWidth(o), row);
        QCOMPARE(MeldView::rowHeight(o), 0);
        QCOMPARE(DeclaredView::reservedWidth(o), base.size(o, DECLARED).height / 2 + 2 * row);
        QCOMPARE(DeclaredView::reservedHeight(o), 0);
    }
}

void TestDeclaredView::newScaleRelaysMeldsAndShadow()
{
    DeclaredView view(RIGHT, 420);
    view.setLightPosition(QPointF(-200, 0));
    view.addMeld(PONG_TO_KONG, tile(22), 1, -1, 0, 0);
    view.addMeld(CHOW, tile(0), 2, 0, 0, 0);
    // Has to be read before the images are swapped, since updateLayout() rebuilds the path.
    const QRectF before = view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>().boundingRect();
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.5));
    view.updateLayout();
    for (const MeldView* meld : view.melds()) {
        for (const TileView* item : meld->tileItems())
            QCOMPARE(item->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
                     gameImages().shadow(RIGHT, item->style()).polygon);
    }
    const MeldView* kong = view.melds().front();
    // Fetched after the swap, so it is the upright size at the new scale. The first tile is
    // upright because the claimed one is at index 1.
    const QSize up = sizeOf(RIGHT, DECLARED);
    QCOMPARE(kong->tileItems()[0]->pos(), slot(RIGHT, startCursor(RIGHT), up));
    checkArrangement(view);
    const QPainterPath after = view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>();
    // The row at RIGHT runs vertically, so its growth shows in the height. The limit is below 1.5
    // because tile sizes and gaps are rounded to whole units.
    QVERIFY(after.boundingRect().height() > before.height() * 1.3);
    // Rebuilding the shadow with nothing changed must give the same path, not add to the old one.
    view.updateShadow();
    QCOMPARE(view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>(), after);
}

// The macro supplies main(). The moc output is included after it because the Q_OBJECT class is
// declared in a .cpp file, and its meta-object code needs the full class definition.
MAHJONG_TEST_MAIN_WIDGETS(TestDeclaredView)
#include "tst_declared_view.moc"
