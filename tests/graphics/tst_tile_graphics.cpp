// The tile graphics service with its real resize thread: which sets the two painters hold after
// each choice of designs and scale, how often it tells the windows, and that a rendering arriving
// for an outdated choice is discarded. The service is one per process, so the cases run in order.
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/orientation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Renderings at large scales take seconds under the sanitizers on a busy machine.
constexpr int renderingTimeout = 120000;

// Counts the sets installed in a painter.
class InstallCounter : public TilePainter::Listner
{
public:
    void imagesChanged(TilePainter* painter) override
    {
        ++installs;
        last = painter->images();
    }
    int installs = 0;
    const TileImages* last = nullptr;
};

} // namespace

class TestTileGraphics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void designListsNameEveryChoice();
    void firstTileSetRendersTheBaseSetAtOnce();
    void sameTileSetAgainDoesNothing();
    void otherTileSetIsInstalledOnceThenRenderedExactly();
    void scaleRoundsDownToThirtySeconds();
    void scaleChangesDuringARenderingEndInOneInstall();
    void scaleSetByAReceiverIsIgnored();
    void quittingDuringARenderingWaitsAndInstallsNothing();

private:
    TileGraphics* graphics = nullptr;
    std::unique_ptr<QSignalSpy> tileSpy;
    std::unique_ptr<QSignalSpy> scaleSpy;
    InstallCounter game;
};

void TestTileGraphics::initTestCase()
{
    // Cache files go to this process's private XDG_CACHE_HOME.
    QStandardPaths::setTestModeEnabled(false);
    setupSearchPaths({});
    graphics = TileGraphics::get();
    QCOMPARE(TileGraphics::get(), graphics);
    QVERIFY(!graphics->basePainter()->images());
    QVERIFY(!graphics->gamePainter()->images());
    QCOMPARE(graphics->gameScale(), 1.0);
    graphics->gamePainter()->addListener(&game);
}

void TestTileGraphics::init()
{
    tileSpy = std::make_unique<QSignalSpy>(graphics, &TileGraphics::tileGraphicsChanged);
    scaleSpy = std::make_unique<QSignalSpy>(graphics, &TileGraphics::gameScaleChanged);
    game.installs = 0;
}

void TestTileGraphics::cleanup()
{
    // No case leaves a rendering behind: the next one starts idle.
    QCoreApplication::processEvents();
}

void TestTileGraphics::designListsNameEveryChoice()
{
    QCOMPARE(TileGraphics::tileBlankNames(),
             QStringList({QStringLiteral("Bamboo"), QStringLiteral("Green 1"), QStringLiteral("Red"), QStringLiteral("Green 2"),
                          QStringLiteral("Dark wood")}));
    QCOMPARE(TileGraphics::tileFaceNames(),
             QStringList({QStringLiteral("Numbered"), QStringLiteral("Mixed numbered"), QStringLiteral("Without numbers"),
                          QStringLiteral("Rustic numbered"), QStringLiteral("Simple tiles")}));
    QCOMPARE(TileGraphics::tileBlanks().at(3).path, QStringLiteral("resources:/tiles-blank-green.svg"));
    QCOMPARE(TileGraphics::tileFaces().at(3).path, QStringLiteral("resources:/tiles-fg.png"));
    for (const auto& list : {TileGraphics::tileBlanks(), TileGraphics::tileFaces()}) {
        for (const TileGraphicsResource& design : list)
            QVERIFY2(QFile::exists(design.path), qPrintable(design.path));
    }
}

void TestTileGraphics::firstTileSetRendersTheBaseSetAtOnce()
{
    graphics->setTileSet(0, 0);
    QCOMPARE(tileSpy->count(), 1);
    QVERIFY(graphics->basePainter()->images());
    QCOMPARE(graphics->basePainter()->images()->scale(), 1.0);
    QVERIFY(graphics->basePainter()->images()->hasLayoutOf(false, 1.0));
    // The game painter shows a quick copy until the worker's rendering replaces it.
    const TileImages* copy = graphics->gamePainter()->images();
    QVERIFY(copy);
    QCOMPARE(scaleSpy->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 1, renderingTimeout);
    QCOMPARE(game.installs, 2);
    QVERIFY(graphics->gamePainter()->images() != copy);
    QCOMPARE(graphics->gamePainter()->images()->scale(), 1.0);
    QCOMPARE(tileSpy->count(), 1);
}

