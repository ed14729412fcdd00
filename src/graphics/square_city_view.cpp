/*
 * Turns the counts of a square wall into styles for one ring of 4 × stacksPerSide_ stacks, which
 * four WallViews share out among the screen sides. Changes of the wall state end in showWall,
 * which also works out the stacks where the next live and dead draws leave. An animation reads
 * those places through a wall source and then removes its tiles, which runs takeTile and returns
 * through setWallState, so places must be read before tiles are taken.
 */
#include "graphics/square_city_view.h"

#include "game/wall_counts.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_style.h"
#include "graphics/wall_view.h"

#include <QGraphicsScene>

#include <algorithm>
#include <stdexcept>

namespace {

// The city owns its sources, so city_ stays valid. The using lines keep the tile_vector overloads
// visible, which the int overrides would otherwise hide.
class SquareWallSource : public TileAnimationSource
{
public:
    SquareWallSource(SquareCityView& city, bool fromDeadWall) : city_(city), fromDeadWall_(fromDeadWall) {}

    using TileAnimationSource::removeTiles;
    using TileAnimationSource::sourceStates;

    std::vector<TileView::State> sourceStates(int count) override
    {
        const TileView::State state{fromDeadWall_ ? city_.deadPos() : city_.livePos(), WALL_SINGLE,
                                    fromDeadWall_ ? city_.deadSide() : city_.liveSide()};
        // All tiles of one draw start from the same stack, even when the draw spans several: a
        // count of 4 gives four equal states.
        return std::vector<TileView::State>(static_cast<std::size_t>(boundedCount(count)), state);
    }

    void removeTiles(int count) override
    {
        for (int i = boundedCount(count); i > 0; --i)
            city_.takeTile(fromDeadWall_);
    }

private:
    // No draw takes more tiles than a hand holds.
    static int boundedCount(int count) { return std::clamp(count, 0, HiddenHandView::maxTiles); }

    SquareCityView& city_;
    bool fromDeadWall_;
};

} // namespace

SquareCityView::SquareCityView(QGraphicsScene* scene)
    : scene_(scene), liveSource_(std::make_unique<SquareWallSource>(*this, false)),
      deadSource_(std::make_unique<SquareWallSource>(*this, true))
{
    for (int side = 0; side < 4; ++side) {
        walls_[side] = new WallView(side, stacksPerSide_);
        if (scene)
            scene->addItem(walls_[side]);
    }
    placeWalls(QPoint(0, 0));
}

SquareCityView::~SquareCityView()
{
    // A scene deleted first has deleted the walls with its items.
    if (scene_) {
        for (WallView* wall : walls_)
            delete wall;
    }
}

void SquareCityView::setTableInfo(const TableInfo& info)
{
    ruleset_ = info.ruleset;
    int stacks = stacksPerSide_;
    try {
        // Two tiles a stack on four sides: 144 tiles give 18 stacks, 136 give 17.
        stacks = (info.deadWallSize() + info.liveWallSize()) / 8;
    } catch (const std::runtime_error&) {
        // An unknown ruleset keeps the wall it has.
    }
    const bool rebuilt = stacks != stacksPerSide_;
    if (rebuilt) {
        // A wall gets its stack count when constructed, so a new length means new walls. They
        // inherit light and scene here; showWall and placeWalls below give them content and
        // position.
        stacksPerSide_ = stacks;
        shortWall_ = stacks <= 17;
        for (int side = 0; side < 4; ++side) {
            WallView* old = walls_[side];
            auto* wall = new WallView(side, stacks);
            wall->setLightPosition(old->lightPosition());
            if (old->scene())
                old->scene()->addItem(wall);
            delete old;
            walls_[side] = wall;
        }
    }
    const int mode = wallModeOf(ruleset_);
    if (mode == wallMode_ && !rebuilt)
        return;
    wallMode_ = mode;
    showWall();
    placeWalls(origin_);
}

