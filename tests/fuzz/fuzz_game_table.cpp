// Fuzzes a table as the user sees it: the game controller with its model and window, fed by the connection.
// Each run logs the user (player 17) in, seats him with three others at table 9 of the lobby (a full game)
// and opens the table's window; it then asks, as the user would, to watch table 10 and to join it from there,
// to stop watching table 11 and to leave table 9, so that the input's answers to these reach their handlers.
// The input's frames (game messages for the tables, or anything else the server may send) go to
// ConnectionManager::onMessage as the socket hands them over. A protocol error ends the run, as it ends the
// session; nothing else may. Every open table window is painted after every frame; at the end the windows
// catch up on their queued steps, as they would after their animations, and are painted once more.
//
// What a seed is for is counted (see reached.h): the signals of the connection, the controllers,
// the models and the windows with their count-downs, and "paint" for each paint of a table.

#include "connection/cm.h"
#include "deliver.h"
#include "frame_source.h"
#include "reached.h"
#include "game_controller/game_controller.h"
#include "game_values/game_type.h"
#include "game_window/game_window.h"
#include "game_window/u_timer.h"
#include "lobby/table_model.h"
#include "protocol/param.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"


#include "../support/lobby_wiring.h"
#include "../support/settable_clock.h"
#include "tile_set_ready.h"
#include "widget_application.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPointer>
#include <QScopeGuard>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

// AddressSanitizer keeps the stack of every allocation and free in a depot that it never empties.
// Qt's libraries are built without frame pointers: the fast unwinder takes stale stack slots for
// return addresses, so nearly every stack past the second frame is new, and a fuzzing run grew by
// about 90 MB per thousand inputs though no table outlives its input. The exact unwinder records the
// real stacks, which repeat: the same run grew by about 45 MB, at less than half the speed. Twelve
// frames reach the client's code. ASAN_OPTIONS still overrides these.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=12";
}

namespace {

namespace pp = platform_protocol;

constexpr std::int32_t tableId = 9;
constexpr std::int32_t ownId = 17;

// Counts the paints of a table's view.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(fuzz::Reached& reached) : reached_(reached) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            reached_.count("paint");
        return QObject::eventFilter(watched, event);
    }

private:
    fuzz::Reached& reached_;
};

void playTable(const std::uint8_t* data, std::size_t size)
{
    // Declared first, so that it counts until everything else is gone. Every input starts from nothing
    // that an input before it left: each play of a seed's bytes is checked, wherever it comes.
    fuzz::Reached reached(data, size);
    PaintCounter paints(reached);
    // Requests of earlier runs, answered or not, are no business of this one.
    table_requests().clear();
    const auto forgetRequests = qScopeGuard([] { table_requests().clear(); });

    ConnectionManager cm(false);
    fuzz::CountingSink sink;
    cm.setFrameSink(&sink);
    // Logged in: nothing waits for the login.
    fuzz::deliver(cm, pp::login_response_packet{"Me", ownId, 0, 1, "", {}});
    TableModel tables(&cm);
    mahjong::test::connectTableList(cm, tables);
    tables.subscribe(QStringLiteral("101/Regular"));
    TournamentsController tournaments(&cm);
    // Every input starts at the same time on a clock of its own: no wait or count-down depends on how long
    // an input takes.
    SettableClock clock{QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC)};
    GameController controller(&cm, nullptr, &tournaments, nullptr, clock);
    controller.setTableModel(&tables);
    controller.setOwnPlayerId(ownId);
    controller.setOwnScreenname(QStringLiteral("Me"));
    for (const QObject* object : {static_cast<const QObject*>(&cm), static_cast<const QObject*>(&controller),
                                  static_cast<const QObject*>(&tournaments)})
        reached.watch(object);
    QObject::connect(&controller, &GameController::gameModelCreated, [&reached](GameModel* model) { reached.watch(model); });
    // The main window takes the table windows in; here they go with the run.
    std::vector<QPointer<GameWindow>> windows;
    QObject::connect(&controller, &GameController::tableViewCreated,
                     [&windows, &reached, &paints](qint32, GameWindow* window) {
                         windows.emplace_back(window);
                         window->gameView()->viewport()->installEventFilter(&paints);
                         reached.watch(window);
                         for (const UTimer* countdown : window->findChildren<UTimer*>())
                             reached.watch(countdown);
                     });
    const auto closeWindows = qScopeGuard([&windows] {
        for (const QPointer<GameWindow>& window : windows)
            delete window.data();
    });

    fuzz::deliver(cm, pp::table_snapshot_packet{tableId, "101/Regular/classic", "Jade", 4, 0,
                                          {pp::make_param<int>("GAME_TYPE", GameType::FullGame)}});
    // The server's answer to the user's join, as the main window hands it on.
    controller.onJoinSuccessful(tableId);
    for (std::int32_t seat = 0; seat < 4; ++seat)
        fuzz::deliver(cm, pp::notify_join_packet{tableId, ownId + seat, "P" + std::to_string(seat), std::uint8_t(seat)});
    controller.showTable(tableId);
    cm.watch_table(10);
    cm.join_table(10);
    cm.unwatch_table(11);
    cm.leave_table(tableId);

    const auto paintTables = [&windows] {
        for (const QPointer<GameWindow>& window : windows)
            if (window)
                window->grab();
    };
    fuzz::Refusals refusals;
    fuzz::FrameSource source(data, size, refusals);
    while (message_ptr message = source.next()) {
        try {
            cm.onMessage(message);
        } catch (const std::exception& error) {
            source.refuseLast(error.what());
        }
        paintTables();
    }
    // What the window queued while the frames came in (layouts, animations' first steps).
    QCoreApplication::processEvents();
    for (const QPointer<GameWindow>& window : windows)
        if (window)
            window->flushActions();
    paintTables();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    fuzz::renderTileSetForPages(ownId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    playTable(data, size);
    fuzz::awaitTileRendering();
    // Windows and items closed with deleteLater go now: no event loop runs between the inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
