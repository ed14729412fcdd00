#pragma once
// A hand whose tiles the viewer may not see: a row of standing concealed tiles along one seat's side
// of the table, driven by counts only.

#include "graphics/shadowed_group.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_animation_target.h"

#include <vector>

class TileView;

class HiddenHandView : public ShadowedGroup, public TileAnimationSource, public TileAnimationTarget
{
public:
    static constexpr int maxTiles = 14;

    explicit HiddenHandView(int orientation);
    ~HiddenHandView() override;

    int orientation() const { return orientation_; }
    // Counts outside 0 to 14 are ignored: the model can report a negative count when the server's
    // counts disagree.
    void setTileCount(int n);
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const std::vector<TileView*>& tileItems() const { return tiles_; }

    // Where tile i stands, in the view's coordinates; any i, also beyond the count.
    QPointF tilePosition(int i) const;
    QPointF tileScenePos(int i) const;
    QPointF nextTileScenePos() const { return tileScenePos(tileCount()); }
    // Places every tile again, after a scale change.
    void relayout();

    using TileAnimationSource::removeTiles;
    using TileAnimationSource::sourceStates;
    using TileAnimationTarget::addTiles;
    using TileAnimationTarget::targetStates;
    // The last tiles, the last one first.
    std::vector<TileView::State> sourceStates(int count) override;
    void removeTiles(int count) override;
    // The next free places.
    std::vector<TileView::State> targetStates(int count) override;
    void addTiles(int count) override;

private:
    double zValueOf(int i) const;

    std::vector<TileView*> tiles_;
    int orientation_;
};