void SquareCityView::setWallState(int bottomWind, int liveTiles, int deadWallTiles, int deadWallPosition,
                                  int deadWallTilesDealt, const tile_vector& doraTiles)
{
    blank_ = false;
    bottomWind_ = wrapIndex(bottomWind, 4);
    liveTiles_ = clampCount(liveTiles);
    deadWallTiles_ = clampCount(deadWallTiles);
    deadWallPosition_ = wrapIndex(deadWallPosition, 4 * stacksPerSide_);
    deadWallTilesDealt_ = clampCount(deadWallTilesDealt);
    doraTiles_ = doraTiles;
    showWall();
}

void SquareCityView::setBlankWall()
{
    blank_ = true;
    bottomWind_ = liveTiles_ = deadWallTiles_ = deadWallPosition_ = deadWallTilesDealt_ = 0;
    doraTiles_.clear();
    showWall();
}

// The tile is stored in every mode, but only wall mode 0 outside the blank wall passes it on to
// the walls.
void SquareCityView::addDoraTile(const tile& t)
{
    doraTiles_.push_back(t);
    showWall();
}

TileAnimationSource* SquareCityView::wallSource(bool deadWall)
{
    return deadWall ? deadSource_.get() : liveSource_.get();
}

void SquareCityView::showWall()
{
    const int S = stacksPerSide_;
    const int N = 4 * S;
    const int W = bottomWind_;
    const int L = liveTiles_;
    const int D = deadWallTiles_;
    // Wrapped again because setTableInfo may have changed the ring since the position was stored:
    // 70 fits 72 stacks but becomes 2 of 68.
    const int P = wrapIndex(deadWallPosition_, N);
    const int T = deadWallTilesDealt_;
    std::vector<int> styles(static_cast<std::size_t>(N), NO_STYLE);
    std::map<int, tile> doras;
    qint64 liveIndex = 0;
    qint64 deadIndex = 0;
    if (blank_) {
        std::fill(styles.begin(), styles.end(), WALL_DOUBLE);
    } else if (wallMode_ == 0) {
        const int dead = 2 * P + T;
        WallView::addTilesToStacks(styles, dead, dead + D);
        for (std::size_t j = 0; j < doraTiles_.size() && j < static_cast<std::size_t>(N); ++j)
            doras[wrapIndex(P + 2 + static_cast<qint64>(j), N)] = doraTiles_[j];
        WallView::addTilesToStacks(styles, dead + D, dead + D + L);
        liveIndex = P + T / 2 + (D + 1) / 2 + (L + 1) / 2;
        deadIndex = P + T / 2;
    } else if (wallMode_ == 1) {
        const int start = P + T / 2;
        const int keep = std::max((D + 1) / 2 - 1, 0);
        if (D > 12) {
            WallView::addTilesToStacks(styles, 2 * start, 2 * (start + keep));
            // The loose tiles lie on the second and fifth stacks.
            if (D == 14)
                WallView::addTileToStack(styles, start + 1);
            WallView::addTileToStack(styles, start + 4);
        } else {
            WallView::addTilesToStacks(styles, 2 * P + T, 2 * P + T + D);
        }
        // The live wall starts one stack after the kept ones. With P = T = 0 and D = 14, keep is
        // 6: stacks 0 to 5 are full, stack 6 is empty because its two tiles lie loose, and live
        // tiles begin at 14, on stack 7. With D = 12, keep is 5 and they begin at 12, right behind
        // the dead wall.
        const int live = 2 * (start + keep) + 2;
        WallView::addTilesToStacks(styles, live, live + L);
        liveIndex = start + keep + (L + 1) / 2;
        // The loose tiles go first: the one on the second stack with 14 left, the one on the fifth
        // with 13, then the front stack.
        deadIndex = D == 13 ? start + 4 : D == 14 ? start + 1 : start;
    } else {
        // D goes unused here: live draws leave from the far end and dead draws from the front. P =
        // 0, T = 1 and L = 10 fill tiles 1 to 10, so a live draw leaves stack 5 and a dead draw
        // stack 0.
        WallView::addTilesToStacks(styles, 2 * P + T, 2 * P + T + L);
        liveIndex = P + (L + T + 1) / 2 - 1 + N;
        deadIndex = P + T / 2;
    }
    // Screen side i shows the ring's quarter number W + i, modulo 4: with W = 1 and S = 18 the
    // bottom wall starts at stack 18 and the left one at stack 0.
    for (int i = 0; i < 4; ++i)
        walls_[i]->setStacks(((W + i) % 4) * S, styles, doras);
    liveIndex_ = wrapIndex(liveIndex, N);
    liveSide_ = wrapIndex(liveIndex_ / S - W, 4);
    deadIndex_ = wrapIndex(deadIndex, N);
    deadSide_ = wrapIndex(deadIndex_ / S - W, 4);
}

