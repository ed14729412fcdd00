#pragma once
// The one graphics item that shows a tile anywhere on the table: in the wall, a hand, the discards,
// an exposed meld or the score board. It draws through a tile painter and listens to it, so that
// a new tile set or scale announces a geometry change before the swap and refreshes the shadow
// geometry after it.

#include "game_values/tile.h"
#include "graphics/tile_painter.h"

#include <QGraphicsItem>
#include <QPointF>

class TileView : public QGraphicsItem, public TilePainter::Listner
{
public:
    // Where an item is and how it is drawn there, as the tile moves exchange it.
    struct State
    {
        QPointF pos; // scene coordinates
        int style = 0;
        int orientation = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    TileView(int orientation, int style);
    TileView(int orientation, int style, const tile& t);
    ~TileView() override;

    TileView(const TileView&) = delete;
    TileView& operator=(const TileView&) = delete;

    tile getTile() const { return tile_; }
    int style() const { return style_; }
    int orientation() const { return orientation_; }
    bool isHighlighted() const { return highlighted_; }
    TilePainter* tilePainter() const { return painter_; }

    void setTile(const tile& t);
    void setStyle(int style);
    void setOrientation(int orientation);
    void setHighlighted(bool highlighted);
    void setTilePainter(TilePainter* painter);

    State state() const;
    // Moves the item to the state's scene position (through the parent, if any) and takes its look.
    void setState(const State& state);

    void retranslate();
    void updateToolTip();
    void updateShadowGeometry();

    void imagesAboutToChange(TilePainter* painter) override;
    void imagesChanged(TilePainter* painter) override;

    QRectF boundingRect() const override;
    // Throws std::runtime_error for a style outside the known ten.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The own tile's marker of a freshly drawn tile, loaded once.
    static const QImage& lastTileMarker();

private:
    // A constructor-only style no caller passes, so that the first setStyle always applies.
    static constexpr int unsetStyle = 10;

    // The picture rectangle of the current orientation and style; empty when there is none.
    QRectF imageRect() const;
    bool hasPicture() const;

    TilePainter* painter_;
    tile tile_{0};
    bool highlighted_ = false;
    int style_ = unsetStyle;
    int orientation_;
};

Q_DECLARE_METATYPE(TileView::State)
