// The tile painter: what each style draws, in which order and where, and how listeners hear of a
// new set.
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/orientation.h"
#include "graphics/tile_images.h"
#include "graphics/tile_painter.h"
#include "graphics/tileset_cache.h"

#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

namespace {

// One recorded drawing. QImage copies share a cacheKey while separately made pictures differ, so a
// match shows that the painter drew the set's own picture and not one that merely looks alike.
struct Drawn
{
    qint64 image; // cacheKey of the picture drawn
    QPointF at;
    bool operator==(const Drawn&) const = default;
};

// A paint device that only records the pictures drawn on it.
class RecordingEngine : public QPaintEngine
{
public:
    std::vector<Drawn> drawn;

    // QPainter only becomes active when its engine's begin() returns true; with false nothing
    // would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Has to exist because the base class leaves it pure virtual. A pixmap leaves no record, so a
    // style drawn that way would fail the count of pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Keeps only the target's top left corner, appended in call order, so the list also shows
    // which picture lies on top of which.
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        drawn.push_back({image.cacheKey(), r.topLeft()});
    }
    Type type() const override { return User; }
};

// Owns the engine, so the recorded pictures can still be read after the painter has ended.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    // Reports a 200 by 200 device at 96 dpi with a pixel ratio of 1, so that no scaling comes
    // between the positions given to the painter and those recorded.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 200;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this value by the same fixed factor to get the fractional ratio, so the bare
        // factor means exactly 1.0. The plain 1 of the default branch would give a ratio close to
        // zero.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 1;
        }
    }
};

using Draw = std::function<void(const TilePainter&, QPainter*)>;
using Expect = std::function<std::vector<Drawn>(const TileImages&)>;

// A copy of a set that reports its own end through a flag. The flag belongs to the test and must
// outlive the set, since the destructor writes to it.
class TrackedImages : public TileImages
{
public:
    TrackedImages(const TileImages& base, bool* deleted) : TileImages(base, base.scale()), deleted(deleted) {}
    ~TrackedImages() override { *deleted = true; }
    bool* deleted;
};

// What a listener saw at the moment it was told. The deletion flag is copied by value because the
// original may change before the test looks at it. The pointers serve for comparison only.
struct Event
{
    QString what;
    const void* listener;
    const TileImages* current;
    bool oldDeleted;
};

// Listeners share one log, so the order between them shows as well as the order of the two calls.
// Each call asks the painter for its current set, which tells whether the swap has already
// happened.
class Listener : public TilePainter::Listner
{
public:
    Listener(std::vector<Event>* log, const bool* oldDeleted) : log(log), oldDeleted(oldDeleted) {}
    void imagesAboutToChange(TilePainter* painter) override
    {
        log->push_back({QStringLiteral("about"), this, painter->images(), *oldDeleted});
    }
    void imagesChanged(TilePainter* painter) override
    {
        log->push_back({QStringLiteral("changed"), this, painter->images(), *oldDeleted});
    }
    std::vector<Event>* log;
    const bool* oldDeleted;
};

// Builds a painter on the first request for a pair of files and returns the same one afterwards,
// so the data rows don't load the designs again.
TilePainter& painterWith(const QString& back, const QString& face)
{
    static std::map<QString, std::unique_ptr<TilePainter>> painters;
    // A missing key creates an empty pointer, which marks a painter still to be built. The
    // reference stays valid because map entries don't move.
    auto& slot = painters[back + face];
    if (!slot) {
        slot = std::make_unique<TilePainter>();
        slot->setTileImages(new TileImages(back, face, tileHighlightPath(), 1.0));
    }
    return *slot;
}

// The PNG designs and the SVG designs at scale 1, drawn from the files.
TilePainter& pngPainter()
{
    return painterWith(QStringLiteral("resources:/tiles-blank-default.png"), QStringLiteral("resources:/tiles-fg.png"));
}

TilePainter& svgPainter()
{
    return painterWith(QStringLiteral("resources:/tiles-blank-green.svg"), QStringLiteral("resources:/tiles-fg.svg"));
}

