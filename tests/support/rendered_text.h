#pragma once
// Whether a widget's text can be read where it is drawn: renders the top-level window as it shows
// (style and style sheets applied) and compares the widget's rectangle with its own background.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace mahjong::test {

// True when at least `minPixels` pixels of the widget's rectangle differ from the rectangle's most
// common colour (its background) by at least `minDistance` in the sum of the three channels.
inline bool showsReadableText(QWidget* widget, int minPixels = 12, int minDistance = 160)
{
    QWidget* top = widget->window();
    const QImage image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRect area(QPointF(widget->mapTo(top, QPoint(0, 0))).toPoint() * ratio, widget->size() * ratio);
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.isEmpty())
        return false;
    const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
    int differing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const int distance = std::abs(qRed(it.key()) - qRed(background)) + std::abs(qGreen(it.key()) - qGreen(background))
                             + std::abs(qBlue(it.key()) - qBlue(background));
        if (distance >= minDistance)
            differing += it.value();
    }
    return differing >= minPixels;
}

} // namespace mahjong::test
