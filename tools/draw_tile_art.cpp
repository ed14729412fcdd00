// Draws the tile art of the default resource tree: five back designs (three PNG sprite sheets,
// two SVG drawings), five face designs (four SVG drawings, one PNG strip), the highlight sheet,
// the hand frame, the wind markers, the riichi stick and the last-tile marker. The output is
// committed; run this again after changing the art:
//   draw_tile_art resources/default
// Glyphs are turned into outlines here, so the pictures do not depend on the fonts of the
// machine that shows them.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>
#include <QTransform>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// These colours are text because they are pasted straight into SVG attributes. paint() also
// accepts a form with two more hex digits for the opacity, so a colour can be made translucent
// without another parameter.
const QString ivory = QStringLiteral("#f6f1e2");
const QString ivoryShade = QStringLiteral("#d8cfb6");
const QString ink = QStringLiteral("#1f3f7a");
const QString cinnabar = QStringLiteral("#c0392b");
const QString jade = QStringLiteral("#2e7d4f");

// Fixed notation with two decimals means there is a decimal point in front of the zeros that the
// pattern strips, so whole numbers keep theirs: 100 becomes "100.00" and then "100", 12.5 becomes
// "12.50" and then "12.5". Coordinates and opacities are therefore rounded to hundredths.
QString num(double v)
{
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Turns a painter path into the text of an SVG "d" attribute with absolute commands. No closing
// command is written; filling closes an open outline by itself, which is enough because the
// results are used as filled paths without a stroke.
QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isCurveTo()) {
            // Qt stores a cubic curve as three consecutive elements: the first control point,
            // flagged as the curve, then the second control point and the end point as plain data.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            // Steps over the two data elements just used; together with the loop's own increment
            // this lands on the next real command.
            i += 2;
        }
    }
    return d;
}

// A glyph as an outline, scaled to fit into the box and centred in it.
QString glyph(const QString& text, const QString& family, int weight, const QRectF& box, const QString& fill)
{
    QFont font(family);
    // The size is only a working size, as the outline is rescaled below. It has no influence on
    // how large the glyph ends up in the box.
    font.setPixelSize(200);
    font.setWeight(QFont::Weight(weight));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    // The smaller ratio keeps the proportions and lets neither side overflow. An outline of 160 x
    // 100 in a box of 80 x 80 gives min(0.5, 0.8) = 0.5 and so 80 x 50. The text must have visible
    // ink, since the ratios divide by the size of its outline.
    const double k = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    // QTransform applies the call made last first: the outline's centre moves to the origin, is
    // scaled there and then moves to the centre of the box. Another order would scale the offset
    // too and push the glyph out of its box.
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    // The path is mapped before it becomes text, so the rounding in num() acts on final
    // coordinates and not on the working size.
    return QStringLiteral("<path fill=\"%1\" d=\"%2\"/>").arg(fill, pathData(t.map(path)));
}

QString cjk(const QString& text, const QRectF& box, const QString& fill)
{
    return glyph(text, QStringLiteral("Noto Serif CJK SC"), QFont::Bold, box, fill);
}

QString latin(const QString& text, const QRectF& box, const QString& fill)
{
    return glyph(text, QStringLiteral("DejaVu Sans"), QFont::Bold, box, fill);
}

// A paint attribute; "#rrggbbaa" becomes the colour and an opacity, which SVG Tiny wants apart.
QString paint(const char* attribute, const QString& colour)
{
    // Nine characters are "#" plus eight hex digits, the last two being the alpha. "#00000040" as
    // a fill gives 0x40 / 255 = 0.25, so the colour "#000000" and a fill-opacity of 0.25. Plain
    // colours, "none" and gradient references such as "url(#bBack)" go through unchanged below.
    if (colour.size() == 9 && colour.startsWith(QLatin1Char('#'))) {
        const double alpha = colour.mid(7).toInt(nullptr, 16) / 255.0;
        return QStringLiteral(" %1=\"%2\" %1-opacity=\"%3\"").arg(QLatin1String(attribute), colour.left(7), num(alpha));
    }
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), colour);
}

QString rect(double x, double y, double w, double h, const QString& fill, double r = 0, const QString& stroke = {},
             double strokeWidth = 0)
{
    QString s = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                    .arg(num(x), num(y), num(w), num(h)) + paint("fill", fill);
    // A radius of zero leaves the corners square, and an empty stroke leaves out both stroke
    // attributes, so strokeWidth has no effect without a stroke colour. SVG centres a stroke on
    // the edge: half its width lies outside the given box.
    if (r > 0)
        s += QStringLiteral(" rx=\"%1\" ry=\"%1\"").arg(num(r));
    if (!stroke.isEmpty())
        s += paint("stroke", stroke) + QStringLiteral(" stroke-width=\"%1\"").arg(num(strokeWidth));
    return s + QStringLiteral("/>");
}

QString circle(double cx, double cy, double r, const QString& fill, const QString& stroke = {}, double sw = 0)
{
    QString s = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"").arg(num(cx), num(cy), num(r)) + paint("fill", fill);
    if (!stroke.isEmpty())
        s += paint("stroke", stroke) + QStringLiteral(" stroke-width=\"%1\"").arg(num(sw));
    return s + QStringLiteral("/>");
}

// The id is the handle by which a renderer can draw one element out of the whole drawing, as
// pngFaces() does with the names from faceElementId(). Changing an id therefore means changing it
// wherever it is looked up.
QString group(const QString& id, const QString& body)
{
    return QStringLiteral("<g id=\"%1\">%2</g>\n").arg(id, body);
}

// An invisible rectangle that fixes an element's bounds to its whole box.
QString boundsBox(double x, double y, double w, double h)
{
    // When an element is rendered by its id, its bounds are stretched onto the target rectangle.
    // Without this box a narrow glyph would be blown up to the full target, and its margins would
    // be lost.
    return rect(x, y, w, h, QStringLiteral("none"));
}

// The view box equals the size in pixels, so one drawing unit is one pixel at natural size.
// Gradients have to be passed in defs, where the url(#...) paints of the body find them; an empty
// defs is fine for drawings without gradients.
QString document(double width, double height, const QString& defs, const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                          "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n<defs>%3</defs>\n%4</svg>\n")
        .arg(num(width), num(height), defs, body);
}

// Reports a failure itself and returns false, so the caller only has to collect the results. An
// empty text counts as written, because the test accepts zero bytes.
bool writeText(const QDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0)
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

