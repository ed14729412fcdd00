/*
 * Makes sets of tile pictures by rendering design files, by rescaling a finished set or by reading
 * a stream, and checks whether a set has the geometry expected for its scale. In a rendering the
 * backs go first, because they fill sizes_, and the faces and highlights are then drawn to those
 * sizes. The back metrics of both design kinds pass through BackLayout: the renderers take their
 * sizes from it and hasLayoutOf compares against it, so a change to a metric reaches both sides.
 * Rendering and rescaling both finish with the rectangles, then the own tile's rectangle, then the
 * shadows, since the shadows are computed from sizes_ and rects_.
 */
#include "graphics/tile_images.h"

#include "game_values/orientation.h"
#include "game_values/tile.h"

#include <QDataStream>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Indexed by orientation, so the words must stay in the order of the orientation values. The
// quarter turns of the faces and the sprite tables depend on the same order.
const char* const directionWords[] = {"Bottom", "Right", "Top", "Left"};

// Bottom and top share the upright metrics; right and left use the ones with width and height
// exchanged or otherwise adapted to a sideways tile.
bool upright(int orientation)
{
    return orientation == BOTTOM || orientation == TOP;
}

// Joins the two parts without a separator, so "declared" for BOTTOM gives "declaredBottom". The
// orientation indexes the word table unchecked and must be 0 to 3.
QString elementId(const char* kind, int orientation)
{
    return QLatin1String(kind) + QLatin1String(directionWords[orientation]);
}

// SVG designs: proportions of a tile element (top face, then one tile's edge), and the table
// metrics at scale 1.
constexpr TileSize svgUpright{192, 220, 69};
constexpr TileSize svgSideways{220, 192, 69};

// These numbers serve only as ratios for splitting an element. Upright, the top face takes 220 of
// 220 + 69 units, about 76 percent of the element's height.
TileSize svgProportions(int orientation)
{
    return upright(orientation) ? svgUpright : svgSideways;
}

// Width, height of the top face, and depth of the edge, in pixels at scale 1. The sideways tile is
// not the upright one turned (38 by 26 against 28 by 35), which is why renderSvgFaces has a branch
// for sizes that are not transposed.
TileSize tableTile(int orientation)
{
    const TileSize base = upright(orientation) ? TileSize{28, 35, 10} : TileSize{38, 26, 10};
    return base.scaled(TileImages::TABLE_TILE_PROPORTION);
}

// Starts from the proportions of the drawing rather than from the table tile's own 28 by 35, using
// the table tile only as the box to fit, and then enlarges the outcome by HAND_TILE_PROPORTION.
TileSize ownHandTile()
{
    const TileSize table = tableTile(BOTTOM);
    return svgUpright.fitted(table.width, table.height).scaled(TileImages::HAND_TILE_PROPORTION);
}

// The sources are in the units of the SVG proportions, so they are brought to table pixels by the
// ratio of the tile widths: 28 / 192, about 0.146, which takes a width of 198 to about 28.9 before
// any rounding.
TileSize svgHidden(int orientation)
{
    static constexpr TileSize sources[] = {{198, 140, 0}, {148, 128, 144}, {198, 140, 70}, {148, 128, 144}};
    return sources[orientation].scaled(double(tableTile(BOTTOM).width) / svgUpright.width);
}

// PNG designs: base sizes at scale 1 and the sprites of the back sheet.
TileSize pngDeclared(int orientation)
{
    // A -1 stands for a dimension that is not given. pictureOf counts a negative depth as zero,
    // and the PNG picture sizes come from the sprites instead of from these values.
    return upright(orientation) ? TileSize{28, 39, -1} : TileSize{39, 28, -1};
}

// A height of -1 makes shadowGeometry use the height of the whole picture for the footprint.
TileSize pngHidden(int orientation)
{
    return upright(orientation) ? TileSize{28, -1, -1} : TileSize{-1, 30, -1};
}

// The depth is that of a single tile; pngLayout multiplies it by the number of stacked tiles.
TileSize pngWall(int orientation)
{
    return upright(orientation) ? TileSize{28, 38, 5} : TileSize{39, 27, 5};
}

constexpr TileSize pngHand{28, 39, 6};

