// Draws the art of the built-in web pages and of the embedded browser: the tile pictures of the
// how-to and welcome pages (www/images/tiles) and the two lock icons of the browser's status bar
// (safe.png, unsafe.png). The output is committed; run this again after changing the art:
//   draw_web_art resources/default
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The tile drawings and the lock icons share this palette. jade and cinnabar also fill the lock
// bodies, so changing either one alters the browser's icons as well as the tiles.
const QColor ivory(0xf7, 0xf2, 0xe4);
const QColor ivoryShade(0xdc, 0xd3, 0xbb);
const QColor jade(0x2f, 0x7a, 0x59);
const QColor darkJade(0x1d, 0x52, 0x3b);
const QColor gold(0xd9, 0xb4, 0x5a);
const QColor cinnabar(0xb8, 0x3a, 0x2e);
const QColor indigo(0x2c, 0x4a, 0x8a);
const QColor ink(0x1f, 0x24, 0x22);

// The canvas leaves room for the layers of a tile: the lowest one drawn by blankTile ends at x 70
// and y 94, which keeps a transparent margin of 2 pixels at the right and bottom.
constexpr int tileWidth = 72;
constexpr int tileHeight = 96;
// The face, above the jade back that shows as the tile's thickness.
const QRectF face(2, 2, 66, 88);

