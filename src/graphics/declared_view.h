#pragma once
// A seat's exposed melds and bonus tiles along the player's side of the table, in rows that wrap at
// a maximum length, the bonus tiles at the end grouped by kind. The score board shows a scored
// hand's tile groups with it too.

#include "game_values/tile.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_animation_target.h"

#include <list>

class MeldView;
class TilePainter;

class DeclaredView : public ShadowedGroup, public TileAnimationTarget
{
public:
    DeclaredView(int orientation, double maxRowLength);
    ~DeclaredView() override;

    int orientation() const { return orientation_; }
    double maxRowLength() const { return maxRowLength_; }
    const std::list<MeldView*>& melds() const { return melds_; }

    // highlight > 0 marks one tile of the new meld: its tile, or for a chow the tile t + 3 - highlight
    // (1 the highest of the run). Meld values it does not show are ignored.
    void addMeld(int meld, const tile& t, int claimIndex, int claimedPosition, int concealed, int highlight);
    void addBonusTile(const tile& t);
    // markedPosition: the 1-based position of the tile to mark; 0 or less marks nothing.
    void addTileGroup(const tile_vector& tiles, int markedPosition);
    void addTile(const tile& t);
    void clear();
    void updateLayout();
    void setMaxRowLength(double length);
    void setTilePainter(TilePainter* painter);
    void retranslate();

    // The scene position of the first tile of a meld to come.
    QPointF nextMeldPosition() const;

    // The depth the table layouts reserve along a seat at scale 1: two rows and a half-tile gap.
    static int reservedHeight(int orientation);
    static int reservedWidth(int orientation);

    using TileAnimationTarget::addTiles;
    using TileAnimationTarget::targetStates;
    std::vector<TileView::State> targetStates(int count) override;
    // The game window adds the meld itself once the claimed tiles have arrived.
    void addTiles(int count) override;

private:
    std::list<MeldView*>::iterator firstBonus();
    // Repaints the meld's area, deletes it and returns the position after it.
    std::list<MeldView*>::iterator removeMeld(std::list<MeldView*>::iterator at);
    void insertMeld(std::list<MeldView*>::iterator before, MeldView* meld);
    void arrange();

    TilePainter* painter_;
    int orientation_;
    double maxRowLength_;
    std::list<MeldView*> melds_;
};
