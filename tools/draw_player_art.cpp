// Draws the nine default avatars of the player directory into the default resource tree
// (avatar-default-*.png, 64 x 64): a head-and-shoulders figure on a rounded tile of one colour each,
// the stand-in picture of a player who has none. The output is committed; run this again after
// changing the art:
//   draw_player_art resources
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdio>

namespace {

struct Avatar
{
    const char* suffix;
    QColor tile;
    QColor figure;
    // The second figure of a colour wears a collar, so that two players of one colour still differ.
    bool collar;
};

QImage drawAvatar(const Avatar& avatar)
{
    const int size = 64;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF tile(1, 1, size - 2, size - 2);
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, avatar.tile.lighter(125));
    shade.setColorAt(1, avatar.tile.darker(135));
    p.setPen(QPen(avatar.tile.darker(170), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(tile.adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);

    QPainterPath clip;
    clip.addRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    p.setClipPath(clip);

    QRadialGradient light(QPointF(26, 22), 30);
    light.setColorAt(0, avatar.figure.lighter(115));
    light.setColorAt(1, avatar.figure.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    QPainterPath shoulders;
    shoulders.moveTo(8, 66);
    shoulders.cubicTo(8, 46, 20, 40, 32, 40);
    shoulders.cubicTo(44, 40, 56, 46, 56, 66);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(32, 25), 11.5, 12.5);

    if (avatar.collar) {
        p.setBrush(avatar.tile.lighter(150));
        QPainterPath collar;
        collar.moveTo(25, 41);
        collar.lineTo(32, 50);
        collar.lineTo(39, 41);
        collar.cubicTo(36, 40, 28, 40, 25, 41);
        p.drawPath(collar);
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_player_art <resources directory>\n");
        return 2;
    }
    const QDir defaults(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("default")));
    const QColor light(0xf2, 0xec, 0xdf);
    const Avatar avatars[] = {
        {"1", QColor(0x4f, 0x7d, 0x78), light, false},
        {"2", QColor(0x6d, 0x6a, 0x75), light, true},
        {"blue", QColor(0x2f, 0x5f, 0xa8), light, false},
        {"brown", QColor(0x7a, 0x4e, 0x2d), light, false},
        {"brown2", QColor(0xa0, 0x6e, 0x3c), light, true},
        {"green", QColor(0x2e, 0x7d, 0x3f), light, false},
        {"purple", QColor(0x6b, 0x3f, 0x95), light, false},
        {"red", QColor(0xa8, 0x2f, 0x2f), light, false},
        {"yellow", QColor(0xd4, 0xa0, 0x17), QColor(0x4a, 0x38, 0x10), false},
    };
    bool ok = true;
    for (const Avatar& avatar : avatars) {
        const QString name = QStringLiteral("avatar-default-%1.png").arg(QString::fromLatin1(avatar.suffix));
        if (!drawAvatar(avatar).save(defaults.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(defaults.filePath(name)));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