// Sprite rectangles per orientation and style; empty where a picture comes from elsewhere.
const QRect backSprites[ORIENTATION_COUNT][TILE_STYLE_COUNT] = {
    // DECLARED, FACE_DOWN, SIDEWAYS, HAND, HIDDEN, WALL_SINGLE, WALL_DOUBLE, WALL_TRIPLE, NO_STYLE, WALL_DORA
    {{0, 40, 29, 43}, {208, 40, 29, 44}, {41, 5, 40, 34}, {}, {268, 40, 27, 26}, {208, 40, 29, 44}, {178, 40, 29, 49},
     {112, 90, 29, 54}, {}, {41, 145, 29, 49}},
    {{0, 5, 40, 34}, {183, 90, 40, 33}, {}, {}, {109, 0, 26, 39}, {183, 90, 40, 33}, {142, 90, 40, 38},
     {71, 90, 40, 43}, {}, {224, 164, 40, 38}},
    {{60, 40, 29, 43}, {148, 40, 29, 44}, {224, 90, 40, 34}, {}, {90, 40, 27, 26}, {148, 40, 29, 44}, {118, 40, 29, 49},
     {41, 90, 29, 54}, {}, {71, 145, 29, 49}},
    {{224, 90, 40, 34}, {259, 6, 40, 33}, {}, {}, {82, 0, 26, 39}, {259, 6, 40, 33}, {218, 1, 40, 38},
     {0, 90, 40, 43}, {}, {265, 164, 40, 38}},
};
// The own tile's sprites are kept apart from backSprites because they are scaled by
// HAND_TILE_PROPORTION as well as by the set's scale.
const QRect handSprite(30, 40, 29, 45);
const QRect handHighlightSprite(238, 40, 29, 45);
const QRect highlightSprites[ORIENTATION_COUNT] = {{43, 1, 29, 43}, {1, 1, 40, 34}, {74, 1, 29, 43}, {105, 1, 40, 34}};

// Where a face of the PNG strip sits on the top face of each direction, in reference pixels.
const QPoint pngFaceOffsets[ORIENTATION_COUNT] = {{1, 0}, {2, -1}, {1, -5}, {-4, 1}};
// The area cut from the strip for one face. It is higher than the 39 reference pixels of an
// upright tile, so the part that reaches past the target picture is cut off by the picture's
// border.
constexpr int pngFaceWidth = 27;
constexpr int pngFaceHeight = 42;

QSize spriteSize(const QRect& sprite, double factor)
{
    return {static_cast<int>(sprite.width() * factor), static_cast<int>(sprite.height() * factor)};
}

// The edge is drawn below the top face, so a 28 by 35 tile with depth 10 needs a picture of 28 by
// 45. A negative depth adds nothing.
QSize pictureOf(const TileSize& size)
{
    return {size.width, size.height + std::max(size.depth, 0)};
}