bool writeImage(const QDir& dir, const QString& name, const QImage& image)
{
    if (image.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// Draws the whole document onto a transparent image of the given size. The callers pass the
// document's own size, so coordinates in the SVG text are pixel positions in the result.
QImage renderSvg(const QString& svg, QSize size)
{
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this the places that the drawing leaves free
    // would hold garbage instead of transparency.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// ---------------------------------------------------------------------------------------------
// Backs

struct BackDesign
{
    QString name;
    QString back;      // the colour of the tile's back
    QString backDark;  // its shade on the edges
    QString grain;     // optional lines over the back ("" for none)
};

// The paints one back design needs, in the form the drawing helpers expect. The two fill members
// refer to gradients by id and work only inside a document whose defs came from gradientDefs()
// with the same prefix; the other members are plain colours.
struct Palette
{
    QString backFill;  // paint of a face-down top (may be a gradient reference)
    QString back;
    QString backDark;
    QString faceFill;  // paint of a face-up top
    QString grain;
};

// Gradient coordinates from 0 to 1 are relative to the shape being filled, so each tile gets the
// full run from its own top left to its bottom right, whatever its size or place. The face
// gradient ends in the shared ivory shade and does not depend on the design.
QString gradientDefs(const QString& prefix, const BackDesign& design)
{
    return QStringLiteral("<linearGradient id=\"%1Back\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%3\"/></linearGradient>"
                          "<linearGradient id=\"%1Face\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"#fffdf4\"/><stop offset=\"1\" stop-color=\"%4\"/></linearGradient>")
        .arg(prefix, design.back, design.backDark, ivoryShade);
}

// The prefix must be the one given to gradientDefs() for the same document, as the ids "Back" and
// "Face" are built from it in both places.
Palette paletteOf(const QString& prefix, const BackDesign& design)
{
    return {QStringLiteral("url(#%1Back)").arg(prefix), design.back, design.backDark,
            QStringLiteral("url(#%1Face)").arg(prefix), design.grain};
}

// A lying tile or a stack seen from above and a little from the front: the top (w x top), the
// front edge below it (edge high, one band of ivory and one of the back colour per tile) and a
// shaded right side sideW wide.
QString block(double x, double y, double w, double top, double edge, int tiles, bool faceUp, const Palette& p,
              double sideW = 0, double unit = 1)
{
    QString s;
    // The corner radius follows the shorter side: 192 x 220 gives 192 * 0.12 = 23.04. It also
    // serves below as the overlap that hides the gaps at the rounded corners.
    const double r = std::min(w, top) * 0.12;
    // The edge is the height of the whole stack, not of one tile: 207 for three tiles gives layers
    // of 69. There must be at least one tile, which is why pngBacks() sends sprites with a tile
    // count of 0 to other helpers.
    const double layer = edge / tiles;
    for (int i = 0; i < tiles; ++i) {
        const double ly = y + top + i * layer;
        // In a face-up stack just the uppermost tile shows its face; the ones under it lie face
        // down. That decides the order of the bands: ivory above the back colour for the upper
        // tile, the back colour above ivory for the rest.
        const bool upper = faceUp && i == 0;
        const double ivoryPart = layer * 0.55;
        if (upper) {
            // The band starts r above its layer to put colour behind the rounded lower corners of
            // the top face, which is drawn later. For a layer of 69 the ivory takes 37.95 and the
            // back colour the remaining 31.05.
            s += rect(x, ly - r, w, ivoryPart + r, ivoryShade);
            s += rect(x, ly + ivoryPart, w, layer - ivoryPart, p.backDark);
        } else {
            // Starting r higher also applies to the lower layers of a stack, where the band covers
            // the lowest r of the layer above. The loop must therefore run from the top layer
            // down.
            s += rect(x, ly - r, w, layer - ivoryPart + r, p.back);
            s += rect(x, ly + layer - ivoryPart, w, ivoryPart, ivoryShade);
        }
        // A thin translucent seam centred on the boundary separates two tiles of a stack. The
        // first layer has none, since the top face borders it.
        if (i > 0)
            s += rect(x, ly - 0.5 * unit, w, unit, QStringLiteral("#00000040"));
    }
    // The side begins r below the top, beside the rounded corner, and ends level with the front
    // edge: from y + r, a height of top + edge - r reaches y + top + edge.
    if (sideW > 0)
        s += rect(x + w, y + r, sideW, top + edge - r, p.backDark);
    s += rect(x, y + top + edge - unit, w + sideW, unit, QStringLiteral("#00000055"));
    // The top face comes after the edge bands, so that its rounded outline covers the part of them
    // that reaches up behind it.
    if (faceUp) {
        s += rect(x, y, w, top, p.faceFill, r, QStringLiteral("#a89f86"), unit);
    } else {
        s += rect(x, y, w, top, p.backFill, r, p.backDark, unit);
        if (!p.grain.isEmpty()) {
            // Four lines at the fifths of the top, so none falls on the border. With a top of 220
            // they lie at 44, 88, 132 and 176. They begin and end r inside the sides to stay clear
            // of the rounded corners.
            for (int i = 1; i < 5; ++i) {
                const double gy = y + top * i / 5.0;
                // The control point is 6 % of the top lower than the ends, and a quadratic curve
                // reaches half of that, so the line sags by 3 % in the middle. The stroke paint is
                // joined to the pattern before the numbers are filled in, so the grain colour must
                // not contain a percent sign.
                s += (QStringLiteral("<path fill=\"none\"") + paint("stroke", p.grain) + QStringLiteral(" stroke-width=\"%1\" d=\"M%2 %3 Q%4 %5 %6 %7\"/>"))
                         .arg(num(unit * 1.2), num(x + r), num(gy), num(x + w / 2), num(gy + top * 0.06),
                              num(x + w - r), num(gy));
            }
        }
    }
    return s;
}

// A standing tile seen from behind: its top side above its back (the back faces the viewer).
QString standingBack(double x, double y, double w, double topSide, double back, const Palette& p, double unit)
{
    QString s;
    // A top side of zero means the tile is seen straight from behind, and the strip is left out.
    // Otherwise it is split in two equal bands: 70 gives 35 of the back colour and 35 of ivory
    // above the back.
    if (topSide > 0) {
        s += rect(x, y, w, topSide * 0.5, p.back, 0);
        s += rect(x, y + topSide * 0.5, w, topSide * 0.5, ivoryShade);
    }
    s += rect(x, y + topSide, w, back, p.backFill, std::min(w, back) * 0.1, p.backDark, unit);
    return s;
}

// A standing tile at a side seat seen from the front: its top side (ivory towards the player,
// back towards the table's centre) above its flank.
QString standingSide(double x, double y, double w, double topSide, double flank, bool leftSeat, const Palette& p,
                     double unit)
{
    QString s;
    // Ivory takes 45 % of the width and the back colour the other 55 %; for a width of 148 that is
    // 66.6 and 81.4. On the left seat ivory is at the left, on the right seat at the right, and
    // the two parts meet without a gap either way.
    const double half = w * 0.45;
    const double ivoryX = leftSeat ? x : x + w - half;
    const double backX = leftSeat ? x + half : x;
    s += rect(backX, y, w - half, topSide + flank, p.backFill, 0, p.backDark, unit);
    s += rect(ivoryX, y, half, topSide + flank, ivoryShade, 0, QStringLiteral("#a89f86"), unit);
    // Both colours run through the top side and the flank in one piece. This translucent white
    // over the upper part alone makes it look lighter, so no second pair of colours is needed.
    s += rect(x, y, w, topSide, QStringLiteral("#ffffff30"));
    s += rect(x, y + topSide + flank - unit, w, unit, QStringLiteral("#00000055"));
    return s;
}

// The own standing tile: the top side at the top, the face below it.
QString handTile(double x, double y, double w, double topSide, double face, const Palette& p, bool highlighted,
                 double unit)
{
    QString s;
    s += rect(x, y, w, topSide * 0.5, p.back);
    s += rect(x, y + topSide * 0.5, w, topSide * 0.5, ivoryShade);
    // Highlighting changes just the face: another fill, another outline colour and twice the
    // outline width. The geometry stays the same, so the plain and the highlighted tile can
    // replace each other without a jump.
    s += rect(x, y + topSide, w, face, highlighted ? QStringLiteral("#fff6c8") : p.faceFill, std::min(w, face) * 0.08,
              highlighted ? QStringLiteral("#e0a020") : QStringLiteral("#a89f86"), highlighted ? unit * 2 : unit);
    return s;
}

// The order matters beyond the names: svgBacks() takes even positions as upright tiles and odd
// ones as sideways, and appends these words to the element ids.
const char* const directions[] = {"Bottom", "Right", "Top", "Left"};

// The SVG back design: every element at the proportions its picture is split or drawn with.
QString svgBacks(const BackDesign& design)
{
    const QString prefix = QStringLiteral("b");
    const Palette p = paletteOf(prefix, design);
    const double u = 4; // one picture pixel is about seven units; outlines a little thinner
    QString body;
    double x = 0, y = 0;
    const double gap = 30;
    // Hands out the next free position in a row and starts a new row when the element would end
    // beyond 2000. It changes x and y through the captured references, so the sequence of calls
    // fixes where everything lies; callers ask once per element and use the returned point for
    // both the bounds box and the drawing.
    auto place = [&](double w) {
        if (x + w > 2000) {
            x = 0;
            y += 420;
        }
        const QPointF at(x, y);
        x += w + gap;
        return at;
    };
    // Upright tiles {192, 220, 69}, sideways {220, 192, 69}: top face and one tile's edge.
    for (int o = 0; o < 4; ++o) {
        const bool upright = o % 2 == 0;
        const double w = upright ? 192 : 220, h = upright ? 220 : 192;
        QPointF at = place(w);
        // The bounds box is as high as the top plus the edge, here h + 69, so that splitting the
        // rendered picture in these proportions finds the border between face and edge.
        body += group(QStringLiteral("declared%1").arg(directions[o]),
                      boundsBox(at.x(), at.y(), w, h + 69) + block(at.x(), at.y(), w, h, 69, 1, true, p, 0, u));
        const char* words[] = {"Single", "Double", "Triple"};
        // The count n sets both the number of layers and the edge of 69 * n, which keeps a layer
        // at 69 in any stack. "wallDoubleRight" is thus 220 wide and 192 + 138 = 330 high.
        for (int n = 1; n <= 3; ++n) {
            at = place(w);
            body += group(QStringLiteral("wall%1%2").arg(words[n - 1], directions[o]),
                          boundsBox(at.x(), at.y(), w, h + 69 * n) + block(at.x(), at.y(), w, h, 69 * n, n, false, p, 0, u));
        }
        // A face-up stack of two: 138 is twice the edge of one tile, and block() turns just the
        // upper tile face up.
        at = place(w);
        body += group(QStringLiteral("wallDora%1").arg(directions[o]),
                      boundsBox(at.x(), at.y(), w, h + 138) + block(at.x(), at.y(), w, h, 138, 2, true, p, 0, u));
    }
    // Turned lying tiles: drawn sideways but split like upright ones (220 of 289 for the top).
    for (const char* id : {"declaredBottomTurned", "declaredTopTurned"}) {
        const QPointF at = place(321);
        body += group(QString::fromLatin1(id), boundsBox(at.x(), at.y(), 321, 289) + block(at.x(), at.y(), 321, 220, 69, 1, true, p, 0, u));
    }
    // Standing tiles of the other players, drawn whole: {198, 140, 0}, {198, 140, 70}, {148, 128, 144}.
    {
        QPointF at = place(198);
        body += group(QStringLiteral("hiddenBottom"), boundsBox(at.x(), at.y(), 198, 140) + standingBack(at.x(), at.y(), 198, 0, 140, p, u));
        at = place(198);
        body += group(QStringLiteral("hiddenTop"), boundsBox(at.x(), at.y(), 198, 210) + standingBack(at.x(), at.y(), 198, 70, 140, p, u));
        at = place(148);
        body += group(QStringLiteral("hiddenRight"), boundsBox(at.x(), at.y(), 148, 272) + standingSide(at.x(), at.y(), 148, 128, 144, false, p, u));
        at = place(148);
        body += group(QStringLiteral("hiddenLeft"), boundsBox(at.x(), at.y(), 148, 272) + standingSide(at.x(), at.y(), 148, 128, 144, true, p, u));
    }
    // The own standing tile: 32 x 51 pixels, the face 40 high under an 11 high top side.
    for (const bool highlighted : {false, true}) {
        // Six drawing units stand for one picture pixel here: 32 x 51 becomes 192 x 306, the top
        // side 11 becomes 66 and the face 40 becomes 240. The top side and the face together fill
        // the bounds box exactly.
        const QPointF at = place(192);
        body += group(highlighted ? QStringLiteral("handHighlight") : QStringLiteral("hand"),
                      boundsBox(at.x(), at.y(), 192, 306) + handTile(at.x(), at.y(), 192, 66, 240, p, highlighted, u));
    }
    // The height is read after the last place() call, when y is the top of the last row. Elements
    // added later in the function must be placed before this line.
    return document(2000, y + 420, gradientDefs(prefix, design), body);
}

// One entry of the back sheet. What r leaves beyond topWidth becomes the shaded right side (29 -
// 28 = 1 pixel), and what it leaves below top becomes the front edge. An empty kind means a lying
// tile or stack; any other kind picks one of the standing helpers in pngBacks().
struct Sprite
{
    QRect r;
    int top;         // height of the top face (or of the back for standing tiles)
    int topWidth;    // width of the top face
    int tiles;       // tiles in the stack (0: a standing tile)
    bool faceUp;
    QString kind;    // "", "hand", "handHighlight", "hiddenBack", "hiddenRight", "hiddenLeft"
};

// The sprite rectangles shared by every PNG back sheet (306 x 203), with how each is drawn.
std::vector<Sprite> sheetSprites()
{
    std::vector<Sprite> s;
    // The two helpers fix the width of the top face at 28 or 39 pixels. The front edge follows
    // from the rectangle's height: 44 - 38 = 6 for a wall tile, 49 - 38 = 11 for two tiles and 54
    // - 38 = 16 for three, with the same edges for sideways stacks.
    const auto upright = [&](QRect r, int top, int tiles, bool faceUp) { s.push_back({r, top, 28, tiles, faceUp, {}}); };
    const auto sideways = [&](QRect r, int top, int tiles, bool faceUp) { s.push_back({r, top, 39, tiles, faceUp, {}}); };
    // Lying face-up tiles: BOTTOM, TOP upright; RIGHT, LEFT sideways (LEFT also serves as TOP's turned tile).
    upright({0, 40, 29, 43}, 39, 1, true);
    sideways({0, 5, 40, 34}, 28, 1, true);
    upright({60, 40, 29, 43}, 39, 1, true);
    sideways({224, 90, 40, 34}, 28, 1, true);
    // BOTTOM's turned tile.
    sideways({41, 5, 40, 34}, 28, 1, true);
    // Wall stacks of one, two and three tiles.
    upright({208, 40, 29, 44}, 38, 1, false);
    sideways({183, 90, 40, 33}, 27, 1, false);
    upright({148, 40, 29, 44}, 38, 1, false);
    sideways({259, 6, 40, 33}, 27, 1, false);
    upright({178, 40, 29, 49}, 38, 2, false);
    sideways({142, 90, 40, 38}, 27, 2, false);
    upright({118, 40, 29, 49}, 38, 2, false);
    sideways({218, 1, 40, 38}, 27, 2, false);
    upright({112, 90, 29, 54}, 38, 3, false);
    sideways({71, 90, 40, 43}, 27, 3, false);
    upright({41, 90, 29, 54}, 38, 3, false);
    sideways({0, 90, 40, 43}, 27, 3, false);
    // Dora indicators: face up on a stack of two.
    upright({41, 145, 29, 49}, 38, 2, true);
    sideways({224, 164, 40, 38}, 27, 2, true);
    upright({71, 145, 29, 49}, 38, 2, true);
    sideways({265, 164, 40, 38}, 27, 2, true);
    // Standing tiles of the others.
    s.push_back({{268, 40, 27, 26}, 26, 27, 0, false, QStringLiteral("hiddenBack")});
    // For the standing tiles of the others, pngBacks() reads just the rectangle and the kind; the
    // own hand tiles also use the top width. The remaining numbers in these entries merely fill
    // the fields.
    s.push_back({{109, 0, 26, 39}, 0, 26, 0, false, QStringLiteral("hiddenRight")});
    s.push_back({{90, 40, 27, 26}, 26, 27, 0, false, QStringLiteral("hiddenTop")});
    s.push_back({{82, 0, 26, 39}, 0, 26, 0, false, QStringLiteral("hiddenLeft")});
    // The own standing tile, plain and highlighted.
    s.push_back({{30, 40, 29, 45}, 0, 28, 0, true, QStringLiteral("hand")});
    s.push_back({{238, 40, 29, 45}, 0, 28, 0, true, QStringLiteral("handHighlight")});
    return s;
}

QImage pngBacks(const BackDesign& design)
{
    const QString prefix = QStringLiteral("p");
    const Palette p = paletteOf(prefix, design);
    QString body;
    for (const Sprite& s : sheetSprites()) {
        const QRect& r = s.r;
        // The sheet is rendered at one unit per pixel, so this is the outline width in pixels, far
        // below the 4 used in the larger SVG drawing.
        const double u = 0.6;
        if (s.kind == QLatin1String("hand") || s.kind == QLatin1String("handHighlight")) {
            // The top side of 5 and the face of 39 add up to 44, one pixel less than the sprite's
            // height of 45, just as the width of 28 leaves one column free.
            body += handTile(r.x(), r.y(), s.topWidth, 5, 39, p, s.kind == QLatin1String("handHighlight"), u);
        } else if (s.kind == QLatin1String("hiddenBack")) {
            body += standingBack(r.x(), r.y(), r.width(), 0, r.height(), p, u);
        } else if (s.kind == QLatin1String("hiddenTop")) {
            // The strip comes out of the sprite's height and is not added to it: 26 pixels are
            // split into 8 for the top side and 18 for the back.
            body += standingBack(r.x(), r.y(), r.width(), 8, r.height() - 8, p, u);
        } else if (s.kind == QLatin1String("hiddenRight") || s.kind == QLatin1String("hiddenLeft")) {
            body += standingSide(r.x(), r.y(), r.width(), 9, r.height() - 9, s.kind == QLatin1String("hiddenLeft"), p, u);
        } else {
            // Edge and side width are what the rectangle has left over. A wall of two at 29 x 49
            // with a top of 28 x 38 gets an edge of 11, so 5.5 per tile, and a side of 1.
            body += block(r.x(), r.y(), s.topWidth, s.top, r.height() - s.top, s.tiles, s.faceUp, p,
                          r.width() - s.topWidth, u);
        }
    }
    return renderSvg(document(306, 203, gradientDefs(prefix, design), body), QSize(306, 203));
}

// Checks the hand-written rectangle table before main() writes anything, as two overlapping
// sprites would paint over each other. It stops at the first problem and names the entries by
// their position in sheetSprites(), counted from zero.
bool spritesApart()
{
    const std::vector<Sprite> sprites = sheetSprites();
    const QRect sheet(0, 0, 306, 203);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!sheet.contains(sprites[i].r)) {
            std::fprintf(stderr, "sprite %zu lies outside the sheet\n", i);
            return false;
        }
        // Starting after i compares each pair once and never a sprite with itself. QRect works on
        // whole pixels here, so rectangles that merely touch do not count as overlapping.
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            if (sprites[i].r.intersects(sprites[j].r)) {
                std::fprintf(stderr, "sprites %zu and %zu overlap\n", i, j);
                return false;
            }
        }
    }
    return true;
}

// The red highlight sheet (146 x 45): one frame per direction, scaled onto the top face.
QImage highlights()
{
    QString body;
    // Upright and sideways frames alternate, with the same sizes as the tops and edges of face-up
    // tiles in the back sheet: 29 x 43 and 40 x 34.
    const QRect rects[] = {{43, 1, 29, 43}, {1, 1, 40, 34}, {74, 1, 29, 43}, {105, 1, 40, 34}};
    // The inset of 1 is half of the stroke width 2, so the outline ends exactly at the frame's
    // border and is not cut off: for the first frame the box starts at x = 44 and its stroke at
    // 43. The translucent fill lets the tile's face show through.
    for (const QRect& r : rects)
        body += rect(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2, QStringLiteral("#e0302040"), 3,
                     QStringLiteral("#e03020"), 2);
    return renderSvg(document(146, 45, {}, body), QSize(146, 45));
}

// ---------------------------------------------------------------------------------------------
// Faces

enum class Marks { All, Suits, None };

struct FaceDesign
{
    // Decides which faces carry a small index in the corner, and through that how much room the
    // picture gets: All marks suits, winds, flowers and seasons, Suits just the codes up to 26.
    // Flowers and seasons get a number even with None.
    Marks marks;
    // Chooses plain shapes: single discs, undecorated sticks, Latin letters for the winds and
    // digits on the character tiles.
    bool simple;
    // The inks are filled by position and share one type, so swapping two of them in an
    // initialiser compiles and silently recolours the faces.
    QString red, green, blue, black; // the four inks
};

// A face element's box: 192 x 240, the aspect of the top face.
constexpr double faceW = 192, faceH = 240;

QString dot(double cx, double cy, double r, const QString& colour, const FaceDesign& d)
{
    if (d.simple)
        return circle(cx, cy, r, colour);
    // Rings are made by stacking discs from large to small, colour and ivory in turn. A radius of
    // 50 gives ivory at 36, colour at 25 and ivory at 10. The ivory is painted, not cut out, so it
    // stays ivory on a highlighted tile.
    return circle(cx, cy, r, colour) + circle(cx, cy, r * 0.72, ivory) + circle(cx, cy, r * 0.5, colour)
           + circle(cx, cy, r * 0.2, ivory);
}

QString stick(double cx, double cy, double w, double h, const QString& colour, const FaceDesign& d)
{
    // The position is the centre of the stick. A corner radius of half the width makes the ends
    // fully round.
    QString s = rect(cx - w / 2, cy - h / 2, w, h, colour, w / 2);
    if (!d.simple) {
        // The ornaments are a joint across the middle, 8 % of the height, and a translucent streak
        // along the stalk that stops 0.4 w before either end to stay within the round caps.
        s += rect(cx - w / 2, cy - h * 0.04, w, h * 0.08, ivory);
        s += rect(cx - w * 0.12, cy - h / 2 + w * 0.4, w * 0.24, h - w * 0.8, QStringLiteral("#ffffff55"), w * 0.12);
    }
    return s;
}

// Positions of n marks in a unit box (0..1 both ways), in the usual arrangements.
std::vector<QPointF> arrangement(int n, bool sticks)
{
    // Dots and sticks share the positions except for 3, 6, 7 and 8, where sticks stand in straight
    // rows. The sequence of points matters, because circles() and bamboos() choose colours by
    // index. The default branch is the nine.
    switch (n) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.22}, {0.5, 0.78}};
    case 3: return sticks ? std::vector<QPointF>{{0.5, 0.22}, {0.25, 0.78}, {0.75, 0.78}}
                          : std::vector<QPointF>{{0.2, 0.16}, {0.5, 0.5}, {0.8, 0.84}};
    case 4: return {{0.27, 0.22}, {0.73, 0.22}, {0.27, 0.78}, {0.73, 0.78}};
    case 5: return {{0.22, 0.18}, {0.78, 0.18}, {0.5, 0.5}, {0.22, 0.82}, {0.78, 0.82}};
    case 6: return sticks ? std::vector<QPointF>{{0.18, 0.22}, {0.5, 0.22}, {0.82, 0.22}, {0.18, 0.78}, {0.5, 0.78}, {0.82, 0.78}}
                          : std::vector<QPointF>{{0.27, 0.16}, {0.73, 0.16}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.84}, {0.73, 0.84}};
    case 7: return sticks ? std::vector<QPointF>{{0.5, 0.15}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.18, 0.85}, {0.5, 0.85}, {0.82, 0.85}}
                          : std::vector<QPointF>{{0.18, 0.12}, {0.5, 0.22}, {0.82, 0.32}, {0.27, 0.62}, {0.73, 0.62}, {0.27, 0.88}, {0.73, 0.88}};
    case 8: return sticks ? std::vector<QPointF>{{0.14, 0.22}, {0.38, 0.22}, {0.62, 0.22}, {0.86, 0.22}, {0.14, 0.78}, {0.38, 0.78}, {0.62, 0.78}, {0.86, 0.78}}
                          : std::vector<QPointF>{{0.27, 0.12}, {0.73, 0.12}, {0.27, 0.37}, {0.73, 0.37}, {0.27, 0.63}, {0.73, 0.63}, {0.27, 0.88}, {0.73, 0.88}};
    default: return {{0.18, 0.15}, {0.5, 0.15}, {0.82, 0.15}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.18, 0.85}, {0.5, 0.85}, {0.82, 0.85}};
    }
}

