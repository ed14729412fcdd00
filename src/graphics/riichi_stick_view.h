#pragma once
// The riichi deposit sticks of one screen seat: a row of SVG sticks sharing one renderer, turned
// with the seat. Sticks beyond the count are hidden, never removed.

#include "graphics/graphics_node.h"

#include <QList>
#include <QTransform>

class QGraphicsSvgItem;

class RiichiStickView : public GraphicsNode
{
public:
    // `seat`: the screen seat, 0 bottom, 1 right, 2 top, 3 left.
    explicit RiichiStickView(int seat);

    int count() const { return count_; }
    void setCount(int count);
    double gameScale() const { return scale_; }
    void setGameScale(double scale);
    // Places every stick, shown or hidden, for the current scale.
    void layoutSticks();

    const QList<QGraphicsSvgItem*>& sticks() const { return sticks_; }

private:
    // -90 × seat degrees: the row turns with its seat.
    QTransform rotation_;
    double scale_ = 1.0;
    QList<QGraphicsSvgItem*> sticks_;
    int count_ = 0;
};
