#include "graphics/game_graphics_scene.h"

#include "graphics/shadowed_group.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QPainterPath>

GameGraphicsScene::GameGraphicsScene() : QGraphicsScene(nullptr) {}

QColor GameGraphicsScene::shadowColour()
{
    return QColor(0, 0, 0, 48);
}

void GameGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    QPainterPath shadows;
    for (const QGraphicsItem* item : items(rect, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        if (!item->isVisible())
            continue;
        const QVariant outline = item->data(ShadowedGroup::SHADOW_PATH_KEY);
        if (!outline.isNull() && outline.canConvert<QPainterPath>())
            shadows.addPath(item->sceneTransform().map(outline.value<QPainterPath>()));
    }
    if (shadows.isEmpty())
        return;
    // One winding fill: every shadowed point is covered once, however many outlines overlap.
    shadows.setFillRule(Qt::WindingFill);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(shadowColour());
    painter->drawPath(shadows);
    painter->restore();
}
