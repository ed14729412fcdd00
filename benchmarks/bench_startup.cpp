// Start-up of the client program on a private X server: the time from starting the process to its
// main window on the screen, less the splash screen's 750 ms minimum, and the resident memory at
// that moment; beside the same figures of a bare Qt program that shows an empty window of the same
// size (startup_baseline), the floor any Qt widget program pays. The client runs against the
// loopback game server with a local server information file, in a private environment.
// A second client measure logs in from the form: the time from the server's login reply to the
// lobby page on the screen, and the client's resident memory then (the web engine's helper
// processes are processes of their own and not counted), beside the same run's start-to-window time.
//   bench_startup --benchmark_repetitions=5
#include "client_environment.h"
#include "fake_game_server.h"
#include "local_game_service.h"
#include "xvfb_display.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

constexpr int splashMinimumMs = 750;

XvfbDisplay* display = nullptr;

// The login runs' means, for the goal printed at the end.
double loginLobbyMs = 0;
double loginWindowMs = 0;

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

struct Measure
{
    bool ok = false;
    double shownAfterMs = 0;
    double residentMiB = 0;
};

// Starts the program, waits for its window with the title, measures, then closes it.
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
    if (shown && window) {
        measure.shownAfterMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        measure.residentMiB = residentMiB(process.processId());
        measure.ok = true;
        display->closeWindow(window->id);
    }
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
        process.kill();
    process.waitForFinished(5000);
    return measure;
}

void report(benchmark::State& state, const Measure& measure, double subtractMs, double& residentSum)
{
    if (!measure.ok) {
        state.SkipWithError("the window did not appear");
        return;
    }
    state.SetIterationTime((measure.shownAfterMs - subtractMs) / 1000.0);
    residentSum += measure.residentMiB;
}

void BM_ClientStartToMainWindow(benchmark::State& state)
{
    FakeGameServer server;
    LocalGameService service(server);
    if (!server.start()) {
        state.SkipWithError("no loopback server");
        return;
    }
    double residentSum = 0;
    for (auto _ : state) {
        const ClientEnvironment environment;
        const QString info = environment.writeFile(
            QStringLiteral("server_info.xml"), "<info><downtime><server-down down=\"false\"/></downtime></info>\n");
        const Measure measure = run(QStringLiteral(MAHJONG_CLIENT_PROGRAM),
                                    {QStringLiteral("--nossl"), QStringLiteral("--serverinfo"),
                                     QUrl::fromLocalFile(info).toString(), QStringLiteral("127.0.0.1:%1").arg(server.port())},
                                    environment, QStringLiteral("Saffrell - 1.9.3"));
        report(state, measure, splashMinimumMs, residentSum);
    }
    state.counters["rss_MiB"] = benchmark::Counter(residentSum / static_cast<double>(state.iterations()));
}

const QString clientTitle = QStringLiteral("Saffrell - 1.9.3");

struct LoginMeasure
{
    bool ok = false;
    QString failure;
    double windowAfterMs = 0; // from the start, less the splash's minimum
    double lobbyAfterMs = 0;  // from the login reply
    double residentMiB = 0;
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
    measure.windowAfterMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - splashMinimumMs;
    if (!QTest::qWaitFor([&] { return versionsConfirmed; }, 30000))
        return finish(QStringLiteral("no login step"));
    // Let the login page reach the screen: it is the picture the lobby replaces.
    QTest::qWait(300);
    const QRect area = window->geometry;
    const QImage loginPage = display->grabScreen().copy(area);

    // The form holds the user name and the password, the focus in the password field.
    display->pressKey(window->id, 0xff0d);
    if (!QTest::qWaitFor([&] { return replyAt >= 0; }, 30000))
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
    measure.residentMiB = residentMiB(process.processId());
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
    double residentSum = 0, windowSum = 0, lobbySum = 0;
    bool failed = false;
    for (auto _ : state) {
        const LoginMeasure measure = runLogin(server, service);
        if (!measure.ok) {
            state.SkipWithError(qPrintable(measure.failure));
            failed = true;
            break;
        }
        state.SetIterationTime(measure.lobbyAfterMs / 1000.0);
        lobbySum += measure.lobbyAfterMs;
        residentSum += measure.residentMiB;
        windowSum += measure.windowAfterMs;
    }
    if (failed)
        return;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rss_MiB"] = benchmark::Counter(residentSum / iterations);
    // The goal: the login takes at most twice this start-up time.
    state.counters["start_to_window_ms"] = benchmark::Counter(windowSum / iterations);
    loginWindowMs = windowSum / iterations;
    loginLobbyMs = lobbySum / iterations;
}

void BM_BareQtWindow(benchmark::State& state)
{
    double residentSum = 0;
    for (auto _ : state) {
        const ClientEnvironment environment;
        report(state, run(QStringLiteral(MAHJONG_BASELINE_PROGRAM), {}, environment, QStringLiteral("startup baseline")),
               0, residentSum);
    }
    state.counters["rss_MiB"] = benchmark::Counter(residentSum / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_ClientStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientLoginToLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
    if (loginWindowMs > 0) {
        std::printf("goal: login to lobby within twice the start to window (%.0f ms beside %.0f ms): %s\n",
                    loginLobbyMs, loginWindowMs, loginLobbyMs <= 2 * loginWindowMs ? "met" : "not met");
    }
    return 0;
}