// The geometry of a back design at a scale: what the renderers make and what a cache file must hold.
struct BackLayout
{
    // Entries that a layout does not set keep their default, an invalid QSize for a picture. Such
    // an entry does no harm while the matching picture is null, because pictureFits accepts null
    // before it compares sizes.
    TileSize sizes[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    QSize pictures[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    QPointF offsets[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    QSize hand;
};

// A sideways tile has the size of a declared tile of the neighbouring side: for o = 1 the index (1
// + 3) % 4 is 0, so RIGHT takes BOTTOM's size. The DECLARED entries of every side must be filled
// before this runs. Only the pictures of RIGHT and LEFT are borrowed here; those of BOTTOM and TOP
// belong to the layout of each design kind.
void sidewaysLayout(BackLayout& l)
{
    for (int o = 0; o < ORIENTATION_COUNT; ++o)
        l.sizes[o][SIDEWAYS] = l.sizes[(o + 3) % 4][DECLARED];
    l.pictures[RIGHT][SIDEWAYS] = l.pictures[BOTTOM][DECLARED];
    l.pictures[LEFT][SIDEWAYS] = l.pictures[TOP][DECLARED];
}

BackLayout svgLayout(double scale)
{
    BackLayout l;
    l.sizes[BOTTOM][HAND] = ownHandTile().scaled(scale);
    l.hand = pictureOf(l.sizes[BOTTOM][HAND]);
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        l.sizes[o][DECLARED] = l.sizes[o][FACE_DOWN] = tableTile(o).scaled(scale);
        l.pictures[o][DECLARED] = l.pictures[o][FACE_DOWN] = pictureOf(l.sizes[o][DECLARED]);
        l.sizes[o][HIDDEN] = svgHidden(o).scaled(scale);
        l.pictures[o][HIDDEN] = pictureOf(l.sizes[o][HIDDEN]);
        // The depth is scaled first and multiplied afterwards, so a stack is exactly n single
        // edges deep at any scale. At scale 1 the upright depths are 10, 20 and 30, and the
        // pictures are 45, 55 and 65 high. The index arithmetic needs the three wall styles to be
        // consecutive.
        for (int n = 1; n <= 3; ++n) {
            TileSize wall = tableTile(o).scaled(scale);
            wall.depth *= n;
            l.sizes[o][WALL_SINGLE + n - 1] = wall;
            l.pictures[o][WALL_SINGLE + n - 1] = pictureOf(wall);
        }
        l.sizes[o][WALL_DORA] = l.sizes[o][WALL_DOUBLE];
        l.pictures[o][WALL_DORA] = l.pictures[o][WALL_DOUBLE];
    }
    sidewaysLayout(l);
    // SVG designs have separate elements for these two turned tiles, so their pictures follow the
    // sideways sizes. This has to come after sidewaysLayout has set those sizes.
    l.pictures[BOTTOM][SIDEWAYS] = pictureOf(l.sizes[BOTTOM][SIDEWAYS]);
    l.pictures[TOP][SIDEWAYS] = pictureOf(l.sizes[TOP][SIDEWAYS]);
    return l;
}

// Here tile sizes and picture sizes have separate sources: the sizes come from the base metrics
// and the pictures from the sprite rectangles, so a picture can be a little larger than its tile.
BackLayout pngLayout(double scale)
{
    BackLayout l;
    const double handFactor = scale * TileImages::HAND_TILE_PROPORTION;
    l.sizes[BOTTOM][HAND] = pngHand.scaled(handFactor);
    l.hand = spriteSize(handSprite, handFactor);
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            if (!backSprites[o][s].isEmpty())
                l.pictures[o][s] = spriteSize(backSprites[o][s], scale);
        }
        l.sizes[o][DECLARED] = l.sizes[o][FACE_DOWN] = pngDeclared(o).scaled(scale);
        l.sizes[o][HIDDEN] = pngHidden(o).scaled(scale);
        for (int n = 1; n <= 3; ++n) {
            TileSize wall = pngWall(o).scaled(scale);
            wall.depth *= n;
            l.sizes[o][WALL_SINGLE + n - 1] = wall;
        }
        l.sizes[o][WALL_DORA] = l.sizes[o][WALL_DOUBLE];
    }
    sidewaysLayout(l);
    // The PNG sprites need small vertical shifts to line up, and they are kept in whole pixels.
    // The casts cut toward zero: -2.5 gives -2 at scale 1 and -3.75 gives -3 at scale 1.5.
    // renderPngBacks applies these offsets to the rectangles.
    l.offsets[RIGHT][SIDEWAYS].ry() = static_cast<int>(scale);
    l.offsets[BOTTOM][SIDEWAYS].ry() = static_cast<int>(-2.5 * scale);
    l.offsets[TOP][FACE_DOWN].ry() = static_cast<int>(-scale);
    l.offsets[BOTTOM][FACE_DOWN].ry() = static_cast<int>(-scale);
    return l;
}

BackLayout backLayout(bool svg, double scale)
{
    return svg ? svgLayout(scale) : pngLayout(scale);
}

// The suffix is the text after the last dot and the comparison is case-sensitive, so only a
// lower-case "svg" selects the SVG renderer.
bool isSvg(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("svg");
}

