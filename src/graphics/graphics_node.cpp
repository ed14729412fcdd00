/*
 * A grouping item whose children move, hide and are deleted with it, while its own bounds stay
 * empty.
 */
#include "graphics/graphics_node.h"

GraphicsNode::GraphicsNode(QGraphicsItem* parent) : QGraphicsItem(parent) {}

QRectF GraphicsNode::boundingRect() const
{
    return {};
}

void GraphicsNode::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void GraphicsNode::addChild(QGraphicsItem* item)
{
    item->setParentItem(this);
}