void TestTileGraphics::sameTileSetAgainDoesNothing()
{
    const TileImages* base = graphics->basePainter()->images();
    graphics->setTileSet(0, 0);
    QCoreApplication::processEvents();
    QCOMPARE(tileSpy->count(), 0);
    QCOMPARE(scaleSpy->count(), 0);
    QCOMPARE(graphics->basePainter()->images(), base);
}

void TestTileGraphics::otherTileSetIsInstalledOnceThenRenderedExactly()
{
    graphics->setTileSet(3, 0);
    QCOMPARE(tileSpy->count(), 1);
    const TileImages* base = graphics->basePainter()->images();
    QVERIFY(base->hasLayoutOf(true, 1.0));
    QVERIFY(base->size(BOTTOM, DECLARED) == (TileSize{28, 35, 10}));
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 1, renderingTimeout);
    QCOMPARE(game.installs, 2);
    QVERIFY(graphics->gamePainter()->images()->hasLayoutOf(true, 1.0));
    QCOMPARE(tileSpy->count(), 1);
}

void TestTileGraphics::scaleRoundsDownToThirtySeconds()
{
    graphics->setScale(1.01);
    QCOMPARE(graphics->gameScale(), 1.0);
    QCOMPARE(scaleSpy->count(), 0);
    QCOMPARE(game.installs, 0);

    graphics->setScale(1.04);
    QCOMPARE(graphics->gameScale(), 1.03125);
    QCOMPARE(scaleSpy->count(), 1);
    QCOMPARE(game.installs, 1);
    const TileImages* copy = graphics->gamePainter()->images();
    QCOMPARE(copy->scale(), 1.03125);
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 2, renderingTimeout);
    QCOMPARE(game.installs, 2);
    QVERIFY(graphics->gamePainter()->images() != copy);
    QVERIFY(graphics->gamePainter()->images()->hasLayoutOf(true, 1.03125));
}

void TestTileGraphics::scaleChangesDuringARenderingEndInOneInstall()
{
    graphics->setScale(1.5);
    graphics->setScale(2.0);
    QCOMPARE(scaleSpy->count(), 2);
    QCOMPARE(game.installs, 2);
    const TileImages* copy = graphics->gamePainter()->images();
    QCOMPARE(copy->scale(), 2.0);
    // The 1.5 rendering is discarded on arrival (one more signal), the 2.0 one installed (one more).
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 4, renderingTimeout);
    QCoreApplication::processEvents();
    QCOMPARE(scaleSpy->count(), 4);
    QCOMPARE(game.installs, 3);
    QVERIFY(game.last != copy);
    QCOMPARE(graphics->gamePainter()->images()->scale(), 2.0);
    QVERIFY(graphics->gamePainter()->images()->hasLayoutOf(true, 2.0));
}

void TestTileGraphics::scaleSetByAReceiverIsIgnored()
{
    bool asked = false;
    const auto connection = connect(graphics, &TileGraphics::gameScaleChanged, this, [&] {
        if (!asked) {
            asked = true;
            graphics->setScale(3.0);
        }
    });
    graphics->setScale(2.5);
    disconnect(connection);
    QVERIFY(asked);
    QCOMPARE(graphics->gameScale(), 2.5);
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 2, renderingTimeout);
    QCOMPARE(graphics->gamePainter()->images()->scale(), 2.5);
}

void TestTileGraphics::quittingDuringARenderingWaitsAndInstallsNothing()
{
    graphics->setScale(1.25);
    const TileImages* copy = graphics->gamePainter()->images();
    QCOMPARE(scaleSpy->count(), 1);
    // What the application's aboutToQuit runs: it waits for the worker and drops its result.
    QVERIFY(QMetaObject::invokeMethod(graphics, "onAboutToQuit", Qt::DirectConnection));
    QCoreApplication::processEvents();
    QCOMPARE(scaleSpy->count(), 1);
    QCOMPARE(game.installs, 1);
    QCOMPARE(graphics->gamePainter()->images(), copy);
    // The service still works afterwards: the next change renders again.
    graphics->setScale(1.5);
    QTRY_COMPARE_WITH_TIMEOUT(scaleSpy->count(), 3, renderingTimeout);
    QVERIFY(graphics->gamePainter()->images()->hasLayoutOf(true, 1.5));
}

MAHJONG_TEST_MAIN_GUI(TestTileGraphics)
#include "tst_tile_graphics.moc"
