#pragma once
// The table's scene. Under its items it paints the union of the shadow outlines of the shadowed
// groups in view with one translucent fill, so overlapping shadows do not darken each other.

#include <QGraphicsScene>

class GameGraphicsScene : public QGraphicsScene
{
public:
    GameGraphicsScene();

    // The colour of every shadow.
    static QColor shadowColour();

protected:
    // Qt 6 views hand the items to drawItems only in a deprecated mode, so the shadows are painted
    // right after the background, which comes before every item of the pass.
    void drawBackground(QPainter* painter, const QRectF& rect) override;
};
