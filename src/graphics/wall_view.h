#pragma once
// One side of the wall: a row of stacks, each a tile item whose style tells its height (one, two
// or three tiles, empty, or a stack of two with a dora indicator on top). Sides are screen sides,
// 0 bottom, 1 right, 2 top, 3 left; stack 0 is at the wall's left end as its own player sees it.

#include "game_values/tile.h"
#include "graphics/shadowed_group.h"

#include <map>
#include <vector>

class TilePainter;
class TileView;

class WallView : public ShadowedGroup
{
public:
    WallView(int side, int stackCount);
    ~WallView() override;

    int side() const { return side_; }
    int stackCount() const { return static_cast<int>(stacks_.size()); }
    const std::vector<TileView*>& stacks() const { return stacks_; }

    // Stack i takes the dora of key firstIndex + i if there is one, else styles[firstIndex + i]
    // (empty when the list is too short).
    void setStacks(int firstIndex, const std::vector<int>& styles, const std::map<int, tile>& doras);
    // Where stack i stands in the wall: the lower edges of all stacks line up whatever their height.
    QPointF stackPos(int index) const;
    // Places every stack again after a scale change.
    void relayout();

    int wallWidth() const;
    int wallHeight() const;
    int baseWallWidth() const;
    int baseWallHeight() const;
    // The depth of a three-tile stack, the most any stack reaches below the wall's top.
    static int stackDepth();
    static int baseStackDepth();

    // The same sizes for any painter, side and stack count.
    static int wallWidth(const TilePainter& painter, int side, int stackCount);
    static int wallHeight(const TilePainter& painter, int side, int stackCount);
    static int stackDepth(const TilePainter& painter);

    // One tile more on a stack of a style list (index taken modulo its size): empty, one, two, three.
    static void addTileToStack(std::vector<int>& styles, int stack);
    // One tile on the stack of each tile position p in [first, end), position p lying on stack p / 2.
    static void addTilesToStacks(std::vector<int>& styles, int first, int end);

private:
    int side_;
    std::vector<TileView*> stacks_;
};