QString circles(int n, const QRectF& area, const FaceDesign& d)
{
    // Indexed by the count itself, hence the unused entry for 0. The values are fractions of the
    // area's width.
    const double radius[] = {0, 0.36, 0.22, 0.17, 0.19, 0.16, 0.15, 0.13, 0.12, 0.14};
    const QString colours[] = {d.blue, d.green, d.red};
    QString s;
    int i = 0;
    for (const QPointF& p : arrangement(n, false)) {
        // The colours rotate with the position, and the count shifts the start: two dots are red
        // and blue, three are blue, green and red. The single dot is an exception and is plain
        // red.
        const QString colour = n == 1 ? d.red : colours[(i + n) % 3];
        // Positions scale with width and height separately, but the radius with the width alone,
        // so the dots stay round in an area that is taller than wide.
        s += dot(area.x() + p.x() * area.width(), area.y() + p.y() * area.height(), radius[n] * area.width(), colour, d);
        ++i;
    }
    return s;
}

QString bamboos(int n, const QRectF& area, const FaceDesign& d)
{
    QString s;
    if (n == 1) {
        // One tall stalk with two leaves.
        const double cx = area.center().x();
        s += stick(cx, area.center().y(), area.width() * 0.2, area.height() * 0.9, d.green, d);
        // A leaf is a closed shape of two quadratic curves, from the stalk out to the tip and
        // back; the starting point appears again as the end. The second leaf points to the other
        // side, starts lower and is red.
        s += QStringLiteral("<path fill=\"%1\" d=\"M%2 %3 Q%4 %5 %6 %7 Q%8 %9 %2 %3 Z\"/>")
                 .arg(d.green, num(cx), num(area.y() + area.height() * 0.4), num(cx + area.width() * 0.5),
                      num(area.y() + area.height() * 0.15), num(cx + area.width() * 0.48), num(area.y() + area.height() * 0.02),
                      num(cx + area.width() * 0.12), num(area.y() + area.height() * 0.22));
        s += QStringLiteral("<path fill=\"%1\" d=\"M%2 %3 Q%4 %5 %6 %7 Q%8 %9 %2 %3 Z\"/>")
                 .arg(d.red, num(cx), num(area.y() + area.height() * 0.6), num(cx - area.width() * 0.5),
                      num(area.y() + area.height() * 0.45), num(cx - area.width() * 0.48), num(area.y() + area.height() * 0.3),
                      num(cx - area.width() * 0.12), num(area.y() + area.height() * 0.5));
        return s;
    }
    const std::vector<QPointF> at = arrangement(n, true);
    // Seven and nine have three rows, the other counts two. Five also uses the two-row height
    // although it has three levels, because its middle stick stands between the columns. In an
    // area 174 high the sticks are 71.34 or 47.56 long.
    const double rows = n >= 7 && n != 8 ? 3 : 2;
    const double h = area.height() / rows * 0.82;
    const double w = n == 8 ? area.width() * 0.16 : area.width() * 0.18;
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The red sticks are the middle one of five, the lone top one of seven and the middle
        // column of nine (indices 1, 4 and 7). This relies on the sequence in arrangement().
        const bool red = (n == 5 && i == 2) || (n == 7 && i == 0) || (n == 9 && i % 3 == 1);
        s += stick(area.x() + at[i].x() * area.width(), area.y() + at[i].y() * area.height(), w, h, red ? d.red : d.green, d);
    }
    return s;
}

