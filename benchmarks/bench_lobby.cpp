// The lobby list under load: 10,000 tables arrive as snapshot frames and pass through the table
// list, the lobby's path proxy and the user filter sorted by Players (fill); then 1,000 seat
// changes arrive one frame each, as the connection delivers them, and each is filtered and
// sorted again (burst, and the slowest single update). The baseline, measured in the same run,
// is one bare std::stable_sort of the same 10,000 seat values with variantLessThan.
//   bench_lobby [--runs 5]
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"

#include "game_values/meta_types.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/table_model.h"
#include "lobby/variant_less_than.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

namespace {

constexpr int tableCount = 10000;
constexpr int updateCount = 1000;
constexpr int tablesPerFrame = 100;
constexpr double frameMs = 1000.0 / 60;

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

std::vector<std::vector<unsigned char>> snapshotFrames()
{
    std::vector<std::vector<unsigned char>> frames;
    for (int first = 0; first < tableCount; first += tablesPerFrame) {
        pp::table_snapshot_list_packet list;
        for (int i = first; i < first + tablesPerFrame; ++i)
            list.snapshots.push_back(sampleTable(i).snapshot());
        frames.push_back(finished_frame(list));
    }
    return frames;
}

// Seat changes spread over the list, the way tables fill and empty.
std::vector<std::vector<unsigned char>> updateFrames()
{
    std::vector<std::vector<unsigned char>> frames;
    for (int u = 0; u < updateCount; ++u) {
        const int i = (u * 7919) % tableCount;
        const int seated = (sampleTable(i).seated + 1 + u % 3) % 5;
        frames.push_back(finished_frame(pp::table_update_packet{i + 1, static_cast<std::int16_t>(seated), {}, {}}));
    }
    return frames;
}

struct Figures
{
    double baselineMs;
    double fillMs;
    double burstMs;
    std::vector<double> updateMs;
    int dataChanged;
    int resets;
    int shown;
};

double baselineSort()
{
    std::vector<QVariant> values;
    values.reserve(tableCount);
    for (int i = 0; i < tableCount; ++i) {
        const TableSample t = sampleTable(i);
        values.push_back(QVariant::fromValue(TableCapacity(t.capacity, t.seated, t.bots)));
    }
    QElapsedTimer clock;
    clock.start();
    std::stable_sort(values.begin(), values.end(), variantLessThan);
    return double(clock.nsecsElapsed()) / 1e6;
}

Figures measure(const std::vector<std::vector<unsigned char>>& snapshots,
                const std::vector<std::vector<unsigned char>>& updates)
{
    ConnectionManagerHarness h;
    TableModel tables(&h.cm);
    mahjong::test::connectTableList(h.cm, tables);
    LobbyModel path;
    path.setPath(QStringLiteral("101/Regular"));
    path.setSourceModel(&tables);
    LobbyTableFilter filter;
    filter.setSourceModel(&path);
    filter.sort(TableModel::PlayersColumn, Qt::AscendingOrder);

    Figures f{};
    f.baselineMs = baselineSort();
    QElapsedTimer clock;
    clock.start();
    for (const auto& frame : snapshots)
        h.receiveMessage(message_t(frame.begin() + 4, frame.end()));
    f.fillMs = double(clock.nsecsElapsed()) / 1e6;

    QObject::connect(&tables, &QAbstractItemModel::dataChanged, [&] { ++f.dataChanged; });
    QObject::connect(&tables, &QAbstractItemModel::modelReset, [&] { ++f.resets; });
    QObject::connect(&filter, &QAbstractItemModel::modelReset, [&] { ++f.resets; });
    QElapsedTimer one;
    clock.restart();
    for (const auto& frame : updates) {
        one.start();
        h.receiveMessage(message_t(frame.begin() + 4, frame.end()));
        f.updateMs.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    f.burstMs = double(clock.nsecsElapsed()) / 1e6;
    f.shown = filter.rowCount();
    if (!h.exceptions.empty())
        std::fprintf(stderr, "bench_lobby: %s\n", h.exceptions.front().c_str());
    path.setPath(QString());
    return f;
}

// The client's log drops debug lines by default; so does the benchmark, so that it measures the
// models and not the terminal.
void dropDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropDebugLines);
    registerGameValueMetaTypes();
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    const auto snapshots = snapshotFrames();
    const auto updates = updateFrames();
    std::vector<double> baseline, fill, burst;
    // Each update's best time over the runs, so that the slowest one is the update's own cost and
    // not a moment the scheduler took the processor away.
    std::vector<double> bestUpdateMs(updateCount, 1e9);
    Figures last{};
    for (int run = 0; run < runs; ++run) {
        last = measure(snapshots, updates);
        baseline.push_back(last.baselineMs);
        fill.push_back(last.fillMs);
        burst.push_back(last.burstMs);
        for (std::size_t u = 0; u < last.updateMs.size(); ++u)
            bestUpdateMs[u] = std::min(bestUpdateMs[u], last.updateMs[u]);
    }
    const double slowest = *std::max_element(bestUpdateMs.begin(), bestUpdateMs.end());
    const double base = median(baseline);
    const auto line = [&](const char* name, double ms) {
        std::printf("%-16s %9.3f ms  %8.2f bare sorts  %7.3f frames of 16.7 ms\n", name, ms, ms / base, ms / frameMs);
    };
    std::printf("bench_lobby: %d tables, %d updates, median of %d runs\n", tableCount, updateCount, runs);
    line("bare sort", base);
    line("fill", median(fill));
    line("update burst", median(burst));
    line("slowest update", slowest);
    std::printf("per update       %9.3f ms\n", median(burst) / updateCount);
    std::printf("dataChanged %d for %d updates, resets %d, rows shown %d\n", last.dataChanged, updateCount, last.resets,
                last.shown);
    std::printf("targets: burst within 20 bare sorts (%s), slowest update under 1 ms (%s)\n",
                median(burst) <= 20 * base ? "met" : "missed", slowest < 1.0 ? "met" : "missed");
    return 0;
}
