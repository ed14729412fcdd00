// Draws the art of the account forms into the default resource tree: the login form's panel with
// its drop shadow (a border image: 3 px at the top and left, the shadow in the 29 px at the right
// and the 35 px at the bottom), the account-creation form's background, and the avatar chooser's
// backgrounds, its selection overlay and the 32 built-in avatars (avatars/*.png, 64 x 64: 24
// emblems in name order from "butterfly", then eight "z_default_avatar_" figures), and the wood
// band behind the heading of the preferences page (a border image, stretched). The output is
// committed; run this again after changing the art:
//   draw_account_art resources
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// A QColor made from plain numbers needs no application object, so these constants can be set up
// before main() runs.
const QColor gold(0xd9, 0xb4, 0x5a);

// Writes one picture as a PNG. The folder must exist, since saving an image does not create it; a
// failure is reported with the full path and returned for the exit status.
bool save(const QImage& image, const QDir& dir, const QString& name)
{
    if (image.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// Dark jade lacquer, lighter at the top, with a thin gold edge.
void drawPanel(QPainter& p, const QRectF& panel, qreal radius)
{
    // Runs straight down the left edge, so the colour changes with height only.
    QLinearGradient lacquer(panel.topLeft(), panel.bottomLeft());
    lacquer.setColorAt(0, QColor(0x2a, 0x5c, 0x46));
    lacquer.setColorAt(1, QColor(0x10, 0x2b, 0x20));
    p.setBrush(lacquer);
    p.setPen(QPen(gold, 1.5));
    // The inset is half the 1.5 pixel pen, which keeps the whole gold line inside the panel
    // instead of spilling over its edge.
    p.drawRoundedRect(panel.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    // A faint inner line, as of an inlaid border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // With a 1 pixel pen, an inset of 4.5 puts the line exactly on the fifth pixel row and column,
    // so its straight parts stay sharp. The smaller radius follows the outer corner.
    p.drawRoundedRect(panel.adjusted(4.5, 4.5, -4.5, -4.5), radius - 2, radius - 2);
}

// The panel fills all but the right 26 and the bottom 32 pixels; its shadow falls there, soft at
// its edge, so the border image's right and bottom parts carry only shadow.
QImage loginPanel()
{
    const int width = 300, height = 260;
    const int shadowRight = 26, shadowBottom = 32;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 300 - 26 = 274 wide and 260 - 32 = 228 high.
    const QRectF panel(0, 0, width - shadowRight, height - shadowBottom);
    // The soft shadow is 14 faint black shapes laid over one another, each growing by i pixels on
    // every side. The outermost pixels get one layer of alpha 9 and the middle gets all 14, about
    // 40 percent black. Moved by 10 and 14, the largest ends at 274 + 10 + 14 = 298 and 228 + 14 +
    // 14 = 256, just inside the image. A larger offset or more layers would cut the soft edge off.
    for (int i = 14; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 9));
        p.drawRoundedRect(panel.translated(10, 14).adjusted(-i, -i, i, i), 6 + i, 6 + i);
    }
    // Drawn last, so that it covers the part of the shadow lying under the panel.
    drawPanel(p, panel, 6);
    return image;
}

QImage createUserBackground()
{
    const int width = 240, height = 494;
    // Not cleared first, although a new QImage holds undefined pixels: the opaque fill below
    // covers all of them.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lacquer(0, 0, 0, height);
    lacquer.setColorAt(0, QColor(0x2a, 0x5c, 0x46));
    lacquer.setColorAt(1, QColor(0x10, 0x2b, 0x20));
    // Plain across, so that a wider form repeats it without a seam.
    p.fillRect(image.rect(), lacquer);
    return image;
}

// Colours shared by the medallions and emblems. Changing one also changes the shades made from it
// with lighter() and darker(), so look at all the avatars afterwards.
const QColor ivory(0xf4, 0xef, 0xe0);
const QColor ink(0x1d, 0x2a, 0x24);
const QColor jadeGreen(0x2f, 0x7a, 0x59);
const QColor cinnabar(0xb8, 0x3a, 0x2e);
const QColor indigo(0x2c, 0x4a, 0x8a);
const QColor plum(0x7a, 0x3b, 0x6e);
const QColor amber(0xc0, 0x7a, 0x1e);
const QColor teal(0x1f, 0x6f, 0x78);
const QColor slate(0x4a, 0x55, 0x60);

// A medallion on a soft ground: the disc every emblem is drawn on.
void drawMedallion(QPainter& p, const QColor& colour)
{
    // Centred up and to the left of the disc's middle at (32, 32), so the medallion looks lit from
    // the upper left.
    QRadialGradient ground(QPointF(26, 22), 40);
    ground.setColorAt(0, colour.lighter(135));
    ground.setColorAt(1, colour.darker(140));
    p.setPen(QPen(gold, 2));
    p.setBrush(ground);
    // Radius 30 plus half of the 2 pixel pen reaches 31 from the middle, which leaves one clear
    // pixel on each side of the 64 pixel image.
    p.drawEllipse(QPointF(32, 32), 30, 30);
}

// The point at an angle on a circle. As y grows downwards, positive degrees turn clockwise and -90
// points up: radius 18 around (32, 32) at -90 gives (32, 14).
QPointF polar(QPointF centre, qreal radius, qreal degrees)
{
    const qreal a = degrees * std::numbers::pi / 180;
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// Draws count ellipses evenly around the middle of the avatar with the painter's current pen and
// brush. Each is placed straight above the middle and turned about it; saving and restoring the
// painter keeps the turns from adding up. Five petals stand 72 degrees apart.
void petals(QPainter& p, int count, qreal distance, qreal rx, qreal ry, qreal turn = 0)
{
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(32, 32);
        p.rotate(turn + 360.0 * i / count);
        p.drawEllipse(QPointF(0, -distance), rx, ry);
        p.restore();
    }
}

// Outline of a star around the middle, alternating outer and inner corners, with the first one
// pointing up. star(5, 18, 8) has 10 corners, 36 degrees apart, starting at (32, 14).
QPolygonF star(int points, qreal outer, qreal inner)
{
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i)
        polygon << polar(QPointF(32, 32), i % 2 ? inner : outer, -90 + 180.0 * i / points);
    return polygon;
}

