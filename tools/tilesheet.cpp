// Renders the tile designs through the client's own tile painter.
//   tilesheet --out DIR [--back N] [--face N]   writes the 42 face-up tiles of a design pair into DIR
//   tilesheet --overview FILE                   draws every back and face design side by side
// The overview in docs/tiles.png comes from `tilesheet --overview docs/tiles.png`.
#include "base/search_paths.h"
#include "game_values/orientation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_painter.h"
#include "graphics/tileset_cache.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace {

// Pixel measures of the overview sheet: labels start at 12, tiles at 12 + 130 = 142, and each
// design row is 70 high.
constexpr int margin = 12;
constexpr int labelWidth = 130;
constexpr int rowHeight = 70;

// Loads a design pair into the caller's painter and returns that same painter, so the call can be
// used inside an expression. The pointer lives only as long as the caller's object and must not be
// deleted.
TilePainter* painterFor(TilePainter& painter, const QString& back, const QString& face)
{
    painter.setTileImages(new TileImages(back, face, tileHighlightPath(), 1.0));
    return &painter;
}

// One back design in every style and direction, each tile with a face where the style shows one.
int drawBackRow(QPainter& p, const TilePainter& tiles, int y)
{
    const TileImages& images = *tiles.images();
    int x = margin + labelWidth;
    // Moves x past the tile just painted, plus a gap of 6. Widths depend on orientation and style,
    // so each call has to name the same pair as the paint call before it, or the tiles overlap or
    // drift apart.
    const auto advance = [&](int orientation, int style) { x += int(images.rect(orientation, style).width()) + 6; };
    for (int o = 0; o < 4; ++o) {
        // Shows tiles 18, 20, 22 and 24, one for each direction; only the second gets the last
        // flag.
        tiles.paintDeclared(&p, QPoint(x, y + 12), 18 + o * 2, o, o == 1);
        advance(o, DECLARED);
    }
    for (int o = 0; o < 4; ++o) {
        tiles.paintSideways(&p, QPoint(x, y + 12), 27 + o, o);
        advance(o, SIDEWAYS);
    }
    for (int o = 0; o < 4; ++o) {
        tiles.paintFaceDown(&p, QPoint(x, y + 12), o);
        advance(o, FACE_DOWN);
    }
    x += 10;
    for (int level = 0; level < 3; ++level) {
        // Higher levels are drawn further up: the offsets from y are 12, 7 and 2 for levels 0, 1
        // and 2. Adding the level to WALL_SINGLE needs the three wall styles to be consecutive, in
        // order of level; WALL_DOUBLE below is used for level 1.
        tiles.paintWall(&p, QPoint(x, y + 2 + (2 - level) * 5), BOTTOM, level);
        advance(BOTTOM, WALL_SINGLE + level);
    }
    // The offset of 7 matches level 1 in the loop above, so both of these tiles line up with the
    // middle wall tile.
    tiles.paintWallDora(&p, QPoint(x, y + 7), 31, BOTTOM);
    advance(BOTTOM, WALL_DORA);
    tiles.paintWall(&p, QPoint(x, y + 7), RIGHT, 1);
    advance(RIGHT, WALL_DOUBLE);
    x += 10;
    for (int o = 1; o < 4; ++o) {
        tiles.paintHidden(&p, QPoint(x, y + 12), o);
        advance(o, HIDDEN);
    }
    x += 10;
    // Three hand tiles under different flag pairs, all spaced by the width of the same hand image.
    tiles.paintHand(&p, QPoint(x, y + 8), 4, false, true);
    x += images.handImage(false).width() + 4;
    tiles.paintHand(&p, QPoint(x, y + 8), 13, true, true);
    x += images.handImage(false).width() + 4;
    tiles.paintHand(&p, QPoint(x, y + 8), 22, false, false);
    x += images.handImage(false).width() + 4;
    return x;
}