// Reports a failure on stderr and returns false instead of exiting, so main can go on with the
// remaining pictures and still fail at the end.
bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Gives image its pixels and leaves p active on it, so the caller can go on drawing. The caller
// must call p.end() before it returns: callers declare the painter before the image, so the image
// would otherwise be destroyed first, with the painter still on it. The pen and brush of the face
// also stay set, so later drawing has to choose its own.
QImage blankTile(QPainter& p, QImage& image)
{
    image = QImage(tileWidth, tileHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(darkJade);
    // The three rounded rectangles are equal in size and stacked from the bottom up, each shifted
    // a little. The face ends at y 90, the jade layer at 92 and the dark one at 94, so a 2 pixel
    // strip of each lower layer shows beneath the face.
    p.drawRoundedRect(QRectF(4, 6, 66, 88), 8, 8);
    p.setBrush(jade);
    p.drawRoundedRect(QRectF(3, 4, 66, 88), 8, 8);
    QLinearGradient shade(face.topLeft(), face.bottomRight());
    shade.setColorAt(0, ivory);
    shade.setColorAt(1, ivoryShade);
    p.setBrush(shade);
    p.setPen(QPen(QColor(0xb9, 0xae, 0x92), 1));
    p.drawRoundedRect(face, 7, 7);
    return image;
}

// Paints from the outside in, since each smaller disc must cover the one before it. With radius 22
// the ivory disc has radius 12.1 and the core 5.5, which leaves a coloured ring around an ivory
// one.
void dot(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(ivory);
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
    p.setBrush(colour);
    p.drawEllipse(centre, radius * 0.25, radius * 0.25);
}

// Positions of n marks on the face, in the usual arrangements of a suit tile.
std::vector<QPointF> layout(int n)
{
    // The face is centred at (35, 46), and the offsets below are measured from there. The order of
    // the points matters too: circleTile picks colours by index and bambooTile picks its red stick
    // by index.
    const double cx = face.center().x();
    const double cy = face.center().y();
    const double dx = 17;
    const double dy = 24;
    switch (n) {
    case 1: return {{cx, cy}};
    case 2: return {{cx, cy - dy}, {cx, cy + dy}};
    case 3: return {{cx - dx, cy - dy}, {cx, cy}, {cx + dx, cy + dy}};
    case 4: return {{cx - dx, cy - dy}, {cx + dx, cy - dy}, {cx - dx, cy + dy}, {cx + dx, cy + dy}};
    case 5: return {{cx - dx, cy - dy}, {cx + dx, cy - dy}, {cx, cy}, {cx - dx, cy + dy}, {cx + dx, cy + dy}};
    case 6: return {{cx - dx, cy - dy}, {cx + dx, cy - dy}, {cx - dx, cy}, {cx + dx, cy}, {cx - dx, cy + dy}, {cx + dx, cy + dy}};
    case 7:
        // The top three slant down by 6 per step, which puts neighbours about 18 pixels apart,
        // just more than the 17 pixel width of the discs circleTile draws for seven.
        return {{cx - dx, cy - 30}, {cx, cy - 24}, {cx + dx, cy - 18}, {cx - dx, cy + 6}, {cx + dx, cy + 6},
                {cx - dx, cy + 28}, {cx + dx, cy + 28}};
    case 8:
        return {{cx - dx, cy - 30}, {cx + dx, cy - 30}, {cx - dx, cy - 10}, {cx + dx, cy - 10},
                {cx - dx, cy + 10}, {cx + dx, cy + 10}, {cx - dx, cy + 30}, {cx + dx, cy + 30}};
    default:
        // Serves nine, and any other number not listed above. The columns stand 19 apart instead
        // of 17, because discs of radius 8.5 would touch at 17.
        return {{cx - 19, cy - dy}, {cx, cy - dy}, {cx + 19, cy - dy}, {cx - 19, cy}, {cx, cy}, {cx + 19, cy},
                {cx - 19, cy + dy}, {cx, cy + dy}, {cx + 19, cy + dy}};
    }
}

QImage circleTile(int n)
{
    QPainter p;
    QImage image;
    blankTile(p, image);
    const QColor colours[] = {indigo, jade, cinnabar};
    const std::vector<QPointF> points = layout(n);
    const double radius = n == 1 ? 22 : n <= 4 ? 11 : n <= 6 ? 9.5 : 8.5;
    // Adding n shifts the colour cycle from tile to tile. For n = 3 the marks are indigo, jade and
    // cinnabar in turn; for n = 1 the index is (0 + 1) % 3, so the single disc is jade.
    for (std::size_t i = 0; i < points.size(); ++i)
        dot(p, points[i], radius, colours[(i + n) % 3]);
    p.end();
    return image;
}

// The stick is 9 by 20 pixels, with a thin ivory band across the middle as its joint. At 20 high,
// the four rows of the eight, spaced 20 apart, just meet without overlapping.
void stick(QPainter& p, QPointF centre, const QColor& colour)
{
    const QRectF body(centre.x() - 4.5, centre.y() - 10, 9, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(ivory);
    p.drawRect(QRectF(body.left() + 1, centre.y() - 0.8, body.width() - 2, 1.6));
}

QImage bambooTile(int n)
{
    QPainter p;
    QImage image;
    blankTile(p, image);
    if (n == 1) {
        // The one of bamboo: a bird of jade and cinnabar.
        const QPointF c = face.center();
        p.setPen(Qt::NoPen);
        p.setBrush(jade);
        p.drawEllipse(QRectF(c.x() - 16, c.y() - 8, 32, 26));
        p.setBrush(cinnabar);
        p.drawEllipse(QPointF(c.x() + 6, c.y() - 16), 10, 10);
        QPainterPath tail;
        // The path is left open; filling closes it with a straight edge back to the start.
        tail.moveTo(c.x() - 12, c.y() + 6);
        tail.lineTo(c.x() - 28, c.y() + 30);
        tail.lineTo(c.x() - 4, c.y() + 16);
        p.setBrush(indigo);
        p.drawPath(tail);
        p.setBrush(gold);
        QPainterPath beak;
        // The beak starts at x = c.x() + 15, one pixel inside the head's right edge at c.x() + 16,
        // so no gap shows between them.
        beak.moveTo(c.x() + 15, c.y() - 18);
        beak.lineTo(c.x() + 24, c.y() - 14);
        beak.lineTo(c.x() + 15, c.y() - 12);
        p.drawPath(beak);
    } else {
        const std::vector<QPointF> points = layout(n);
        // The middle index marks the red stick: for nine, 9 / 2 = 4 is the centre entry of the
        // layout, and for five it is 2. Reordering the points in layout would move it.
        for (std::size_t i = 0; i < points.size(); ++i)
            stick(p, points[i], (n == 5 || n == 7 || n == 9) && i == points.size() / 2 ? cinnabar : jade);
    }
    p.end();
    return image;
}

void drawText(QPainter& p, const QRectF& area, const QString& text, const QColor& colour, int pixelSize)
{
    // If this family is not installed, Qt substitutes another font, so the drawn characters can
    // differ between machines.
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    // A size in pixels keeps the text independent of the screen's resolution.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(area, Qt::AlignCenter, text);
}

// n must be from 1 to 9, as it indexes the numerals without a check.
QImage characterTile(int n)
{
    static const QString numerals[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                       QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                       QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};
    QPainter p;
    QImage image;
    blankTile(p, image);
    drawText(p, QRectF(face.left(), face.top() + 4, face.width(), 40), numerals[n - 1], indigo, 32);
    drawText(p, QRectF(face.left(), face.top() + 42, face.width(), 42), QStringLiteral("萬"), cinnabar, 34);
    p.end();
    return image;
}

QImage honourTile(const QString& text, const QColor& colour)
{
    QPainter p;
    QImage image;
    blankTile(p, image);
    drawText(p, face, text, colour, 44);
    p.end();
    return image;
}

QImage whiteDragonTile()
{
    QPainter p;
    QImage image;
    blankTile(p, image);
    // Clears the face's gradient brush left by blankTile, so only the outlines of the two frames
    // are drawn.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(indigo, 4));
    p.drawRoundedRect(face.adjusted(12, 14, -12, -14), 4, 4);
    p.setPen(QPen(indigo, 1.5));
    p.drawRoundedRect(face.adjusted(18, 20, -18, -20), 3, 3);
    p.end();
    return image;
}

// Flowers and seasons: a blossom of five petals in the season's colour, its number in the corner.
QImage blossomTile(int n, const QColor& petal)
{
    QPainter p;
    QImage image;
    blankTile(p, image);
    const QPointF c = face.center() + QPointF(0, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, and the -90 puts the first straight up because y grows
        // downwards.
        const double angle = (i * 72.0 - 90.0) * M_PI / 180.0;
        p.drawEllipse(c + QPointF(std::cos(angle) * 13, std::sin(angle) * 13), 9, 9);
    }
    // Drawn after the petals to hide the hole between them: they meet about 5.8 pixels from the
    // centre, inside this disc's radius of 7.
    p.setBrush(gold);
    p.drawEllipse(c, 7, 7);
    p.setPen(QPen(jade, 3));
    p.drawLine(c + QPointF(0, 20), c + QPointF(0, 34));
    drawText(p, QRectF(face.left() + 4, face.top() + 2, 18, 20), QString::number(n), ink, 15);
    p.end();
    return image;
}

// A padlock, closed (the connection is encrypted) or open with its shackle swung aside.
QImage lock(bool closed)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = closed ? jade : cinnabar;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x92), 3.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shackle;
    if (closed) {
        shackle.moveTo(10, 16);
        shackle.lineTo(10, 10);
        // Starts at the left end of the box, (10, 10), where the line before it stopped, and
        // sweeps clockwise over the top to (22, 10).
        shackle.arcTo(QRectF(10, 3, 12, 14), 180, -180);
        shackle.lineTo(22, 16);
    } else {
        // Only the left leg reaches the body. The right one ends at (30, 10), above the body's top
        // at 14.5 and beyond its right edge at 26.
        shackle.moveTo(18, 14);
        shackle.lineTo(18, 8);
        shackle.arcTo(QRectF(18, 1, 12, 14), 180, -180);
        shackle.lineTo(30, 10);
    }
    p.drawPath(shackle);
    QLinearGradient fill(0, 14, 0, 30);
    fill.setColorAt(0, body.lighter(130));
    fill.setColorAt(1, body.darker(120));
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(fill);
    // The body is painted after the shackle, so it covers the ends of the legs that reach into it.
    p.drawRoundedRect(QRectF(6, 14.5, 20, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(closed ? gold : ivory);
    p.drawEllipse(QPointF(16, 20.5), 2.5, 2.5);
    p.drawRect(QRectF(15, 21, 2, 5));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any text is drawn, since fonts need it. It also removes the options Qt
    // itself understands from argv, so the count below sees only the program's own argument.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_web_art <default resource tree>\n");
        return 2;
    }
    const QDir tree(QString::fromLocal8Bit(argv[1]));
    const QString tiles = tree.filePath(QStringLiteral("www/images/tiles"));
    // Creates missing parent directories too and succeeds if the path already exists. It thereby
    // also ensures the tree's root, where the two icons go.
    if (!QDir().mkpath(tiles)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(tiles));
        return 1;
    }
    bool ok = true;
    // save comes before ok in the && so that it runs even after an earlier failure; the other way
    // round, the first failure would skip every later picture.
    auto tile = [&](const QString& name, const QImage& image) { ok = save(image, tiles + QLatin1Char('/') + name + ".png") && ok; };
    for (int n = 1; n <= 9; ++n) {
        tile(QStringLiteral("circle-%1").arg(n), circleTile(n));
        tile(QStringLiteral("bamboo-%1").arg(n), bambooTile(n));
        tile(QStringLiteral("character-%1").arg(n), characterTile(n));
    }
    tile(QStringLiteral("wind-east"), honourTile(QStringLiteral("東"), ink));
    tile(QStringLiteral("wind-south"), honourTile(QStringLiteral("南"), ink));
    tile(QStringLiteral("wind-west"), honourTile(QStringLiteral("西"), ink));
    tile(QStringLiteral("wind-north"), honourTile(QStringLiteral("北"), ink));
    tile(QStringLiteral("dragon-green"), honourTile(QStringLiteral("發"), jade));
    tile(QStringLiteral("dragon-red"), honourTile(QStringLiteral("中"), cinnabar));
    tile(QStringLiteral("dragon-white"), whiteDragonTile());
    const QColor flowers[] = {cinnabar, QColor(0xd9, 0x7a, 0xa8), gold, indigo};
    const QColor seasons[] = {QColor(0x6c, 0xb8, 0x5c), cinnabar, QColor(0xc8, 0x7b, 0x2c), QColor(0x7a, 0xa6, 0xc9)};
    for (int n = 1; n <= 4; ++n) {
        tile(QStringLiteral("flower-%1").arg(n), blossomTile(n, flowers[n - 1]));
        tile(QStringLiteral("season-%1").arg(n), blossomTile(n, seasons[n - 1]));
    }
    ok = save(lock(true), tree.filePath(QStringLiteral("safe.png"))) && ok;
    ok = save(lock(false), tree.filePath(QStringLiteral("unsafe.png"))) && ok;
    // Failed writes or a missing directory give 1, while wrong usage gives 2.
    return ok ? 0 : 1;
}
