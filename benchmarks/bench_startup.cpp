// Start-up of the client program on a private X server: the time from starting the process to its
// main window on the screen, less the splash screen's 750 ms minimum, and the memory at that moment;
// beside the same figures of a bare Qt program that shows an empty window of the same size
// (startup_baseline), the floor any Qt widget program pays. The client runs against the loopback
// game server with a local server information file, in a private environment.
// A second client measure logs in from the form: the time from the server's login reply to the
// lobby page on the screen, and the memory once the lobby has settled.
// Memory is taken once the window has settled: its pages loaded and drawn, the whole process tree
// idle for a few seconds with no process started or ended. It is that of the whole process tree, the
// web engine's helper processes included: its resident pages with each physical page counted once
// (tree_MiB, what the goals take; it needs the privilege to read page frame numbers, else the Pss
// sum stands in), the processes' resident sizes summed (tree_sum_MiB: a page that several map counted
// in each), the sum of their proportional set sizes (tree_pss_MiB: shared pages divided among their
// users, in the tree or not), and the main process's resident size alone (rss_MiB). The goals are
// printed at the end with the figures of the run.
//   bench_startup
#include "client_environment.h"
#include "fake_game_server.h"
#include "local_game_service.h"
#include "xvfb_display.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_set>
#include <memory>
#include <vector>

namespace {

constexpr int splashMinimumMs = 750;

XvfbDisplay* display = nullptr;

// The runs' figures for the goals printed at the end: median times, mean memory.
double clientWindowMs = 0;   // start to window, less the splash's minimum
double bareWindowMs = 0;     // start to window of the bare program
double clientWindowTreeMiB = 0;
double clientWindowTreeSumMiB = 0;
int clientWindowProcesses = 0;
double loginLobbyMs = 0;
double loginLobbyTreeMiB = 0;
double loginLobbyTreeSumMiB = 0;
int loginLobbyProcesses = 0;
double loginLobbySettledMs = 0;
// Whether the page frame numbers were readable: else the Pss sum stands for the pages counted once.
bool distinctPagesKnown = true;

// The goals. The login's is a ratio to the bare window's start in the same run, so that it holds on
// a busy machine too: the ratio measured before the web engine became a module loaded on first use
// (release build, load average about 3).
constexpr double startupRatioGoal = 2.0;
constexpr double loginWindowTreeGoalMiB = 100;
constexpr double lobbyTreeGoalMiB = 320;
constexpr double loginToLobbyRatioBefore = 1.2;

// Resident memory of the process in MiB, from /proc; 0 when unknown.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The proportional set size of the process in MiB (its resident pages, those shared with other
// processes divided among them), from smaps_rollup; its resident size where that is missing.
double proportionalMiB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly))
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:"))
                return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return residentMiB(pid);
}

// The fields of /proc/<pid>/stat after "pid (name) " (the name may hold spaces and parentheses):
// state first, then the parent's id, ..., user time twelfth and system time thirteenth; none when
// the process is gone.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// The process and all its descendants, from the parent ids in /proc.
std::vector<qint64> processTree(qint64 root)
{
    std::multimap<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    std::vector<qint64> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto child = first; child != last; ++child)
            tree.push_back(child->second);
    }
    return tree;
}

// The resident pages of the processes, each physical page counted once however many of them map it,
// in MiB; from the page frame numbers of /proc/<pid>/pagemap, which only a privileged reader sees
// (0 then, and the Pss sum stands in).
double distinctResidentMiB(const std::vector<qint64>& pids)
{
    std::unordered_set<quint64> frames;
    const qint64 pageSize = sysconf(_SC_PAGESIZE);
    for (const qint64 pid : pids) {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        QFile pagemap(QStringLiteral("/proc/%1/pagemap").arg(pid));
        if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            // "start-end perms ...": reserved address space without access has no pages.
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 2 || fields[1].startsWith("---"))
                continue;
            const QList<QByteArray> range = fields[0].split('-');
            if (range.size() != 2)
                continue;
            const quint64 start = range[0].toULongLong(nullptr, 16) / pageSize;
            const quint64 end = range[1].toULongLong(nullptr, 16) / pageSize;
            if (end <= start || !pagemap.seek(static_cast<qint64>(start * 8)))
                continue;
            std::vector<quint64> entries(end - start);
            const qint64 read = pagemap.read(reinterpret_cast<char*>(entries.data()),
                                             static_cast<qint64>(entries.size() * 8));
            for (qint64 i = 0; i < read / 8; ++i) {
                const quint64 entry = entries[static_cast<std::size_t>(i)];
                const quint64 frame = entry & ((quint64(1) << 55) - 1);
                if ((entry >> 63) & 1 && frame != 0)
                    frames.insert(frame);
            }
        }
    }
    return static_cast<double>(frames.size()) * static_cast<double>(pageSize) / (1024.0 * 1024.0);
}