// Draws on a transparent ARGB32 picture and hands it out premultiplied.
QImage drawn(QSize size, const std::function<void(QPainter&)>& draw)
{
    // An empty size yields a null image, and the draw function is not called, so it can divide by
    // or scale to the picture's size.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted; the picture must not be
        // read while a painter is still active on it.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        draw(painter);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Maps a source area of an element onto a target rectangle of the picture.
void mapArea(QPainter& painter, QSvgRenderer& renderer, const QString& id, const QRectF& source, const QRectF& target)
{
    // An empty source would lead to a division by zero below, and a missing element has nothing to
    // draw. In both cases the target area stays transparent.
    if (source.isEmpty() || !renderer.elementExists(id))
        return;
    painter.save();
    // The clip is given in picture coordinates and so must be set before the translation and
    // scaling. The whole element is rendered afterwards, and the clip is what limits it to the
    // part that source describes.
    painter.setClipRect(target, Qt::ReplaceClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / source.width(), target.height() / source.height());
    painter.translate(-source.topLeft());
    renderer.render(&painter, id, renderer.boundsOnElement(id));
    painter.restore();
}

// Width and height are stretched independently, so the element fills the picture even when its
// proportions differ.
QImage wholeDrawing(QSvgRenderer& renderer, const QString& id, QSize size)
{
    return drawn(size, [&](QPainter& p) {
        mapArea(p, renderer, id, renderer.boundsOnElement(id), QRectF(QPointF(0, 0), QSizeF(size)));
    });
}

// The top face and the edge of an element scaled apart: the element's upper proportion.height
// share onto width × height, the rest onto width × depth below it.
QImage splitDrawing(QSvgRenderer& renderer, const QString& id, const TileSize& size, const TileSize& proportion)
{
    return drawn(pictureOf(size), [&](QPainter& p) {
        const QRectF b = renderer.boundsOnElement(id);
        // For a single upright tile r is 220 / 289, about 0.76: that share of the element goes
        // onto the top face, and the rest onto the edge. Scaling the parts apart keeps the border
        // between them exactly at size.height, where the faces and highlights end.
        const double r = double(proportion.height) / (proportion.height + proportion.depth);
        mapArea(p, renderer, id, QRectF(b.x(), b.y(), b.width(), b.height() * r), QRectF(0, 0, size.width, size.height));
        mapArea(p, renderer, id, QRectF(b.x(), b.y() + b.height() * r, b.width(), b.height() - b.height() * r),
                QRectF(0, size.height, size.width, std::max(size.depth, 0)));
    });
}

// A face element centred on the picture and filling it after the rotation m.
QImage faceDrawing(QSvgRenderer& renderer, const QString& id, QSize size, const QTransform& m)
{
    return drawn(size, [&](QPainter& p) {
        const QRectF b = renderer.boundsOnElement(id);
        if (b.isEmpty() || !renderer.elementExists(id))
            return;
        // The painter applies these steps to the element from the last to the first: its centre
        // moves to the origin, it shrinks to a unit square, m turns it, it moves to the middle of
        // the unit square and is stretched to the picture. Turning in the unit square lets a
        // quarter turn fill a picture whose sides are not equal.
        p.scale(size.width(), size.height());
        p.translate(0.5, 0.5);
        p.setTransform(m, true);
        p.scale(1 / b.width(), 1 / b.height());
        p.translate(-(b.x() + b.width() / 2), -(b.y() + b.height() / 2));
        renderer.render(&p, id, b);
    });
}

// Turns counter-clockwise. The fast mode suffices because quarter turns only move whole pixels, so
// nothing is blurred.
QImage quarterTurns(const QImage& image, int turns)
{
    return image.transformed(QTransform().rotate(-90 * turns), Qt::FastTransformation);
}

QImage scaledTo(const QImage& image, QSize size)
{
    if (image.isNull())
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A null sheet gives a null sprite, so a back design that failed to load leaves its pictures
// empty.
QImage spriteCopy(const QImage& sheet, const QRect& sprite, double factor)
{
    if (sheet.isNull())
        return {};
    return scaledTo(sheet.copy(sprite), spriteSize(sprite, factor));
}

// Rounds to the nearest pixel where spriteSize cuts off, so a copy can differ by one pixel from an
// exact rendering: 29 at ratio 1.5 is 43.5, which becomes 44 here and 43 there.
QImage scaledByRatio(const QImage& image, double ratio)
{
    if (image.isNull())
        return {};
    return scaledTo(image, QSize(qRound(image.width() * ratio), qRound(image.height() * ratio)));
}

int roundedOffset(qreal offset, double ratio)
{
    return static_cast<int>(static_cast<int>(offset) * ratio + 0.5);
}

bool within(QSize actual, QSize expected, int slack)
{
    return std::abs(actual.width() - expected.width()) <= slack && std::abs(actual.height() - expected.height()) <= slack;
}

// A picture fits when it is null or within a pixel of the expected size.
bool pictureFits(const QImage& image, QSize expected)
{
    // Null passes because a set whose design lacks an element, or could not be loaded, has empty
    // pictures there and no size to compare.
    return image.isNull() || within(image.size(), expected, 1);
}

} // namespace

TileImages::TileImages() = default;

TileImages::TileImages(const QString& blankPath, const QString& facePath, const QString& highlightPath, double scale)
    : scale_(scale)
{
    if (isSvg(blankPath)) {
        QSvgRenderer renderer(blankPath);
        renderSvgBacks(renderer, scale);
    } else {
        renderPngBacks(QImage(blankPath), scale);
    }
    // This must follow the backs: both face renderers take their target sizes from sizes_. The
    // face kind is chosen independently of the back kind, so PNG faces may be drawn to SVG back
    // sizes and the other way round.
    if (isSvg(facePath)) {
        QSvgRenderer renderer(facePath);
        renderSvgFaces(renderer);
    } else {
        renderPngFaces(QImage(facePath));
    }
    renderHighlights(QImage(highlightPath));
}

TileImages::TileImages(const TileImages& base, double scale) : scale_(scale)
{
    // The ratio is relative to the scale of base, which need not be 1: from a base at 1.25 to a
    // scale of 2.5 it is 2.
    const double ratio = scale / base.scale_;
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            images_[o][s] = scaledByRatio(base.images_[o][s], ratio);
            sizes_[o][s] = base.sizes_[o][s].scaled(ratio);
            const QRectF& b = base.rects_[o][s];
            // The rectangle takes the size of the new picture rather than a scaled old size.
            // Rounding twice could otherwise leave the two a pixel apart.
            rects_[o][s] = QRectF(QPointF(roundedOffset(b.x(), ratio), roundedOffset(b.y(), ratio)),
                                  QSizeF(images_[o][s].size()));
        }
        for (int t = 0; t < TILE_FACE_COUNT; ++t)
            faces_[o][t] = scaledByRatio(base.faces_[o][t], ratio);
        highlights_[o] = scaledByRatio(base.highlights_[o], ratio);
    }
    for (int t = 0; t < TILE_FACE_COUNT; ++t)
        handFaces_[t] = scaledByRatio(base.handFaces_[t], ratio);
    handImage_ = scaledByRatio(base.handImage_, ratio);
    handHighlightImage_ = scaledByRatio(base.handHighlightImage_, ratio);
    // The loop gave the own tile a rectangle from its entry in images_, which the renderers leave
    // null; its real picture is handImage_. The dimming mask is not copied, since handMask builds
    // it from the new handImage_.
    setHandRect();
    updateShadows();
}