const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

QString characters(int n, const QRectF& area, const FaceDesign& d)
{
    // The simple design puts a digit into the upper 60 % and a smaller character below, starting
    // at 66 %. The other layout gives the numeral 42 % and starts the character at 48 %. Both
    // leave 6 % of the height between them.
    if (d.simple)
        return latin(QString::number(n), QRectF(area.x(), area.y(), area.width(), area.height() * 0.6), d.blue)
               + cjk(QStringLiteral("萬"), QRectF(area.x() + area.width() * 0.2, area.y() + area.height() * 0.66,
                                                  area.width() * 0.6, area.height() * 0.34), d.red);
    return cjk(QString::fromUtf8(numerals[n - 1]),
               QRectF(area.x() + area.width() * 0.1, area.y(), area.width() * 0.8, area.height() * 0.42), d.blue)
           + cjk(QStringLiteral("萬"), QRectF(area.x(), area.y() + area.height() * 0.48, area.width(), area.height() * 0.52), d.red);
}

QString flower(int index, const QRectF& area, const FaceDesign& d)
{
    const QPointF c = area.center();
    // The radius comes from the width alone, so the flower stays within the narrower side of the
    // area. The other sizes are fractions of it.
    const double r = area.width() * 0.42;
    QString s;
    switch (index) {
    case 0: // plum blossom: five round petals
        for (int i = 0; i < 5; ++i) {
            // The y axis points down, so an angle of -90 degrees is straight up. Five steps of 72
            // degrees close the circle.
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            s += circle(c.x() + std::cos(a) * r * 0.55, c.y() + std::sin(a) * r * 0.55, r * 0.42, QStringLiteral("#e27fa0"));
        }
        s += circle(c.x(), c.y(), r * 0.25, QStringLiteral("#f2c14e"));
        break;
    case 1: // orchid: long petals
        // Each petal is drawn upright above the centre and then turned about the flower's centre,
        // by -50, 0 and 50 degrees.
        for (int i = 0; i < 3; ++i)
            s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"#8e5bb5\" transform=\"rotate(%5 %1 %6)\"/>")
                     .arg(num(c.x()), num(c.y() - r * 0.45), num(r * 0.22), num(r * 0.6), num(-50 + i * 50), num(c.y()));
        s += circle(c.x(), c.y(), r * 0.18, QStringLiteral("#f2c14e"));
        // The stem borrows stick() with a temporary design marked simple, which drops the joint
        // and the streak in every face design. The inks can stay empty because stick() takes its
        // colour from the argument.
        s += stick(c.x(), c.y() + r * 0.8, r * 0.12, r * 0.9, d.green, FaceDesign{d.marks, true, {}, {}, {}, {}});
        break;
    case 2: // chrysanthemum: many thin petals
        // Sixteen petals at steps of 22.5 degrees make one full turn around the centre.
        for (int i = 0; i < 16; ++i)
            s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"#e8a33a\" transform=\"rotate(%5 %1 %6)\"/>")
                     .arg(num(c.x()), num(c.y() - r * 0.55), num(r * 0.1), num(r * 0.42), num(i * 22.5), num(c.y()));
        s += circle(c.x(), c.y(), r * 0.25, QStringLiteral("#b5651d"));
        break;
    default: // bamboo: stalks and leaves
        s += stick(c.x() - r * 0.3, c.y(), r * 0.22, r * 2.0, d.green, d);
        s += stick(c.x() + r * 0.3, c.y() + r * 0.2, r * 0.22, r * 1.6, d.green, d);
        // Unlike the petals above, these leaves turn about their own centres, by -30, 0 and 30
        // degrees, while stepping to the right and downwards.
        for (int i = 0; i < 3; ++i)
            s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" transform=\"rotate(%6 %1 %2)\"/>")
                     .arg(num(c.x() + r * (i - 1) * 0.5), num(c.y() - r * 0.7 + i * r * 0.3), num(r * 0.4), num(r * 0.12),
                          d.green, num(-30 + i * 30));
        break;
    }
    return s;
}