struct TreeMemory
{
    double mainMiB = 0;  // resident size of the main process
    // The process and its descendants: their resident pages, each counted once where that is known,
    // else their Pss summed (which also divides what they share with processes outside the tree).
    double treeMiB = 0;
    double treeSumMiB = 0; // their resident sizes summed
    double treePssMiB = 0;
    int processes = 0;
};

TreeMemory treeMemory(qint64 root)
{
    TreeMemory memory;
    memory.mainMiB = residentMiB(root);
    const std::vector<qint64> tree = processTree(root);
    for (const qint64 pid : tree) {
        memory.treeSumMiB += residentMiB(pid);
        memory.treePssMiB += proportionalMiB(pid);
    }
    const double distinct = distinctResidentMiB(tree);
    distinctPagesKnown = distinctPagesKnown && distinct > 0;
    memory.treeMiB = distinct > 0 ? distinct : memory.treePssMiB;
    memory.processes = static_cast<int>(tree.size());
    return memory;
}

// The processor time the processes have used, user and system, in clock ticks.
qint64 processorTicks(const std::vector<qint64>& pids)
{
    qint64 ticks = 0;
    for (const qint64 pid : pids) {
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 12)
            ticks += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return ticks;
}

// Settled: at least `minimumSettleMs` after the window showed, and the whole tree idle over the last
// `idleMs` (together less than a tenth of one processor, no process started or ended): the web
// engine's helper processes started, the pages loaded and drawn. At most a minute.
constexpr int minimumSettleMs = 1500;
constexpr int idleMs = 3000;
constexpr int settleLimitMs = 60000;

// Waits until the process's tree has settled; the time that took, or -1 when it did not settle.
double settle(const QProcess& process)
{
    struct Sample
    {
        qint64 atMs;
        std::vector<qint64> pids;
        qint64 ticks;
    };
    const double ticksPerMs = static_cast<double>(sysconf(_SC_CLK_TCK)) / 1000.0;
    std::deque<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < settleLimitMs && process.state() == QProcess::Running) {
        std::vector<qint64> pids = processTree(process.processId());
        std::sort(pids.begin(), pids.end());
        const qint64 ticks = processorTicks(pids);
        samples.push_back({clock.elapsed(), std::move(pids), ticks});
        while (samples.size() > 1 && samples[1].atMs <= samples.back().atMs - idleMs)
            samples.pop_front();
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        const bool sameProcesses = std::all_of(samples.begin(), samples.end(),
                                               [&](const Sample& sample) { return sample.pids == last.pids; });
        if (last.atMs >= minimumSettleMs && last.atMs - first.atMs >= idleMs && sameProcesses
            && static_cast<double>(last.ticks - first.ticks) < 0.1 * idleMs * ticksPerMs)
            return static_cast<double>(last.atMs);
        QTest::qWait(250);
    }
    return -1;
}

struct Measure
{
    bool ok = false;
    QString failure;
    double shownAfterMs = 0;
    TreeMemory memory;
};

