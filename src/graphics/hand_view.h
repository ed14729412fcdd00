#pragma once
// The concealed tiles of the player at the bottom of the table, always sorted, in a frame drawn from
// a scalable picture. The node's origin is the right end of the hand; the hand grows to the left and
// reads in ascending order. The only place where the player chooses a tile with the mouse: the game
// window decides which tiles may be chosen (all, a given set or none).

#include "base/singleton.h"
#include "game_values/tile.h"
#include "graphics/graphics_node.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_animation_target.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <vector>

class HandTile;
class QGraphicsSvgItem;
class QSvgRenderer;

// The one renderer of the hand frame that every hand view shares.
class FrameCashe : public Singleton<FrameCashe>
{
    friend class Singleton<FrameCashe>;

public:
    QSvgRenderer* renderer();

private:
    FrameCashe();
    ~FrameCashe();
    std::unique_ptr<QSvgRenderer> renderer_;
};

class HandView : public QObject, public GraphicsNode, public TileAnimationSource, public TileAnimationTarget
{
    Q_OBJECT

public:
    HandView();
    ~HandView() override;

    void setTiles(const tile_vector& tiles);
    void clear();
    // The codes in item order: largest first.
    tile_vector tiles() const;
    // Removes one tile of that code, if held.
    void removeTile(const tile& t);

    bool isClickable() const { return clickable_; }
    // Making the hand unclickable also forgets the selectable tiles.
    void setClickable(bool clickable);
    void setSelectableTiles(const tile_vector& tiles);
    void clearSelectableTiles();
    bool isTileSelectable(const tile& t) const;

    // Marks the first copy of the code that is not marked yet.
    void highlightTile(const tile& t);
    // Returns the number of tiles.
    int clearHighlights();
    void retranslate();

    QPointF leftTilePos() const;
    // Where a tile of that code leaves or joins the hand; null: above the hand's left end.
    QPointF tilePosition(const tile* t) const;
    // Places every tile and the frame again, after a scale change.
    void relayout();
    void updateFrame(bool empty);
    QGraphicsSvgItem* frame() const { return frame_; }
    const std::vector<HandTile*>& tileItems() const { return tiles_; }

    static int handTileHeight();
    static int handAreaHeight();
    static int baseHandAreaHeight();

    using TileAnimationSource::removeTiles;
    using TileAnimationSource::sourceStates;
    using TileAnimationTarget::addTiles;
    using TileAnimationTarget::targetStates;
    // The own hand moves named tiles only: the forms by count give and do nothing.
    std::vector<TileView::State> sourceStates(int count) override;
    void removeTiles(int count) override;
    std::vector<TileView::State> sourceStates(const tile_vector& tiles) override;
    void removeTiles(const tile_vector& tiles) override;
    std::vector<TileView::State> targetStates(int count) override;
    void addTiles(int count) override;
    std::vector<TileView::State> targetStates(const tile_vector& tiles) override;
    void addTiles(const tile_vector& tiles) override;

Q_SIGNALS:
    void tileClicked(tile t);

private:
    void tellTiles();

    std::vector<HandTile*> tiles_;
    bool clickable_ = false;
    tile_vector selectableTiles_;
    QGraphicsSvgItem* frame_;
};