// The set that the listener and export tests copy. The reference holds as long as the cached
// painter keeps this set, so don't give that painter a new one in a test.
const TileImages& pngSet()
{
    return *pngPainter().images();
}

} // namespace

// Lets the two function types travel through the test data columns. It has to stand outside the
// unnamed namespace and before the first addColumn() that uses them.
Q_DECLARE_METATYPE(Draw)
Q_DECLARE_METATYPE(Expect)

class TestTilePainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drawsEachStyleInOrder_data();
    void drawsEachStyleInOrder();
    void listenersHearBeforeAndAfterTheSwap();
    void listenersAreKeptOnceAndCanLeave();
    void exportWritesTheFortyTwoFaces();
    void nextOrientationTurnsOnce();
};

// Runs before the data functions and tests, so the search paths are set up before painterWith()
// opens a "resources:" file.
void TestTilePainter::initTestCase()
{
    setupSearchPaths({});
}

// Each row pairs a drawing call with a function that lists the expected pictures. That list can't
// be built here, since its keys come from the set of the painter the test picks later. The lambdas
// capture by value because they outlive this function.
void TestTilePainter::drawsEachStyleInOrder_data()
{
    QTest::addColumn<bool>("svg");
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<Expect>("expect");
    const QPoint pos(10, 10);
    const auto key = [](const QImage& image) { return image.cacheKey(); };

    // Three layers from bottom to top: the blank tile, its face, then the highlight, all at the
    // same point.
    QTest::newRow("declared, highlighted") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintDeclared(p, pos, 5, RIGHT, true);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.image(RIGHT, DECLARED)), pos}, {key(i.face(RIGHT, 5)), pos}, {key(i.highlight(RIGHT)), pos}};
    });
    // Code 255 is no face: the FACE_DOWN picture replaces the DECLARED one and no face picture
    // follows.
    QTest::newRow("declared face down, highlighted") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintDeclared(p, pos, 255, BOTTOM, true);
    }) << Expect([=](const TileImages& i) {
        // The face-down picture at its offset, the highlight where the tile is.
        return std::vector<Drawn>{{key(i.image(BOTTOM, FACE_DOWN)), QPointF(10, 9)}, {key(i.highlight(BOTTOM)), pos}};
    });
    QTest::newRow("face down top") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintFaceDown(p, pos, TOP);
    }) << Expect([=](const TileImages& i) { return std::vector<Drawn>{{key(i.image(TOP, FACE_DOWN)), QPointF(10, 9)}}; });
    // A tile lying sideways shows the face of the next orientation, here RIGHT for BOTTOM. Tile
    // and face share the offset of two pixels up, from 10 to 8.
    QTest::newRow("sideways bottom shows the right face") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintSideways(p, pos, 7, BOTTOM);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.image(BOTTOM, SIDEWAYS)), QPointF(10, 8)}, {key(i.face(RIGHT, 7)), QPointF(10, 8)}};
    });
    // The offset depends on the orientation: here it is one pixel down, from 10 to 11, and the
    // face is that of TOP.
    QTest::newRow("sideways right") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintSideways(p, pos, 7, RIGHT);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.image(RIGHT, SIDEWAYS)), QPointF(10, 11)}, {key(i.face(TOP, 7)), QPointF(10, 11)}};
    });
    // The turn wraps round from LEFT to BOTTOM, and this orientation has no offset.
    QTest::newRow("sideways left shows the bottom face") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintSideways(p, pos, 7, LEFT);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.image(LEFT, SIDEWAYS)), pos}, {key(i.face(BOTTOM, 7)), pos}};
    });
    QTest::newRow("hidden") << false << Draw([=](const TilePainter& t, QPainter* p) { t.paintHidden(p, pos, LEFT); })
                            << Expect([=](const TileImages& i) { return std::vector<Drawn>{{key(i.image(LEFT, HIDDEN)), pos}}; });
    // The last argument is one less than the number of tiles: 2 selects WALL_TRIPLE.
    QTest::newRow("wall of three") << false << Draw([=](const TilePainter& t, QPainter* p) { t.paintWall(p, pos, TOP, 2); })
                                   << Expect([=](const TileImages& i) {
                                          return std::vector<Drawn>{{key(i.image(TOP, WALL_TRIPLE)), pos}};
                                      });
    QTest::newRow("dora") << false << Draw([=](const TilePainter& t, QPainter* p) { t.paintWallDora(p, pos, 31, RIGHT); })
                          << Expect([=](const TileImages& i) {
                                 return std::vector<Drawn>{{key(i.image(RIGHT, WALL_DORA)), pos}, {key(i.face(RIGHT, 31)), pos}};
                             });
    // Without a face not even the blank WALL_DORA tile is drawn, unlike a declared tile with code
    // 255.
    QTest::newRow("face-down dora draws nothing") << false << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintWallDora(p, pos, 255, RIGHT);
    }) << Expect([](const TileImages&) { return std::vector<Drawn>{}; });
    // The own hand has its own pictures and takes no orientation. The face sits 11 pixels below
    // the tile's top, at 10 + 11 = 21.
    QTest::newRow("hand, enabled") << true << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintHand(p, pos, 12, false, true);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.handImage(false)), pos}, {key(i.handFace(12)), QPointF(10, 21)}};
    });
    // In the hand the highlight is a different blank tile instead of a layer on top, and a
    // disabled tile gets the mask last, over its face.
    QTest::newRow("hand, highlighted and disabled") << true << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintHand(p, pos, 12, true, false);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.handImage(true)), pos}, {key(i.handFace(12)), QPointF(10, 21)}, {key(i.handMask()), pos}};
    });
    QTest::newRow("svg declared has no offset") << true << Draw([=](const TilePainter& t, QPainter* p) {
        t.paintDeclared(p, pos, 0, LEFT, false);
    }) << Expect([=](const TileImages& i) {
        return std::vector<Drawn>{{key(i.image(LEFT, DECLARED)), pos}, {key(i.face(LEFT, 0)), pos}};
    });
}

