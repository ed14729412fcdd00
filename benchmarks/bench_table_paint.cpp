// The table's full repaint: the regular layout at the game window's default size (1024 x 768), a
// table in the middle of a hand (walls partly drawn, four hands, discards, melds, shadows on),
// rendered whole into a QImage with the game view's render hints, felt included. The baseline in
// the same run is one drawImage of a finished picture of the whole scene into an image of the same
// size. Printed: ms per repaint, its ratio to the blit and its share of a 16.7 ms frame, and the
// same for the repaint right after a shadow outline changed (the change itself off the clock),
// each beside its goal.
//   bench_table_paint [--runs 200]
#include "table_scene_fixture.h"

#include "base/search_paths.h"
#include "graphics/game_background.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_view.h"
#include "graphics/tileset_cache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using mahjong::test::TableSceneFixture;

namespace {

constexpr double frameMs = 1000.0 / 60;
const QSize gameViewSize(1024, 768);

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double timeMs(const std::function<void()>& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed() / 1e6;
}

const char* verdict(bool met)
{
    return met ? "met" : "not met";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    setupSearchPaths({});
    setupLanguageSearchPaths(QString());
    const TileGraphicsResource back = TileGraphics::tileBlanks().at(0);
    const TileGraphicsResource face = TileGraphics::tileFaces().at(0);
    TileGraphics::get()->basePainter()->setTileImages(loadOrRenderTileImages(back.path, face.path, 1.0));

    TableSceneFixture table;
    table.dealMidHand();
    table.resize(QSizeF(gameViewSize));
    GameBackground background;
    table.scene().setBackgroundBrush(background.brush(gameViewSize.width(), gameViewSize.height()));
    const QPainter::RenderHints hints = table.view().renderHints();

    QImage target(gameViewSize, QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] {
        QPainter painter(&target);
        painter.setRenderHints(hints);
        table.scene().render(&painter, QRectF(target.rect()), table.scene().sceneRect());
    };
    repaint();
    const QImage picture = target.copy();
    QImage blitTarget(gameViewSize, QImage::Format_ARGB32_Premultiplied);
    const auto blit = [&] {
        QPainter painter(&blitTarget);
        painter.setRenderHints(hints);
        painter.drawImage(0, 0, picture);
    };

    // The three cases take turns, so that a change in the machine's load falls on all of them. In
    // each turn an outline changes before the second repaint, off the clock: a concealed tile
    // comes or goes, as after a draw, a discard or a claim.
    HiddenHandView* hidden = table.hiddenHandView(3);
    bool grow = true;
    std::vector<double> paintTimes, changedTimes, blitTimes;
    for (int i = -3; i < runs; ++i) {
        const double paint = timeMs(repaint);
        hidden->setTileCount(hidden->tileCount() + (grow ? 1 : -1));
        grow = !grow;
        const double changed = timeMs(repaint);
        const double copy = timeMs(blit);
        if (i >= 0) {
            paintTimes.push_back(paint);
            changedTimes.push_back(changed);
            blitTimes.push_back(copy);
        }
    }
    const double paintMs = median(paintTimes);
    const double changedMs = median(changedTimes);
    const double blitMs = median(blitTimes);

    int tiles = 0;
    for (const QGraphicsItem* item : table.scene().items()) {
        if (dynamic_cast<const TileView*>(item))
            ++tiles;
    }
    std::printf("scene %dx%d, %d tile items, tile scale %.5f, median of %d runs\n", gameViewSize.width(),
                gameViewSize.height(), tiles, TileGraphics::get()->gamePainter()->images()->scale(), runs);
    std::printf("%-34s %8.3f ms  %6.1f blits  %5.1f%% of a frame\n", "repaint", paintMs, paintMs / blitMs,
                100 * paintMs / frameMs);
    std::printf("%-34s %8.3f ms  %6.1f blits  %5.1f%% of a frame\n", "repaint after an outline change", changedMs,
                changedMs / blitMs, 100 * changedMs / frameMs);
    std::printf("%-34s %8.3f ms  %6.1f blits  %5.1f%% of a frame\n", "blit of the whole scene", blitMs, 1.0,
                100 * blitMs / frameMs);
    std::printf("goal: repaint within %.2f ms (a quarter frame) and 20 blits: %s\n", frameMs / 4,
                verdict(paintMs <= frameMs / 4 && paintMs <= 20 * blitMs));
    std::printf("goal: repaint after an outline change within 2 ms and 8 blits: %s\n",
                verdict(changedMs <= 2 && changedMs <= 8 * blitMs));
    return 0;
}
