// Renders a table window over a Riichi hand driven by the game model's event script, in the
// client's style and style sheets, with the side bar, the count-down and a claim image:
//   game_window_screenshot docs/game_window.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "game_window/game_window.h"
#include "game_window/side_bar.h"
#include "game_window_table.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: game_window_screenshot <file.png>\n");
        return 2;
    }
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();
    mahjong::test::loadTileImages();

    GameModel model(mahjong::test::scriptedTableId, mahjong::test::scriptedTableInfo(), mahjong::test::scriptedOwnId,
                    QStringLiteral("me"));
    GameWindow window(nullptr, nullptr, nullptr, mahjong::test::scriptedOwnId);
    window.resize(1280, 800);
    window.show();
    window.setGameModel(&model);
    const QString mismatch = mahjong::test::playScriptedHand(model);
    if (!mismatch.isEmpty()) {
        std::fprintf(stderr, "script: %s\n", qPrintable(mismatch));
        return 1;
    }
    mahjong::test::showScriptedHand(window, model);
    const char* avatars[] = {"blue", "red", "green", "yellow"};
    for (qint32 id = 1; id <= 4; ++id)
        window.setPlayerPicture(id, QPixmap(QStringLiteral("resources:/avatar-default-%1.png").arg(QLatin1String(avatars[id - 1]))));
    window.sideBar()->appendChatInfo(QStringLiteral("Akiko joined the table"));
    window.sideBar()->appendChatInfo(QStringLiteral("Chen joined the table"));
    // The tiles at the window's scale are rendered on the worker thread; the layout follows them.
    QElapsedTimer waited;
    waited.start();
    const double wanted = TileGraphics::get()->gameScale();
    const auto rendered = [wanted] {
        const TileImages* images = TileGraphics::get()->gamePainter()->images();
        return images && images->scale() == wanted;
    };
    while (waited.elapsed() < 20000 && !rendered())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