using Emblem = std::function<void(QPainter&)>;

// One emblem avatar: its file name without ".png", the ground colour of its medallion, and the
// function that paints the picture on top.
struct NamedEmblem
{
    const char* name;
    QColor colour;
    // Called with the medallion already drawn and no pen set. It may leave the painter in any
    // state, as each avatar has a painter of its own.
    Emblem draw;
};

// The list that saveAvatars() turns into files. Coordinates are pixels of the 64 x 64 avatar,
// centred on (32, 32). Each function sets the brush it needs, and later shapes cover earlier ones,
// so the order of drawing matters. The functions capture nothing and use only the constants and
// helpers above.
std::vector<NamedEmblem> emblems()
{
    return {
        {"butterfly", indigo, [](QPainter& p) {
             p.setBrush(QColor(0xf0, 0xc0, 0x50));
             p.drawEllipse(QPointF(22, 25), 10, 8);
             p.drawEllipse(QPointF(42, 25), 10, 8);
             p.setBrush(QColor(0xe0, 0x80, 0x40));
             p.drawEllipse(QPointF(24, 39), 7, 6);
             p.drawEllipse(QPointF(40, 39), 7, 6);
             p.setBrush(ink);
             // 30.5 plus half the width of 3 is 32, so the body sits on the middle line between
             // the wings.
             p.drawRoundedRect(QRectF(30.5, 20, 3, 26), 1.5, 1.5);
         }},
        {"cherry", jadeGreen, [](QPainter& p) {
             p.setPen(QPen(QColor(0x5a, 0x3a, 0x20), 2));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(25, 40), QPointF(33, 16));
             p.drawLine(QPointF(41, 40), QPointF(33, 16));
             // The stalks needed a pen; without this the cherries would get a brown outline.
             p.setPen(Qt::NoPen);
             p.setBrush(cinnabar.lighter(120));
             p.drawEllipse(QPointF(24, 42), 7, 7);
             p.drawEllipse(QPointF(42, 42), 7, 7);
         }},
        {"cloud", teal, [](QPainter& p) {
             p.setBrush(ivory);
             p.drawEllipse(QPointF(24, 36), 9, 8);
             p.drawEllipse(QPointF(34, 29), 11, 10);
             p.drawEllipse(QPointF(43, 37), 8, 7);
             // Fills the gaps under the three puffs and gives the cloud a flat base at y = 45.
             p.drawRoundedRect(QRectF(16, 36, 34, 9), 4, 4);
         }},
        {"coin", amber, [](QPainter& p) {
             p.setBrush(QColor(0xe8, 0xc0, 0x60));
             p.drawEllipse(QPointF(32, 32), 18, 18);
             p.setBrush(amber.darker(130));
             p.drawRect(QRectF(26, 26, 12, 12));
         }},
        {"dice", cinnabar, [](QPainter& p) {
             p.setBrush(ivory);
             p.drawRoundedRect(QRectF(17, 17, 30, 30), 6, 6);
             p.setBrush(ink);
             for (QPointF dot : {QPointF(24, 24), QPointF(32, 32), QPointF(40, 40)})
                 p.drawEllipse(dot, 3, 3);
         }},
        {"drum", plum, [](QPainter& p) {
             p.setBrush(cinnabar);
             p.drawRect(QRectF(18, 24, 28, 18));
             p.setBrush(QColor(0xe8, 0xd8, 0xb0));
             // Centred on the upper edge of the side, and as wide as it (2 x 14 = 28), so the
             // straight edge turns into a round drumhead. The darker ellipse at y = 42 rounds the
             // lower edge alike.
             p.drawEllipse(QPointF(32, 24), 14, 5);
             p.setBrush(cinnabar.darker(130));
             p.drawEllipse(QPointF(32, 42), 14, 5);
         }},
        {"fan", slate, [](QPainter& p) {
             QPainterPath fan;
             fan.moveTo(32, 44);
             // Adds a line from the pivot at (32, 44) to the start of the arc, then follows a
             // circle of radius 20 around (32, 34) from 20 to 160 degrees, counter-clockwise.
             fan.arcTo(QRectF(12, 14, 40, 40), 20, 140);
             fan.closeSubpath();
             p.setBrush(cinnabar.lighter(120));
             p.drawPath(fan);
             p.setPen(QPen(ink, 1));
             // Seven ribs from 30 to 150 degrees, inside the arc's 20 to 160. arcTo() counts
             // counter-clockwise and polar() clockwise, hence the minus sign: a = 90 ends at (32,
             // 14), the top of the fan.
             for (int a = 30; a <= 150; a += 20)
                 p.drawLine(QPointF(32, 44), polar(QPointF(32, 34), 20, -a));
         }},
        {"fish", teal, [](QPainter& p) {
             p.setBrush(QColor(0xf0, 0x90, 0x40));
             p.drawEllipse(QPointF(29, 32), 13, 8);
             // The tail starts at x = 40, inside the body that ends at 29 + 13 = 42, so no gap
             // shows between them.
             p.drawPolygon(QPolygonF{QPointF(40, 32), QPointF(50, 24), QPointF(50, 40)});
             p.setBrush(ink);
             p.drawEllipse(QPointF(23, 30), 2, 2);
         }},
        {"gem", indigo, [](QPainter& p) {
             p.setBrush(QColor(0x60, 0xd0, 0xb0));
             p.drawPolygon(QPolygonF{QPointF(20, 26), QPointF(26, 18), QPointF(38, 18), QPointF(44, 26), QPointF(32, 46)});
             p.setPen(QPen(QColor(255, 255, 255, 150), 1));
             p.drawLine(QPointF(20, 26), QPointF(44, 26));
         }},
        {"kite", jadeGreen, [](QPainter& p) {
             p.setBrush(cinnabar.lighter(110));
             p.drawPolygon(QPolygonF{QPointF(32, 14), QPointF(45, 28), QPointF(32, 46), QPointF(19, 28)});
             p.setPen(QPen(ivory, 1.5));
             p.drawLine(QPointF(32, 14), QPointF(32, 46));
             p.drawLine(QPointF(19, 28), QPointF(45, 28));
         }},
        {"lantern", plum, [](QPainter& p) {
             p.setBrush(cinnabar);
             p.drawEllipse(QPointF(32, 33), 13, 12);
             p.setBrush(gold);
             // The caps overlap the body, which spans y = 21 to 45, by one pixel at each end.
             p.drawRect(QRectF(27, 18, 10, 4));
             p.drawRect(QRectF(27, 44, 10, 4));
         }},
        {"leaf", amber, [](QPainter& p) {
             QPainterPath leaf;
             leaf.moveTo(18, 46);
             // The two curves run from the stem to the tip at (46, 16) and back, so the outline
             // closes by itself.
             leaf.cubicTo(18, 22, 34, 16, 46, 16);
             leaf.cubicTo(46, 32, 38, 46, 18, 46);
             p.setBrush(QColor(0x7a, 0xb0, 0x50));
             p.drawPath(leaf);
             p.setPen(QPen(jadeGreen.darker(130), 1.5));
             p.drawLine(QPointF(18, 46), QPointF(42, 20));
         }},
        {"lotus", teal, [](QPainter& p) {
             p.setBrush(QColor(0xf0, 0xa8, 0xc0));
             // The petals reach one pixel past the middle (9 - 10 = -1) and 19 pixels out; the
             // gold disc then hides where they meet.
             petals(p, 5, 9, 5, 10, -72);
             p.setBrush(gold);
             p.drawEllipse(QPointF(32, 32), 5, 5);
         }},
        {"moon", indigo, [](QPainter& p) {
             QPainterPath moon;
             moon.addEllipse(QPointF(32, 32), 15, 15);
             QPainterPath bite;
             bite.addEllipse(QPointF(39, 27), 13, 13);
             p.setBrush(QColor(0xf4, 0xe2, 0x9a));
             // Cutting the second circle out of the path, rather than painting over it, lets the
             // medallion's shaded ground show through.
             p.drawPath(moon.subtracted(bite));
         }},
        {"mountain", slate, [](QPainter& p) {
             p.setBrush(jadeGreen.lighter(110));
             p.drawPolygon(QPolygonF{QPointF(12, 44), QPointF(28, 20), QPointF(44, 44)});
             p.setBrush(jadeGreen);
             p.drawPolygon(QPolygonF{QPointF(28, 44), QPointF(40, 26), QPointF(52, 44)});
             p.setBrush(ivory);
             // The snow cap matches the slopes exactly: the peak widens by 16 pixels to each side
             // over a height of 24, so 6 pixels down it spans 28 - 4 to 28 + 4.
             p.drawPolygon(QPolygonF{QPointF(24, 26), QPointF(28, 20), QPointF(32, 26)});
         }},
        {"pearl", plum, [](QPainter& p) {
             QRadialGradient shine(QPointF(28, 27), 16);
             shine.setColorAt(0, Qt::white);
             shine.setColorAt(1, QColor(0xc8, 0xc0, 0xd8));
             p.setBrush(shine);
             p.drawEllipse(QPointF(32, 32), 13, 13);
         }},
        {"plum", jadeGreen, [](QPainter& p) {
             p.setBrush(Qt::white);
             // These petals stop 2 pixels short of the middle (8 - 6), a gap the disc of radius 4
             // below covers.
             petals(p, 5, 8, 6, 6);
             p.setBrush(cinnabar);
             p.drawEllipse(QPointF(32, 32), 4, 4);
         }},
        {"star", cinnabar, [](QPainter& p) {
             p.setBrush(QColor(0xf4, 0xd0, 0x60));
             p.drawPolygon(star(5, 18, 8));
         }},
        {"sun", amber, [](QPainter& p) {
             p.setBrush(QColor(0xf8, 0xd0, 0x50));
             p.drawPolygon(star(12, 20, 13));
             p.setBrush(cinnabar.lighter(130));
             // Smaller than the inner radius of 13, so a yellow ring stays between the disc and
             // the rays.
             p.drawEllipse(QPointF(32, 32), 10, 10);
         }},
        {"teapot", teal, [](QPainter& p) {
             p.setBrush(ivory);
             p.drawEllipse(QPointF(30, 35), 12, 10);
             p.drawRect(QRectF(26, 22, 8, 4));
             p.drawPolygon(QPolygonF{QPointF(40, 34), QPointF(49, 26), QPointF(50, 28), QPointF(42, 40)});
             p.setPen(QPen(ivory, 2.5));
             p.setBrush(Qt::NoBrush);
             // drawArc() takes sixteenths of a degree, counter-clockwise from three o'clock: from
             // the top through the left to the bottom, which makes the handle.
             p.drawArc(QRectF(12, 28, 10, 12), 90 * 16, 180 * 16);
         }},
        {"tile", jadeGreen, [](QPainter& p) {
             p.setBrush(jadeGreen.darker(140));
             // The darker copy lies 2 pixels to the right and below the face, and what remains
             // visible looks like the tile's thickness.
             p.drawRoundedRect(QRectF(22, 17, 22, 30), 4, 4);
             p.setBrush(ivory);
             p.drawRoundedRect(QRectF(20, 15, 22, 30), 4, 4);
             p.setBrush(cinnabar);
             p.drawEllipse(QPointF(31, 30), 6, 6);
         }},
        {"wave", indigo, [](QPainter& p) {
             p.setPen(QPen(ivory, 3, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             for (int row = 0; row < 3; ++row) {
                 QPainterPath wave;
                 const qreal y = 24 + row * 8;
                 wave.moveTo(14, y);
                 // The two curves meet at x = 32 with the same slope, the control points (26, y +
                 // 6) and (38, y - 6) lying on one line through the joint, so the wave has no
                 // kink.
                 wave.cubicTo(20, y - 6, 26, y + 6, 32, y);
                 wave.cubicTo(38, y - 6, 44, y + 6, 50, y);
                 p.drawPath(wave);
             }
         }},
        {"wheel", slate, [](QPainter& p) {
             p.setPen(QPen(gold, 3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(32, 32), 15, 15);
             // Half a turn is enough, as each line is a full diameter: four lines make eight
             // spokes.
             for (int a = 0; a < 180; a += 45)
                 p.drawLine(polar(QPointF(32, 32), 15, a), polar(QPointF(32, 32), 15, a + 180));
         }},
        {"yinyang", plum, [](QPainter& p) {
             p.setBrush(ink);
             p.drawEllipse(QPointF(32, 32), 16, 16);
             QPainterPath light;
             light.moveTo(32, 16);
             // Outlines the light half: down the left side of the large circle from top to bottom,
             // back up to the middle around the right of the lower small circle, then up around
             // the left of the upper one. The last sweep is negative because it runs clockwise.
             // Each arc begins where the one before ended, so no joining lines appear.
             light.arcTo(QRectF(16, 16, 32, 32), 90, 180);
             light.arcTo(QRectF(24, 32, 16, 16), 270, 180);
             light.arcTo(QRectF(24, 16, 16, 16), 270, -180);
             p.setBrush(ivory);
             p.drawPath(light);
             p.drawEllipse(QPointF(32, 40), 2.5, 2.5);
             p.setBrush(ink);
             p.drawEllipse(QPointF(32, 24), 2.5, 2.5);
         }},
    };
}

// Paints one emblem avatar: medallion first, emblem on top. The image is cleared beforehand, so
// the corners outside the disc stay transparent.
QImage emblemAvatar(const NamedEmblem& emblem)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawMedallion(p, emblem.colour);
    // The medallion leaves its gold pen set, which would otherwise outline every shape of the
    // emblem.
    p.setPen(Qt::NoPen);
    emblem.draw(p);
    return image;
}

// The stand-in figure: head and shoulders on a coloured ground, with a number when it has one.
QImage defaultAvatar(const QColor& colour, const QString& number)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 8, 8);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(32, 25), 11, 11);
    QPainterPath shoulders;
    shoulders.moveTo(12, 62);
    // The curve peaks at y = 45.5, a quarter of 62 plus three quarters of 40, which leaves a gap
    // below the head ending at 25 + 11 = 36.
    shoulders.cubicTo(12, 40, 52, 40, 52, 62);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    // An empty number leaves the badge out.
    if (!number.isEmpty()) {
        p.setBrush(gold);
        p.drawEllipse(QPointF(50, 14), 10, 10);
        QFont font(QStringLiteral("DejaVu Sans"));
        // Sized in pixels, not points, so the digit fits the badge whatever the screen resolution.
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink);
        // The rectangle is the square around the badge, 50 - 10 = 40 and 14 - 10 = 4, so the digit
        // is centred in it.
        p.drawText(QRectF(40, 4, 20, 20), Qt::AlignCenter, number);
    }
    return image;
}