TileImages::TileImages(QDataStream& stream)
{
    stream >> *this;
}

TileImages::~TileImages() = default;

void TileImages::renderSvgBacks(QSvgRenderer& renderer, double scale)
{
    const BackLayout layout = backLayout(true, scale);
    // Copies the two-dimensional array as one contiguous run. The sizes must be in place before
    // the drawings below, which read them.
    std::copy(&layout.sizes[0][0], &layout.sizes[0][0] + ORIENTATION_COUNT * TILE_STYLE_COUNT, &sizes_[0][0]);
    handImage_ = wholeDrawing(renderer, QStringLiteral("hand"), layout.hand);
    handHighlightImage_ = wholeDrawing(renderer, QStringLiteral("handHighlight"), layout.hand);
    static const char* const wallWords[] = {"wallSingle", "wallDouble", "wallTriple"};
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        const TileSize proportion = svgProportions(o);
        images_[o][DECLARED] = splitDrawing(renderer, elementId("declared", o), sizes_[o][DECLARED], proportion);
        // A face-down tile is drawn from the element of a single wall tile; there is no separate
        // element for it.
        images_[o][FACE_DOWN] = splitDrawing(renderer, elementId("wallSingle", o), sizes_[o][FACE_DOWN], proportion);
        images_[o][HIDDEN] = wholeDrawing(renderer, elementId("hidden", o), layout.pictures[o][HIDDEN]);
        // The share of the top face shrinks with the height of the stack. For three upright tiles
        // the stack's proportion is 220 to 3 * 69 = 207, so the top face takes about 52 percent of
        // the element.
        for (int n = 1; n <= 3; ++n) {
            TileSize stack = proportion;
            stack.depth *= n;
            images_[o][WALL_SINGLE + n - 1] =
                splitDrawing(renderer, elementId(wallWords[n - 1], o), sizes_[o][WALL_SINGLE + n - 1], stack);
        }
        // The dora stack is two tiles high and therefore split like a double wall.
        TileSize dora = proportion;
        dora.depth *= 2;
        images_[o][WALL_DORA] = splitDrawing(renderer, elementId("wallDora", o), sizes_[o][WALL_DORA], dora);
    }
    // These wait until the loop has drawn the declared tiles. QImage shares its data implicitly,
    // so the assignments copy no pixels.
    images_[RIGHT][SIDEWAYS] = images_[BOTTOM][DECLARED];
    images_[LEFT][SIDEWAYS] = images_[TOP][DECLARED];
    // Both turned tiles lie sideways but their elements are split like upright ones.
    images_[TOP][SIDEWAYS] = splitDrawing(renderer, QStringLiteral("declaredTopTurned"), sizes_[TOP][SIDEWAYS], svgUpright);
    images_[BOTTOM][SIDEWAYS] =
        splitDrawing(renderer, QStringLiteral("declaredBottomTurned"), sizes_[BOTTOM][SIDEWAYS], svgUpright);
    // SVG pictures need no offsets, so their rectangles stay at the origin.
    setRectsFromImages();
    setHandRect();
    updateShadows();
}

