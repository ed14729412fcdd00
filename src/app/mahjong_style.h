#pragma once

#include <QProxyStyle>

class QPainter;
class QPixmap;
class QRect;

// The application's widget style: Fusion with scroll bars drawn from images, and dialog button
// boxes that lay their buttons out in one order on every platform, without icons.
class MahjongStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The fixed border of a nine-part image, drawn unscaled while the rest stretches.
    struct BorderWidths
    {
        int top;
        int right;
        int bottom;
        int left;
    };

    MahjongStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Draws the pixmap over the target with its corners unscaled, its edges stretched in one
    // direction and its middle in both.
    static void drawNinePatch(QPainter* painter, const QPixmap& pixmap, const QRect& target,
                              const BorderWidths& borders);
};
