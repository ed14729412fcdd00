#pragma once
// One exposed meld as a small group of tiles: which tiles, which lie face down, which lies turned to
// show from whom it was claimed, and, for a pong extended to a kong, the added tile lying on the
// claimed one. The tiles lie against the meld's edge nearest its player and run in the player's
// left-to-right direction.

#include "game_values/tile.h"
#include "graphics/graphics_node.h"

#include <QPoint>
#include <QRect>

#include <vector>

class TilePainter;
class TileView;

class MeldView : public GraphicsNode
{
public:
    // claimIndex: the display position (0 to 2) of the claimed tile, -1 for none; any other value
    // turns no tile. claimedPosition: which tile of a chow was claimed, 0 lowest to 2 highest.
    // Throws std::runtime_error for a meld value it cannot draw.
    MeldView(int orientation, int meldType, const tile& t, int claimIndex, int claimedPosition, int concealed);
    // Upright tiles in the given order; any meld value (bonus groups, a scored hand's groups).
    MeldView(int orientation, int meldType, const tile_vector& tiles);
    ~MeldView() override;

    int orientation() const { return orientation_; }
    int meldType() const { return meldType_; }
    int concealed() const { return concealed_; }
    int claimIndex() const { return claimIndex_; }
    int claimedPosition() const { return claimedPosition_; }
    TilePainter* tilePainter() const { return painter_; }
    const std::vector<TileView*>& tileItems() const { return tiles_; }

    void addTile(const tile& t, bool faceDown, bool turned);
    void updateLayout();
    void setTilePainter(TilePainter* painter);
    // Marks the first tile of that code that is not marked yet.
    void highlightTile(const tile& t);
    void retranslate();
    tile_vector tiles() const;
    // The area the meld claims in its own coordinates.
    QRect layoutRect() const;

    // The depth of a row of melds at scale 1: two turned tiles stacked, or one upright.
    static int rowHeight(int orientation);
    static int rowWidth(int orientation);

private:
    void resetCursor();
    // Where a tile of that size goes at the cursor.
    QPoint slotPosition(const QSize& size) const;
    void advanceCursor(const QSize& size);
    QSize tileSize(const TileView* item) const;

    TilePainter* painter_;
    int orientation_;
    int meldType_;
    int concealed_ = 0;
    int claimIndex_ = -1;
    int claimedPosition_ = -1;
    QPoint cursor_;
    std::vector<TileView*> tiles_;
};
