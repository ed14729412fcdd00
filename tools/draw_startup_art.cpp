// Draws the start-up art: the splash screen and the login page's background of the partner tree,
// and the two felt pictures of the game table in the default tree. The output is committed; run
// this again after changing the art:
//   draw_startup_art resources
// It writes saffrell/splash.png, saffrell/login-bg.png, default/game-bg-image.png and
// default/game-bg-pattern.jpg.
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
#include <random>

namespace {

const QColor ivory(0xf4, 0xef, 0xe0);
const QColor ivoryShade(0xd9, 0xd1, 0xbb);
const QColor jade(0x2f, 0x7a, 0x59);
const QColor gold(0xd9, 0xb4, 0x5a);
const QColor cinnabar(0xb8, 0x3a, 0x2e);
const QColor indigo(0x2c, 0x4a, 0x8a);

bool save(const QImage& image, const QDir& dir, const QString& name, const char* format, int quality = -1)
{
    if (image.save(dir.filePath(name), format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// A stylised tile standing slightly turned: a jade back for its thickness, an ivory face and the
// one-of-circles motif in cinnabar, jade and indigo rings.
void drawTile(QPainter& p, const QRectF& face)
{
    p.save();
    p.translate(face.center());
    p.rotate(-6);
    const QRectF r(-face.width() / 2, -face.height() / 2, face.width(), face.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(9, 11), 12, 12);
    p.setBrush(jade);
    p.drawRoundedRect(r.translated(6, 6), 12, 12);
    QLinearGradient faceGradient(r.topLeft(), r.bottomRight());
    faceGradient.setColorAt(0, ivory);
    faceGradient.setColorAt(1, ivoryShade);
    p.setBrush(faceGradient);
    p.setPen(QPen(QColor(0xb9, 0xae, 0x92), 1.5));
    p.drawRoundedRect(r, 12, 12);

    const QPointF centre(0, 0);
    const qreal outer = face.width() * 0.36;
    p.setPen(Qt::NoPen);
    const QColor rings[] = {indigo, ivory, jade, ivory, cinnabar, ivory};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(rings[i]);
        const qreal radius = outer * (1.0 - i * 0.15);
        p.drawEllipse(centre, radius, radius);
    }
    p.setBrush(gold);
    p.drawEllipse(centre, outer * 0.12, outer * 0.12);
    // Four small petals between the rings and the corners.
    p.setBrush(jade);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.rotate(45 + 90 * i);
        p.drawEllipse(QPointF(0, -outer * 1.38), outer * 0.13, outer * 0.22);
        p.restore();
    }
    p.restore();
}

// Dark jade lacquer with a faint lattice, as of a carved screen.
void drawLacquer(QPainter& p, int width, int height)
{
    QLinearGradient background(0, 0, 0, height);
    background.setColorAt(0, QColor(0x1c, 0x4a, 0x37));
    background.setColorAt(1, QColor(0x0a, 0x1e, 0x16));
    p.fillRect(QRect(0, 0, width, height), background);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int x = -height; x < width; x += 24) {
        p.drawLine(x, 0, x + height, height);
        p.drawLine(x + height, 0, x, height);
    }
}

QImage splash()
{
    const int width = 480, height = 300;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawLacquer(p, width, height);
    // The band at the bottom carries the progress message.
    p.fillRect(QRect(0, height - 48, width, 48), QColor(0, 0, 0, 70));
    p.setPen(QPen(gold, 1));
    p.drawLine(QPointF(6, height - 48.5), QPointF(width - 6, height - 48.5));
    p.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 160), 2));
    p.drawRect(QRectF(5, 5, width - 10, height - 10));

    drawTile(p, QRectF(52, 52, 104, 140));

    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(42);
    name.setBold(true);
    p.setFont(name);
    p.setPen(ivory);
    p.drawText(QRectF(186, 64, 280, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Jadewick"));

    QFont word(QStringLiteral("DejaVu Sans"));
    word.setPixelSize(22);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    p.setFont(word);
    p.setPen(gold);
    p.drawText(QRectF(190, 122, 280, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MAHJONG"));
    p.setPen(QPen(gold, 1.5));
    p.drawLine(QPointF(190, 162), QPointF(440, 162));

    QFont edition(QStringLiteral("DejaVu Sans"));
    edition.setPixelSize(13);
    edition.setItalic(true);
    p.setFont(edition);
    p.setPen(QColor(0xcf, 0xe0, 0xd6));
    p.drawText(QRectF(190, 170, 280, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Saffrell edition"));
    return image;
}

// The login page: the lacquer with the product name above the middle, where the login form stands,
// and a soft light behind the form.
QImage loginBackground()
{
    const int width = 1024, height = 768;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawLacquer(p, width, height);
    QRadialGradient light(QPointF(width / 2.0, height * 0.55), width * 0.45);
    light.setColorAt(0, QColor(0x3a, 0x8c, 0x66, 90));
    light.setColorAt(1, QColor(0x3a, 0x8c, 0x66, 0));
    p.fillRect(image.rect(), light);

    drawTile(p, QRectF(width / 2.0 - 230, 70, 66, 88));
    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(50);
    name.setBold(true);
    p.setFont(name);
    p.setPen(ivory);
    p.drawText(QRectF(width / 2.0 - 140, 66, 400, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Jadewick"));
    QFont word(QStringLiteral("DejaVu Sans"));
    word.setPixelSize(22);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    p.setFont(word);
    p.setPen(gold);
    p.drawText(QRectF(width / 2.0 - 136, 130, 400, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MAHJONG"));
    p.setPen(QPen(gold, 1.5));
    p.drawLine(QPointF(width / 2.0 - 250, 190), QPointF(width / 2.0 + 250, 190));
    return image;
}

// The felt's colour: a jade table lit from above, darker towards its edges, with a faint ring
// where the wall stands.
QImage backgroundPicture()
{
    const int width = 800, height = 600;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(QPointF(width / 2.0, height / 2.0), width * 0.62);
    light.setColorAt(0, QColor(0x3a, 0x8c, 0x66));
    light.setColorAt(0.6, QColor(0x27, 0x6b, 0x4c));
    light.setColorAt(1, QColor(0x10, 0x36, 0x26));
    p.fillRect(image.rect(), light);
    p.setPen(QPen(QColor(255, 255, 255, 18), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(width / 2.0, height / 2.0), 150, 150);
    p.setPen(QPen(QColor(0, 0, 0, 22), 2));
    p.drawEllipse(QPointF(width / 2.0, height / 2.0), 158, 158);
    return image;
}

// The felt's weave: light greys that darken the picture a little under multiply, with a fine
// diagonal twill; the pattern repeats seamlessly every 128 pixels.
QImage feltPattern()
{
    const int size = 128;
    QImage image(size, size, QImage::Format_RGB32);
    std::mt19937 random(20091);
    std::uniform_int_distribution<int> grain(0, 14);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int twill = ((x + y) % 4 == 0) ? 10 : 0;
            const int value = 255 - grain(random) - twill;
            line[x] = qRgb(value, value, value);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_startup_art <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QDir defaultTree(resources.filePath(QStringLiteral("default")));
    const QDir partnerTree(resources.filePath(QStringLiteral("saffrell")));
    if (!defaultTree.exists() || !partnerTree.exists()) {
        std::fprintf(stderr, "no default and saffrell folders in %s\n", argv[1]);
        return 2;
    }
    bool ok = save(splash(), partnerTree, QStringLiteral("splash.png"), "PNG");
    ok &= save(loginBackground(), partnerTree, QStringLiteral("login-bg.png"), "PNG");
    ok &= save(backgroundPicture(), defaultTree, QStringLiteral("game-bg-image.png"), "PNG");
    ok &= save(feltPattern(), defaultTree, QStringLiteral("game-bg-pattern.jpg"), "JPG", 92);
    return ok ? 0 : 1;
}