// Starts the program, waits for its window with the title, takes the time, lets the window settle,
// takes the memory, then closes it.
Measure run(const QString& program, const QStringList& arguments, const ClientEnvironment& environment,
            const QString& title)
{
    Measure measure;
    QProcess process;
    process.setProcessEnvironment(environment.environment(display->name()));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    std::optional<XvfbDisplay::Window> window;
    const bool shown = QTest::qWaitFor(
        [&] { return (window = display->windowTitled(title)) || process.state() == QProcess::NotRunning; }, 30000);
    measure.failure = QStringLiteral("the window did not appear");
    if (shown && window) {
        measure.shownAfterMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const bool settled = settle(process) >= 0;
        measure.memory = treeMemory(process.processId());
        measure.ok = settled && process.state() == QProcess::Running;
        if (!settled)
            measure.failure = QStringLiteral("the window did not settle");
        // The window may have been made anew since it first showed.
        if (const std::optional<XvfbDisplay::Window> now = display->windowTitled(title))
            display->closeWindow(now->id);
    }
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
        process.kill();
    process.waitForFinished(5000);
    return measure;
}

struct Sums
{
    std::vector<double> times; // ms
    double mainMiB = 0, treeMiB = 0, treeSumMiB = 0, treePssMiB = 0;
    int processes = 0;

    // The goals take the median time: one run slowed by the busy machine moves the mean.
    double medianMs() const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    void add(const TreeMemory& memory)
    {
        mainMiB += memory.mainMiB;
        treeMiB += memory.treeMiB;
        treeSumMiB += memory.treeSumMiB;
        treePssMiB += memory.treePssMiB;
        processes += memory.processes;
    }
};

void report(benchmark::State& state, const Measure& measure, double subtractMs, Sums& sums)
{
    if (!measure.ok) {
        state.SkipWithError(qPrintable(measure.failure));
        return;
    }
    state.SetIterationTime((measure.shownAfterMs - subtractMs) / 1000.0);
    sums.times.push_back(measure.shownAfterMs - subtractMs);
    sums.add(measure.memory);
}

// The means of the runs as the benchmark's counters.
void setCounters(benchmark::State& state, const Sums& sums)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rss_MiB"] = benchmark::Counter(sums.mainMiB / iterations);
    state.counters["tree_MiB"] = benchmark::Counter(sums.treeMiB / iterations);
    state.counters["tree_sum_MiB"] = benchmark::Counter(sums.treeSumMiB / iterations);
    state.counters["tree_pss_MiB"] = benchmark::Counter(sums.treePssMiB / iterations);
    state.counters["processes"] = benchmark::Counter(sums.processes / iterations);
}

const QString clientTitle = QStringLiteral("Saffrell - 1.9.3");

void BM_ClientStartToMainWindow(benchmark::State& state)
{
    FakeGameServer server;
    LocalGameService service(server);
    if (!server.start()) {
        state.SkipWithError("no loopback server");
        return;
    }
    Sums sums;
    for (auto _ : state) {
        const ClientEnvironment environment;
        const QString info = environment.writeFile(
            QStringLiteral("server_info.xml"), "<info><downtime><server-down down=\"false\"/></downtime></info>\n");
        const Measure measure = run(QStringLiteral(MAHJONG_CLIENT_PROGRAM),
                                    {QStringLiteral("--nossl"), QStringLiteral("--serverinfo"),
                                     QUrl::fromLocalFile(info).toString(), QStringLiteral("127.0.0.1:%1").arg(server.port())},
                                    environment, clientTitle);
        report(state, measure, splashMinimumMs, sums);
        if (!measure.ok)
            return;
    }
    setCounters(state, sums);
    const auto iterations = static_cast<double>(state.iterations());
    clientWindowMs = sums.medianMs();
    clientWindowTreeMiB = sums.treeMiB / iterations;
    clientWindowTreeSumMiB = sums.treeSumMiB / iterations;
    clientWindowProcesses = static_cast<int>(sums.processes / iterations + 0.5);
}

struct LoginMeasure
{
    bool ok = false;
    QString failure;
    double lobbyAfterMs = 0; // from the login reply
    double settledAfterMs = 0; // from the lobby on the screen
    TreeMemory memory;       // once the lobby has settled
};

// How much of the picture differs from the other one, as a share of its pixels (sampled).
double changedShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    int changed = 0, sampled = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++sampled)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return sampled ? static_cast<double>(changed) / sampled : 0;
}

