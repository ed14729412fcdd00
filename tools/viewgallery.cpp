// Renders the table's tile views offscreen: for each of the four seats its concealed hand (the own
// hand at the bottom), its discards with a riichi discard and its exposed melds, and one tile in
// the middle of a move.
//   viewgallery --out FILE [--back N] [--face N]
// docs/table_views.png comes from `viewgallery --out docs/table_views.png`.
#include "base/search_paths.h"
#include "game_values/meld.h"
#include "game_values/orientation.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/game_graphics_scene.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// The scene and the picture share this size, and the point below is its exact middle.
constexpr QSize canvas(1000, 900);
const QPointF centre(500, 450);

// Narrows each int to 8 bits without a range check, so the lists must hold valid tile numbers.
tile_vector tilesOf(std::initializer_list<int> list)
{
    tile_vector tiles;
    for (int c : list)
        tiles.push_back(tile(static_cast<std::uint8_t>(c)));
    return tiles;
}

// Puts a view into the scene, which then owns it, and gives every view placed this way the same
// light position. Returning the concrete type lets callers go on with setTileCount() or addMelds()
// in the same expression.
template<class View>
View* place(QGraphicsScene& scene, View* view, QPointF pos)
{
    scene.addItem(view);
    view->setPos(pos);
    view->setLightPosition(centre);
    return view;
}

// Every seat shows each kind of meld once: a claimed chow, a claimed pong, a concealed kong, an
// extended pong and a bonus group.
void addMelds(DeclaredView* view, int seat)
{
    // Adding the seat gives each seat its own tiles: the chows use 2 to 5, the pongs 27 to 30, the
    // kongs 18 to 21 and the bonus tiles 34 to 41.
    view->addMeld(CHOW, tile(static_cast<std::uint8_t>(2 + seat)), 0, 1, 0, 0);
    view->addMeld(PONG, tile(static_cast<std::uint8_t>(27 + seat)), 1, -1, 0, 0);
    view->addMeld(KONG, tile(static_cast<std::uint8_t>(18 + seat)), -1, -1, 1, 0);
    // This pong has to come before the PONG_TO_KONG of the same tile, which extends it. All four
    // seats use tile 31, so the picture is no possible deal.
    view->addMeld(PONG, tile(31), 2, -1, 0, 0);
    view->addMeld(PONG_TO_KONG, tile(31), -1, -1, 0, 0);
    view->addBonusTile(tile(static_cast<std::uint8_t>(34 + seat)));
    view->addBonusTile(tile(static_cast<std::uint8_t>(38 + seat)));
}

// Gives the seats 10, 11, 12 and 13 discards, so rows of different length can be compared. Steps
// of 5 modulo 34 don't repeat a tile within one seat and stay below the bonus tiles, which start
// at 34. Seat 1 begins 7, 12, 17, 22, 27, 32, 3.
void addDiscards(DiscardView* view, int seat)
{
    tile_vector tiles;
    for (int i = 0; i < 10 + seat; ++i)
        tiles.push_back(tile(static_cast<std::uint8_t>((i * 5 + seat * 7) % 34)));
    view->setTiles(tiles, 7);
    view->setLastTileHighlighted(seat == 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the table's tile views in the four seats."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Picture to write."), QStringLiteral("FILE"));
    const QCommandLineOption back(QStringLiteral("back"), QStringLiteral("Back design index (0-4)."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption face(QStringLiteral("face"), QStringLiteral("Face design index (0-4)."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    parser.addOptions({out, back, face});
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "give --out FILE\n");
        return 2;
    }
    setupSearchPaths({});
    const QList<TileGraphicsResource> backs = TileGraphics::tileBlanks();
    const QList<TileGraphicsResource> faces = TileGraphics::tileFaces();
    const int b = parser.value(back).toInt();
    const int f = parser.value(face).toInt();
    // Text that isn't a number becomes 0 through toInt() and passes as the first design; negative
    // and too large indexes stop here.
    if (b < 0 || b >= backs.size() || f < 0 || f >= faces.size()) {
        std::fprintf(stderr, "design indexes run from 0 to 4\n");
        return 2;
    }
    // Both painters at scale 1, without the service's rendering thread.
    TileGraphics* graphics = TileGraphics::get();
    graphics->basePainter()->setTileImages(new TileImages(backs[b].path, faces[f].path, tileHighlightPath(), 1.0));
    // Derived from the base painter's images, so the base painter has to be set up first.
    graphics->gamePainter()->setTileImages(new TileImages(*graphics->basePainter()->images(), 1.0));

    GameGraphicsScene scene;
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(canvas)));
    scene.setBackgroundBrush(QColor(0x2e, 0x6b, 0x3f));

    auto* hand = new HandView;
    // Added directly and not through place(), so this hand is given no light position.
    scene.addItem(hand);
    hand->setPos(720, 800);
    hand->setTiles(tilesOf({0, 1, 2, 10, 11, 12, 20, 20, 27, 27, 31, 32, 33}));
    hand->setClickable(true);
    // Leaves out 27, 31, 32 and 33, so the picture shows selectable and unselectable tiles side by
    // side. The highlighted 12 is one of the selectable ones.
    hand->setSelectableTiles(tilesOf({0, 1, 2, 10, 11, 12, 20}));
    hand->highlightTile(tile(12));

    place(scene, new HiddenHandView(RIGHT), QPointF(950, 190))->setTileCount(13);
    place(scene, new HiddenHandView(TOP), QPointF(290, 95))->setTileCount(13);
    place(scene, new HiddenHandView(LEFT), QPointF(85, 700))->setTileCount(13);

    // Indexed by seat, and the seat number is also passed to the view as its direction. The spots
    // must therefore stay in the order of the orientation values, which discards[RIGHT] below
    // relies on as well.
    const QPointF discardSpots[] = {{410, 620}, {700, 580}, {590, 280}, {300, 320}};
    DiscardView* discards[4];
    for (int seat = 0; seat < 4; ++seat) {
        discards[seat] = place(scene, new DiscardView(seat), discardSpots[seat]);
        addDiscards(discards[seat], seat);
    }

    const QPointF meldSpots[] = {{60, 660}, {800, 610}, {910, 215}, {200, 40}};
    for (int seat = 0; seat < 4; ++seat)
        addMelds(place(scene, new DeclaredView(seat, 420), meldSpots[seat]), seat);

    // A claimed discard halfway from the right seat's discards to the bottom seat's melds.
    TileAnimation move(&scene, nullptr, DECLARED, RIGHT, BOTTOM, 0.0, 1.0);
    move.setTile(tile(13));
    // Needs the right seat's discards to be filled already, since front() requires at least one
    // state.
    move.setStartState(discards[RIGHT]->sourceStates(1).front());
    move.setEndPos(QPointF(460, 700));
    // No event loop runs in this program, so the tile stays at this step while the scene is
    // rendered.
    move.setStep(0.45);

    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The block ends the painter before the image is saved. Source and target rectangles are
        // equal, so the scene is drawn at 1:1, without a QGraphicsView.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(canvas)), scene.sceneRect());
    }
    if (!image.save(parser.value(out))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
