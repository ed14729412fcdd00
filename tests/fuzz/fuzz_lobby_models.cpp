// Fuzzes the lobby's lists as the connection feeds them: the input is a byte stream of frames,
// handed to ConnectionManager::onMessage, whose table and tournament signals reach the table list
// and the tournament list through their public slots, wired as the lobby wires them; the connection
// has asked for what a service reply can answer first (client_requests.h). Both lists are watched
// by the item-model tester, which stops at the first broken promise of the model interface, and
// every row is read as a view reads it (tooltips included) after each frame.

#include "client_requests.h"
#include "frame_source.h"
#include "read_every_row.h"

#include "connection/cm.h"
#include "lobby/table_model.h"
#include "tournaments/tournaments_lobby_model.h"

#include "../support/lobby_wiring.h"
#include "widget_application.h"

#include <QAbstractItemModelTester>
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ReplyNumbers numbers;
    fuzz::RequestSink sink(numbers);
    ConnectionManager cm(false);
    // The lists take every frame as it comes: the wait for the login is fuzz_table_records' to drive.
    cm.setHoldsUntilLogin(false);
    cm.setFrameSink(&sink);
    TableModel tables(&cm);
    TournamentsLobbyModel tournaments;
    QAbstractItemModelTester tableTester(&tables, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester tournamentTester(&tournaments, QAbstractItemModelTester::FailureReportingMode::Fatal);
    mahjong::test::connectTableList(cm, tables);
    mahjong::test::connectTournamentList(cm, tournaments);
    for (const char* path : {"101/Regular", "101/Practice", "101/mtt", "102/mtt"})
        tables.subscribe(QString::fromLatin1(path));

    fuzz::makeRequests(cm);
    fuzz::Refusals refusals;
    fuzz::FrameSource source(data, size, refusals);
    source.renumberWith(numbers);
    while (message_ptr message = source.next()) {
        try {
            cm.onMessage(message);
        } catch (const std::exception& error) {
            // A protocol error ends the session; the lists keep what they had.
            source.refuseLast(error.what());
        }
        fuzz::readEveryRow(tables);
        fuzz::readEveryRow(tournaments);
    }
    return 0;
}
