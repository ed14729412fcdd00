/*
 * Keeps one tile's value, style, orientation and highlight, and turns them into calls on the
 * shared painter. Each setter returns early when nothing changes; otherwise it announces a
 * geometry change before touching a field that boundingRect() reads, then refreshes what depends
 * on it. The shadow geometry is kept as item data and the tooltip as finished text, so both must
 * be renewed whenever their inputs change. Painting and measuring both go through hasPicture(),
 * which lets an item exist before its painter has a set.
 */
#include "graphics/tile_view.h"

#include "game_values/orientation.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"

#include <QCursor>
#include <QImage>
#include <QPainter>

#include <stdexcept>

TileView::TileView(int orientation, int style) : TileView(orientation, style, tile(0)) {}

TileView::TileView(int orientation, int style, const tile& t)
    : painter_(TileGraphics::get()->gamePainter()), tile_(t), orientation_(orientation)
{
    // Registration needs a non-null painter, and setStyle() then uses it to compute the first
    // shadow geometry.
    painter_->addListener(this);
    setStyle(style);
}

TileView::~TileView()
{
    // The painter keeps a raw pointer to this item, so it must still exist here and must forget
    // the item before it goes.
    painter_->removeListener(this);
}

const QImage& TileView::lastTileMarker()
{
    // An image, not a pixmap: it may outlive the application object.
    static const QImage marker(QStringLiteral("resources:/last-tile-marker.png"));
    return marker;
}

bool TileView::hasPicture() const
{
    // Orientation and style index the tables of the set, so both are range-checked first. The
    // initial style 10 fails this test, which gives an empty rectangle until a real style is set.
    return painter_->images() && orientation_ >= 0 && orientation_ < ORIENTATION_COUNT && style_ >= 0
           && style_ < TILE_STYLE_COUNT;
}

QRectF TileView::imageRect() const
{
    return hasPicture() ? painter_->images()->rect(orientation_, style_) : QRectF();
}

void TileView::setTile(const tile& t)
{
    if (t == tile_)
        return;
    tile_ = t;
    updateToolTip();
    update();
}