// A gold frame round a 64 x 64 picture, two pixels wider to the right and below.
QImage selectionOverlay()
{
    QImage image(66, 66, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xf4, 0xd0, 0x60), 3));
    p.setBrush(QColor(0xf4, 0xd0, 0x60, 40));
    // The 3 pixel pen reaches 1.5 beyond the rectangle on each side, so the frame runs from 0 to
    // 66 and just fills the image. The fill's low alpha lets the avatar underneath show.
    p.drawRoundedRect(QRectF(1.5, 1.5, 63, 63), 8, 8);
    return image;
}

QImage chooserBackground()
{
    // Opaque, and every row is a single colour, so it can be repeated sideways without a seam.
    QImage image(64, 399, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient lacquer(0, 0, 0, image.height());
    lacquer.setColorAt(0, QColor(0x2a, 0x5c, 0x46));
    lacquer.setColorAt(1, QColor(0x10, 0x2b, 0x20));
    p.fillRect(image.rect(), lacquer);
    return image;
}

// The list's frame: a dark inset with a thin gold line (a border image cut 4 pixels from each edge).
QImage chooserInnerFrame()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 170), 1));
    p.setBrush(QColor(0x0b, 0x1e, 0x16, 220));
    // The half pixel inset puts the 1 pixel line exactly on the image's outermost pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 3, 3);
    return image;
}

