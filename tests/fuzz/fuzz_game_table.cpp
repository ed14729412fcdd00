// Fuzzes a table as the user sees it: the game controller with its model and window, fed by the
// connection. Each run seats the user (player 17) with three others at table 9 of the lobby and
// opens the table's window; the input's frames (game messages for that table, or anything else the
// server may send) then go to ConnectionManager::onMessage as the socket hands them over. A protocol
// error ends the run, as it ends the session; nothing else may. The turn timers the window shows are
// painted after every frame; at the end the window catches up on its queued steps, as it would after
// its animations, and paints them once more.

#include "connection/cm.h"
#include "frame_source.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "game_window/timer_view.h"
#include "lobby/table_model.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "tournaments/tournaments_controller.h"

#include "../support/lobby_wiring.h"
#include "widget_application.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

namespace pp = platform_protocol;

constexpr std::int32_t tableId = 9;
constexpr std::int32_t ownId = 17;

template<class P>
void deliver(ConnectionManager& cm, const P& packet)
{
    const std::vector<unsigned char> frame = finished_frame(packet);
    auto message = std::make_unique<message_t>(frame.begin() + 4, frame.end());
    cm.onMessage(message);
}

void playTable(const std::uint8_t* data, std::size_t size)
{
    ConnectionManager cm(false);
    fuzz::CountingSink sink;
    cm.setFrameSink(&sink);
    TableModel tables(&cm);
    mahjong::test::connectTableList(cm, tables);
    tables.subscribe(QStringLiteral("101/Regular"));
    TournamentsController tournaments(&cm);
    GameController controller(&cm, nullptr, &tournaments);
    controller.setTableModel(&tables);
    controller.setOwnPlayerId(ownId);
    controller.setOwnScreenname(QStringLiteral("Me"));
    // The main window takes the table windows in; here they go with the run.
    std::vector<QPointer<GameWindow>> windows;
    QObject::connect(&controller, &GameController::tableViewCreated,
                     [&windows](qint32, GameWindow* window) { windows.emplace_back(window); });
    const auto closeWindows = qScopeGuard([&windows] {
        for (const QPointer<GameWindow>& window : windows)
            delete window.data();
    });

    deliver(cm, pp::table_snapshot_packet{tableId, "101/Regular/classic", "Jade", 4, 0, {}});
    // The server's answer to the user's join, as the main window hands it on.
    controller.onJoinSuccessful(tableId);
    for (std::int32_t seat = 0; seat < 4; ++seat)
        deliver(cm, pp::notify_join_packet{tableId, ownId + seat, "P" + std::to_string(seat), std::uint8_t(seat)});
    controller.showTable(tableId);

    const auto paintTimers = [&windows] {
        for (const QPointer<GameWindow>& window : windows) {
            if (!window)
                continue;
            for (TimerView* timer : window->findChildren<TimerView*>())
                if (timer->isVisibleTo(window))
                    timer->grab();
        }
    };
    fuzz::Refusals refusals;
    fuzz::FrameSource source(data, size, refusals);
    while (message_ptr message = source.next()) {
        try {
            cm.onMessage(message);
        } catch (const std::exception& error) {
            source.refuseLast(error.what());
        }
        paintTimers();
    }
    // What the window queued while the frames came in (layouts, animations' first steps).
    QCoreApplication::processEvents();
    for (const QPointer<GameWindow>& window : windows)
        if (window)
            window->flushActions();
    paintTimers();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    playTable(data, size);
    // Windows and items closed with deleteLater go now: no event loop runs between the inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
