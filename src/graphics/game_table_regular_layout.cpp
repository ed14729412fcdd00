/*
 * Sizes and centres a table built around the square wall. The constructor gives the host that
 * wall, minimumSize adds the room for melds, gaps and hand at scale 1, and layout positions the
 * wall before passing its inner and outer rectangles to placeSeats. If the host holds another kind
 * of wall, the size is empty and layout moves nothing.
 */
#include "graphics/game_table_regular_layout.h"

#include "graphics/declared_view.h"
#include "graphics/game_table_host.h"
#include "graphics/hand_view.h"
#include "graphics/square_city_view.h"
#include "graphics/wall_view.h"

#include <algorithm>

GameTableRegularLayout::GameTableRegularLayout(GameTableHost& host) : GameTableLayout(host)
{
    createCityView(false);
}

QSize GameTableRegularLayout::minimumSize() const
{
    const auto* city = qobject_cast<const SquareCityView*>(host().cityView());
    if (!city)
        return {};
    const QSize c = city->baseSize();
    const int q3 = 3 * baseGap();
    return {c.width() + q3 + DeclaredView::reservedWidth(1) + DeclaredView::reservedWidth(3),
            baseHandOffset() + c.height() + q3 + DeclaredView::reservedHeight(0) + DeclaredView::reservedHeight(2)};
}

void GameTableRegularLayout::layout()
{
    auto* city = qobject_cast<SquareCityView*>(host().cityView());
    if (!city)
        return;
    const QRectF r = host().sceneRect();
    const int cx = roundHalfUp(r.x() + r.width() / 2);
    const int cy = roundHalfUp(r.y() + r.height() / 2);
    const double scale = tileScale();
    // The game-scale counterpart of baseHandOffset: the part of the hand area that half the bottom
    // meld band does not cover, never negative.
    const int handOff =
        std::max(HandView::handAreaHeight() - static_cast<int>(DeclaredView::reservedHeight(0) * scale) / 2, 0);
    // Must come before the wall's width and height are read, as it rescales the wall.
    relayoutViews();

    // Stack depth and hand room count as height, which lifts the wall: with cy 300, height 400,
    // depth 20 and hand room 20 the top is at 300 - 220 = 80 instead of 100.
    const QPoint origin(cx - city->width() / 2, cy - (city->height() + WallView::stackDepth() + handOff) / 2);
    city->placeWalls(origin);
    // The rectangles are relative to the wall's origin, so both are shifted into the scene before
    // use.
    const QRectF b = city->boundingRect().translated(origin);
    placeSeats(city->innerRect().translated(origin), b,
               QPoint(roundHalfUp(b.x() + b.width() / 2), roundHalfUp(b.y() + b.height() / 2)), QPoint(cx, cy),
               QPointF(cx, cy));
}