void TileView::setStyle(int style)
{
    if (style == style_)
        return;
    // The scene has to learn of the change while boundingRect() still returns the old rectangle;
    // after the assignment it could lose track of the area the item covered.
    prepareGeometryChange();
    style_ = style;
    updateShadowGeometry();
    updateToolTip();
    update();
    setCursor(style == HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TileView::setOrientation(int orientation)
{
    if (orientation == orientation_)
        return;
    prepareGeometryChange();
    orientation_ = orientation;
    updateShadowGeometry();
    update();
}

void TileView::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    // The own tile's marker stands above it.
    if (style_ == HAND)
        prepareGeometryChange();
    highlighted_ = highlighted;
    update();
}

void TileView::setTilePainter(TilePainter* painter)
{
    if (painter == painter_)
        return;
    // Changing painters has the same effect as changing the set, so the item calls its own
    // listener methods around the switch. The first call must come while painter_ is still the old
    // one, as the bounding rectangle depends on its pictures.
    imagesAboutToChange(painter_);
    painter_->removeListener(this);
    painter_ = painter;
    painter_->addListener(this);
    imagesChanged(painter_);
}

TileView::State TileView::state() const
{
    return {scenePos(), style_, orientation_};
}

void TileView::setState(const State& state)
{
    // setPos() takes parent coordinates while a state holds scene coordinates, so a state taken
    // under one parent can be applied under another.
    setPos(parentItem() ? parentItem()->mapFromScene(state.pos) : state.pos);
    setStyle(state.style);
    setOrientation(state.orientation);
}

void TileView::retranslate()
{
    // The tooltip holds text already built by tile_text(), so it has to be built again to pick up
    // new wording.
    updateToolTip();
}

void TileView::updateToolTip()
{
    // Styles 0 to 3 and 9 carry the tile's text; 4 to 8, the hidden tile, the wall stacks and
    // NO_STYLE, get an empty tooltip.
    const bool named = style_ < HIDDEN || style_ > NO_STYLE;
    setToolTip(named ? tile_text(tile_) : QString());
}

void TileView::updateShadowGeometry()
{
    // An empty variant removes geometry left from an earlier style or set, so no outdated shadow
    // data stays on the item.
    if (style_ == NO_STYLE || !hasPicture())
        setData(ShadowedGroup::SHADOW_GEOMETRY_KEY, QVariant());
    else
        setData(ShadowedGroup::SHADOW_GEOMETRY_KEY, QVariant::fromValue(painter_->images()->shadow(orientation_, style_)));
}

void TileView::imagesAboutToChange(TilePainter*)
{
    prepareGeometryChange();
}

void TileView::imagesChanged(TilePainter*)
{
    updateShadowGeometry();
}

QRectF TileView::boundingRect() const
{
    QRectF r = imageRect();
    if (style_ == HAND && highlighted_ && hasPicture()) {
        const double markerHeight = lastTileMarker().height() * painter_->images()->scale();
        // Moving only the top makes the rectangle taller and keeps its bottom. A marker 20 pixels
        // high at scale 1.5 adds 30, the same area above the tile that paint() draws it in.
        r.setTop(r.top() - markerHeight);
    }
    return r;
}

void TileView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // This test comes before hasPicture(), which would also be false for a bad style and would
    // turn the error into a silent return.
    if (style_ < 0 || style_ >= TILE_STYLE_COUNT)
        throw std::runtime_error("Invalid tile type!");
    if (!hasPicture())
        return;
    const TileImages& images = *painter_->images();
    const QPoint origin(0, 0);
    // Codes outside the faces come from the server: they are drawn face down, never looked up.
    const bool face = tile_.isFace();
    // Below, code is either a real face or the concealed code; the branches that would look up a
    // face for any code test face themselves.
    const int code = face ? tile_.code() : tile::concealed_code;
    switch (style_) {
    case DECLARED:
        painter_->paintDeclared(painter, origin, code, orientation_, highlighted_);
        break;
    case FACE_DOWN:
        painter_->paintFaceDown(painter, origin, orientation_);
        break;
    case SIDEWAYS:
        // paintSideways() looks up a face for whatever code it gets, so a tile without one is
        // drawn here as the bare blank.
        if (face)
            painter_->paintSideways(painter, origin, code, orientation_);
        else
            painter->drawImage(images.rect(orientation_, SIDEWAYS).topLeft(), images.image(orientation_, SIDEWAYS));
        break;
    case HAND:
        if (highlighted_) {
            const QImage& marker = lastTileMarker();
            const double s = images.scale();
            const double w = images.size(BOTTOM, HAND).width;
            // The marker is centred over the tile and ends at its top edge: with a tile 40 wide
            // and a marker 20 by 20 at scale 1, it starts at (10, -20).
            painter->drawImage(QRectF((w - marker.width() * s) / 2, -marker.height() * s, marker.width() * s,
                                      marker.height() * s),
                               marker, QRectF(marker.rect()));
        }
        if (face) {
            painter_->paintHand(painter, origin, code, highlighted_, isEnabled());
        } else {
            // Without a face only the blank is drawn, with the same highlight choice and disabled
            // mask as paintHand() uses.
            painter->drawImage(QPointF(0, 0), images.handImage(highlighted_));
            if (!isEnabled())
                painter->drawImage(QPointF(0, 0), images.handMask());
        }
        break;
    case HIDDEN:
        painter_->paintHidden(painter, origin, orientation_);
        break;
    case WALL_SINGLE:
    case WALL_DOUBLE:
    case WALL_TRIPLE:
        // The subtraction gives the level 0 to 2 that paintWall() adds back to WALL_SINGLE.
        painter_->paintWall(painter, origin, orientation_, style_ - WALL_SINGLE);
        break;
    case NO_STYLE:
        break;
    case WALL_DORA:
        painter_->paintWallDora(painter, origin, code, orientation_);
        break;
    }
}