// Dark walnut with a wavy grain running along the band, a light edge at the top and a dark one at
// the bottom; light text stays readable on every part of it.
QImage woodBand()
{
    const int width = 600, height = 80;
    QImage image(width, height, QImage::Format_RGB32);
    // Computed from sines alone, with no random numbers, so each run gives the same picture.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Shifts the grain up or down by at most 4.5 rows along the band, which makes its
            // lines wavy.
            const double wave = 3.0 * std::sin(x / 57.0 + y / 23.0) + 1.5 * std::sin(x / 13.0);
            // Two stripe patterns of equal weight, one repeating about every 7 rows and one about
            // every 27; together they stay between -1 and 1.
            const double grain = std::sin((y + wave) * 0.9) * 0.5 + std::sin((y + wave) * 0.23) * 0.5;
            // Lies between about 0.48 and 0.92, darker towards the bottom. It must not exceed a
            // level where a colour part passes 255; red, the largest, reaches at most 90 x 0.92,
            // about 82. 0.2 * y is a double already, so the division keeps its fraction.
            const double shade = 0.8 + 0.12 * grain - 0.2 * y / height;
            image.setPixel(x, y, qRgb(int(0x5a * shade), int(0x38 * shade), int(0x22 * shade)));
        }
    }
    // Opened only after the loop, so that the pixels are not set directly while a painter is
    // active on the image.
    QPainter p(&image);
    p.setPen(QColor(0xb0, 0x80, 0x50));
    p.drawLine(0, 0, width - 1, 0);
    p.setPen(QColor(0x1e, 0x12, 0x0a));
    p.drawLine(0, height - 1, width - 1, height - 1);
    return image;
}

