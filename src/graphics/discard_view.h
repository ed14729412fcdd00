#pragma once
// The discards of one seat, face up in rows of six in the order of discarding, each row running from
// the player's left to right. The riichi discard lies turned and the rest of its row moves along.
// The view's origin is the edge of the discard area nearest the player: each new row pushes the
// older rows one row toward the table's centre.

#include "game_values/tile.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_animation_target.h"

#include <vector>

class TileView;

class DiscardView : public ShadowedGroup, public TileAnimationTarget, public TileAnimationSource
{
public:
    static constexpr int rowLength = 6;

    explicit DiscardView(int orientation);
    ~DiscardView() override;

    int orientation() const { return orientation_; }
    int riichiIndex() const { return riichiIndex_; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    tile_vector tiles() const;
    const std::vector<TileView*>& tileItems() const { return tiles_; }

    void addTile(const tile& t);
    // The newest discard's code; 0 and nothing changes when there is none.
    tile removeLastTile();
    // Turns the newest discard into the riichi discard.
    void setLastTileRiichi();
    // The next discard added lies turned.
    void markNextDiscardRiichi();
    void clear();
    void setTiles(const tile_vector& tiles, int riichiIndex);
    void setLastTileHighlighted(bool highlighted);
    void retranslate();
    // Places every discard again, after a scale change.
    void relayout();
    // Where discard i lies, in the view's coordinates before its row offset.
    QPointF tilePosition(int index) const;

    using TileAnimationSource::removeTiles;
    using TileAnimationSource::sourceStates;
    using TileAnimationTarget::addTiles;
    using TileAnimationTarget::targetStates;
    // One discard arrives or leaves at a time, whatever the count or list.
    std::vector<TileView::State> targetStates(int count) override;
    void addTiles(int count) override;
    std::vector<TileView::State> targetStates(const tile_vector& tiles) override;
    void addTiles(const tile_vector& tiles) override;
    std::vector<TileView::State> sourceStates(int count) override;
    void removeTiles(int count) override;

private:
    // The translation that keeps the newest row against the origin.
    void updateRowOffset();

    std::vector<TileView*> tiles_;
    int orientation_;
    int riichiIndex_ = -1;
};
