#include "graphics/shadowed_group.h"

#include "graphics/shadow_geometry.h"

#include <QList>
#include <QTransform>

namespace {

// Every visible caster below item (at any depth) with its outline in the coordinates of the item
// that started the walk; a caster's own children are not visited.
void collectShadowGeometry(const QGraphicsItem* item, const QTransform& accumulated, QList<ShadowGeometry>& out)
{
    for (const QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        const QTransform m = child->transform() * QTransform::fromTranslate(child->pos().x(), child->pos().y()) * accumulated;
        const QVariant data = child->data(ShadowedGroup::SHADOW_GEOMETRY_KEY);
        if (data.canConvert<ShadowGeometry>()) {
            ShadowGeometry geometry = data.value<ShadowGeometry>();
            geometry.polygon = m.map(geometry.polygon);
            out.append(geometry);
        } else {
            collectShadowGeometry(child, m, out);
        }
    }
}

// Where the ray from the light through the corner's top, h above p, meets the table.
QPointF shadowPoint(const QPointF& p, int h, const QPointF& light)
{
    return p + (p - light) * (h / (ShadowedGroup::LIGHT_HEIGHT - h));
}

// Whether the light lies on the right-hand side of the edge from a to b.
bool side(const QPointF& a, const QPointF& b, const QPointF& light)
{
    return (b.x() - a.x()) * (light.y() - a.y()) - (b.y() - a.y()) * (light.x() - a.x()) < 0;
}

// The footprint with its lit edges replaced by their projections: the whole shadow of a prism
// of height h standing on the polygon.
QPainterPath prismShadow(const QPolygonF& polygon, int h, const QPointF& light)
{
    QPainterPath path;
    int n = polygon.size();
    if (polygon.isClosed())
        --n;
    if (n < 3)
        return path;
    bool first = true;
    const auto add = [&](const QPointF& point) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    };
    for (int k = 0; k < n; ++k) {
        const int i = (k + n - 1) % n; // n-1, 0, 1, ..., n-2
        const QPointF& u = polygon[(i + n - 1) % n];
        const QPointF& v = polygon[i];
        const QPointF& w = polygon[(i + 1) % n];
        const bool in = side(u, v, light);
        const bool out = side(v, w, light);
        if (in && out) {
            add(shadowPoint(v, h, light));
        } else if (in) {
            add(shadowPoint(v, h, light));
            add(v);
        } else if (!out) {
            add(v);
        } else {
            add(v);
            add(shadowPoint(v, h, light));
        }
    }
    path.closeSubpath();
    return path;
}

} // namespace

ShadowedGroup::ShadowedGroup(QGraphicsItem* parent) : GraphicsNode(parent)
{
    registerShadowGeometryMetaType();
}

ShadowedGroup::ShadowedGroup(QGraphicsItem* parent, qreal lightX, qreal lightY)
    : GraphicsNode(parent), lightPosition_(lightX, lightY)
{
    registerShadowGeometryMetaType();
}

QRectF ShadowedGroup::boundingRect() const
{
    return bounds_;
}

void ShadowedGroup::updateShadow()
{
    prepareGeometryChange();
    buildShadow();
    update();
}

void ShadowedGroup::setLightPosition(const QPointF& scenePos)
{
    if (qFuzzyCompare(scenePos.x(), lightPosition_.x()) && qFuzzyCompare(scenePos.y(), lightPosition_.y()))
        return;
    prepareGeometryChange();
    lightPosition_ = scenePos;
    buildShadow();
    update();
}

void ShadowedGroup::buildShadow()
{
    QList<ShadowGeometry> casters;
    collectShadowGeometry(this, QTransform(), casters);
    const QPointF light = mapFromScene(lightPosition_);
    QPainterPath shadow;
    for (const ShadowGeometry& caster : casters)
        shadow.addPath(prismShadow(caster.polygon, caster.height, light));
    bounds_ = shadow.boundingRect();
    setData(SHADOW_PATH_KEY, QVariant::fromValue(shadow));
}
