#pragma once
// An invisible grouping item: draws nothing and only carries child items. The table views are
// built from it.

#include <QGraphicsItem>

class GraphicsNode : public QGraphicsItem
{
public:
    explicit GraphicsNode(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Makes item a child item of this node.
    void addChild(QGraphicsItem* item);
};