// Whether the picture is mostly one colour: a window being mapped again shows black first.
bool mostlyBlank(const QImage& picture)
{
    if (picture.isNull())
        return true;
    const QRgb first = picture.pixel(0, 0);
    int same = 0, sampled = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4, ++sampled)
            same += picture.pixel(x, y) == first;
    return same > sampled * 9 / 10;
}

LoginMeasure runLogin(FakeGameServer& server, LocalGameService& service)
{
    LoginMeasure measure;
    const ClientEnvironment environment;
    const QString info = environment.writeFile(QStringLiteral("server_info.xml"),
                                               "<info><downtime><server-down down=\"false\"/></downtime></info>\n");
    QProcess process;
    process.setProcessEnvironment(environment.environment(display->name()));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(MAHJONG_CLIENT_PROGRAM),
                  {QStringLiteral("--nossl"), QStringLiteral("--serverinfo"), QUrl::fromLocalFile(info).toString(),
                   QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret"),
                   QStringLiteral("127.0.0.1:%1").arg(server.port())});
    QMetaObject::Connection noted;
    const auto finish = [&](const QString& failure) {
        QObject::disconnect(noted);
        measure.failure = failure;
        if (std::optional<XvfbDisplay::Window> window = display->windowTitled(clientTitle))
            display->closeWindow(window->id);
        // Closing asks whether to quit once logged in; the process ends either way.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 3000))
            process.kill();
        process.waitForFinished(5000);
        return measure;
    };
    bool versionsConfirmed = false;
    qint64 replyAt = -1;
    noted = QObject::connect(&service, &LocalGameService::note, [&](const QString& line) {
        if (line == QStringLiteral("game protocol version confirmed"))
            versionsConfirmed = true;
        else if (replyAt < 0 && line.startsWith(QStringLiteral("login of ")))
            replyAt = clock.nsecsElapsed();
    });
    std::optional<XvfbDisplay::Window> window;
    if (!QTest::qWaitFor(
            [&] { return (window = display->windowTitled(clientTitle)) || process.state() == QProcess::NotRunning; },
            30000)
        || !window)
        return finish(QStringLiteral("the window did not appear"));
    if (!QTest::qWaitFor([&] { return versionsConfirmed; }, 30000))
        return finish(QStringLiteral("no login step"));
    // Let the login page reach the screen: it is the picture the lobby replaces.
    QTest::qWait(300);
    const QRect area = window->geometry;
    const QImage loginPage = display->grabScreen().copy(area);

    // The form holds the user name and the password. Return goes to the window's focus widget; the
    // window may have been made anew since it first showed (take its current id), and a page loading
    // into the side view may take the focus for a moment, so Return is pressed again a few times
    // until the server sees the login.
    for (int attempt = 0; attempt < 5 && replyAt < 0; ++attempt) {
        const std::optional<XvfbDisplay::Window> now = display->windowTitled(clientTitle);
        if (!now)
            return finish(QStringLiteral("the window went away"));
        display->pressKey(now->id, 0xff0d);
        (void)QTest::qWaitFor([&] { return replyAt >= 0; }, 3000);
    }
    if (replyAt < 0)
        return finish(QStringLiteral("no login"));
    // The lobby page is on the screen when it replaced most of the login page's picture (the window
    // goes full screen on the way: its place is asked anew).
    const auto lobbyShown = [&] {
        const std::optional<XvfbDisplay::Window> now = display->windowTitled(clientTitle);
        if (!now)
            return false;
        const QImage screen = display->grabScreen();
        const QImage seen = screen.copy(now->geometry);
        return !mostlyBlank(seen) && changedShare(screen.copy(area), loginPage) > 0.3;
    };
    if (!QTest::qWaitFor(lobbyShown, 30000))
        return finish(QStringLiteral("the lobby page did not show"));
    measure.lobbyAfterMs = static_cast<double>(clock.nsecsElapsed() - replyAt) / 1e6;
    // The start page loads into the first tab after the lobby shows, beside the side page.
    measure.settledAfterMs = settle(process);
    if (measure.settledAfterMs < 0)
        return finish(QStringLiteral("the lobby did not settle"));
    measure.memory = treeMemory(process.processId());
    measure.ok = true;
    return finish(QString());
}

