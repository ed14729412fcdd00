#include "graphics/game_table_compact_layout.h"

#include "graphics/compact_city_view.h"
#include "graphics/declared_view.h"
#include "graphics/game_table_host.h"
#include "graphics/hand_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/wall_view.h"

namespace {

// The scale-1 sizes the discard block is measured in: a lying tile of the bottom and of the left
// seat, and the depth of the left wall's three-tile stack.
struct BaseTiles
{
    int w0 = 0, h0 = 0, w3 = 0, h3 = 0, d3 = 0;
};

BaseTiles baseTiles()
{
    const TileImages* images = TileGraphics::get()->basePainter()->images();
    if (!images)
        return {};
    const TileSize& bottom = images->size(0, DECLARED);
    const TileSize& left = images->size(3, DECLARED);
    return {bottom.width, bottom.height, left.width, left.height, images->size(3, WALL_TRIPLE).depth};
}

} // namespace

GameTableCompactLayout::GameTableCompactLayout(GameTableHost& host) : GameTableLayout(host)
{
    createCityView(true);
}

QSize GameTableCompactLayout::minimumSize() const
{
    const auto* city = qobject_cast<const CompactCityView*>(host().cityView());
    if (!city)
        return {};
    const BaseTiles t = baseTiles();
    const QSize c = city->baseSize();
    const int q3 = 3 * baseGap();
    // The stub's width does not enter: the discard block is wider.
    return {6 * t.w0 + 7 * t.w3 + q3 + DeclaredView::reservedWidth(1) + DeclaredView::reservedWidth(3),
            7 * t.h0 + 6 * t.h3 + c.height() + q3 + baseHandOffset() + DeclaredView::reservedHeight(0)
                + DeclaredView::reservedHeight(2)};
}

void GameTableCompactLayout::layout()
{
    auto* city = qobject_cast<CompactCityView*>(host().cityView());
    if (!city)
        return;
    const QRectF r = host().sceneRect();
    const int cx = roundHalfUp(r.x() + r.width() / 2);
    const int cy = roundHalfUp(r.y() + r.height() / 2);
    const double scale = tileScale();
    relayoutViews();

    const BaseTiles t = baseTiles();
    const int g = (2 * t.d3) / 9;
    const int cityH = static_cast<int>(city->boundingRect().height());
    const int aH = static_cast<int>((7 * t.h0 + 6 * t.h3) * scale);
    const int aW = static_cast<int>((6 * t.w0 + 7 * t.w3) * scale);
    const int aX = cx - aW / 2;
    const int aY = cy - (cityH + aH) / 2;
    const int aBottom = aY + aH;
    const int fullH = aH + cityH - g;

    // The stub sits centred under the discard block, overlapping it by g.
    city->setOrigin(QPoint(aX + static_cast<int>((aW - city->width()) * 0.5), aBottom - g));

    placeSeats(QRectF(aX, aY, aW, aH), QRectF(aX, aY, aW, fullH),
               QPoint(roundHalfUp(aX + aW / 2), roundHalfUp(aY + fullH / 2)),
               QPoint(roundHalfUp(aX + aW * 0.5), roundHalfUp(aY + aH * 0.5)), QPointF(cx, cy));
}
