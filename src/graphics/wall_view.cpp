/*
 * Lays out one side of the wall as a row of stack items and works out its pixel sizes. The
 * file-level helpers turn a painter's picture sizes into tile steps and stack depths, which both
 * placement and the wall measurements use. A change of styles or of scale runs through the stacks
 * first and refreshes the group's shadow last. The style-list helpers at the end touch no view:
 * they prepare the lists that are later handed to setStacks.
 */
#include "graphics/wall_view.h"

#include "game_values/orientation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"

#include <QGraphicsScene>

namespace {

// The style is found by counting up from WALL_SINGLE, so the single, double and triple styles must
// stay consecutive. Without pictures every size is zero, which puts the stacks on top of each
// other instead of failing.
TileSize wallSize(const TilePainter& painter, int side, int tiles)
{
    const TileImages* images = painter.images();
    return images ? images->size(side, WALL_SINGLE + tiles - 1) : TileSize{0, 0, 0};
}

// Depth of an n-tile stack, taken from the right side's pictures.
int depth(const TilePainter& painter, int tiles)
{
    return wallSize(painter, RIGHT, tiles).depth;
}

// How many tiles a stack of that style shows; empty places count as three, so they sit at the
// wall's top edge.
int heightOf(int style)
{
    switch (style) {
    case WALL_SINGLE: return 1;
    case WALL_DOUBLE:
    case WALL_DORA: return 2;
    default: return 3;
    }
}

const TilePainter& gamePainter()
{
    return *TileGraphics::get()->gamePainter();
}

const TilePainter& basePainter()
{
    return *TileGraphics::get()->basePainter();
}

} // namespace

WallView::WallView(int side, int stackCount) : side_(side)
{
    setZValue(side == BOTTOM ? 50 : side == TOP ? -50 : 0);
    for (int i = 0; i < stackCount; ++i) {
        auto* stack = new TileView(side, NO_STYLE);
        stacks_.push_back(stack);
        addChild(stack);
        stack->setPos(stackPos(i));
        // Stacks lower on the screen must cover those behind them. On the right side stack 0 is
        // the lowest, so the order falls with the index; on the left side the last stack is the
        // lowest, so it rises.
        switch (side) {
        case BOTTOM: stack->setZValue(50); break;
        case RIGHT: stack->setZValue(-i); break;
        case TOP: stack->setZValue(-50); break;
        default: stack->setZValue(i); break;
        }
    }
    updateShadow();
}

WallView::~WallView() = default;

void WallView::setStacks(int firstIndex, const std::vector<int>& styles, const std::map<int, tile>& doras)
{
    for (int i = 0; i < stackCount(); ++i) {
        TileView* stack = stacks_[i];
        const int key = firstIndex + i;
        // The dora is looked up before the style list, so it wins over a style and shows even
        // where the key lies outside the list. Keys are not wrapped round here.
        const auto dora = doras.find(key);
        if (dora != doras.end()) {
            stack->setTile(dora->second);
            stack->setStyle(WALL_DORA);
        } else {
            const bool known = key >= 0 && key < static_cast<int>(styles.size());
            stack->setStyle(known ? styles[key] : NO_STYLE);
        }
        // The offset depends on the new height.
        stack->setPos(stackPos(i));
    }
    updateShadow();
}

QPointF WallView::stackPos(int index) const
{
    const TilePainter& painter = gamePainter();
    const int n = stackCount();
    const int h = index >= 0 && index < n ? heightOf(stacks_[index]->style()) : 3;
    // A lower stack is pushed down by the depth it lacks. If three tiles are 40 deep and one is
    // 20, a single tile starts 20 lower and a full stack at 0. An index outside the wall counts as
    // a full stack.
    const int yOff = depth(painter, 3) - depth(painter, h);
    const int stepH = wallSize(painter, BOTTOM, 1).width;
    const int stepV = wallSize(painter, RIGHT, 1).height;
    // The right and top sides count backwards, as their players' left end is at the screen's
    // bottom and right. With 17 stacks, stack 0 on the right stands 16 steps down and stack 16 at
    // 0.
    switch (side_) {
    case BOTTOM: return {qreal(index * stepH), qreal(yOff)};
    case RIGHT: return {0, qreal(yOff + (n - 1 - index) * stepV)};
    case TOP: return {qreal((n - 1 - index) * stepH), qreal(yOff)};
    default: return {0, qreal(yOff + index * stepV)};
    }
}

void WallView::relayout()
{
    // Positions come from the painter's current picture sizes, so the new scale must be in force
    // before this runs.
    for (int i = 0; i < stackCount(); ++i) {
        stacks_[i]->setPos(stackPos(i));
        stacks_[i]->updateShadowGeometry();
    }
    updateShadow();
}

int WallView::wallWidth(const TilePainter& painter, int side, int stackCount)
{
    if (side == BOTTOM || side == TOP)
        return stackCount * wallSize(painter, BOTTOM, 1).width;
    return wallSize(painter, RIGHT, 1).width;
}

int WallView::wallHeight(const TilePainter& painter, int side, int stackCount)
{
    if (side == BOTTOM || side == TOP)
        return wallSize(painter, BOTTOM, 1).height;
    return stackCount * wallSize(painter, RIGHT, 1).height;
}

int WallView::stackDepth(const TilePainter& painter)
{
    return depth(painter, 3);
}

int WallView::wallWidth() const
{
    return wallWidth(gamePainter(), side_, stackCount());
}

int WallView::wallHeight() const
{
    return wallHeight(gamePainter(), side_, stackCount());
}

int WallView::baseWallWidth() const
{
    return wallWidth(basePainter(), side_, stackCount());
}

int WallView::baseWallHeight() const
{
    return wallHeight(basePainter(), side_, stackCount());
}

int WallView::stackDepth()
{
    return stackDepth(gamePainter());
}

int WallView::baseStackDepth()
{
    return stackDepth(basePainter());
}

void WallView::addTileToStack(std::vector<int>& styles, int stack)
{
    const int n = static_cast<int>(styles.size());
    if (n == 0)
        return;
    // Adding n after the first remainder brings negative indexes into range: with 17 stacks, -1
    // gives -1, then 16. A triple or a dora stack is left as it is.
    int& style = styles[((stack % n) + n) % n];
    switch (style) {
    case NO_STYLE: style = WALL_SINGLE; break;
    case WALL_SINGLE: style = WALL_DOUBLE; break;
    case WALL_DOUBLE: style = WALL_TRIPLE; break;
    default: break;
    }
}

void WallView::addTilesToStacks(std::vector<int>& styles, int first, int end)
{
    // Division truncates towards zero, so negative positions are shifted by one first: -1 and -2
    // both land on stack -1, -3 on stack -2. A plain p / 2 would put -1 on stack 0.
    for (int p = first; p < end; ++p)
        addTileToStack(styles, p >= 0 ? p / 2 : (p - 1) / 2);
}
