/*
 * Draws a small 3-D object by multiplying each vertex by one matrix and dividing by w. There is no
 * depth sorting: later primitives cover earlier ones. boundingRect() and paint() share
 * transformed() and project(), so the reported area follows the drawn points. Texture maps are
 * worked out once, when the texture points are set, and joined with the transformed vertices at
 * each painting.
 */
#include "graphics/object3d_view.h"

#include <QPainter>

#include <algorithm>

Object3DView::Object3DView(int mode)
    : mode_(mode)
    , pen_(mode == Triangles ? QPen(Qt::NoPen) : QPen(Qt::white, 0, Qt::SolidLine))
{
    // Qt 6 pens default to width 1; the cosmetic width 0 keeps the bounds ungrown.
    pen_.setWidth(0);
}

Object3DView::~Object3DView() = default;

void Object3DView::setMatrix(const Matrix<4, 4>& matrix)
{
    // Has to come before the new matrix is stored: the scene needs the old bounds, and
    // boundingRect() is computed from matrix_.
    prepareGeometryChange();
    matrix_ = matrix;
    update();
}

void Object3DView::setVertices(const QVector<Matrix<1, 4>>& vertices)
{
    prepareGeometryChange();
    vertices_ = vertices;
    update();
}

void Object3DView::setTextureCoordinates(const QVector<QPointF>& points)
{
    if (mode_ != Triangles)
        return;
    textureTransforms_.clear();
    // An incomplete last triangle discards all the texture points, and the triangles are then
    // filled with the plain brush.
    if (points.size() % 3 != 0) {
        textureCoordinates_.clear();
    } else {
        textureCoordinates_ = points;
        textureTransforms_.reserve(points.size() / 3);
        for (qsizetype k = 0; k + 2 < points.size(); k += 3) {
            const QPointF t0 = points[k];
            const QPointF t1 = points[k + 1];
            const QPointF t2 = points[k + 2];
            // Maps (u, v) to t0 + u (t0 - t1) + v (t0 - t2); its inverse takes the texture to (u, v).
            const QTransform frame(t0.x() - t1.x(), t0.y() - t1.y(), t0.x() - t2.x(), t0.y() - t2.y(), t0.x(), t0.y());
            // The inverse takes t1 to (-1, 0) and t2 to (0, -1), which paint() maps to h1 and h2.
            // Collinear points have no inverse; inverted() then returns the identity.
            textureTransforms_.append(frame.inverted());
        }
    }
    update();
}

void Object3DView::setBrush(const QBrush& brush)
{
    brush_ = brush;
    update();
}

void Object3DView::setPen(const QPen& pen)
{
    // The pen's width is part of the bounds: a width of 4 adds 2 on each side.
    prepareGeometryChange();
    pen_ = pen;
    update();
}

Matrix<1, 4> Object3DView::transformed(int vertex) const
{
    return vertices_[vertex] * matrix_;
}

QPointF Object3DView::project(const Matrix<1, 4>& h)
{
    // Needs a w other than 0; z plays no part in the result.
    const double inverseW = 1.0 / h(0, 3);
    return QPointF(h(0, 0) * inverseW, h(0, 1) * inverseW);
}

QRectF Object3DView::boundingRect() const
{
    QRectF bounds;
    if (!vertices_.isEmpty()) {
        // Starting from the first vertex keeps the origin out of the bounds unless the object
        // reaches it.
        const QPointF first = project(transformed(0));
        double minX = first.x();
        double maxX = first.x();
        double minY = first.y();
        double maxY = first.y();
        for (int i = 0; i < vertices_.size(); ++i) {
            const QPointF p = project(transformed(i));
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        bounds = QRectF(minX, minY, maxX - minX, maxY - minY);
    }
    const double e = pen_.widthF() * 0.5;
    return QRectF(bounds.x() - e, bounds.y() - e, bounds.width() + 2 * e, bounds.height() + 2 * e);
}

void Object3DView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int count = int(vertices_.size());
    if (mode_ == Points) {
        for (int i = 0; i < count; ++i) {
            const QPointF p = project(transformed(i));
            painter->drawPoints(&p, 1);
        }
    } else if (mode_ == Lines) {
        if (count % 2 != 0)
            return;
        for (int i = 0; i < count; i += 2) {
            const QLineF line(project(transformed(i)), project(transformed(i + 1)));
            painter->drawLines(&line, 1);
        }
    } else if (mode_ == Triangles) {
        if (count % 3 != 0)
            return;
        // Antialiased edges of adjoining triangles would each blend with what lies behind them and
        // leave a visible seam.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        QBrush brush = brush_;
        const QTransform brushTransform = brush.transform();
        painter->setBrush(brush);
        for (int k = 0; k < count / 3; ++k) {
            const Matrix<1, 4> h0 = transformed(3 * k);
            const Matrix<1, 4> h1 = transformed(3 * k + 1);
            const Matrix<1, 4> h2 = transformed(3 * k + 2);
            // With y pointing down, (0, 0), (10, 0), (0, 10) gives 100 below and is drawn; with
            // the last two swapped it gives -100 and is skipped.
            const QPointF triangle[3] = {project(h0), project(h1), project(h2)};
            const QPointF& p0 = triangle[0];
            const QPointF& p1 = triangle[1];
            const QPointF& p2 = triangle[2];
            // The winding on screen tells the faces turned away.
            if ((p0.x() - p1.x()) * (p0.y() - p2.y()) - (p0.y() - p1.y()) * (p0.x() - p2.x()) < 0)
                continue;
            if (k < textureTransforms_.size()) {
                // Takes (u, v) to the homogeneous h0 + u (h0 - h1) + v (h0 - h2) and divides by
                // its w: the texture lands on the triangle with perspective-correct mapping.
                const QTransform screen(h0(0, 0) - h1(0, 0), h0(0, 1) - h1(0, 1), h0(0, 3) - h1(0, 3),
                                        h0(0, 0) - h2(0, 0), h0(0, 1) - h2(0, 1), h0(0, 3) - h2(0, 3), h0(0, 0),
                                        h0(0, 1), h0(0, 3));
                // Applied from left to right: the brush's own transform, texture point to (u, v),
                // (u, v) to the screen. Starting from the saved transform keeps one triangle's
                // mapping out of the next.
                brush.setTransform(brushTransform * textureTransforms_[k] * screen);
                painter->setBrush(brush);
            } else {
                painter->setBrush(brush_);
            }
            painter->drawPolygon(triangle, 3, Qt::OddEvenFill);
        }
    }
}
