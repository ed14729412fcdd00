/*
 * Builds wind markers out of SVG elements: the paint calls make a transform from element units to
 * fractions of a square, and cachedPixmap turns element, scale and transform into a pixmap that is
 * then blitted. A seat marker stacks up to three such pixmaps at one point, all divided by the
 * same width so that they stay in proportion. A prevalent badge is one pixmap scaled by its own
 * width.
 */
#include "graphics/detail_painter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

const QString blankElement = QStringLiteral("blank");
const QString glowElement = QStringLiteral("glow");
const QString windElements[4] = {QStringLiteral("east"), QStringLiteral("south"), QStringLiteral("west"),
                                 QStringLiteral("north")};
const QString prevalentElements[4] = {QStringLiteral("prevalentEast"), QStringLiteral("prevalentSouth"),
                                      QStringLiteral("prevalentWest"), QStringLiteral("prevalentNorth")};

bool validWind(int wind)
{
    return wind >= 0 && wind < 4;
}

} // namespace

DetailPainter::DetailPainter() : renderer_(QStringLiteral("resources:/wind-indicators.svg"))
{
}

QSize DetailPainter::pixmapSize(double scale)
{
    const int side = static_cast<int>(std::ceil(62 * scale));
    return QSize(side, side);
}

QSizeF DetailPainter::maxElementSize()
{
    // A width of -1 means not measured yet. If the picture lacks the elements the result stays 0,
    // and paintWind returns before dividing by it.
    if (maxElementSize_.width() < 0) {
        maxElementSize_ = QSizeF(0, 0);
        for (const QString& element : {windElements[0], blankElement, glowElement}) {
            const QRectF bounds = renderer_.boundsOnElement(element);
            maxElementSize_ = maxElementSize_.expandedTo(bounds.size());
        }
    }
    return maxElementSize_;
}

void DetailPainter::paintWind(QPainter* painter, QPointF topLeft, int orientation, int wind, bool glow, double scale)
{
    const double width = maxElementSize().width();
    if (width <= 0)
        return;
    QTransform transform;
    transform.scale(1 / width, 1 / width);
    transform.rotate(-90.0 * orientation);
    painter->drawPixmap(topLeft, cachedPixmap(blankElement, scale, transform, orientation));
    if (validWind(wind))
        painter->drawPixmap(topLeft, cachedPixmap(windElements[wind], scale, transform, orientation));
    if (glow)
        painter->drawPixmap(topLeft, cachedPixmap(glowElement, scale, transform, orientation));
}

void DetailPainter::paintPrevalent(QPainter* painter, QPointF topLeft, int wind, double scale)
{
    if (!validWind(wind))
        return;
    const QString& element = prevalentElements[wind];
    const double width = renderer_.boundsOnElement(element).width();
    if (width <= 0)
        return;
    painter->drawPixmap(topLeft, cachedPixmap(element, scale, QTransform::fromScale(1 / width, 1 / width), 0));
}

QPixmap DetailPainter::cachedPixmap(const QString& element, double scale, const QTransform& transform, int rotationKey)
{
    // The scale's exact bits go into the key, so scales that differ only in late decimals do not
    // share a pixmap. The transform is not part of it: calls with the same element, scale and
    // rotationKey must pass the same transform, or the later one gets the earlier picture.
    const QString key = QStringLiteral("detailPainter:%1:%2:%3")
                            .arg(element)
                            .arg(std::bit_cast<std::uint64_t>(scale), 0, 16)
                            .arg(rotationKey);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    const QSize size = pixmapSize(scale);
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage starts with uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The element's centre on the square's centre; one element unit of the widest layer spans the
    // whole square.
    const QRectF bounds = renderer_.boundsOnElement(element);
    // A point passes through these steps from the last to the first. At scale 1 with a width of
    // 124, a point 62 units right of the centre becomes 0.5, then 31, then 62, the square's right
    // edge.
    painter.translate(31 * scale, 31 * scale);
    painter.scale(62 * scale, 62 * scale);
    painter.setTransform(transform, true);
    painter.translate(-bounds.center());
    renderer_.render(&painter, element, bounds);
    painter.end();
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
