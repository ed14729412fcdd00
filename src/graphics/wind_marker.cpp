/*
 * Keeps a marker's wind and scale and repaints only when one of them changes. Size, centre and
 * bounds all derive from the scale, while the tooltip text comes from the subclass.
 */
#include "graphics/wind_marker.h"

#include "graphics/detail_painter.h"

void WindMarker::setWind(int wind)
{
    if (wind == wind_)
        return;
    wind_ = wind;
    retranslate();
    update();
}

void WindMarker::setGameScale(double scale)
{
    if (scale == scale_)
        return;
    // Must come before the scale changes, because the scene still needs the old bounding
    // rectangle.
    prepareGeometryChange();
    scale_ = scale;
    update();
}

void WindMarker::retranslate()
{
    setToolTip(windText(wind_));
}

int WindMarker::width() const
{
    return DetailPainter::pixmapSize(scale_).width();
}

int WindMarker::height() const
{
    return DetailPainter::pixmapSize(scale_).height();
}

QPointF WindMarker::center() const
{
    return pos() + QPointF(width() / 2.0, height() / 2.0);
}

QRectF WindMarker::boundingRect() const
{
    return QRectF(QPointF(0, 0), DetailPainter::pixmapSize(scale_));
}