void TileImages::renderPngBacks(const QImage& sheet, double scale)
{
    const BackLayout layout = backLayout(false, scale);
    std::copy(&layout.sizes[0][0], &layout.sizes[0][0] + ORIENTATION_COUNT * TILE_STYLE_COUNT, &sizes_[0][0]);
    const double handFactor = scale * HAND_TILE_PROPORTION;
    handImage_ = spriteCopy(sheet, handSprite, handFactor);
    handHighlightImage_ = spriteCopy(sheet, handHighlightSprite, handFactor);
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            // An empty rectangle leaves the picture null. RIGHT and LEFT get their sideways
            // pictures after the loop, and the own tile has its sprites above.
            if (!backSprites[o][s].isEmpty())
                images_[o][s] = spriteCopy(sheet, backSprites[o][s], scale);
        }
    }
    images_[RIGHT][SIDEWAYS] = images_[BOTTOM][DECLARED];
    images_[LEFT][SIDEWAYS] = images_[TOP][DECLARED];
    setRectsFromImages();
    // The offsets go on after setRectsFromImages, which puts each rectangle back at the origin and
    // would wipe them out.
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s)
            rects_[o][s].translate(layout.offsets[o][s]);
    }
    setHandRect();
    updateShadows();
}

void TileImages::renderSvgFaces(QSvgRenderer& renderer)
{
    // Faces cover only the top face of the tile, so the depth is left out of their sizes.
    const TileSize& bottom = sizes_[BOTTOM][DECLARED];
    const TileSize& right = sizes_[RIGHT][DECLARED];
    const QSize bottomSize(bottom.width, bottom.height);
    const QSize rightSize(right.width, right.height);
    // True when the sideways tile is exactly the upright one turned, as with the PNG backs at
    // scale 1: 28 by 39 and 39 by 28. The SVG backs at scale 1 have 28 by 35 and 38 by 26, so
    // turning an upright face would give the wrong size and RIGHT is rendered separately.
    const bool transposed = bottom.width == right.height && bottom.height == right.width;
    const QTransform quarter = QTransform().rotate(-90);
    const TileSize& hand = sizes_[BOTTOM][HAND];
    for (int t = 0; t < TILE_FACE_COUNT; ++t) {
        const QString id = faceElementId(t);
        faces_[BOTTOM][t] = faceDrawing(renderer, id, bottomSize, QTransform());
        if (transposed) {
            // Rendered once and turned exactly by quarter turns.
            faces_[RIGHT][t] = quarterTurns(faces_[BOTTOM][t], 1);
            faces_[TOP][t] = quarterTurns(faces_[BOTTOM][t], 2);
            faces_[LEFT][t] = quarterTurns(faces_[BOTTOM][t], 3);
        } else {
            faces_[RIGHT][t] = faceDrawing(renderer, id, rightSize, quarter);
            // A half turn keeps width and height, so TOP can always come from BOTTOM, and LEFT
            // from the newly rendered RIGHT.
            faces_[TOP][t] = quarterTurns(faces_[BOTTOM][t], 2);
            faces_[LEFT][t] = quarterTurns(faces_[RIGHT][t], 2);
        }
        handFaces_[t] = wholeDrawing(renderer, id, QSize(hand.width, hand.height));
    }
}

