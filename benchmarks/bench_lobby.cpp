// The lobby page under load, with its view: the lobby controller's table list and the lobby window
// (its tree view as the form configures it, shown off screen at the window's size), fed frames
// through the connection. Every figure includes the event-loop turns that lay out and paint the
// view.
//   fill:        the tables arrive as snapshot lists of 1,000 until the list holds them all, then
//                the view lays out and paints; per table at 1,000, 10,000 and 50,000 tables, so
//                that growth beyond n log n shows (judged from 10,000 to 50,000).
//   seat change: one table's seat count changes, then the turn that lays out and paints; the mean
//                over 200 changes spread over the list, most of them to tables off the page, and
//                apart from it the mean over 50 changes of tables the page shows.
//   burst:       1,000 seat changes arrive before the next turn, then the turn.
//   resting:     the same burst while the pointer rests on the list, which holds its order, then the
//                one sort once the pointer has left it and the list has settled.
// The baseline, measured in the same run, is one bare std::stable_sort of the 10,000 seat values
// with variantLessThan.
//   bench_lobby [--runs 3]
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "pointer_on_list.h"
#include "settable_clock.h"
#include "view_bench.h"

#include "game_values/meta_types.h"
#include "lobby/lobby_controller.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/lobby_tree_view.h"
#include "lobby/lobby_window.h"
#include "lobby/resting_pointer.h"
#include "lobby/table_model.h"
#include "lobby/variant_less_than.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

using namespace view_bench;

namespace {

constexpr int tablesPerList = 1000;
constexpr int singleChanges = 200;
constexpr int shownChanges = 50;
constexpr int burstChanges = 1000;

using Frame = std::vector<unsigned char>;

TableSample sampleTable(int i)
{
    TableSample t;
    t.id = i + 1;
    t.path = "101/Regular/room" + std::to_string(i % 20);
    t.name = "Table " + std::to_string(i + 1);
    t.ruleset = i % 3;
    t.gameType = i % 2 == 0 ? 2 : 0;
    t.windRounds = i % 4 == 0 ? 1 : 4;
    t.seated = (i * 7) % 5;
    t.bots = t.seated > 0 ? (i % 3 == 0) : 0;
    t.bet = (i % 4) * 1000;
    t.fee = t.bet / 20;
    return t;
}

std::vector<Frame> snapshotFrames(int tables)
{
    std::vector<Frame> frames;
    for (int first = 0; first < tables; first += tablesPerList) {
        pp::table_snapshot_list_packet list;
        for (int i = first; i < std::min(tables, first + tablesPerList); ++i)
            list.snapshots.push_back(sampleTable(i).snapshot());
        frames.push_back(finished_frame(list));
    }
    return frames;
}

// Seat changes spread over the list, the way tables fill and empty.
std::vector<Frame> updateFrames(int tables, int count, int salt)
{
    std::vector<Frame> frames;
    for (int u = 0; u < count; ++u) {
        const int i = int((std::int64_t(u + salt) * 7919) % tables);
        const int seated = (sampleTable(i).seated + 1 + (u + salt) % 3) % 5;
        frames.push_back(finished_frame(pp::table_update_packet{i + 1, static_cast<std::int16_t>(seated), {}, {}}));
    }
    return frames;
}

struct Page
{
    Page()
    {
        QSettings().clear();
        window.reset(controller.createLobbyWindow());
        window->resize(738, 595);
        window->show();
        settle();
    }
    void deliver(const Frame& frame) { h.receiveMessage(message_t(frame.begin() + 4, frame.end())); }
    QAbstractItemModel* rows() const { return window->findChild<QTreeView*>(QStringLiteral("lobbyTreeView"))->model(); }
    int shown() const { return rows()->rowCount(); }

