// Draws the table window's side-bar art and the cube's default picture into the default resource
// tree. The output is committed; run this again after changing the art:
//   draw_sidebar_art resources
// - sb-hilight.png: the backdrop of the player to act, stretched over the whole seat widget;
// - sb-winds.png, sb-winds-hilight.png: strips of four 26 x 21 wind cells, East, South, West, North;
// - sb-riichi-stick.png, sb-counter-stick.png: the stick pictures beside the stick counts;
// - cube-pig.png: the cube's face until the own avatar is known (beside the avatars, not among
//   them, so the avatar chooser does not offer it).
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdio>

namespace {

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage highlight()
{
    // Wide enough that stretching to 228 x 98 keeps the edges soft.
    QImage image = blank(228, 98);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 98);
    fill.setColorAt(0, QColor(196, 150, 58, 210));
    fill.setColorAt(0.45, QColor(150, 104, 34, 190));
    fill.setColorAt(1, QColor(92, 60, 20, 200));
    p.setPen(QPen(QColor(250, 220, 140, 230), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 226, 96), 6, 6);
    QLinearGradient gloss(0, 0, 0, 40);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(3, 3, 222, 36), 5, 5);
    return image;
}

QImage winds(bool lit)
{
    const char* letters[4] = {"E", "S", "W", "N"};
    QImage image = blank(4 * 26, 21);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(i * 26 + 1.5, 1.5, 23, 18);
        QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
        // East is the dealer's wind: a red cell, the others ivory (lit: warm gold).
        const QColor base = i == 0 ? QColor(178, 42, 36) : (lit ? QColor(244, 214, 130) : QColor(226, 220, 198));
        fill.setColorAt(0, base.lighter(118));
        fill.setColorAt(1, base.darker(118));
        p.setPen(QPen(lit ? QColor(255, 240, 190) : QColor(60, 48, 36), 1));
        p.setBrush(fill);
        p.drawRoundedRect(cell, 4, 4);
        p.setPen(i == 0 ? QColor(255, 246, 230) : QColor(40, 30, 20));
        p.drawText(cell, Qt::AlignCenter, QString::fromLatin1(letters[i]));
    }
    return image;
}

// A stick lying across the picture, with the mark in its middle: a red dot (riichi) or a row of
// black dots (counter).
QImage stick(bool riichi)
{
    QImage image = blank(48, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(3, 8, 42, 7);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, QColor(250, 248, 240));
    fill.setColorAt(1, QColor(200, 196, 184));
    p.setPen(QPen(QColor(90, 80, 64), 0.8));
    p.setBrush(fill);
    p.drawRoundedRect(body, 3, 3);
    p.setPen(Qt::NoPen);
    if (riichi) {
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(body.center(), 2.6, 2.6);
    } else {
        p.setBrush(QColor(30, 30, 30));
        for (int i = -2; i <= 2; ++i)
            p.drawEllipse(body.center() + QPointF(i * 5.5, 0), 1.3, 1.3);
    }
    return image;
}

QImage pig()
{
    const int size = 128;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(120, 190, 160));
    sky.setColorAt(1, QColor(46, 110, 86));
    p.fillRect(image.rect(), sky);
    const QColor pink(246, 170, 180);
    p.setPen(QPen(pink.darker(150), 2.5));
    // Ears, head, snout, nostrils, eyes.
    p.setBrush(pink.darker(110));
    QPainterPath left;
    left.moveTo(30, 44);
    left.lineTo(26, 14);
    left.lineTo(54, 30);
    left.closeSubpath();
    p.drawPath(left);
    p.drawPath(QTransform(-1, 0, 0, 1, size, 0).map(left));
    QRadialGradient face(QPointF(54, 54), 60);
    face.setColorAt(0, pink.lighter(112));
    face.setColorAt(1, pink.darker(108));
    p.setBrush(face);
    p.drawEllipse(QPointF(64, 70), 44, 40);
    p.setBrush(pink.darker(118));
    p.drawEllipse(QPointF(64, 84), 18, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 50, 60));
    p.drawEllipse(QPointF(57, 84), 3.5, 5);
    p.drawEllipse(QPointF(71, 84), 3.5, 5);
    p.setBrush(QColor(30, 24, 24));
    p.drawEllipse(QPointF(46, 60), 5, 6);
    p.drawEllipse(QPointF(82, 60), 5, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(47.5, 58), 1.6, 1.6);
    p.drawEllipse(QPointF(83.5, 58), 1.6, 1.6);
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_sidebar_art <resources folder>\n");
        return 2;
    }
    const QDir tree(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/default"));
    if (!tree.exists() && !QDir().mkpath(tree.path()))
        return 1;
    const bool ok = save(highlight(), tree.filePath(QStringLiteral("sb-hilight.png")))
                    && save(winds(false), tree.filePath(QStringLiteral("sb-winds.png")))
                    && save(winds(true), tree.filePath(QStringLiteral("sb-winds-hilight.png")))
                    && save(stick(true), tree.filePath(QStringLiteral("sb-riichi-stick.png")))
                    && save(stick(false), tree.filePath(QStringLiteral("sb-counter-stick.png")))
                    && save(pig(), tree.filePath(QStringLiteral("cube-pig.png")));
    return ok ? 0 : 1;
}
