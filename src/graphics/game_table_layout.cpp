/*
 * Turns a middle block worked out by a concrete layout into positions for the other table items. A
 * layout calls relayoutViews first, so that the views have their sizes for the current tile scale,
 * then computes its block and passes it to placeSeats, which moves everything through the host.
 * Lengths come from the game tile set, or from the base set for minimum sizes. The only state kept
 * here is the host reference: marker positions are stored in the host and read back for the riichi
 * sticks, so markers have to be placed before sticks.
 */
#include "graphics/game_table_layout.h"

#include "graphics/city_view.h"
#include "graphics/claim_image_item.h"
#include "graphics/compact_city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/game_table_host.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/square_city_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"
#include "graphics/wind_view.h"

#include <QGraphicsSvgItem>

#include <algorithm>
#include <cmath>

namespace {

// The longest meld row of every seat at scale 1.
constexpr double maxMeldRowLength = 420.0;

// A tile set without images gives a step of 0, so both gaps shrink to 0.
int stepOf(const TilePainter& painter)
{
    const TileImages* images = painter.images();
    return images ? images->size(0, WALL_SINGLE).width : 0;
}

} // namespace

GameTableHost::~GameTableHost() = default;

GameTableLayout::GameTableLayout(GameTableHost& host) : host_(host) {}

GameTableLayout::~GameTableLayout() = default;

int GameTableLayout::roundHalfUp(double value)
{
    // A bare cast would truncate toward zero: -2.6 becomes -2.1 after the addition, which floor
    // takes to -3 and a cast to -2.
    return static_cast<int>(std::floor(value + 0.5));
}

double GameTableLayout::tileScale()
{
    TileGraphics* graphics = TileGraphics::get();
    const TileImages* images = graphics->gamePainter()->images();
    // The scale of the images in use wins; the game scale only stands in while there are none.
    return images ? images->scale() : graphics->gameScale();
}

int GameTableLayout::gap()
{
    // Integer division drops the remainder: a step of 32 gives a gap of 10.
    return stepOf(*TileGraphics::get()->gamePainter()) / 3;
}

int GameTableLayout::baseGap()
{
    return stepOf(*TileGraphics::get()->basePainter()) / 3;
}

int GameTableLayout::baseHandOffset()
{
    // The hand may use half of the melds' band, so only the excess counts: a hand area of 70 and a
    // band of 100 ask for 70 - 50 = 20, and a band of 140 or more asks for nothing.
    return std::max(HandView::baseHandAreaHeight() - DeclaredView::reservedHeight(0) / 2, 0);
}

int GameTableLayout::verticalExtent()
{
    // Only half the scaled band is added, cut to whole units: gap 10, band 75 and scale 0.5 give
    // 10 + 18 = 28.
    return gap() + static_cast<int>(DeclaredView::reservedHeight(0) * tileScale() * 0.5);
}

int GameTableLayout::sideExtent()
{
    return gap() + static_cast<int>(0.5 * DeclaredView::reservedWidth(1) * tileScale());
}

void GameTableLayout::createCityView(bool compact)
{
    // The old wall goes before the new one is built in the same scene. From here until the
    // hand-over below the host holds no new view, so nothing in between may rely on
    // host_.cityView().
    host_.setCityView(nullptr);
    QGraphicsScene* scene = host_.gameScene();
    std::unique_ptr<CityView> view;
    if (compact)
        view = std::make_unique<CompactCityView>(scene);
    else
        view = std::make_unique<SquareCityView>(scene);
    CityView* city = view.get();
    if (host_.hasGameModel()) {
        city->setTableInfo(host_.tableInfo());
        host_.setCityView(std::move(view));
        // This has to follow the hand-over, because the host passes the wall state to the view it
        // holds.
        host_.updateWallView(-1);
    } else {
        city->setBlankWall();
        host_.setCityView(std::move(view));
    }
}

QPointF GameTableLayout::windMarkerPos(int seat) const
{
    return host_.windMarkerPos(seat);
}

void GameTableLayout::setWindMarkerPos(int seat, const QPointF& pos)
{
    // Both steps are needed: windMarkerPos answers from the host's stored point, not from the
    // item, so moving the item alone would leave the sticks at the old place.
    host_.storeWindMarkerPos(seat, pos);
    host_.windView(seat)->setPos(pos);
}

QSize GameTableLayout::windMarkerSize(int seat) const
{
    const WindView* marker = host_.windView(seat);
    return {marker->width(), marker->height()};
}

void GameTableLayout::relayoutViews()
{
    const double scale = tileScale();
    // The wall is rescaled here, so a layout may read the wall's size only after this method has
    // run.
    host_.cityView()->updateScale();
    for (int seat = 0; seat < 4; ++seat) {
        host_.hiddenHandView(seat)->relayout();
        // The limit follows the scale: at 0.5 a row may be 210 units long.
        host_.declaredView(seat)->setMaxRowLength(scale * maxMeldRowLength);
        host_.discardView(seat)->relayout();
    }
    host_.handView()->relayout();
}