void TileImages::renderPngFaces(const QImage& strip)
{
    // The strip holds its faces side by side in cells of equal width, in the order of the tile
    // codes. The cell width only sets where a face starts; the area cut out has a fixed size.
    const int faceWidth = strip.width() / TILE_FACE_COUNT;
    const TileSize& hand = sizes_[BOTTOM][HAND];
    for (int t = 0; t < TILE_FACE_COUNT; ++t) {
        const QRect area(t * faceWidth, 0, pngFaceWidth, pngFaceHeight);
        // Collects one quarter turn for each pass of the loop below, so the rotation matches the
        // side only while the orientations are visited in ascending order.
        QTransform r;
        for (int o = 0; o < ORIENTATION_COUNT; ++o) {
            // TOP uses the size of BOTTOM and LEFT that of RIGHT, so opposite sides get faces of
            // equal size.
            const TileSize& target = sizes_[upright(o) ? BOTTOM : RIGHT][DECLARED];
            QImage image(target.width, target.height, QImage::Format_ARGB32);
            if (!image.isNull()) {
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                // 28 by 39 is the reference tile to which the face offsets refer, with the sides
                // exchanged for a sideways tile. An SVG back of 28 by 35 gives factors of 1 and 35
                // / 39, about 0.9, which squeezes the face to fit.
                const double sx = upright(o) ? image.width() / 28.0 : image.width() / 39.0;
                const double sy = upright(o) ? image.height() / 39.0 : image.height() / 28.0;
                // The factors apply from left to right. trueMatrix turns the face and moves it
                // back so that its corner lies at the origin, then the offset is added in
                // reference pixels, and only then is everything scaled. Scaling earlier would
                // leave the offset the same at every scale.
                painter.setTransform(QImage::trueMatrix(r, pngFaceWidth, pngFaceHeight)
                                     * QTransform::fromTranslate(pngFaceOffsets[o].x(), pngFaceOffsets[o].y())
                                     * QTransform::fromScale(sx, sy));
                painter.drawImage(QPointF(0, 0), strip, area);
            }
            faces_[o][t] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            r.rotate(-90);
        }
        QImage handFace(hand.width, hand.height, QImage::Format_ARGB32);
        if (!handFace.isNull()) {
            handFace.fill(Qt::transparent);
            QPainter painter(&handFace);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The own tile's face is not turned and uses the offset of BOTTOM, scaled up to the
            // larger top face.
            painter.setTransform(QTransform::fromTranslate(pngFaceOffsets[BOTTOM].x(), pngFaceOffsets[BOTTOM].y())
                                 * QTransform::fromScale(handFace.width() / 28.0, handFace.height() / 39.0));
            painter.drawImage(QPointF(0, 0), strip, area);
        }
        handFaces_[t] = handFace.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

// Needs the declared sizes. An overlay covers the top face without the edge, and a sheet that did
// not load leaves null overlays.
void TileImages::renderHighlights(const QImage& sheet)
{
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        const TileSize& top = sizes_[o][DECLARED];
        highlights_[o] = sheet.isNull() ? QImage() : scaledTo(sheet.copy(highlightSprites[o]), QSize(top.width, top.height));
    }
}

// The own tile's rectangle is its picture's; it is set before the shadows so that the own tile's
// shadow is the same whether a set was rendered, copied or read from a cache file.
void TileImages::setHandRect()
{
    rects_[BOTTOM][HAND] = QRectF(QPointF(0, 0), QSizeF(handImage_.size()));
}

// A null picture gets a rectangle of size zero. This overwrites the whole table, the own tile's
// entry included, so setHandRect and any offsets must come later.
void TileImages::setRectsFromImages()
{
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s)
            rects_[o][s] = QRectF(QPointF(0, 0), QSizeF(images_[o][s].size()));
    }
}

// Has to run again whenever sizes_ or rects_ change, because the polygons are stored and not
// computed on demand.
void TileImages::updateShadows()
{
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s)
            shadows_[o][s] = shadowGeometry(o, s);
    }
}

