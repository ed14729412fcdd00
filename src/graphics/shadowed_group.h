#pragma once
// A group whose tiles cast one soft shadow onto the table, lit by a point light 150 scene units
// above lightPosition. The group turns the shadow geometry of the casters below it (item data 1)
// into one outline in its own coordinates and keeps it as item data 0; GameGraphicsScene paints
// the outlines of all groups. The group paints nothing itself: its bounding rectangle is the
// outline's, so that the view repaints the shadow's area.

#include "graphics/graphics_node.h"

#include <QPainterPath>

class ShadowedGroup : public GraphicsNode
{
public:
    // Item data keys of the shadow machinery.
    static constexpr int SHADOW_PATH_KEY = 0;
    static constexpr int SHADOW_GEOMETRY_KEY = 1;
    // Height of the light above the table.
    static constexpr double LIGHT_HEIGHT = 150.0;

    explicit ShadowedGroup(QGraphicsItem* parent = nullptr);
    ShadowedGroup(QGraphicsItem* parent, qreal lightX, qreal lightY);

    QRectF boundingRect() const override;

    // Rebuilds the outline from the current child items; the views call it after every change of their tiles.
    void updateShadow();
    // Moves the light (scene coordinates) and rebuilds the outline; the same position (fuzzy) does nothing.
    void setLightPosition(const QPointF& scenePos);
    QPointF lightPosition() const { return lightPosition_; }

private:
    void buildShadow();

    QPointF lightPosition_;
    QRectF bounds_;
};
