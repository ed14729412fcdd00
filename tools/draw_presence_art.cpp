// Draws the five presence icons of the friends lists into the default resource tree (xmpp_*.png, 16 x 16):
// a round badge per state, told apart by colour and by a mark, so that they differ also for colour-blind
// players: a tick (available), a clock (away), a clock with a bar (extended away), a bar (not available)
// and a question mark (unknown). The output is committed; run this again after changing the art:
//   draw_presence_art resources
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdio>

namespace {

enum class Mark { Tick, Clock, ClockBar, Bar, Question };

struct Badge
{
    const char* file;
    QColor colour;
    Mark mark;
};

QImage drawBadge(const Badge& badge)
{
    const int size = 16;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF disc(1, 1, size - 2, size - 2);
    QRadialGradient light(QPointF(6, 5), 10);
    light.setColorAt(0, badge.colour.lighter(145));
    light.setColorAt(1, badge.colour.darker(110));
    p.setPen(QPen(badge.colour.darker(175), 1));
    p.setBrush(light);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    const QColor ink(0xff, 0xff, 0xff);
    QPen pen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    switch (badge.mark) {
    case Mark::Tick: {
        QPainterPath tick;
        tick.moveTo(4.6, 8.3);
        tick.lineTo(7.0, 10.8);
        tick.lineTo(11.5, 5.2);
        p.drawPath(tick);
        break;
    }
    case Mark::Clock:
    case Mark::ClockBar:
        p.setPen(QPen(ink, 1.1));
        p.drawEllipse(QPointF(8, 8), 4.6, 4.6);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 5.0));
        p.drawLine(QPointF(8, 8), QPointF(10.2, 9.3));
        if (badge.mark == Mark::ClockBar) {
            p.setPen(QPen(badge.colour.darker(175), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.2, 12.8), QPointF(12.8, 3.2));
            p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.2, 12.8), QPointF(12.8, 3.2));
        }
        break;
    case Mark::Bar:
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
        break;
    case Mark::Question: {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0.5, size, size), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_presence_art <resources directory>\n");
        return 2;
    }
    const QDir defaults(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("default")));
    const Badge badges[] = {
        {"xmpp_available.png", QColor(0x2e, 0x9a, 0x3f), Mark::Tick},
        {"xmpp_away.png", QColor(0xd9, 0x9a, 0x12), Mark::Clock},
        {"xmpp_extended_away.png", QColor(0xc0, 0x62, 0x1a), Mark::ClockBar},
        {"xmpp_not_available.png", QColor(0xb8, 0x2c, 0x2c), Mark::Bar},
        {"xmpp_unknown.png", QColor(0x80, 0x80, 0x86), Mark::Question},
    };
    bool ok = true;
    for (const Badge& badge : badges) {
        const QString name = defaults.filePath(QString::fromLatin1(badge.file));
        if (!drawBadge(badge).save(name, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
