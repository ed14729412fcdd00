/*
 * Draws scroll bars from pixmaps and leaves every other complex control to Qt's Fusion style,
 * which the proxy wraps. A paint passes through drawComplexControl, which asks subControlRect for
 * the geometry, picks the pixmap set of the bar's orientation and a picture per part by hover and
 * press, and stretches groove and handle with drawNinePatch. The sizes that pixelMetric returns
 * feed that same geometry, so they and the border widths have to fit each other. A few dialog
 * button hints are fixed here as well.
 */
#include "app/mahjong_style.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWidget>

#include <array>

namespace {

// The pieces of one scroll-bar orientation, loaded on first use and kept for the process.
struct ScrollbarImages
{
    QPixmap subNormal, subHover, subActive;
    QPixmap addNormal, addHover, addActive;
    QPixmap handleNormal, handleHover, handleActive;
    QPixmap groove;

    ScrollbarImages(const char* sub, const char* add, const char* orientation)
    {
        // Both helpers build names by pattern: "horiz" with "left" gives
        // resources:/scroll-horiz-left-normal.png. A name that cannot be loaded gives a null
        // pixmap, and that part is simply not painted.
        const auto load = [](const QString& name) { return QPixmap(QStringLiteral("resources:/") + name); };
        const QString s = QString::fromLatin1(sub), a = QString::fromLatin1(add),
                      o = QString::fromLatin1(orientation);
        subNormal = load(QStringLiteral("scroll-%1-%2-normal.png").arg(o, s));
        subHover = load(QStringLiteral("scroll-%1-%2-hover.png").arg(o, s));
        subActive = load(QStringLiteral("scroll-%1-%2-active.png").arg(o, s));
        addNormal = load(QStringLiteral("scroll-%1-%2-normal.png").arg(o, a));
        addHover = load(QStringLiteral("scroll-%1-%2-hover.png").arg(o, a));
        addActive = load(QStringLiteral("scroll-%1-%2-active.png").arg(o, a));
        handleNormal = load(QStringLiteral("scroll-%1-drag-normal.png").arg(o));
        handleHover = load(QStringLiteral("scroll-%1-drag-hover.png").arg(o));
        handleActive = load(QStringLiteral("scroll-%1-drag-active.png").arg(o));
        groove = load(QStringLiteral("scroll-%1-empty-normal.png").arg(o));
    }
};

const ScrollbarImages& horizontalImages()
{
    // Static inside the function, so that the pixmaps are made at the first paint: a QPixmap needs
    // the GUI application to exist already.
    static const ScrollbarImages images("left", "right", "horiz");
    return images;
}

const ScrollbarImages& verticalImages()
{
    static const ScrollbarImages images("up", "down", "vert");
    return images;
}

constexpr MahjongStyle::BorderWidths horizontalBorders{3, 5, 3, 5};
constexpr MahjongStyle::BorderWidths verticalBorders{5, 3, 5, 3};

// Only the part named in activeSubControls leaves its normal look: with the pointer on the handle
// and nothing pressed, the handle gets its hover image and both arrows stay normal. The result
// refers to one of the arguments, so these must outlive its use.
const QPixmap& stateImage(const QStyleOptionSlider& option, QStyle::SubControl control, const QPixmap& normal,
                          const QPixmap& hover, const QPixmap& active)
{
    if (!(option.activeSubControls & control))
        return normal;
    return (option.state & QStyle::State_Sunken) ? active : hover;
}

// The edges at which a rectangle is cut: start, start + first border, end - second border, end.
std::array<qreal, 4> cuts(int start, int size, int first, int second)
{
    // For example, start 10, size 100 and borders of 5 give 10, 15, 105, 110. The end is start +
    // size, not QRect::right(), which lies one pixel short of it.
    return {qreal(start), qreal(start + first), qreal(start + size - second), qreal(start + size)};
}

} // namespace

// QProxyStyle takes ownership of the style passed to it.
MahjongStyle::MahjongStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void MahjongStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;

    // The part rectangles are shifted by the option's own corner, which changes nothing for a bar
    // whose rectangle starts at 0, 0.
    const QPoint origin = slider->rect.topLeft();
    const QRect subLine = subControlRect(CC_ScrollBar, slider, SC_ScrollBarSubLine, widget).translated(origin);
    const QRect addLine = subControlRect(CC_ScrollBar, slider, SC_ScrollBarAddLine, widget).translated(origin);
    const QRect handle = subControlRect(CC_ScrollBar, slider, SC_ScrollBarSlider, widget).translated(origin);
    const QRect groove = subControlRect(CC_ScrollBar, slider, SC_ScrollBarGroove, widget).translated(origin);

    // Qt does not erase the background of a widget with this attribute, so pixels the images leave
    // transparent would show stale content without the fill.
    if (!widget || widget->testAttribute(Qt::WA_OpaquePaintEvent))
        painter->fillRect(slider->rect, Qt::black);

    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, true);

    const bool horizontal = slider->orientation == Qt::Horizontal;
    const ScrollbarImages& images = horizontal ? horizontalImages() : verticalImages();
    const BorderWidths& borders = horizontal ? horizontalBorders : verticalBorders;

    // The groove goes first because the handle is painted over it. It has one image, whatever the
    // pointer does.
    drawNinePatch(painter, images.groove, groove, borders);
    painter->drawPixmap(subLine, stateImage(*slider, SC_ScrollBarSubLine, images.subNormal, images.subHover,
                                            images.subActive));
    painter->drawPixmap(addLine, stateImage(*slider, SC_ScrollBarAddLine, images.addNormal, images.addHover,
                                            images.addActive));
    drawNinePatch(painter,
                  stateImage(*slider, SC_ScrollBarSlider, images.handleNormal, images.handleHover,
                             images.handleActive),
                  handle, borders);

    // Antialiasing is the only painter state changed here, so putting it back leaves the caller's
    // painter as it came.
    painter->setRenderHint(QPainter::Antialiasing, hints.testFlag(QPainter::Antialiasing));
}

int MahjongStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return 15;
    // No border is wider than 5, so two take at most 10 and a handle of 17 keeps a middle of at
    // least 7 to stretch.
    case PM_ScrollBarSliderMin:
        return 17;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MahjongStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        return 0; // QDialogButtonBox::WinLayout on every platform
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_MessageBox_CenterButtons:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// Cuts pixmap and target into three by three cells at the same border widths: corners keep their
// size, edges stretch along one direction and the centre along both.
void MahjongStyle::drawNinePatch(QPainter* painter, const QPixmap& pixmap, const QRect& target,
                                 const BorderWidths& borders)
{
    if (pixmap.isNull())
        return;
    const QRect source = pixmap.rect();
    // A target 8 wide at 0 with borders of 5 is cut at 0, 5, 3, 8: the middle cell comes out -2
    // wide and is skipped, while the outer two overlap.
    const auto tx = cuts(target.left(), target.width(), borders.left, borders.right);
    const auto ty = cuts(target.top(), target.height(), borders.top, borders.bottom);
    const auto sx = cuts(source.left(), source.width(), borders.left, borders.right);
    const auto sy = cuts(source.top(), source.height(), borders.top, borders.bottom);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF to(QPointF(tx[column], ty[row]), QPointF(tx[column + 1], ty[row + 1]));
            const QRectF from(QPointF(sx[column], sy[row]), QPointF(sx[column + 1], sy[row + 1]));
            // A target smaller than its two borders leaves cells of no size, which would mirror.
            if (to.width() > 0 && to.height() > 0)
                painter->drawPixmap(to, pixmap, from);
        }
    }
}
