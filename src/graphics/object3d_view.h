#pragma once
// A scene item that draws a small 3-D object: homogeneous points transformed by one matrix and
// projected by the homogeneous divide, drawn as points, as line pairs or as textured triangles
// with back faces culled. It keeps no animation: its owner sets a new matrix to move it.

#include "graphics/matrix.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPen>
#include <QPointF>
#include <QTransform>
#include <QVector>

class Object3DView : public QGraphicsItem
{
public:
    enum Mode { Points = 0, Lines = 1, Triangles = 2 };

    // `mode`: 0 points, 1 line pairs (vertices 2k and 2k + 1), 2 textured triangles.
    explicit Object3DView(int mode);
    ~Object3DView() override;

    void setMatrix(const Matrix<4, 4>& matrix);
    void setVertices(const QVector<Matrix<1, 4>>& vertices);
    // Three texture points per triangle, in the brush's coordinates; triangles only.
    void setTextureCoordinates(const QVector<QPointF>& points);
    void setBrush(const QBrush& brush);
    void setPen(const QPen& pen);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Matrix<1, 4> transformed(int vertex) const;
    static QPointF project(const Matrix<1, 4>& h);

    int mode_;
    Matrix<4, 4> matrix_;
    QVector<Matrix<1, 4>> vertices_;
    QVector<QPointF> textureCoordinates_;
    QBrush brush_{Qt::white, Qt::SolidPattern};
    QPen pen_;
    // Per triangle, the map from texture points to the triangle's (u, v) frame.
    QVector<QTransform> textureTransforms_;
};
