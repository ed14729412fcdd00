// Lays out a table in the middle of a hand with one of the two table layouts and saves what the
// game view shows, count-down included.
//   tabledemo [--layout regular|compact|both] [--size WxH] --shot FILE
// docs/table_layouts.png comes from `tabledemo --layout both --shot docs/table_layouts.png`.
#include "base/search_paths.h"
#include "game_window/timer_view.h"
#include "graphics/game_background.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"
#include "table_scene_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

using mahjong::test::TableSceneFixture;

namespace {

// Builds a whole new fixture for each call, so with "both" the second layout takes over nothing
// from the first. The returned QImage holds its own pixels and outlives the table, view and timer
// that end with this function. main() sets the base painter's tile images before the first call.
QImage shot(TableSceneFixture::Layout layout, const QSize& size)
{
    TableSceneFixture table(layout);
    table.dealMidHand();
    table.resize(QSizeF(size));
    GameBackground background;
    table.scene().setBackgroundBrush(background.brush(size.width(), size.height()));
    // One clock reading serves both ends, so the span is exactly 12 seconds with 4 of them gone:
    // the count-down stands a third of the way through.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    table.timer().setTimeSpan(TimeSpan(now.addSecs(-4), now.addSecs(8)));
    table.view().show();
    // Nothing runs an event loop here, so the events that show() queued are handled by hand before
    // the grab.
    QApplication::processEvents();
    return table.view().grab().toImage();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a mid-hand table with a table layout."));
    parser.addHelpOption();
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("regular, compact or both."),
                                    QStringLiteral("NAME"), QStringLiteral("regular"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Scene size."), QStringLiteral("WxH"),
                                  QStringLiteral("1024x768"));
    const QCommandLineOption out(QStringLiteral("shot"), QStringLiteral("Picture to write."), QStringLiteral("FILE"));
    parser.addOptions({layout, size, out});
    parser.process(app);
    const QString name = parser.value(layout);
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    // Malformed sizes end up below the minimum of 100. "1024" or "1024X768" gives one part and so
    // an invalid QSize of -1 x -1, while "axb" gives 0 x 0 because toInt() returns 0 for text that
    // isn't a number.
    const QSize sceneSize = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    if (!parser.isSet(out) || sceneSize.width() < 100 || sceneSize.height() < 100
        || (name != QLatin1String("regular") && name != QLatin1String("compact") && name != QLatin1String("both"))) {
        std::fprintf(stderr, "usage: tabledemo [--layout regular|compact|both] [--size WxH] --shot FILE\n");
        return 2;
    }
    setupSearchPaths({});
    setupLanguageSearchPaths(QString());
    TileGraphics* graphics = TileGraphics::get();
    // The first design of each list is used, so neither list may be empty.
    const TileGraphicsResource back = TileGraphics::tileBlanks().at(0);
    const TileGraphicsResource face = TileGraphics::tileFaces().at(0);
    graphics->basePainter()->setTileImages(loadOrRenderTileImages(back.path, face.path, 1.0));

    QImage picture;
    if (name == QLatin1String("both")) {
        const QImage regular = shot(TableSceneFixture::Layout::Regular, sceneSize);
        const QImage compact = shot(TableSceneFixture::Layout::Compact, sceneSize);
        // Two pictures with a white gap of 8 pixels: 1024x768 gives a sheet 2056 wide, with the
        // compact table starting at 1032. This counts on each grab being as large as the requested
        // size.
        picture = QImage(sceneSize.width() * 2 + 8, sceneSize.height(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, regular);
        painter.drawImage(sceneSize.width() + 8, 0, compact);
    } else {
        // The check above leaves only "regular" and "compact" for this branch.
        picture = shot(name == QLatin1String("compact") ? TableSceneFixture::Layout::Compact
                                                        : TableSceneFixture::Layout::Regular,
                       sceneSize);
    }
    // No format is named, so Qt takes it from the file's suffix, and an unknown suffix ends in the
    // error below.
    if (!picture.save(parser.value(out))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