QString season(int index, const QRectF& area, const FaceDesign& d)
{
    const QPointF c = area.center();
    const double r = area.width() * 0.42;
    QString s;
    switch (index) {
    case 0: // spring: a sprout
        s += rect(c.x() - r * 0.06, c.y() - r * 0.2, r * 0.12, r * 1.1, d.green);
        s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" transform=\"rotate(-35 %1 %2)\"/>")
                 .arg(num(c.x() - r * 0.4), num(c.y() - r * 0.35), num(r * 0.45), num(r * 0.22), d.green);
        s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" transform=\"rotate(35 %1 %2)\"/>")
                 .arg(num(c.x() + r * 0.4), num(c.y() - r * 0.55), num(r * 0.45), num(r * 0.22), QStringLiteral("#6cbf4f"));
        break;
    case 1: // summer: the sun
        // Twelve rays at steps of 30 degrees. A ray reaches from r inwards to 0.65 r and the disc
        // ends at 0.55 r, which leaves a thin gap between them.
        for (int i = 0; i < 12; ++i)
            s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#f0a020\" transform=\"rotate(%5 %6 %7)\"/>")
                     .arg(num(c.x() - r * 0.06), num(c.y() - r), num(r * 0.12), num(r * 0.35), num(i * 30), num(c.x()), num(c.y()));
        s += circle(c.x(), c.y(), r * 0.55, QStringLiteral("#e8501a"));
        break;
    case 2: { // autumn: a maple leaf
        QPainterPath leaf;
        // Ten corners at steps of 36 degrees alternate between the full radius and 0.45 of it,
        // which gives a shape with five points, the first one straight up.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = i % 2 == 0 ? r : r * 0.45;
            const QPointF p(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
            if (i == 0)
                leaf.moveTo(p);
            else
                leaf.lineTo(p);
        }
        leaf.closeSubpath();
        s += QStringLiteral("<path fill=\"#c8451f\" d=\"%1\"/>").arg(pathData(leaf));
        s += rect(c.x() - r * 0.04, c.y(), r * 0.08, r * 1.0, QStringLiteral("#7a3b12"));
        break;
    }
    default: // winter: a snowflake
        // Three bars of length 2 r through the centre, turned by 0, 60 and 120 degrees, form the
        // six arms.
        for (int i = 0; i < 3; ++i)
            s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" transform=\"rotate(%6 %7 %8)\"/>")
                     .arg(num(c.x() - r * 0.07), num(c.y() - r), num(r * 0.14), num(r * 2), d.blue, num(i * 60), num(c.x()),
                          num(c.y()));
        s += circle(c.x(), c.y(), r * 0.2, ivory, d.blue, r * 0.08);
        break;
    }
    return s;
}

