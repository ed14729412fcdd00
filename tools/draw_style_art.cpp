// Draws the widget-style art of the default resource tree: scroll-bar pieces, the in-window
// dialog's close button, the lobby's seat icons, the table preview's empty seat, the tournament list's check boxes
// and the frame of the coming-event count-down. The output is committed; run this again after changing a colour:
//   draw_style_art resources/default
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cstdio>

namespace {

struct StateColours
{
    const char* name;
    QColor face;
    QColor edge;
    QColor mark;
};

// Jade on dark lacquer: normal, hover (lighter), active (pressed, darker).
const StateColours states[] = {
    {"normal", QColor(0x2f, 0x5a, 0x47), QColor(0x1b, 0x36, 0x2a), QColor(0xd8, 0xe8, 0xdf)},
    {"hover", QColor(0x3f, 0x7d, 0x62), QColor(0x23, 0x4a, 0x39), QColor(0xf4, 0xfa, 0xf6)},
    {"active", QColor(0x1f, 0x40, 0x32), QColor(0x12, 0x26, 0x1d), QColor(0xb8, 0xcf, 0xc2)},
};

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage& image, const QDir& dir, const QString& name)
{
    if (image.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

void roundedBox(QPainter& p, const QRectF& r, qreal radius, const QColor& face, const QColor& edge)
{
    p.setPen(QPen(edge, 1.0));
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// An arrow button: a rounded face with a triangle pointing along `direction` (0 left, 1 right,
// 2 up, 3 down).
QImage arrow(int width, int height, int direction, const StateColours& c)
{
    QImage image = blank(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedBox(p, QRectF(1, 1, width - 2, height - 2), 3, c.face, c.edge);
    const QPointF centre(width / 2.0, height / 2.0);
    const qreal s = 3.5;
    QPolygonF triangle;
    switch (direction) {
    case 0: triangle << centre + QPointF(-s, 0) << centre + QPointF(s * 0.7, -s) << centre + QPointF(s * 0.7, s); break;
    case 1: triangle << centre + QPointF(s, 0) << centre + QPointF(-s * 0.7, -s) << centre + QPointF(-s * 0.7, s); break;
    case 2: triangle << centre + QPointF(0, -s) << centre + QPointF(-s, s * 0.7) << centre + QPointF(s, s * 0.7); break;
    default: triangle << centre + QPointF(0, s) << centre + QPointF(-s, -s * 0.7) << centre + QPointF(s, -s * 0.7); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c.mark);
    p.drawPolygon(triangle);
    return image;
}

// The handle: a rounded bar whose ends lie within the unscaled borders (5 along the bar, 3 across)
// and three grip lines in the middle, which stretch with it.
QImage handle(bool horizontal, const StateColours& c)
{
    const int length = 83, thickness = 15;
    QImage image = horizontal ? blank(length, thickness) : blank(thickness, length);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = horizontal ? QRectF(0, 2, length, thickness - 4) : QRectF(2, 0, thickness - 4, length);
    QLinearGradient shade(body.topLeft(), horizontal ? body.bottomLeft() : body.topRight());
    shade.setColorAt(0, c.face.lighter(125));
    shade.setColorAt(1, c.face);
    p.setPen(QPen(c.edge, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(c.mark, 1.0));
    for (int i = -1; i <= 1; ++i) {
        const qreal at = length / 2.0 + 3 * i + 0.5;
        if (horizontal)
            p.drawLine(QPointF(at, 5), QPointF(at, thickness - 5));
        else
            p.drawLine(QPointF(5, at), QPointF(thickness - 5, at));
    }
    return image;
}

// The groove: a sunken channel with rounded ends.
QImage groove(bool horizontal)
{
    const int length = 54, thickness = 15;
    QImage image = horizontal ? blank(length, thickness) : blank(thickness, length);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = horizontal ? QRectF(0, 1, length, thickness - 2) : QRectF(1, 0, thickness - 2, length);
    roundedBox(p, body, 4, QColor(0x14, 0x1f, 0x1a), QColor(0x0a, 0x12, 0x0e));
    p.setPen(QPen(QColor(0x26, 0x38, 0x2f), 1.0));
    if (horizontal)
        p.drawLine(QPointF(4, 2.5), QPointF(length - 4, 2.5));
    else
        p.drawLine(QPointF(2.5, 4), QPointF(2.5, length - 4));
    return image;
}

// The dialog's close button: a round jade token with a light cross.
QImage closeButton(const StateColours& c)
{
    QImage image = blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.edge, 1.0));
    p.setBrush(c.face);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(c.mark, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(12, 12));
    p.drawLine(QPointF(12, 6), QPointF(6, 12));
    return image;
}

// A seat of the lobby's Players column, 14 x 14: an empty chair outline, or a seated person.
QImage seat(bool taken)
{
    QImage image = blank(14, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (!taken) {
        p.setPen(QPen(QColor(0x7d, 0x95, 0x88), 1.2));
        p.setBrush(QColor(0x1b, 0x2b, 0x23));
        p.drawRoundedRect(QRectF(2.5, 7.5, 9, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3.5, 1.5, 7, 5), 1.5, 1.5);
        return image;
    }
    p.setPen(QPen(QColor(0x12, 0x26, 0x1d), 1.0));
    p.setBrush(QColor(0x8f, 0xd6, 0xaf));
    p.drawEllipse(QRectF(4, 0.5, 6, 6));
    QPainterPath body;
    body.moveTo(1, 13.5);
    body.cubicTo(1, 7, 13, 7, 13, 13.5);
    body.closeSubpath();
    p.drawPath(body);
    return image;
}

// A check box of the tournament list, 16 x 16: empty, or checked with a jade tick.
QImage checkBox(bool checked)
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedBox(p, QRectF(1, 1, 14, 14), 3, QColor(0xf4, 0xfa, 0xf6), QColor(0x2f, 0x5a, 0x47));
    if (checked) {
        p.setPen(QPen(QColor(0x1f, 0x7a, 0x4f), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.5)}));
    }
    return image;
}

// The table preview's picture of a free seat, 48 x 48: a chair outline on a dark tile.
QImage emptySeat()
{
    QImage image = blank(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedBox(p, QRectF(1, 1, 46, 46), 6, QColor(0x14, 0x21, 0x1b), QColor(0x4f, 0x8a, 0x6e));
    p.setPen(QPen(QColor(0x7d, 0x95, 0x88), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(15, 9, 18, 14), 3, 3);
    p.drawRoundedRect(QRectF(12, 25, 24, 7), 2, 2);
    p.drawLine(QPointF(15, 32), QPointF(15, 39));
    p.drawLine(QPointF(33, 32), QPointF(33, 39));
    return image;
}

// The border of the coming-event count-down, 36 x 36 with 12-pixel slices: a translucent dark
// panel with a gold edge, stretched around the text.
QImage eventPopup()
{
    QImage image = blank(36, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc9, 0xa8, 0x4c, 230), 1.5));
    p.setBrush(QColor(0x10, 0x1c, 0x16, 215));
    p.drawRoundedRect(QRectF(1.5, 1.5, 33, 33), 8, 8);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_style_art <resource folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    bool ok = true;
    for (const StateColours& c : states) {
        const QString state = QString::fromLatin1(c.name);
        ok &= save(arrow(15, 15, 0, c), dir, QStringLiteral("scroll-horiz-left-%1.png").arg(state));
        ok &= save(arrow(15, 15, 1, c), dir, QStringLiteral("scroll-horiz-right-%1.png").arg(state));
        ok &= save(arrow(15, 17, 2, c), dir, QStringLiteral("scroll-vert-up-%1.png").arg(state));
        ok &= save(arrow(15, 17, 3, c), dir, QStringLiteral("scroll-vert-down-%1.png").arg(state));
        ok &= save(handle(true, c), dir, QStringLiteral("scroll-horiz-drag-%1.png").arg(state));
        ok &= save(handle(false, c), dir, QStringLiteral("scroll-vert-drag-%1.png").arg(state));
        ok &= save(closeButton(c), dir, QStringLiteral("dialog-close-%1.png").arg(state));
    }
    ok &= save(groove(true), dir, QStringLiteral("scroll-horiz-empty-normal.png"));
    ok &= save(groove(false), dir, QStringLiteral("scroll-vert-empty-normal.png"));
    ok &= save(seat(false), dir, QStringLiteral("cap-empty.png"));
    ok &= save(seat(true), dir, QStringLiteral("cap-human.png"));
    ok &= save(checkBox(false), dir, QStringLiteral("empty-box.png"));
    ok &= save(checkBox(true), dir, QStringLiteral("checkbox-checked-normal.png"));
    ok &= save(emptySeat(), dir, QStringLiteral("empty-seat.png"));
    ok &= save(eventPopup(), dir, QStringLiteral("event_popup.png"));
    return ok ? 0 : 1;
}