// Writes the 24 emblems and 8 figures into "avatars", making that folder if needed. A failed file
// does not stop the others, as save() stands left of && in both loops; the result is true only if
// all were written.
bool saveAvatars(const QDir& defaults)
{
    QDir dir(defaults.filePath(QStringLiteral("avatars")));
    if (!dir.exists() && !defaults.mkpath(QStringLiteral("avatars"))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return false;
    }
    bool ok = true;
    for (const NamedEmblem& emblem : emblems())
        ok = save(emblemAvatar(emblem), dir, QString::fromLatin1(emblem.name) + QStringLiteral(".png")) && ok;
    // The suffix ends the file name, so "blue" gives z_default_avatar_blue.png; the number is the
    // text for the badge drawn by defaultAvatar().
    const struct
    {
        const char* suffix;
        QColor colour;
        const char* number;
    } defaults_[] = {{"1", QColor(0x5a, 0x6e, 0x64), "1"}, {"2", QColor(0x5a, 0x6e, 0x64), "2"},
                     {"3", QColor(0x5a, 0x6e, 0x64), "3"}, {"4", QColor(0x5a, 0x6e, 0x64), "4"},
                     {"blue", QColor(0x3a, 0x5a, 0x9a), ""}, {"green", QColor(0x2f, 0x7a, 0x59), ""},
                     {"red", QColor(0xa8, 0x3a, 0x30), ""}, {"yellow", QColor(0xc0, 0x98, 0x20), ""}};
    for (const auto& d : defaults_)
        ok = save(defaultAvatar(d.colour, QString::fromLatin1(d.number)), dir,
                  QStringLiteral("z_default_avatar_%1.png").arg(QString::fromLatin1(d.suffix)))
             && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text into an image needs a QGuiApplication, and the numbered figures use a font.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_account_art <resources directory>\n");
        return 2;
    }
    // The pictures go into the "default" folder below the argument, which must exist already: the
    // first save() does not create it.
    const QDir defaults(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("default")));
    // Unlike saveAvatars(), this chain stops at the first failure, so later pictures keep their
    // old state on disk.
    const bool ok = save(loginPanel(), defaults, QStringLiteral("login-bkg-with-dropshadow.png"))
                    && save(createUserBackground(), defaults, QStringLiteral("create-user-bkg.png"))
                    && save(selectionOverlay(), defaults, QStringLiteral("avatar-selected.png"))
                    && save(chooserBackground(), defaults, QStringLiteral("avatar-selectbg.png"))
                    && save(chooserInnerFrame(), defaults, QStringLiteral("avatar-selectbg-innerframe.png"))
                    && save(woodBand(), defaults, QStringLiteral("maintabs-wood-bg.png"))
                    && saveAvatars(defaults);
    return ok ? 0 : 1;
}