// Draws one row on a fresh device and compares the record with the list made from the same
// painter's set, as the keys of another set would not match.
void TestTilePainter::drawsEachStyleInOrder()
{
    QFETCH(bool, svg);
    QFETCH(Draw, draw);
    QFETCH(Expect, expect);
    const TilePainter& tiles = svg ? svgPainter() : pngPainter();
    RecordingDevice device;
    {
        // The painter must end before the device it draws on is destroyed, hence the inner scope.
        QPainter painter(&device);
        draw(tiles, &painter);
    }
    const std::vector<Drawn> expected = expect(*tiles.images());
    // Comes before the loop, which reads the record by the expected list's index and would run
    // past the end of a shorter one.
    QCOMPARE(device.engine.drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(device.engine.drawn[i].at, expected[i].at);
        QVERIFY2(device.engine.drawn[i].image == expected[i].image, qPrintable(QStringLiteral("picture %1").arg(i)));
    }
}

// The two flags are declared before the painter so that they still exist when it deletes its last
// set at the end of the test.
void TestTilePainter::listenersHearBeforeAndAfterTheSwap()
{
    bool oldDeleted = false;
    bool newDeleted = false;
    TilePainter tiles;
    auto* old = new TrackedImages(pngSet(), &oldDeleted);
    // Set before the listeners join, so the log holds only the second change: two listeners times
    // two calls make four events.
    tiles.setTileImages(old);
    std::vector<Event> log;
    Listener a(&log, &oldDeleted);
    Listener b(&log, &oldDeleted);
    tiles.addListener(&b);
    tiles.addListener(&a);
    auto* fresh = new TrackedImages(pngSet(), &newDeleted);
    tiles.setTileImages(fresh);

    // Listeners are told in the order of their addresses, not in the order they were added, so the
    // lower address is expected first in both rounds.
    const void* first = std::min<const void*>(&a, &b);
    const void* second = std::max<const void*>(&a, &b);
    QCOMPARE(log.size(), std::size_t(4));
    // Both hear of the change while the old set lives, then both after it was replaced and deleted.
    QCOMPARE(log[0].what, QStringLiteral("about"));
    QCOMPARE(log[0].listener, first);
    QCOMPARE(log[1].what, QStringLiteral("about"));
    QCOMPARE(log[1].listener, second);
    QCOMPARE(log[0].current, old);
    QCOMPARE(log[1].current, old);
    // Checked on the second listener: the old set has to live until the last one has been warned,
    // not just the first.
    QVERIFY(!log[1].oldDeleted);
    QCOMPARE(log[2].what, QStringLiteral("changed"));
    QCOMPARE(log[2].listener, first);
    QCOMPARE(log[3].listener, second);
    QCOMPARE(log[2].current, fresh);
    QVERIFY(log[2].oldDeleted);
    QVERIFY(!newDeleted);
}