    ConnectionManagerHarness h;
    LobbyController controller{&h.cm};
    std::unique_ptr<LobbyWindow> window;
};

struct Figures
{
    double fillMs = 0;
    double changeMs = 0;
    double slowestChangeMs = 0;
    double shownChangeMs = 0;
    double burstMs = 0;
    double restingBurstMs = 0;
    double sortOnLeavingMs = 0;
    int shown = 0;
};

Figures measure(int tables, bool withChanges)
{
    const auto snapshots = snapshotFrames(tables);
    Page page;
    Figures f;
    QElapsedTimer clock;
    clock.start();
    for (const Frame& frame : snapshots)
        page.deliver(frame);
    settle();
    f.fillMs = elapsedMs(clock);
    f.shown = page.shown();
    if (withChanges) {
        const auto singles = updateFrames(tables, singleChanges, 1);
        double total = 0;
        for (const Frame& frame : singles) {
            clock.restart();
            page.deliver(frame);
            settle();
            const double ms = elapsedMs(clock);
            total += ms;
            f.slowestChangeMs = std::max(f.slowestChangeMs, ms);
        }
        f.changeMs = total / singleChanges;
        // Tables near the top of the page change seats, each moving in the sorted list.
        total = 0;
        for (int u = 0; u < shownChanges; ++u) {
            const QModelIndex row = page.rows()->index(u % 20, 0);
            const int id = row.data(TableIdRole).toInt();
            const auto seats = row.siblingAtColumn(TableModel::PlayersColumn).data(ValueRole).value<TableCapacity>();
            const int seated = (seats.seated() + 1 + u % 3) % 5;
            const Frame frame = finished_frame(pp::table_update_packet{id, static_cast<std::int16_t>(seated), {}, {}});
            clock.restart();
            page.deliver(frame);
            settle();
            total += elapsedMs(clock);
        }
        f.shownChangeMs = total / shownChanges;
        const auto burst = updateFrames(tables, burstChanges, 5000);
        clock.restart();
        for (const Frame& frame : burst)
            page.deliver(frame);
        settle();
        f.burstMs = elapsedMs(clock);

        auto* view = page.window->findChild<LobbyTreeView*>(QStringLiteral("lobbyTreeView"));
        SettableClock settling;
        view->setClock(settling);
        mahjong::test::pointerEnters(view->viewport());
        const auto held = updateFrames(tables, burstChanges, 9000);
        clock.restart();
        for (const Frame& frame : held)
            page.deliver(frame);
        settle();
        f.restingBurstMs = elapsedMs(clock);
        mahjong::test::pointerLeaves(view->viewport());
        clock.restart();
        settling.advance(RestingPointer::settleMs);
        settle();
        f.sortOnLeavingMs = elapsedMs(clock);
        view->setClock(Clock::system());
    }
    if (!page.h.exceptions.empty())
        std::fprintf(stderr, "bench_lobby: %s\n", page.h.exceptions.front().c_str());
    return f;
}

double bareSortMs(int tables)
{
    std::vector<QVariant> values;
    values.reserve(std::size_t(tables));
    for (int i = 0; i < tables; ++i) {
        const TableSample t = sampleTable(i);
        values.push_back(QVariant::fromValue(TableCapacity(t.capacity, t.seated, t.bots)));
    }
    QElapsedTimer clock;
    clock.start();
    std::stable_sort(values.begin(), values.end(), variantLessThan);
    return elapsedMs(clock);
}
} // namespace

int main(int argc, char** argv)
{
    const view_bench::Environment environment;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_lobby"));
    dropDebugLines();
    registerGameValueMetaTypes();
    const int runs = view_bench::runsFromArguments(argc, argv);

    struct Size
    {
        int tables;
        bool changes;
        std::vector<Figures> runs;
    };
    std::vector<Size> sizes{{1000, false, {}}, {10000, true, {}}, {50000, true, {}}};
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(bareSortMs(10000));
        for (Size& size : sizes)
            size.runs.push_back(measure(size.tables, size.changes));
    }
    const double base = median(bare);
    const auto med = [](const Size& size, double Figures::*field) {
        std::vector<double> values;
        for (const Figures& f : size.runs)
            values.push_back(f.*field);
        return median(values);
    };

    std::printf("bench_lobby: the lobby page with its view, median of %d runs\n", runs);
    std::printf("bare sort of 10,000 seat values  %8.3f ms\n", base);
    for (const Size& size : sizes) {
        const double fill = med(size, &Figures::fillMs);
        std::printf("%6d tables  fill %9.3f ms (%6.2f frames, %6.2f us per table), %d shown\n", size.tables, fill,
                    fill / frameMs, fill * 1000 / size.tables, size.runs.back().shown);
        if (size.changes)
            std::printf("%6d tables  seat change %7.3f ms (slowest %.3f ms, of a shown table %.3f ms), burst of %d "
                        "%8.3f ms (%5.2f bare sorts)\n",
                        size.tables, med(size, &Figures::changeMs), med(size, &Figures::slowestChangeMs),
                        med(size, &Figures::shownChangeMs), burstChanges, med(size, &Figures::burstMs),
                        med(size, &Figures::burstMs) / base);
        if (size.changes)
            std::printf("%6d tables  under a resting pointer: burst of %d %8.3f ms (%5.2f bare sorts), the sort "
                        "once it left %8.3f ms (%5.2f bare sorts)\n",
                        size.tables, burstChanges, med(size, &Figures::restingBurstMs),
                        med(size, &Figures::restingBurstMs) / base, med(size, &Figures::sortOnLeavingMs),
                        med(size, &Figures::sortOnLeavingMs) / base);
    }
    const double change10k = med(sizes[1], &Figures::changeMs), change50k = med(sizes[2], &Figures::changeMs);
    const double burst = med(sizes[1], &Figures::burstMs) / base;
    const double fill50k = med(sizes[2], &Figures::fillMs) / frameMs;
    // n log n: the cost per table from 10,000 to 50,000 tables grows by at most the ratio of the
    // logarithms. (At 1,000 tables the first layout and paint of the page weigh too much for a fair
    // comparison.)
    const double perTable10k = med(sizes[1], &Figures::fillMs) / 10000;
    const double perTable50k = med(sizes[2], &Figures::fillMs) / 50000;
    const double growth = perTable50k / perTable10k, allowed = std::log(50000.0) / std::log(10000.0);
    std::printf("goal: seat change at 10,000 tables <= 1 ms: %.3f ms %s\n", change10k, verdict(change10k <= 1));
    std::printf("goal: seat change at 50,000 tables <= 3 ms: %.3f ms %s\n", change50k, verdict(change50k <= 3));
    std::printf("goal: 1,000 changes in a burst <= 20 bare sorts: %.2f %s\n", burst, verdict(burst <= 20));
    std::printf("goal: filling 50,000 tables <= 30 frames: %.2f %s\n", fill50k, verdict(fill50k <= 30));
    std::printf("goal: fill n log n, cost per table 10,000 -> 50,000 grows <= %.2fx: %.2fx %s\n", allowed, growth,
                verdict(growth <= allowed));
    return 0;
}
