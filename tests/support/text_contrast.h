#pragma once
// Whether text drawn in a picture can be read: the most common colour of an area is taken as its
// background, and the pixels that differ clearly from it as the text. A window that leaves its
// background transparent shows black where an X server without compositing draws it, so the
// picture is first laid over black.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace mahjong::test {

struct TextContrast
{
    QColor background;
    int textPixels = 0;
    // The luminance contrast ratio of the strongest text pixel against the background (1 to 21).
    double ratio = 1.0;
    // False where some pixel of the area let the black below show through.
    bool opaque = true;

    bool readable() const { return opaque && textPixels >= 10 && ratio >= 3.0; }
};

inline double relativeLuminance(QColor color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

inline double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels whose ratio against the background reaches this count as text; antialiased edges below it
// are neither text nor background.
constexpr double textPixelRatio = 2.0;

inline TextContrast measureTextContrast(const QImage& picture, QRect area)
{
    TextContrast result;
    area &= picture.rect();
    if (area.isEmpty())
        return result;
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), picture, area);
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            ++counts[image.pixel(x, y)];
            if (picture.hasAlphaChannel() && qAlpha(picture.pixel(area.x() + x, area.y() + y)) < 255)
                result.opaque = false;
        }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    result.background = QColor(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor(it.key()), result.background);
        if (ratio >= textPixelRatio)
            result.textPixels += it.value();
        result.ratio = std::max(result.ratio, ratio);
    }
    return result;
}

} // namespace mahjong::test