// Draws all 42 tiles of one face design upright, indexes 0 to 41. drawOverview() reserves 30
// pixels for each, so a tile may be up to 28 wide with its gap of 2 before the row grows into the
// right margin.
int drawFaceRow(QPainter& p, const TilePainter& tiles, int y)
{
    int x = margin + labelWidth;
    for (int t = 0; t < 42; ++t) {
        tiles.paintDeclared(&p, QPoint(x, y + 10), t, BOTTOM, false);
        x += tiles.images()->size(BOTTOM, DECLARED).width + 2;
    }
    return x;
}

// Stacks the rows from top to bottom with one running y, which the heading and row helpers both
// move on. Both design lists need at least one entry, because each section borrows the first
// design of the other list.
bool drawOverview(const QString& file)
{
    const QList<TileGraphicsResource> backs = TileGraphics::tileBlanks();
    const QList<TileGraphicsResource> faces = TileGraphics::tileFaces();
    const int width = margin * 2 + labelWidth + 42 * 30;
    // With five backs and five faces this gives 24 + 30 + 700 + 20 = 774. The two headings of 22
    // and the gap of 10 take 54, so the last row ends at y = 766. A further heading or gap needs
    // more height here.
    const int height = margin * 2 + 30 + (backs.size() + faces.size()) * rowHeight + 20;
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x1f, 0x5a, 0x3c));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    int y = margin;
    const auto heading = [&](const QString& text) {
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0xf4, 0xef, 0xe0));
        p.drawText(QPoint(margin, y + 14), text);
        // Back to the normal weight, or the row labels that follow would be bold too.
        font.setBold(false);
        p.setFont(font);
        y += 22;
    };
    // One labelled row of a design pair, drawn by one of the row functions.
    const auto row = [&](const QString& name, const QString& back, const QString& face,
                         int (*draw)(QPainter&, const TilePainter&, int)) {
        // A new painter for each row keeps the designs apart; it has to live until draw() returns,
        // as painterFor() only passes its address on.
        TilePainter painter;
        p.setPen(QColor(0xf4, 0xef, 0xe0));
        p.drawText(QRect(margin, y, labelWidth, rowHeight), Qt::AlignVCenter, name);
        draw(p, *painterFor(painter, back, face), y);
        y += rowHeight;
    };
    heading(QStringLiteral("Back designs (with the Numbered faces)"));
    for (const TileGraphicsResource& back : backs)
        row(back.name, back.path, faces.first().path, drawBackRow);
    y += 10;
    heading(QStringLiteral("Face designs (on the Bamboo back)"));
    for (const TileGraphicsResource& face : faces)
        row(face.name, backs.first().path, face.path, drawFaceRow);
    // Painting must end before the image is saved.
    p.end();
    if (sheet.save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the tile designs."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the 42 face-up tiles."), QStringLiteral("DIR"));
    const QCommandLineOption back(QStringLiteral("back"), QStringLiteral("Back design index (0-4)."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption face(QStringLiteral("face"), QStringLiteral("Face design index (0-4)."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption overview(QStringLiteral("overview"), QStringLiteral("Picture of every design."),
                                      QStringLiteral("FILE"));
    parser.addOptions({out, back, face, overview});
    parser.process(app);
    setupSearchPaths({});

    // The overview takes precedence: with it, --out, --back and --face are not looked at.
    if (parser.isSet(overview))
        return drawOverview(parser.value(overview)) ? 0 : 1;
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "give --out DIR or --overview FILE\n");
        return 2;
    }
    const QList<TileGraphicsResource> backs = TileGraphics::tileBlanks();
    const QList<TileGraphicsResource> faces = TileGraphics::tileFaces();
    const int b = parser.value(back).toInt();
    const int f = parser.value(face).toInt();
    // The limits come from the lists themselves. Text that isn't a number becomes 0 through
    // toInt() and so selects the first design.
    if (b < 0 || b >= backs.size() || f < 0 || f >= faces.size()) {
        std::fprintf(stderr, "design indexes run from 0 to 4\n");
        return 2;
    }
    const QString folder = parser.value(out);
    // mkpath() creates missing parent folders too and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    TilePainter painter;
    return painterFor(painter, backs[b].path, faces[f].path)->exportTileFaces(folder) ? 0 : 1;
}