QPointF SquareCityView::stackScenePos(int stack, int side) const
{
    const WallView* w = wall(side);
    return w->scenePos() + w->stackPos(wrapIndex(stack, stacksPerSide_));
}

QSize SquareCityView::squareSize(bool base) const
{
    const auto w = [&](int side) { return base ? walls_[side]->baseWallWidth() : walls_[side]->wallWidth(); };
    const auto h = [&](int side) { return base ? walls_[side]->baseWallHeight() : walls_[side]->wallHeight(); };
    // In the pinwheel the square measures one wall's length plus one thickness each way, with
    // short walls plus two. Horizontal walls of 180 × 30 and vertical ones of 24 × 200 make 204 ×
    // 230 or 228 × 260.
    const int k = shortWall_ ? 2 : 1;
    return {w(0) + k * w(1), k * h(0) + h(1)};
}

int SquareCityView::width() const
{
    return squareSize(false).width();
}

int SquareCityView::height() const
{
    return squareSize(false).height();
}

QRectF SquareCityView::boundingRect() const
{
    return QRectF(0, 0, width(), height() + WallView::stackDepth());
}

QRectF SquareCityView::innerRect() const
{
    const int wR = walls_[1]->wallWidth();
    const int hB = walls_[0]->wallHeight();
    const int depth = WallView::stackDepth();
    return QRectF(wR, hB + depth, width() - 2 * wR, height() - depth - 2 * hB);
}

QSize SquareCityView::baseSize() const
{
    const QSize base = squareSize(true);
    return {base.width(), base.height() + WallView::baseStackDepth()};
}

void SquareCityView::placeWalls(const QPoint& origin)
{
    origin_ = origin;
    const int x = origin.x();
    const int y = origin.y();
    WallView* bottom = walls_[0];
    WallView* right = walls_[1];
    WallView* top = walls_[2];
    WallView* left = walls_[3];
    if (!shortWall_) {
        left->setPos(x, y);
        top->setPos(x + left->wallWidth(), y);
        right->setPos(x + top->wallWidth(), y + top->wallHeight());
        bottom->setPos(x, y + left->wallHeight());
    } else {
        const int W = bottom->wallWidth() + 2 * right->wallWidth();
        const int H = right->wallHeight() + 2 * bottom->wallHeight();
        left->setPos(x, y + (H - left->wallHeight()) / 2);
        top->setPos(x + (W - top->wallWidth()) / 2, y);
        right->setPos(x + W - right->wallWidth(), y + (H - right->wallHeight()) / 2);
        bottom->setPos(x + (W - bottom->wallWidth()) / 2, y + H - bottom->wallHeight());
    }
}

void SquareCityView::setLightPosition(const QPointF& scenePos)
{
    for (WallView* wall : walls_)
        wall->setLightPosition(scenePos);
}

// Keeps the walls' positions; placeWalls has to follow, as it works from their new sizes.
void SquareCityView::updateScale()
{
    for (WallView* wall : walls_)
        wall->relayout();
    showWall();
}

void SquareCityView::takeTile(bool fromDeadWall)
{
    // Copies, so that the members change only through setWallState, which clamps them and redraws.
    int live = liveTiles_;
    int dead = deadWallTiles_;
    int dealt = deadWallTilesDealt_;
    updateWallCounts(ruleset_, 1, fromDeadWall, live, dead, dealt);
    setWallState(bottomWind_, live, dead, deadWallPosition_, dealt, doraTiles_);
}