// The face of one tile code in the box at (x, y).
QString face(int code, double x, double y, const FaceDesign& d)
{
    const bool suit = code <= 26;
    const bool marked = d.marks == Marks::All || (d.marks == Marks::Suits && suit);
    // The marked layout leaves the upper left corner to the index, whose box ends at x + 38 and y
    // + 48, while the picture starts at x + 40 and y + 48 and measures 134 x 174. Without an index
    // the picture is centred and larger, 148 x 192.
    const QRectF area = marked ? QRectF(x + 40, y + 48, faceW - 58, faceH - 66) : QRectF(x + 22, y + 24, faceW - 44, faceH - 48);
    QString s;
    QString mark;
    QString markColour = d.black;
    // The codes run in blocks: 0 to 8 bamboo, 9 to 17 characters, 18 to 26 circles, 27 to 30
    // winds, 31 to 33 dragons, 34 to 37 flowers, 38 to 41 seasons. The tests ascend and rely on
    // the earlier ones having failed, so their order must be kept. Code 12 draws the character
    // tile four with the index "4".
    if (code <= 8) {
        s = bamboos(code + 1, area, d);
        mark = QString::number(code + 1);
        markColour = d.green;
    } else if (code <= 17) {
        s = characters(code - 8, area, d);
        mark = QString::number(code - 8);
        markColour = d.red;
    } else if (code <= 26) {
        s = circles(code - 17, area, d);
        mark = QString::number(code - 17);
        markColour = d.blue;
    } else if (code <= 30) {
        const char* winds[] = {"東", "南", "西", "北"};
        const char* letters[] = {"E", "S", "W", "N"};
        s = d.simple ? latin(QString::fromLatin1(letters[code - 27]), area.adjusted(10, 20, -10, -20), d.black)
                     : cjk(QString::fromUtf8(winds[code - 27]), area, d.black);
        mark = QString::fromLatin1(letters[code - 27]);
    } else if (code == 31) {
        // The dragons leave the mark empty, so no index is drawn for them even in the fully marked
        // designs.
        s = cjk(QStringLiteral("發"), area, d.green);
    } else if (code == 32) {
        s = cjk(QStringLiteral("中"), area, d.red);
    } else if (code == 33) {
        // This dragon is two nested frames without a fill, so the tile's own surface shows between
        // and inside them.
        s = rect(area.x() + 6, area.y() + 10, area.width() - 12, area.height() - 20, QStringLiteral("none"), 8, d.blue, 12)
            + rect(area.x() + 24, area.y() + 28, area.width() - 48, area.height() - 56, QStringLiteral("none"), 4, d.blue, 6);
    } else if (code <= 37) {
        s = flower(code - 34, area, d);
        mark = QString::number(code - 33);
        markColour = d.red;
    } else {
        s = season(code - 38, area, d);
        mark = QString::number(code - 37);
        markColour = d.blue;
    }
    if (marked && !mark.isEmpty())
        s += latin(mark, QRectF(x + 8, y + 8, 30, 40), markColour);
    // Flowers and seasons always carry their number, or the four of a kind could not be told apart
    // in the designs without marks.
    if (!marked && code >= 34)
        s += latin(mark, QRectF(x + faceW - 40, y + 8, 28, 36), markColour);
    return s;
}

