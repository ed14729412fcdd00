#include "graphics/game_graphics_scene.h"

#include "graphics/shadowed_group.h"

#include <QGraphicsItem>
#include <QPaintDevice>

GameGraphicsScene::GameGraphicsScene() : QGraphicsScene(nullptr) {}

QColor GameGraphicsScene::shadowColour()
{
    return QColor(0, 0, 0, 48);
}

void GameGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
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
                outlines.push_back({item, item->sceneTransform(), std::move(path)});
        }
    }
    if (outlines.empty())
        return;
    const QTransform device = painter->worldTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPainter::RenderHints hints = painter->renderHints();
    if (outlines != outlines_ || device != layerTransform_ || ratio != layerPixelRatio_ || hints != layerHints_) {
        outlines_ = std::move(outlines);
        renderLayer(device, ratio, hints);
    }
    if (layer_.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(layerOrigin_, layer_);
    painter->restore();
}

void GameGraphicsScene::renderLayer(const QTransform& deviceTransform, qreal pixelRatio, QPainter::RenderHints hints)
{
    ++layerRenders_;
    layerTransform_ = deviceTransform;
    layerPixelRatio_ = pixelRatio;
    layerHints_ = hints;
    QPainterPath shadows;
    for (const Outline& outline : outlines_)
        shadows.addPath(outline.sceneTransform.map(outline.path));
    // One winding fill: every shadowed point is covered once, however many outlines overlap.
    shadows.setFillRule(Qt::WindingFill);
    const QRect area = deviceTransform.mapRect(shadows.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    layerOrigin_ = area.topLeft();
    layer_ = QImage(area.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    layer_.setDevicePixelRatio(pixelRatio);
    layer_.fill(Qt::transparent);
    QPainter painter(&layer_);
    painter.setRenderHints(hints);
    painter.setTransform(deviceTransform * QTransform::fromTranslate(-area.left(), -area.top()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadowColour());
    painter.drawPath(shadows);
}
