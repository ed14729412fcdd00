/*
 * Builds the items of a four-seat table on one scene and hands them to the table layouts through
 * the GameTableHost accessors. The constructor creates the items, then a layout; resize() derives
 * the tile scale from that layout's minimum size before running it; setTable() stores the record
 * and wall that later host calls read. The scene owns the items and the view owns the count-down,
 * so the plain pointers are not deleted here.
 */
#include "table_scene_fixture.h"

#include "game_values/meld.h"
#include "game_window/player_action_view.h"
#include "game_window/timer_view.h"
#include "graphics/city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/game_table_compact_layout.h"
#include "graphics/game_table_regular_layout.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/wind_view.h"

#include <algorithm>
#include <cmath>

namespace mahjong::test {

namespace {

tile_vector tilesOf(std::initializer_list<int> codes)
{
    tile_vector tiles;
    for (int c : codes)
        tiles.push_back(tile(static_cast<std::uint8_t>(c)));
    return tiles;
}

} // namespace

TableSceneFixture::TableSceneFixture(Layout layout) : view_(std::make_unique<QGraphicsView>(&scene_))
{
    // Without frame or scroll bars the viewport fills the view from its top left corner, so
    // viewport coordinates also fit the count-down, a child of the view itself; moveTimerView()
    // depends on this.
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    timer_ = new TimerView(view_.get());
    timer_->resize(40, 40);
    // The game window's z-values.
    hand_ = new HandView;
    hand_->setZValue(100);
    scene_.addItem(hand_);
    for (int seat = 0; seat < 4; ++seat) {
        const std::size_t i = at(seat);
        hidden_[i] = new HiddenHandView(seat);
        discards_[i] = new DiscardView(seat);
        declared_[i] = new DeclaredView(seat, 420.0);
        winds_[i] = new WindView(seat);
        sticks_[i] = new RiichiStickView(seat);
        actions_[i] = new PlayerActionView(seat);
        winds_[i]->setZValue(100);
        actions_[i]->setZValue(100);
        sticks_[i]->setZValue(-1);
        for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{hidden_[i], discards_[i], declared_[i], winds_[i],
                                                                         sticks_[i], actions_[i]})
            scene_.addItem(item);
    }
    declared_[2]->setZValue(-100);
    prevalent_ = new PrevalentWindView;
    scene_.addItem(prevalent_);
    // Comes last because the layout gets this object as its host and may ask for the items made
    // above.
    setLayout(layout);
}

TableSceneFixture::~TableSceneFixture()
{
    // The layout refers back to this host, so it goes while the items and the scene still exist;
    // the wall follows before the scene.
    layout_.reset();
    city_.reset();
}

std::size_t TableSceneFixture::at(int seat)
{
    // Wraps a seat number into 0 to 3: 5 gives 1, and -1 gives 3.
    return static_cast<std::size_t>(seat & 3);
}

void TableSceneFixture::setLayout(Layout layout)
{
    // A plain assignment would construct the new layout before destroying the old one; the reset
    // keeps two layouts from sharing this host.
    layout_.reset();
    if (layout == Layout::Compact)
        layout_ = std::make_unique<GameTableCompactLayout>(*this);
    else
        layout_ = std::make_unique<GameTableRegularLayout>(*this);
}

void TableSceneFixture::setTable(const TableInfo& info, const WallState& wall, int bottomWind)
{
    table_ = info;
    wall_ = wall;
    bottomWind_ = bottomWind;
    city_->setTableInfo(info);
    for (PlayerActionView* action : actions_)
        action->setRuleset(info.ruleset);
    updateWallView(-1);
}

void TableSceneFixture::resize(const QSizeF& size)
{
    resize(QRectF(QPointF(0, 0), size));
}

void TableSceneFixture::resize(const QRectF& sceneRect)
{
    const QSizeF size = sceneRect.size();
    scene_.setSceneRect(sceneRect);
    view_->resize(size.toSize());
    view_->setSceneRect(scene_.sceneRect());
    const QSize minimum = layout_->minimumSize();
    // An empty minimum could mean a division by zero below. The scene and view keep their new
    // size, but the scale, pictures and item places stay as they were.
    if (minimum.isEmpty())
        return;
    // The tighter direction decides: with a minimum of 800 x 600, a 1000 x 700 scene gives
    // min(1.25, 1.167); that is 37.33 thirty-seconds, rounded down to 37, a scale of 1.15625.
    const double scale = std::min(size.width() / minimum.width(), size.height() / minimum.height());
    const double rounded = std::floor(32 * scale) / 32.0;
    TileGraphics* graphics = TileGraphics::get();
    // Scaled from the base painter's pictures, not from the game painter's current ones, so that
    // repeated resizes do not compound.
    graphics->gamePainter()->setTileImages(new TileImages(*graphics->basePainter()->images(), rounded));
    for (WindView* marker : winds_)
        marker->setGameScale(rounded);
    prevalent_->setGameScale(rounded);
    // The window's count-down for the player to act.
    const int side = static_cast<int>(HandView::handTileHeight() * 0.67);
    timer_->resize(side, side);
    layout_->layout();
}