// Names a face in the SVG drawings and must follow the code blocks used in face(). For suits,
// division by nine gives the suit and the remainder the number: code 12 is "character_4". Code 37
// is the flower "bamboo", distinct from the suit's "bamboo_1".
QString faceElementId(int code)
{
    static const char* const honours[] = {"east_wind", "south_wind", "west_wind", "north_wind", "green_dragon",
                                          "red_dragon", "white_dragon", "plum_blossom", "orchid", "chrysanthemum",
                                          "bamboo", "spring", "summer", "autumn", "winter"};
    static const char* const suits[] = {"bamboo", "character", "circle"};
    if (code <= 26)
        return QStringLiteral("%1_%2").arg(QString::fromLatin1(suits[code / 9])).arg(code % 9 + 1);
    return QString::fromLatin1(honours[code - 27]);
}

QString svgFaces(const FaceDesign& d)
{
    QString body;
    for (int code = 0; code < 42; ++code) {
        // A grid of seven columns and six rows with cells of 212 x 260, 20 of which are spacing.
        // The row is an integer division, made before the multiplication: code 12 lies in column 5
        // and row 1, at (1060, 260).
        const double x = (code % 7) * (faceW + 20), y = (code / 7) * (faceH + 20);
        body += group(faceElementId(code), boundsBox(x, y, faceW, faceH) + face(code, x, y, d));
    }
    return document(7 * (faceW + 20), 6 * (faceH + 20), {}, body);
}

