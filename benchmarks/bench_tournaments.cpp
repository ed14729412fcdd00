// The tournament list under load, on the user's path: the tournaments controller's list with the
// tournament lobby page (its tree view shown off screen at the page's size), the side panel of
// upcoming tournaments and the coming events with their count-down view, fed frames through the
// connection. The player is registered for every tenth tournament, so that the coming events have
// rounds to merge. Every figure includes the event-loop turns that lay out and paint.
//   fill: the tournaments arrive as snapshot lists of 1,000 until the list holds them all, then the
//         views lay out and paint; at 1,000, 5,000 and 20,000 tournaments, so that growth beyond
//         n log n shows (judged from 5,000 to 20,000).
// The baseline, measured in the same run, is one bare std::sort of the 20,000 closing times.
//   bench_tournaments [--runs 3]
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "view_bench.h"

#include "game_values/meta_types.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/coming_tournaments_widget.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSettings>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TournamentSample;
namespace pp = platform_protocol;

using namespace view_bench;

namespace {

constexpr int tournamentsPerList = 1000;
// The closing times spread over a day from here.
constexpr int firstClose = 1700000000;

using Frame = std::vector<unsigned char>;

TournamentSample sampleTournament(int i)
{
    TournamentSample t;
    t.id = i + 1;
    t.name = "Cup " + std::to_string(i + 1);
    t.closeRegister = firstClose + int((std::int64_t(i) * 7919) % 86400);
    t.start = t.closeRegister + 600;
    t.ruleset = i % 3;
    t.bet = (i % 4) * 500;
    t.registered = i % 40;
    return t;
}

std::vector<Frame> snapshotFrames(int tournaments)
{
    std::vector<Frame> frames;
    pp::notify_registered_packet registered;
    for (int i = 0; i < tournaments; i += 10)
        registered.tournament_ids.push_back(i + 1);
    frames.push_back(finished_frame(registered));
    for (int first = 0; first < tournaments; first += tournamentsPerList) {
        pp::tournament_snapshot_list_packet list;
        for (int i = first; i < std::min(tournaments, first + tournamentsPerList); ++i)
            list.snapshots.push_back(sampleTournament(i).snapshot());
        frames.push_back(finished_frame(list));
    }
    return frames;
}

// The lobby page's tournament side and the main window's coming events, as the main window builds them.
struct Page
{
    Page()
    {
        QSettings().clear();
        window.reset(controller.createTournamentsLobbyWindow());
        window->resize(1000, 600);
        window->show();
        upcoming.setTournamentsController(&controller);
        upcoming.setTournamentsLobbyModel(controller.model());
        upcoming.resize(240, 120);
        upcoming.show();
        loggedIn.resize(1000, 700);
        loggedIn.show();
        events = std::make_unique<ComingEventsModel>(&h.cm, controller.model());
        eventsView = std::make_unique<ComingEventsView>(events.get(), &loggedIn);
        eventsView->setPosition(QPoint(10, 40));
        settle();
    }
    ~Page()
    {
        eventsView.reset();
        events.reset();
    }
    void deliver(const Frame& frame) { h.receiveMessage(message_t(frame.begin() + 4, frame.end())); }
    int shown() const { return window->findChild<QTreeView*>()->model()->rowCount(); }

    ConnectionManagerHarness h;
    TournamentsController controller{&h.cm};
    std::unique_ptr<TournamentsLobbyWindow> window;
    ComingTournamentsWidget upcoming;
    QWidget loggedIn;
    std::unique_ptr<ComingEventsModel> events;
    std::unique_ptr<ComingEventsView> eventsView;
};

struct Figures
{
    double fillMs = 0;
    int shown = 0;
    int upcoming = 0;
    std::size_t events = 0;
};

Figures measure(int tournaments)
{
    const auto frames = snapshotFrames(tournaments);
    Page page;
    Figures f;
    QElapsedTimer clock;
    clock.start();
    for (const Frame& frame : frames)
        page.deliver(frame);
    settle();
    f.fillMs = elapsedMs(clock);
    f.shown = page.shown();
    f.upcoming = int(page.upcoming.shownIds().size());
    f.events = page.events->events().size();
    if (!page.h.exceptions.empty())
        std::fprintf(stderr, "bench_tournaments: %s\n", page.h.exceptions.front().c_str());
    return f;
}

double bareSortMs(int tournaments)
{
    std::vector<QDateTime> times;
    times.reserve(std::size_t(tournaments));
    for (int i = 0; i < tournaments; ++i)
        times.push_back(QDateTime::fromSecsSinceEpoch(sampleTournament(i).closeRegister, Qt::UTC));
    QElapsedTimer clock;
    clock.start();
    std::sort(times.begin(), times.end());
    return elapsedMs(clock);
}
} // namespace

int main(int argc, char** argv)
{
    const view_bench::Environment environment;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_tournaments"));
    dropDebugLines();
    registerGameValueMetaTypes();
    const int runs = view_bench::runsFromArguments(argc, argv);

    struct Size
    {
        int tournaments;
        std::vector<Figures> runs;
    };
    std::vector<Size> sizes{{1000, {}}, {5000, {}}, {20000, {}}};
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(bareSortMs(20000));
        for (Size& size : sizes)
            size.runs.push_back(measure(size.tournaments));
    }
    const double base = median(bare);
    const auto fill = [](const Size& size) {
        std::vector<double> values;
        for (const Figures& f : size.runs)
            values.push_back(f.fillMs);
        return median(values);
    };

    std::printf("bench_tournaments: the tournament list, its page, the upcoming panel and the coming events, "
                "median of %d runs\n",
                runs);
    std::printf("bare sort of 20,000 closing times  %8.3f ms\n", base);
    for (const Size& size : sizes) {
        const Figures& last = size.runs.back();
        std::printf("%6d tournaments  fill %9.3f ms (%6.2f frames, %6.2f us per tournament, %7.1f bare sorts), "
                    "%d listed, %d upcoming, %zu coming events\n",
                    size.tournaments, fill(size), fill(size) / frameMs, fill(size) * 1000 / size.tournaments,
                    fill(size) / base, last.shown, last.upcoming, last.events);
    }
    const double fill20k = fill(sizes[2]) / frameMs;
    // n log n: the cost per tournament from 5,000 to 20,000 grows by at most the ratio of the
    // logarithms. (At 1,000 the first layout and paint of the page weigh too much for a fair
    // comparison.)
    const double perTournament5k = fill(sizes[1]) / 5000;
    const double perTournament20k = fill(sizes[2]) / 20000;
    const double growth = perTournament20k / perTournament5k, allowed = std::log(20000.0) / std::log(5000.0);
    std::printf("goal: filling 20,000 tournaments <= 30 frames: %.2f %s\n", fill20k, verdict(fill20k <= 30));
    std::printf("goal: fill n log n, cost per tournament 5,000 -> 20,000 grows <= %.2fx: %.2fx %s\n", allowed, growth,
                verdict(growth <= allowed));
    return 0;
}
