// Fuzzes what the lobby shows of the server's texts and times: player names (the directory, the
// table preview's players, the lobby summary's list), table names in the user's language, the
// coming events' count-downs, and the tournament dialogs (details with standings, prizes and
// tables, and the registration dialog). The input is frames for ConnectionManager::onMessage, as in
// the connection's own target; the connection has asked for what a service reply can answer first
// (client_requests.h). The first table listed is previewed, and the first two tournaments listed
// get their dialogs, as a player's clicks would open them; the rest of the input reaches them too.
// Times run on a clock of the test, which at the end lets 45 minutes pass: count-downs run out,
// popups give way to the next event and the table names still missing are asked for. Every text
// shown is then painted. A protocol error ends the input.

#include "client_requests.h"
#include "frame_source.h"
#include "read_every_row.h"

#include "../support/lobby_wiring.h"
#include "../support/settable_clock.h"

#include "base/translations_manager.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "lobby/lobby_summary.h"
#include "lobby/table_model.h"
#include "lobby/table_preview.h"
#include "player_db/player_db.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"
#include "xmpp_client/xmpp_client.h"
#include "widget_application.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>

namespace {

// The connection with its requests made (client_requests.h), before anything else asks it for more.
struct Connection
{
    Connection()
    {
        cm.setFrameSink(&sink);
        fuzz::makeRequests(cm);
    }
    fuzz::ReplyNumbers numbers;
    fuzz::RequestSink sink{numbers};
    ConnectionManager cm{false};
};

// The lobby's pieces on one connection, wired as the main window wires them.
struct Lobby
{
    Lobby()
    {
        ServerTime::instance()->setClock(&clock);
        translations.setLanguage(QStringLiteral("en"));
        lobbyWidget->setObjectName(QStringLiteral("lobbyWidget"));
        mahjong::test::connectTableList(cm, tables);
        tables.setLocalizationDb(&names);
        names.setTableModel(tables.lookup());
        for (const char* path : {"101/Regular", "101/Practice", "101/mtt"})
            tables.subscribe(QString::fromLatin1(path));
        tournaments.setTableModel(&tables);
        tournaments.setOwnPlayerId(17);
        QObject::connect(&cm, &ConnectionManager::currentAccountBalance, &tournaments,
                         &TournamentsController::onCurrentAccountBalance);
        playerDb.setOwnPlayer(17, QStringLiteral("Me"));
        preview.setTableModel(&tables);
        preview.setPlayerDb(&playerDb);
        preview.setConnectionManager(&cm);
        summary.setPlayerDb(&playerDb);
        QObject::connect(&cm, &ConnectionManager::lobbySummary, &summary, &LobbySummary::onLobbySummary);
        QObject::connect(&tables, &QAbstractItemModel::rowsInserted, &preview, [this] {
            if (preview.tableId() == -1 && tables.rowCount() > 0)
                preview.onPreviewTable(tables.index(0, 0).data(TableIdRole).toInt());
        });
        QObject::connect(tournaments.model(), &QAbstractItemModel::rowsInserted, &tournaments, [this] {
            for (const int id : tournaments.model()->tournamentIds()) {
                if (opened.size() >= 2 || opened.count(id))
                    continue;
                opened.insert(id);
                tournaments.createTournamentDetailDialog(id);
                tournaments.createJoinTournamentDialog(id);
            }
        });
    }

    ~Lobby() { ServerTime::instance()->setClock(nullptr); }

    SettableClock clock;
    Connection connection;
    ConnectionManager& cm = connection.cm;
    TranslationsManager translations;
    LocalizationDb names{&cm, &translations, nullptr, clock};
    TableModel tables{&cm};
    XMPPClient chat;
    PlayerDb playerDb{&cm, &chat};
    QWidget window;
    QWidget* lobbyWidget = new QWidget(&window);
    TournamentsController tournaments{&cm, nullptr, &window, clock};
    ComingEventsModel events{&cm, tournaments.model()};
    ComingEventsView countDown{&events, lobbyWidget, clock};
    TablePreview preview;
    LobbySummary summary;
    QAbstractItemModelTester tableTester{&tables, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester tournamentTester{tournaments.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::set<int> opened;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        Lobby lobby;
        fuzz::Refusals refusals;
        fuzz::FrameSource source(data, size, refusals);
        source.renumberWith(lobby.connection.numbers);
        while (message_ptr message = source.next()) {
            try {
                lobby.cm.onMessage(message);
            } catch (const std::exception& error) {
                source.refuseLast(error.what());
            }
        }
        QCoreApplication::processEvents();
        lobby.clock.advance(45 * 60 * 1000);
        QCoreApplication::processEvents();
        fuzz::readEveryRow(lobby.tables);
        fuzz::readEveryRow(*lobby.tournaments.model());
        for (QWidget* shown : {static_cast<QWidget*>(&lobby.preview), static_cast<QWidget*>(&lobby.summary),
                               lobby.lobbyWidget})
            shown->grab();
    }
    // Dialogs and popups closed with deleteLater go now: no event loop runs between the inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