// The PNG face strip: 42 faces of 27 x 42 side by side; the face keeps to the upper 37 rows, the
// part every direction shows.
QImage pngFaces(const FaceDesign& d)
{
    QSvgRenderer renderer(svgFaces(d).toUtf8());
    QImage strip(27 * 42, 42, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Each face is looked up by its id and its 192 x 240 box squeezed into 27 x 37, so code 12
    // lands at x = 324. The five rows below stay transparent.
    for (int code = 0; code < 42; ++code)
        renderer.render(&painter, faceElementId(code), QRectF(27 * code, 0, 27, 37));
    return strip;
}

// ---------------------------------------------------------------------------------------------
// Table details

QString frameSvg()
{
    // A lacquered tray under the own hand; "frameArea" is where the tiles lie.
    QString body = QStringLiteral("<g id=\"frame\">");
    body += rect(0, 0, 440, 140, QStringLiteral("url(#wood)"), 18, QStringLiteral("#3a2414"), 4);
    body += rect(10, 10, 420, 120, QStringLiteral("none"), 12, QStringLiteral("#c9a45a"), 3);
    // Written out by hand because rect() has no way to give an id. The margin of 24 is the same on
    // every side: 24 + 392 + 24 = 440 and 24 + 92 + 24 = 140.
    body += QStringLiteral("<rect id=\"frameArea\" x=\"24\" y=\"24\" width=\"392\" height=\"92\" fill=\"#1d3b2b\" fill-opacity=\"0.55\"/>");
    body += QStringLiteral("</g>\n");
    const QString defs = QStringLiteral("<linearGradient id=\"wood\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                        "<stop offset=\"0\" stop-color=\"#8a5a32\"/><stop offset=\"1\" stop-color=\"#5a3520\"/>"
                                        "</linearGradient>");
    return document(440, 140, defs, body);
}

QString windIndicatorsSvg()
{
    const char* winds[] = {"東", "南", "西", "北"};
    // The three arrays run in parallel by wind, so an entry moved in one must be moved in the
    // others.
    const char* ids[] = {"east", "south", "west", "north"};
    const char* prevalent[] = {"prevalentEast", "prevalentSouth", "prevalentWest", "prevalentNorth"};
    QString body;
    // Every seat marker layer shares one 100 x 100 box, so they stack centred.
    body += group(QStringLiteral("blank"), circle(50, 50, 46, QStringLiteral("#16402c"), QStringLiteral("#c9a45a"), 4));
    for (int w = 0; w < 4; ++w)
        body += group(QString::fromLatin1(ids[w]), boundsBox(0, 0, 100, 100)
                                                       + cjk(QString::fromUtf8(winds[w]), QRectF(25, 22, 50, 56), ivory));
    // The ring, with radius 44 and width 8, ends at 48, as does the blank disc with radius 46 and
    // width 4, so the glow covers the rim without reaching beyond it.
    body += group(QStringLiteral("glow"), boundsBox(0, 0, 100, 100)
                                              + circle(50, 50, 44, QStringLiteral("none"), QStringLiteral("#ffe27a"), 8)
                                              + circle(50, 50, 38, QStringLiteral("#ffe27a30")));
    for (int w = 0; w < 4; ++w) {
        // The prevalent markers stand to the right of the shared box at x = 120, 230, 340 and 450;
        // the last one ends at 550, inside the width of 560.
        const double x = 120 + w * 110;
        body += group(QString::fromLatin1(prevalent[w]),
                      rect(x, 0, 100, 100, QStringLiteral("#f6f1e2"), 14, QStringLiteral("#c0392b"), 6)
                          + cjk(QString::fromUtf8(winds[w]), QRectF(x + 22, 18, 56, 64), cinnabar));
    }
    return document(560, 100, {}, body);
}

QString riichiStickSvg()
{
    QString body = group(QStringLiteral("stick"), rect(0, 0, 300, 20, ivory, 10, QStringLiteral("#a89f86"), 2)
                                                      + circle(150, 10, 6, cinnabar));
    return document(300, 20, {}, body);
}

// A small downward arrow in gold, drawn above the freshly drawn tile.
QImage lastTileMarker()
{
    const QString body = QStringLiteral("<path fill=\"#f2c14e\" stroke=\"#7a5a12\" stroke-width=\"1\" d=\"M1 1 L17 1 L9 11 Z\"/>");
    return renderSvg(document(18, 12, {}, body), QSize(18, 12));
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is picked when the application object is constructed, so the variable has to be
    // set before it. "offscreen" lets the tool run on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need a QGuiApplication, so it must exist before the first glyph is outlined. It also
    // removes the options Qt itself understands from argc, which is why the argument count is
    // checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_tile_art DEFAULT_RESOURCE_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() || !spritesApart())
        return 1;

    const BackDesign bamboo{QStringLiteral("Bamboo"), QStringLiteral("#d9b25f"), QStringLiteral("#9c7431"), {}};
    const BackDesign green1{QStringLiteral("Green 1"), QStringLiteral("#3f9a62"), QStringLiteral("#21613b"), {}};
    const BackDesign red{QStringLiteral("Red"), QStringLiteral("#c4473a"), QStringLiteral("#862a21"), {}};
    const BackDesign green2{QStringLiteral("Green 2"), QStringLiteral("#58b07a"), QStringLiteral("#1f6b45"), {}};
    // The one design here with a grain; its alpha of 0x80 makes the lines about half transparent
    // over the wood colours.
    const BackDesign darkwood{QStringLiteral("Dark wood"), QStringLiteral("#6b4429"), QStringLiteral("#3b2315"),
                              QStringLiteral("#2a180e80")};

    const FaceDesign numbered{Marks::All, false, cinnabar, jade, ink, QStringLiteral("#1c1c1c")};
    const FaceDesign halfMarked{Marks::Suits, false, cinnabar, jade, ink, QStringLiteral("#1c1c1c")};
    const FaceDesign noMarks{Marks::None, false, cinnabar, jade, ink, QStringLiteral("#1c1c1c")};
    const FaceDesign simple{Marks::None, true, QStringLiteral("#d0312d"), QStringLiteral("#1e8c4e"), QStringLiteral("#2155b0"),
                            QStringLiteral("#222222")};
    const FaceDesign rustic{Marks::All, false, QStringLiteral("#9e3b22"), QStringLiteral("#4f6b2a"), QStringLiteral("#34456b"),
                            QStringLiteral("#3a2a1a")};

    bool ok = writeImage(dir, QStringLiteral("tiles-blank-default.png"), pngBacks(bamboo));
    // Unlike &&, this operator still evaluates its right side after a failure, so one unwritable
    // file does not keep the rest from being drawn. Any failure ends up in the exit code.
    ok &= writeImage(dir, QStringLiteral("tiles-blank-green.png"), pngBacks(green1));
    ok &= writeImage(dir, QStringLiteral("tiles-blank-red.png"), pngBacks(red));
    ok &= writeText(dir, QStringLiteral("tiles-blank-green.svg"), svgBacks(green2));
    ok &= writeText(dir, QStringLiteral("tiles-blank-darkwood.svg"), svgBacks(darkwood));
    ok &= writeText(dir, QStringLiteral("tiles-fg.svg"), svgFaces(numbered));
    ok &= writeText(dir, QStringLiteral("tiles-fg-half-marked.svg"), svgFaces(halfMarked));
    ok &= writeText(dir, QStringLiteral("tiles-fg-no-marks.svg"), svgFaces(noMarks));
    ok &= writeText(dir, QStringLiteral("tiles-fg-simple.svg"), svgFaces(simple));
    ok &= writeImage(dir, QStringLiteral("tiles-fg.png"), pngFaces(rustic));
    ok &= writeImage(dir, QStringLiteral("tile-highlights-red.png"), highlights());
    ok &= writeText(dir, QStringLiteral("frame.svg"), frameSvg());
    ok &= writeText(dir, QStringLiteral("wind-indicators.svg"), windIndicatorsSvg());
    ok &= writeText(dir, QStringLiteral("riichi-stick.svg"), riichiStickSvg());
    ok &= writeImage(dir, QStringLiteral("last-tile-marker.png"), lastTileMarker());
    return ok ? 0 : 1;
}