void TestTilePainter::listenersAreKeptOnceAndCanLeave()
{
    std::vector<Event> log;
    const bool never = false;
    Listener a(&log, &never);
    Listener b(&log, &never);
    {
        // The painter ends before the listeners and the log, so a call made from its destructor
        // would still be recorded.
        TilePainter tiles;
        tiles.addListener(&a);
        tiles.addListener(&a);
        tiles.addListener(&b);
        tiles.removeListener(&b);
        tiles.removeListener(&b);
        tiles.setTileImages(new TileImages(pngSet(), 1.0));
        // Adding twice counts once and removing twice does no harm: one listener remains, with one
        // call before and one after the change.
        QCOMPARE(log.size(), std::size_t(2));
        QCOMPARE(log[0].listener, static_cast<const void*>(&a));
        QCOMPARE(log[1].listener, static_cast<const void*>(&a));
        // This is the painter's first set, so a listener warned of the change must be ready for
        // images() to return null.
        QCOMPARE(log[0].current, nullptr);
        log.clear();
    }
    // The painter's end tells nobody.
    QCOMPARE(log.size(), std::size_t(0));
}

// The count is three suits of 9, 4 winds, 3 dragons, 4 flowers and 4 seasons: 27 + 4 + 3 + 4 + 4 =
// 42.
void TestTilePainter::exportWritesTheFortyTwoFaces()
{
    QTemporaryDir dir;
    TilePainter tiles;
    tiles.setTileImages(new TileImages(pngSet(), 1.0));
    QVERIFY(tiles.exportTileFaces(dir.path()));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 42);
    for (const char* name : {"tile_BAMBOO1.png", "tile_BAMBOO9.png", "tile_CHARACTER5.png", "tile_CIRCLE9.png", "tile_WIND1.png",
                             "tile_WIND4.png", "tile_DRAGON1.png", "tile_DRAGON3.png", "tile_FLOWER4.png", "tile_SEASON4.png"})
        QVERIFY2(files.contains(QLatin1String(name)), name);
    // The first wind is East (27), the first dragon Green (31): each file shows that tile.
    for (const auto& [name, code] : {std::pair{"tile_WIND1.png", 27}, std::pair{"tile_DRAGON1.png", 31}}) {
        // The comparison covers size as well as pixels, so an exported face has to be exactly 29
        // by 45.
        QImage expected(29, 45, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill the areas left unpainted would
        // differ at random.
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            tiles.paintDeclared(&painter, QPoint(0, 0), code, BOTTOM, false);
        }
        const QImage written(dir.filePath(QLatin1String(name)));
        // Image equality includes the format, and the PNG reader may choose another one than
        // ARGB32.
        QCOMPARE(written.convertToFormat(QImage::Format_ARGB32), expected);
    }
    // Nothing may land in the working directory instead of the directory passed in.
    QCOMPARE(QDir::current().entryList({QStringLiteral("tile_*.png")}), QStringList());
}

// The order is BOTTOM, RIGHT, TOP, LEFT and back to BOTTOM. The sideways rows above expect their
// faces by the same turn.
void TestTilePainter::nextOrientationTurnsOnce()
{
    QCOMPARE(TilePainter::nextOrientation(BOTTOM), int(RIGHT));
    QCOMPARE(TilePainter::nextOrientation(RIGHT), int(TOP));
    QCOMPARE(TilePainter::nextOrientation(LEFT), int(BOTTOM));
}

MAHJONG_TEST_MAIN_GUI(TestTilePainter)
#include "tst_tile_painter.moc"