void GameTableLayout::placeClaimImages(const QPointF (&points)[4])
{
    const double scale = tileScale();
    for (int seat = 0; seat < 4; ++seat) {
        ClaimImageItem* image = host_.playerActionView(seat);
        image->setCentered(true);
        image->setGameScale(scale);
        image->setPos(points[seat]);
    }
}

void GameTableLayout::placeRiichiSticks()
{
    const double scale = tileScale();
    // Taking a marker's position as its top left corner, the sticks start at its bottom right, top
    // right, top left and bottom left corner for seats 0 to 3.
    const QPointF offsets[4] = {QPointF(windMarkerSize(0).width(), windMarkerSize(0).height()),
                                QPointF(windMarkerSize(1).width(), 0), QPointF(0, 0),
                                QPointF(0, windMarkerSize(3).height())};
    for (int seat = 0; seat < 4; ++seat) {
        RiichiStickView* sticks = host_.riichiStickView(seat);
        sticks->setGameScale(scale);
        sticks->setPos(windMarkerPos(seat) + offsets[seat]);
    }
}

void GameTableLayout::placeOwnHand(double x, double meldsEnd)
{
    const QRectF r = host_.sceneRect();
    const int vertExt = verticalExtent();
    HandView* hand = host_.handView();
    // The second value centres the hand area in the room that is left, the first is the lower
    // limit for y. With melds ending at 600, an extent of 40, a hand area of 100 and the scene
    // ending at 900, y is max(640, 720) = 720; with the scene ending at 700 it is max(640, 620) =
    // 640.
    const int y = std::max(static_cast<int>(meldsEnd + vertExt),
                           static_cast<int>(0.5 * (meldsEnd + vertExt + r.y() + r.height() - HandView::handAreaHeight())));
    hand->setPos(x, y);
    // Read after the move above, since the frame is a child of the hand and its scene position
    // follows it.
    const double frameY = hand->frame()->scenePos().y();
    host_.moveTimerView(QPointF(x + vertExt / 2, frameY + (HandView::handTileHeight() - host_.timerViewSize().height()) / 2));
    host_.hiddenHandView(0)->setPos(hand->pos());
}

void GameTableLayout::setLightPosition(const QPointF& light)
{
    host_.cityView()->setLightPosition(light);
    for (int seat = 0; seat < 4; ++seat) {
        host_.discardView(seat)->setLightPosition(light);
        host_.declaredView(seat)->setLightPosition(light);
        host_.hiddenHandView(seat)->setLightPosition(light);
    }
}

void GameTableLayout::placeSeats(const QRectF& inner, const QRectF& outer, const QPoint& claimCentre,
                                 const QPoint& prevalentCentre, const QPointF& light)
{
    const double inX = inner.left(), inY = inner.top(), inRight = inner.right(), inBottom = inner.bottom();
    const double x = outer.left(), y = outer.top(), right = outer.right(), bottom = outer.bottom();
    // Seat 0's marker ends at the inner left edge and hangs below the outer block; seat 1's starts
    // at the outer right edge, level with the inner bottom.
    setWindMarkerPos(0, QPointF(inX - windMarkerSize(0).width(), bottom));
    setWindMarkerPos(1, QPointF(right, inBottom));
    setWindMarkerPos(2, QPointF(inRight, y - windMarkerSize(2).height()));
    setWindMarkerPos(3, QPointF(x - windMarkerSize(0).width(), inY - windMarkerSize(2).height()));

    const int ccx = claimCentre.x();
    const int ccy = claimCentre.y();
    // The points are in seat order, each on that seat's side of the outer block.
    placeClaimImages({QPointF(ccx, bottom), QPointF(right, ccy), QPointF(ccx, y), QPointF(x, ccy)});
    // Reads the marker positions stored above, so it cannot move ahead of them.
    placeRiichiSticks();

    const int q = gap();
    // Each seat's discards start at the inner corner on that player's left, one gap inside. The
    // melds below use the same corners along the side, but lie one gap outside the outer block.
    host_.discardView(0)->setPos(inX + q, inBottom - q);
    host_.discardView(1)->setPos(inRight - q, inBottom - q);
    host_.discardView(2)->setPos(inRight - q, inY + q);
    host_.discardView(3)->setPos(inX + q, inY + q);
    host_.declaredView(0)->setPos(inX + q, bottom + q);
    host_.declaredView(1)->setPos(right + q, inBottom - q);
    host_.declaredView(2)->setPos(inRight - q, y - q);
    host_.declaredView(3)->setPos(x - q, inY + q);

    // The hand's right end lines up with the outer right edge. This also places the seat 0 hidden
    // hand, which is why the hidden hands below start at seat 1.
    placeOwnHand(right, bottom);

    PrevalentWindView* prevalent = host_.prevalentWindView();
    prevalent->setPos(prevalentCentre.x() - roundHalfUp(prevalent->width() * 0.5),
                      prevalentCentre.y() - roundHalfUp(prevalent->height() * 0.5));

    // The concealed hands start at the opposite end of each side from the melds, a gap and half a
    // meld band away from the block.
    host_.hiddenHandView(1)->setPos(right + sideExtent(), y);
    host_.hiddenHandView(2)->setPos(x, y - verticalExtent());
    host_.hiddenHandView(3)->setPos(x - sideExtent(), bottom);

    setLightPosition(light);
}