// The footprint is the lowest H pixels of the picture, its corners cut.
ShadowGeometry TileImages::shadowGeometry(int orientation, int style) const
{
    const QRectF& r = rects_[orientation][style];
    const qreal w = r.width();
    const qreal pictureHeight = r.height();
    const int sizeHeight = sizes_[orientation][style].height;
    // For an upright SVG tile at scale 1 the picture is 28 by 45 and the size's height 35, so the
    // footprint starts at top0 = 10 and reaches the bottom. With a height of -1 it spans the whole
    // picture.
    const qreal h = sizeHeight == -1 ? pictureHeight : sizeHeight;
    const qreal top0 = sizeHeight == -1 ? 0 : pictureHeight - h;
    // The inset and the corner cuts follow the shorter side. With w = 28 and h = 35, t is about
    // 0.93, so the outline lies about 0.47 inside the footprint and each corner is cut by about
    // 1.87.
    const qreal t = std::min(w, h) / 30;
    const qreal half = t / 2;
    const qreal c = 2 * t;
    const qreal left = half, right = w - half, top = top0 + half, bottom = top0 + h - half;
    ShadowGeometry g;
    // Eight points, running down the left side, along the bottom, up the right side and back to
    // the top.
    g.polygon << QPointF(left + c, top) << QPointF(left, top + c) << QPointF(left, bottom - c) << QPointF(left + c, bottom)
              << QPointF(right - c, bottom) << QPointF(right, bottom - c) << QPointF(right, top + c)
              << QPointF(right - c, top);
    // The shadow height follows the style alone: one tile counts 5, two 10 and three 15, whatever
    // the scale of the set.
    switch (style) {
    case HIDDEN:
    case WALL_DOUBLE:
    case WALL_DORA: g.height = 10; break;
    case WALL_TRIPLE: g.height = 15; break;
    default: g.height = 5; break;
    }
    return g;
}

QImage TileImages::handMask() const
{
    // Built once and kept in a mutable member without a lock, hence the limit to one thread.
    // Without an own-tile picture the result is null and nothing is stored.
    if (handMaskImage_.isNull() && !handImage_.isNull()) {
        // The conversion guarantees 32 bits per pixel, which reading the rows as QRgb requires,
        // and alpha that can be read directly.
        const QImage source = handImage_.convertToFormat(QImage::Format_ARGB32);
        QImage mask(source.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
            // An opaque pixel of alpha 255 becomes 85. Black has zero colour channels, so the
            // value is already valid in premultiplied form.
            for (int x = 0; x < source.width(); ++x)
                out[x] = qRgba(0, 0, 0, qAlpha(in[x]) / 3);
        }
        handMaskImage_ = mask;
    }
    return handMaskImage_;
}

bool TileImages::hasLayoutOf(bool svgBacks, double scale) const
{
    // The exact comparison works because TileGraphics uses multiples of 1/32, which a double holds
    // without rounding.
    if (scale_ != scale)
        return false;
    const BackLayout layout = backLayout(svgBacks, scale);
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            // The own tile's picture is not in images_, so its rectangle would not match the entry
            // there. Its size and pictures are checked after the loop.
            if (o == BOTTOM && s == HAND)
                continue;
            if (!(sizes_[o][s] == layout.sizes[o][s]) || !pictureFits(images_[o][s], layout.pictures[o][s]))
                return false;
            // The position may be off by one pixel for rounding, but the size must equal the
            // picture's exactly, as both are set from the same image.
            const QRectF& r = rects_[o][s];
            const QPointF offset = r.topLeft() - layout.offsets[o][s];
            if (std::abs(offset.x()) > 1 || std::abs(offset.y()) > 1 || r.size().toSize() != images_[o][s].size())
                return false;
        }
        const TileSize& top = sizes_[o][DECLARED];
        const QSize topSize(top.width, top.height);
        if (!pictureFits(highlights_[o], topSize))
            return false;
        for (int t = 0; t < TILE_FACE_COUNT; ++t) {
            if (!pictureFits(faces_[o][t], topSize))
                return false;
        }
    }
    const TileSize& hand = sizes_[BOTTOM][HAND];
    if (!(hand == layout.sizes[BOTTOM][HAND]) || !pictureFits(handImage_, layout.hand)
        || !pictureFits(handHighlightImage_, layout.hand))
        return false;
    // Hand faces are measured against the top face alone, whereas the own tile's pictures above
    // include the edge.
    for (int t = 0; t < TILE_FACE_COUNT; ++t) {
        if (!pictureFits(handFaces_[t], QSize(hand.width, hand.height)))
            return false;
    }
    return true;
}

// The cast keeps only the low eight bits, so the code must lie in 0 to 255; the face loops pass 0
// up to TILE_FACE_COUNT - 1. The ids in an SVG face design depend on the text of tile_to_string,
// so changing that text would make elements go unfound and faces come out blank.
QString TileImages::faceElementId(int tileCode)
{
    return QString::fromStdString(tile_to_string(tile(static_cast<std::uint8_t>(tileCode))))
        .toLower()
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}
