// The player answering No to the seats the login reported: the service's frames reach the connection as
// the client gets them (the login's reply, a seat notice for each of 200, then of 20,000 tables, the
// lobby's snapshot lists making each a question waiting its turn), and the player answers No to the first
// 200 questions, one after another as their boxes come. Each answer gives the seat up (left once no game
// runs there) and brings the next question. The figure is the mean time of one answer, the box of the next
// one included; the baseline is the same at 200 records. A ratio near 1 shows no walk through every record
// per answer.
//   bench_table_records [--runs 3]
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "settable_clock.h"
#include "view_bench.h"

#include "base/settings.h"
#include "game_controller/game_controller.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

using namespace view_bench;

namespace {

constexpr int answers = 200;
constexpr int small = 200;
constexpr int large = 20000;
constexpr int tablesPerList = 1000;
constexpr qint32 ownId = 1001;

// The questions are asked once the frame that brought them is read.
void read()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The mean time of one No answer, in microseconds, with that many seats reported.
double perAnswerUs(int records)
{
    // No seat given up in a run before: each of his No answers is asked for again.
    setting::seatsGivenUp.remove();
    setting::seatsWanted.remove();
    SettableClock clock;
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    TournamentsController tournaments{&h.cm};
    GameController controller{&h.cm, nullptr, &tournaments, nullptr, clock};
    mahjong::test::connectTableList(h.cm, tables);
    tables.subscribe(QStringLiteral("101/Regular"));
    controller.setTableModel(&tables);
    // Wired as the main window wires them: the login's id, and the seats it reports.
    QObject::connect(&h.cm, &ConnectionManager::loginSuccess, [&controller](qint32 pid) { controller.setOwnPlayerId(pid); });
    QObject::connect(&h.cm, &ConnectionManager::notifySeated, [&controller](qint32 tableId, qint32, qint32 tournamentId) {
        if (tournamentId != -1)
            controller.onTournamentSeated(tournamentId, tableId, 1);
        else
            controller.onSeatReported(tableId);
    });
    qint32 asked = 0;
    QObject::connect(&controller, &GameController::askAboutTable, [&asked](qint32 tableId) { asked = tableId; });

    h.receive(pp::login_response_packet{"Me", ownId, 0, 1, "", {}});
    const auto sample = [](qint32 id) {
        TableSample t;
        t.id = id;
        t.name = "Table " + std::to_string(id);
        return t.snapshot();
    };
    for (qint32 id = 1; id <= records; ++id)
        h.receive(pp::notify_seated_packet{id, 1, -1, sample(id)});
    read();
    for (qint32 first = 1; first <= records; first += tablesPerList) {
        pp::table_snapshot_list_packet list;
        for (qint32 id = first; id < std::min(records + 1, first + tablesPerList); ++id)
            list.snapshots.push_back(sample(id));
        h.receive(list);
        read();
    }
    if (!h.exceptions.empty()) {
        std::fprintf(stderr, "bench_table_records: the connection refused a frame: %s\n", h.exceptions.front().c_str());
        std::exit(1);
    }

    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < answers; ++n) {
        const qint32 table = asked;
        controller.onQuestionAnswered(table, GameController::Question::Rejoin, false);
        read();
        if (asked == table && n + 1 < records) {
            std::fprintf(stderr, "bench_table_records: no next question after table %d\n", table);
            std::exit(1);
        }
    }
    const double us = elapsedMs(timer) * 1000 / answers;
    if (controller.word(1) != TableRecords::Word::GaveUp) {
        std::fprintf(stderr, "bench_table_records: the No did not give the seat up\n");
        std::exit(1);
    }
    tables.unsubscribe(QStringLiteral("101/Regular"));
    // The leaves sent hold back the same requests process-wide: the next run starts afresh.
    table_requests().clear();
    return us;
}

} // namespace

int main(int argc, char** argv)
{
    const view_bench::Environment environment;
    QApplication app(argc, argv);
    dropDebugLines();
    registerGameValueMetaTypes();
    const int runs = view_bench::runsFromArguments(argc, argv);

    std::vector<double> base, many;
    for (int run = 0; run < runs; ++run) {
        base.push_back(perAnswerUs(small));
        many.push_back(perAnswerUs(large));
    }
    const double baseUs = median(base), manyUs = median(many), ratio = manyUs / baseUs;
    std::printf("bench_table_records: %d No answers to reported seats, median of %d runs\n", answers, runs);
    std::printf("%6d records  %8.2f us per answer (baseline)\n", small, baseUs);
    std::printf("%6d records  %8.2f us per answer (%.2fx the baseline)\n", large, manyUs, ratio);
    std::printf("goal: a No at %d records <= 2x a No at %d: %.2fx %s\n", large, small, ratio, verdict(ratio <= 2));
    return 0;
}