void BM_ClientLoginToLobby(benchmark::State& state)
{
    FakeGameServer server;
    LocalGameService service(server);
    if (!server.start()) {
        state.SkipWithError("no loopback server");
        return;
    }
    Sums sums;
    std::vector<double> settledMs;
    for (auto _ : state) {
        const LoginMeasure measure = runLogin(server, service);
        if (!measure.ok) {
            state.SkipWithError(qPrintable(measure.failure));
            return;
        }
        state.SetIterationTime(measure.lobbyAfterMs / 1000.0);
        sums.times.push_back(measure.lobbyAfterMs);
        settledMs.push_back(measure.settledAfterMs);
        sums.add(measure.memory);
    }
    setCounters(state, sums);
    const auto iterations = static_cast<double>(state.iterations());
    loginLobbyMs = sums.medianMs();
    loginLobbyTreeMiB = sums.treeMiB / iterations;
    loginLobbyTreeSumMiB = sums.treeSumMiB / iterations;
    std::sort(settledMs.begin(), settledMs.end());
    loginLobbySettledMs = settledMs[settledMs.size() / 2];
    loginLobbyProcesses = static_cast<int>(sums.processes / iterations + 0.5);
}

void BM_BareQtWindow(benchmark::State& state)
{
    Sums sums;
    for (auto _ : state) {
        const ClientEnvironment environment;
        const Measure measure =
            run(QStringLiteral(MAHJONG_BASELINE_PROGRAM), {}, environment, QStringLiteral("startup baseline"));
        report(state, measure, 0, sums);
        if (!measure.ok)
            return;
    }
    setCounters(state, sums);
    bareWindowMs = sums.medianMs();
}

BENCHMARK(BM_ClientStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientLoginToLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

const char* verdict(bool met)
{
    return met ? "met" : "not met";
}

void printGoals()
{
    if (clientWindowMs > 0 && bareWindowMs > 0) {
        const double ratio = clientWindowMs / bareWindowMs;
        std::printf("goal: start to window after the splash gate at most %.0fx a bare window "
                    "(%.0f ms beside %.0f ms, %.1fx): %s\n",
                    startupRatioGoal, clientWindowMs, bareWindowMs, ratio, verdict(ratio <= startupRatioGoal));
    }
    // What the goals take: each resident page once, or where page frames cannot be read, the Pss sum.
    const char* counted = distinctPagesKnown ? "each page once" : "Pss summed, page frames unreadable";
    if (clientWindowTreeMiB > 0)
        std::printf("goal: login window with its whole process tree at most %.0f MiB, settled "
                    "(%.0f MiB %s; %.0f MiB summed over its %d processes): %s\n",
                    loginWindowTreeGoalMiB, clientWindowTreeMiB, counted, clientWindowTreeSumMiB, clientWindowProcesses,
                    verdict(clientWindowTreeMiB <= loginWindowTreeGoalMiB));
    if (loginLobbyTreeMiB > 0)
        std::printf("goal: lobby with its whole process tree at most %.0f MiB, settled after %.1f s "
                    "(%.0f MiB %s; %.0f MiB summed over its %d processes): %s\n",
                    lobbyTreeGoalMiB, loginLobbySettledMs / 1000, loginLobbyTreeMiB, counted, loginLobbyTreeSumMiB,
                    loginLobbyProcesses, verdict(loginLobbyTreeMiB <= lobbyTreeGoalMiB));
    if (loginLobbyMs > 0 && bareWindowMs > 0) {
        const double ratio = loginLobbyMs / bareWindowMs;
        std::printf("goal: login reply to lobby no slower than before the web engine loaded on first use "
                    "(%.0f ms, %.1fx a bare window's start beside %.1fx before): %s\n",
                    loginLobbyMs, ratio, loginToLobbyRatioBefore, verdict(ratio <= loginToLobbyRatioBefore));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    XvfbDisplay xvfb;
    QString error;
    if (!xvfb.start({1280, 1024}, &error)) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(error));
        return 1;
    }
    display = &xvfb;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGoals();
    return 0;
}