void TableSceneFixture::dealMidHand()
{
    TableInfo info;
    info.ruleset = Ruleset::Classic;
    WallState wall;
    wall.deadWallPosition = 6;
    wall.liveTiles = 78;
    wall.deadWallTiles = 13;
    wall.deadWallTilesDealt = 3;
    setTable(info, wall, 1);

    // The hands agree with the melds declared below: counting three tiles for each meld, the kong
    // included, seats 0 to 3 hold 11 + 3, 10 + 3, 13 and 7 + 6, so only seat 0 has a fourteenth
    // tile.
    hand_->setTiles(tilesOf({0, 1, 2, 10, 11, 12, 20, 20, 27, 27, 31}));
    hand_->setClickable(true);
    hidden_[1]->setTileCount(10);
    hidden_[2]->setTileCount(13);
    hidden_[3]->setTileCount(7);
    for (int seat = 0; seat < 4; ++seat) {
        tile_vector discards;
        // Seats get 9, 11, 13 and 15 discards. Stepping by 5 modulo 34 repeats no code within a
        // seat; seat 1 starts 7, 12, 17.
        for (int i = 0; i < 9 + 2 * seat; ++i)
            discards.push_back(tile(static_cast<std::uint8_t>((i * 5 + seat * 7) % 34)));
        discards_[at(seat)]->setTiles(discards, seat == 2 ? 4 : -1);
        // Agrees with the bottom wind 1 given to setTable(): seats 0 to 3 get 1, 2, 3, 0.
        winds_[at(seat)]->setWind((1 + seat) % 4);
    }
    declared_[0]->addMeld(PONG, tile(5), 1, -1, 0, 0);
    declared_[1]->addMeld(CHOW, tile(12), 0, 1, 0, 0);
    declared_[1]->addBonusTile(tile(34));
    declared_[3]->addMeld(PONG, tile(29), 2, -1, 0, 0);
    declared_[3]->addMeld(KONG, tile(22), -1, -1, 1, 0);
    declared_[3]->addBonusTile(tile(38));
    winds_[2]->setGlow(true);
    sticks_[2]->setCount(1);
    prevalent_->setWind(0);
    actions_[1]->setAction(PONG, 0);
}

QGraphicsScene* TableSceneFixture::gameScene()
{
    return &scene_;
}

QRectF TableSceneFixture::sceneRect() const
{
    return scene_.sceneRect();
}

CityView* TableSceneFixture::cityView()
{
    return city_.get();
}

void TableSceneFixture::setCityView(std::unique_ptr<CityView> view)
{
    city_ = std::move(view);
}

bool TableSceneFixture::hasGameModel() const
{
    return table_.has_value();
}

TableInfo TableSceneFixture::tableInfo() const
{
    return table_.value_or(TableInfo());
}

void TableSceneFixture::updateWallView(int liveTiles)
{
    // There is no wall until a layout supplies one, and a call before that does nothing. A count
    // of -1 selects the stored live tiles; the other values come from wall_ either way.
    if (city_)
        city_->setWallState(bottomWind_, liveTiles == -1 ? wall_.liveTiles : liveTiles, wall_.deadWallTiles,
                            wall_.deadWallPosition, wall_.deadWallTilesDealt, wall_.doraTiles);
}

HandView* TableSceneFixture::handView()
{
    return hand_;
}

HiddenHandView* TableSceneFixture::hiddenHandView(int seat)
{
    return hidden_[at(seat)];
}

DiscardView* TableSceneFixture::discardView(int seat)
{
    return discards_[at(seat)];
}

DeclaredView* TableSceneFixture::declaredView(int seat)
{
    return declared_[at(seat)];
}

WindView* TableSceneFixture::windView(int seat)
{
    return winds_[at(seat)];
}

RiichiStickView* TableSceneFixture::riichiStickView(int seat)
{
    return sticks_[at(seat)];
}

ClaimImageItem* TableSceneFixture::playerActionView(int seat)
{
    return actions_[at(seat)];
}

PrevalentWindView* TableSceneFixture::prevalentWindView()
{
    return prevalent_;
}

QPointF TableSceneFixture::windMarkerPos(int seat) const
{
    return windPositions_[at(seat)];
}

void TableSceneFixture::storeWindMarkerPos(int seat, const QPointF& pos)
{
    // Kept here and not in the layout, so a stored position outlives setLayout().
    windPositions_[at(seat)] = pos;
}

void TableSceneFixture::moveTimerView(const QPointF& scenePos)
{
    timer_->move(view_->mapFromScene(scenePos));
}

QSize TableSceneFixture::timerViewSize() const
{
    return timer_->size();
}

} // namespace mahjong::test
