/*
 * Renders the table background into a shared image and wraps it in a brush. A call with a new
 * valid size replaces the image; other calls reuse what is there, which is a null image before the
 * first valid size.
 */
#include "graphics/game_background.h"

#include <QImage>
#include <QPainter>

namespace {

struct BackgroundStore
{
    int width = 0;
    int height = 0;
    QImage pattern{QStringLiteral("resources:/game-bg-pattern.jpg")};
    QImage picture{QStringLiteral("resources:/game-bg-image.png")};
    QImage cache;
};

BackgroundStore& store()
{
    static BackgroundStore shared;
    return shared;
}

} // namespace

QBrush GameBackground::brush(int width, int height)
{
    BackgroundStore& s = store();
    if (width > 0 && height > 0 && (width != s.width || height != s.height)) {
        s.width = width;
        // Only one size is remembered, so callers alternating between two sizes render on every
        // call.
        s.height = height;
        // Opaque, so that the scene keeps it in its shadow layer and copies it instead of blending it.
        s.cache = QImage(width, height, QImage::Format_RGB32);
        QPainter painter(&s.cache);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect area(0, 0, width, height);
        // White shows through transparent parts of the picture and leaves the pattern unchanged
        // there when multiplied. Elsewhere the values darken each other: 200 and 128 give about
        // 100.
        painter.fillRect(area, Qt::white);
        painter.drawImage(area, s.picture, s.picture.rect());
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(area, QBrush(s.pattern));
    }
    return QBrush(s.cache);
}
