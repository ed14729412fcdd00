#include "graphics/game_graphics_scene.h"

#include "graphics/shadowed_group.h"

#include <QGraphicsItem>
#include <QHash>
#include <QPaintDevice>

#include <algorithm>
#include <utility>

namespace {

// Past this many pieces the changed pixels are filled as their bounding rectangle, in one pass.
constexpr int maxPartialFills = 8;

// Where each subpath of a path starts, and past the last one its element count.
std::vector<int> subpathStarts(const QPainterPath& path)
{
    std::vector<int> starts;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        if (path.elementAt(i).isMoveTo())
            starts.push_back(i);
    }
    if (starts.empty() || starts.front() != 0)
        starts.insert(starts.begin(), 0);
    starts.push_back(count);
    return starts;
}

bool sameElements(const QPainterPath& a, int aFrom, const QPainterPath& b, int bFrom, int count)
{
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& x = a.elementAt(aFrom + i);
        const QPainterPath::Element& y = b.elementAt(bFrom + i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

// The rectangle of the elements' points; curves lie within their control points.
QRectF elementBounds(const QPainterPath& path, int from, int to)
{
    if (from >= to)
        return {};
    qreal left = path.elementAt(from).x, right = left, top = path.elementAt(from).y, bottom = top;
    for (int i = from + 1; i < to; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        left = std::min(left, e.x);
        right = std::max(right, e.x);
        top = std::min(top, e.y);
        bottom = std::max(bottom, e.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The parts of two outlines that differ, as the bounds of the subpaths that are not shared by
// both at their start or at their end (a tile added to or taken from either end of a group
// changes one subpath). Each subpath's winding number is zero outside its bounds, so pixels
// outside these fill the same under either outline.
std::pair<QRectF, QRectF> differingSubpaths(const QPainterPath& before, const QPainterPath& after)
{
    const std::vector<int> a = subpathStarts(before);
    const std::vector<int> b = subpathStarts(after);
    const auto same = [&](std::size_t i, std::size_t j) {
        const int length = a[i + 1] - a[i];
        return length == b[j + 1] - b[j] && sameElements(before, a[i], after, b[j], length);
    };
    const std::size_t na = a.size() - 1, nb = b.size() - 1;
    std::size_t head = 0;
    while (head < na && head < nb && same(head, head))
        ++head;
    std::size_t tail = 0;
    while (tail < na - head && tail < nb - head && same(na - 1 - tail, nb - 1 - tail))
        ++tail;
    return {elementBounds(before, a[head], a[na - tail]), elementBounds(after, b[head], b[nb - tail])};
}

} // namespace

GameGraphicsScene::GameGraphicsScene() : QGraphicsScene(nullptr) {}

QColor GameGraphicsScene::shadowColour()
{
    return QColor(0, 0, 0, 48);
}

std::vector<GameGraphicsScene::Outline> GameGraphicsScene::collectOutlines() const
{
    // Every outline of the scene, not only the exposed ones, so that a partial repaint reuses the
    // layer. Copies of unchanged paths share their data and compare in constant time.
    std::vector<Outline> outlines;
    outlines.reserve(outlines_.size());
    for (const QGraphicsItem* item : items(Qt::AscendingOrder)) {
        if (!item->isVisible())
            continue;
        const QVariant outline = item->data(ShadowedGroup::SHADOW_PATH_KEY);
        if (!outline.isNull() && outline.canConvert<QPainterPath>()) {
            QPainterPath path = outline.value<QPainterPath>();
            if (!path.isEmpty())
                outlines.push_back({item, item->sceneTransform(), std::move(path), {}, {}});
        }
    }
    return outlines;
}

QRect GameGraphicsScene::pixelsOf(const QRectF& sceneRect) const
{
    // Anti-aliasing touches no pixel outside the aligned rectangle; one more keeps rounding out.
    return layerTransform_.mapRect(sceneRect).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void GameGraphicsScene::place(Outline& outline) const
{
    outline.scenePath = outline.sceneTransform.map(outline.path);
    outline.pixels = pixelsOf(outline.scenePath.boundingRect());
}

QRegion GameGraphicsScene::changedPixels(std::vector<Outline>& outlines) const
{
    QHash<const QGraphicsItem*, const Outline*> shown;
    shown.reserve(static_cast<qsizetype>(outlines_.size()));
    for (const Outline& outline : outlines_)
        shown.insert(outline.item, &outline);
    QRegion changed;
    for (Outline& outline : outlines) {
        const auto before = shown.constFind(outline.item);
        if (before == shown.cend()) {
            place(outline);
            changed += outline.pixels;
            continue;
        }
        const Outline& old = **before;
        if (old.sceneTransform == outline.sceneTransform && old.path == outline.path) {
            outline.scenePath = old.scenePath;
            outline.pixels = old.pixels;
        } else if (old.sceneTransform == outline.sceneTransform) {
            place(outline);
            const auto [was, is] = differingSubpaths(old.path, outline.path);
            for (const QRectF& part : {was, is}) {
                if (!part.isNull())
                    changed += pixelsOf(outline.sceneTransform.mapRect(part));
            }
        } else {
            place(outline);
            changed += old.pixels;
            changed += outline.pixels;
        }
        shown.erase(before);
    }
    for (const Outline* gone : std::as_const(shown))
        changed += gone->pixels;
    return changed;
}

void GameGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    // An opaque background is kept in the layer under the shadows; another is filled first, as the base class
    // does, since blending the shadows over it and it over what lies below would round differently.
    const QBrush brush = backgroundBrush().isOpaque() ? backgroundBrush() : QBrush();
    if (brush.style() == Qt::NoBrush)
        QGraphicsScene::drawBackground(painter, rect);
    std::vector<Outline> outlines = collectOutlines();
    if (outlines.empty() && brush.style() == Qt::NoBrush) {
        outlines_.clear();
        layer_ = QImage();
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QTransform device = painter->worldTransform() * QTransform::fromScale(ratio, ratio);
    const QPainter::RenderHints hints = painter->renderHints();
    // With the background the layer holds it under the shadows, wherever it was asked for: one copy of the layer
    // then paints both, where a texture fill and a blend of the shadows cost several.
    const QRect exposed = brush.style() == Qt::NoBrush ? QRect() : device.mapRect(rect).toAlignedRect();
    if (layer_.isNull() || device != layerTransform_ || hints != layerHints_ || brush != layerBrush_) {
        layerTransform_ = device;
        layerHints_ = hints;
        layerBrush_ = brush;
        outlines_ = std::move(outlines);
        for (Outline& outline : outlines_)
            place(outline);
        renderLayer(exposed);
    } else {
        QRegion changed = changedPixels(outlines);
        outlines_ = std::move(outlines);
        const QRect layerArea(layerOrigin_, layer_.size());
        const QRect needed = changed.boundingRect() | exposed;
        if (!layerArea.contains(needed)) {
            growLayer(layerArea | needed);
            // New pixels show no shadow yet, nor the background.
            if (!exposed.isNull())
                changed += QRegion(QRect(layerOrigin_, layer_.size())) - layerArea;
        }
        if (!changed.isEmpty()) {
            ++layerRenders_;
            lastRedraw_ = changed.rectCount() > maxPartialFills ? QRegion(changed.boundingRect()) : changed;
            for (const QRect& pixels : lastRedraw_)
                fillLayer(pixels);
        }
    }
    painter->save();
    // The layer is in device pixels: drawn without any scaling, pixel for pixel.
    painter->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    if (exposed.isNull()) {
        painter->drawImage(layerOrigin_, layer_);
    } else {
        const QRect shown = exposed & QRect(layerOrigin_, layer_.size());
        painter->drawImage(shown.topLeft(), layer_, shown.translated(-layerOrigin_));
    }
    painter->restore();
}

QImage::Format GameGraphicsScene::layerFormat() const
{
    // A layer with the background is opaque: it is copied where a translucent one is blended.
    return layerBrush_.style() == Qt::NoBrush ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

void GameGraphicsScene::renderLayer(const QRect& exposed)
{
    ++layerRenders_;
    QRect area = exposed;
    for (const Outline& outline : outlines_)
        area |= outline.pixels;
    layerOrigin_ = area.topLeft();
    layer_ = QImage(area.size(), layerFormat());
    lastRedraw_ = area;
    fillLayer(area);
}

void GameGraphicsScene::growLayer(const QRect& area)
{
    // Every outline the layer shows lies inside it, so what it shows is kept and the rest is clear.
    QImage grown(area.size(), layerFormat());
    grown.fill(Qt::transparent);
    QPainter painter(&grown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(layerOrigin_ - area.topLeft(), layer_);
    painter.end();
    layer_ = std::move(grown);
    layerOrigin_ = area.topLeft();
}

void GameGraphicsScene::fillLayer(const QRect& pixels)
{
    // The layer's own pixels in the rectangle, as an image of their own: the rasteriser then
    // works only there, and pixels outside it keep what they show.
    const QRect local = pixels.translated(-layerOrigin_);
    QImage part(layer_.bits() + local.top() * layer_.bytesPerLine() + local.left() * 4, local.width(),
                local.height(), layer_.bytesPerLine(), layer_.format());
    part.fill(Qt::transparent);
    QPainter painter(&part);
    painter.setRenderHints(layerHints_);
    painter.setTransform(layerTransform_ * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    if (layerBrush_.style() != Qt::NoBrush) {
        // As QGraphicsScene fills its background: in scene coordinates from the scene's origin. The rectangle
        // reaches past the part's edges, so that none of its pixels is covered only in part.
        painter.setPen(Qt::NoPen);
        painter.setBrushOrigin(0, 0);
        const QRectF scene = painter.transform().inverted().mapRect(QRectF(part.rect()).adjusted(-1, -1, 1, 1));
        painter.fillRect(scene, layerBrush_);
    }
    QPainterPath shadows;
    for (const Outline& outline : outlines_) {
        if (outline.pixels.intersects(pixels))
            shadows.addPath(outline.scenePath);
    }
    // One winding fill: every shadowed point is covered once, however many outlines overlap.
    shadows.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadowColour());
    painter.drawPath(shadows);
}
