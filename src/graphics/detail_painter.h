#pragma once
// Draws the seat-wind and prevalent-wind markers from the elements of one SVG picture. Every
// element is rendered once per size and rotation into the global pixmap cache, so the markers
// repaint by blitting.

#include "base/singleton.h"

#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QSvgRenderer>
#include <QTransform>

class QPainter;

class DetailPainter : public Singleton<DetailPainter>
{
    friend class Singleton<DetailPainter>;

public:
    // The marker's square of side ceil(62 × scale) pixels.
    static QSize pixmapSize(double scale);

    // The seat marker: its background, the wind and, with `glow`, the highlight, turned by
    // -90 × orientation degrees. A wind outside 0 to 3 draws the background only.
    void paintWind(QPainter* painter, QPointF topLeft, int orientation, int wind, bool glow, double scale);
    // The prevalent-wind badge, never turned.
    void paintPrevalent(QPainter* painter, QPointF topLeft, int wind, double scale);

    // The element rendered centred into a pixmapSize(scale) square through `transform`, which maps
    // the element's units to fractions of the square; cached under the element, the scale and
    // `rotationKey`.
    QPixmap cachedPixmap(const QString& element, double scale, const QTransform& transform, int rotationKey);

private:
    DetailPainter();
    // The largest width and height among "east", "blank" and "glow".
    QSizeF maxElementSize();

    QSvgRenderer renderer_;
    QSizeF maxElementSize_{-1, -1};
};
