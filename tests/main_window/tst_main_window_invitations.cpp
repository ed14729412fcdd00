// Table invitations in the main window against the loopback game server: which invitations are
// shown (the setting, the lobby's tables, the lobby page in front, one prompt per inviter in ten
// minutes on the window's clock), invitations held until the inviter's name is known and released
// in the order they came, the prompt and its answer, the player's own invitations, and the local
// service's demo invitation, to another table after a restart with a kept seat.
#include "test_main.h"

#include "demo_players.h"
#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "settable_clock.h"
#include "web_engine_environment.h"

#include "app/tab_widget.h"
#include "chat/conference_widget.h"
#include "game_controller/game_controller.h"
#include "lobby/table_model.h"
#include "main_window/local_www_scheme_handler.h"
#include "protocol/platform_protocol.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

using namespace mahjong::test;
namespace pp = platform_protocol;

namespace {

const QString invitationTitle = QStringLiteral("Table invitation");

// Players the local service does not know, so that only the test names them.
constexpr qint32 zed = 4242;
constexpr qint32 yan = 4343;

// A logged-in window whose invitation prompts are timed by a clock of the test.
struct InvitedClient : Client
{
    // The service's robot tables and invitations follow `serviceClock`.
    explicit InvitedClient(Clock& serviceClock = Clock::system()) : Client(QStringLiteral("www.example"), serviceClock)
    {
        window->setInvitationClock(&clock);
    }
    ~InvitedClient() { window->setInvitationClock(nullptr); }

    TableModel* tables() const { return window->findChild<LobbyController*>()->tableModel(); }

    // The id of a listed table, by the position in the local lobby and its seats.
    qint32 tableWithFreeSeats(bool classic) const
    {
        for (const auto& table : service.lobbyTables())
            if (table.seated < table.capacity && (tables()->tableInfo(table.table_id).ruleset == Ruleset::Classic) == classic)
                return table.table_id;
        return -1;
    }

    void name(qint32 pid, const QString& name) { server.sendFrame(finished_frame(pp::player_info_packet{pid, name.toStdString(), {}})); }
    void invite(qint32 tableId, qint32 inviter) { service.invite(tableId, inviter); }
    void advance(int seconds) { clock.setNow(clock.currentDateTimeUtc().addSecs(seconds)); }

    // The prompts open, showing or waiting their turn behind another, as they came.
    QStringList prompts() const
    {
        QStringList texts;
        for (MsgBox* box : window->findChildren<MsgBox*>())
            if (box->windowTitle() == invitationTitle)
                texts << messageText(box);
        return texts;
    }

    QString promptText(qint32 tableId, const QString& inviter) const
    {
        return QStringLiteral("%1 has invited you to table %2, do you want to join?")
            .arg(inviter, tables()->tableNameForId(tableId));
    }

    SettableClock clock;
};

// How many invitations the log says were dropped: the first of a burst by itself, the rest counted.
int droppedInvitations(const LogCapture& log)
{
    int dropped = 0;
    const QRegularExpression further(QStringLiteral("^(\\d+) further invitations dropped$"));
    for (const QString& line : log.texts(QtWarningMsg)) {
        if (line.startsWith(QStringLiteral("invitation of ")) && line.contains(QStringLiteral(" dropped: ")))
            ++dropped;
        else if (const QRegularExpressionMatch match = further.match(line); match.hasMatch())
            dropped += match.captured(1).toInt();
    }
    return dropped;
}

QList<int> joinsSent(const Client& client)
{
    QList<int> tables;
    for (const message_t& frame : client.server.receivedFrames())
        if (frame.front() == pp::join_table_packet::class_id)
            tables << read<pp::join_table_packet>(frame).table_id;
    return tables;
}

} // namespace

class TestMainWindowInvitations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void filterDropsInvitations_data();
    void filterDropsInvitations();
    void droppedInvitationIsNotRemembered();
    void oneInviterIsPromptedOnceInTenMinutes_data();
    void oneInviterIsPromptedOnceInTenMinutes();
    void heldInvitationsComeOutInArrivalOrderOnceTheNameArrives();
    void realNameLikeThePlaceholderIsHeldToo();
    void ownNameUpdateShowsTheNameAndReleasesNothing();
    void promptNamesInviterAndTableAndJoinsOnYes_data();
    void promptNamesInviterAndTableAndJoinsOnYes();
    void ownInvitationsGoToTheServer();
    void localServiceInvitesOnceAfterLogin();
    void localServiceInvitesElsewhereAfterARestartWithAKeptSeat();
    void invitationWhileTypingInTheChatLeavesTheTypingAlone();
    void manyInvitersOpenAFewPrompts();
    void fewInvitationsWaitForNames();
};

void TestMainWindowInvitations::init()
{
    QSettings().clear();
}

void TestMainWindowInvitations::filterDropsInvitations_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("gamePage");
    QTest::addColumn<bool>("shown");
    QTest::newRow("everything lets it through") << true << true << false << true;
    QTest::newRow("invitations switched off") << false << true << false << false;
    QTest::newRow("table not in the lobby") << true << false << false << false;
    QTest::newRow("game page in front") << true << true << true << false;
}

void TestMainWindowInvitations::filterDropsInvitations()
{
    QFETCH(bool, setting);
    QFETCH(bool, listed);
    QFETCH(bool, gamePage);
    QFETCH(bool, shown);
    QSettings().setValue(QStringLiteral("game/showtableinvites"), setting);
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    if (gamePage)
        QVERIFY(joinRobotTable(client, client.tableWithFreeSeats(true)) > 0);
    client.name(zed, QStringLiteral("Zed"));
    const qint32 table = listed ? client.tableWithFreeSeats(false) : 9999;
    LogCapture log;
    client.invite(table, zed);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts(), shown ? QStringList{client.promptText(table, QStringLiteral("Zed"))} : QStringList{});
    QCOMPARE(log.contains(QStringLiteral("won't show invite from 4242")), !shown);
}

void TestMainWindowInvitations::droppedInvitationIsNotRemembered()
{
    QSettings().setValue(QStringLiteral("game/showtableinvites"), false);
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    client.name(zed, QStringLiteral("Zed"));
    const qint32 table = client.tableWithFreeSeats(false);
    client.invite(table, zed);
    QVERIFY(syncWithServer(client));
    // Neither the setting nor a new name of the inviter brings it back, and it did not start his interval.
    QSettings().setValue(QStringLiteral("game/showtableinvites"), true);
    client.name(zed, QStringLiteral("Zed the Second"));
    QVERIFY(syncWithServer(client));
    QVERIFY(client.prompts().isEmpty());
    client.invite(table, zed);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts(), QStringList{client.promptText(table, QStringLiteral("Zed the Second"))});
}

void TestMainWindowInvitations::oneInviterIsPromptedOnceInTenMinutes_data()
{
    // Each step: the inviter (0 Zed, 1 Yan), the seconds since the step before, whether a prompt shows.
    QTest::addColumn<QList<int>>("inviters");
    QTest::addColumn<QList<int>>("seconds");
    QTest::addColumn<QList<bool>>("shown");
    QTest::newRow("again after 600 s") << QList<int>{0, 0} << QList<int>{0, 600} << QList<bool>{true, false};
    QTest::newRow("again after 601 s") << QList<int>{0, 0} << QList<int>{0, 601} << QList<bool>{true, true};
    QTest::newRow("at once") << QList<int>{0, 0} << QList<int>{0, 0} << QList<bool>{true, false};
    QTest::newRow("a dropped one does not restart the interval")
        << QList<int>{0, 0, 0} << QList<int>{0, 300, 301} << QList<bool>{true, false, true};
    QTest::newRow("two inviters are timed apart")
        << QList<int>{0, 1, 0, 1, 1} << QList<int>{0, 0, 1, 1, 600} << QList<bool>{true, true, false, false, true};
}

void TestMainWindowInvitations::oneInviterIsPromptedOnceInTenMinutes()
{
    QFETCH(QList<int>, inviters);
    QFETCH(QList<int>, seconds);
    QFETCH(QList<bool>, shown);
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    client.name(zed, QStringLiteral("Zed"));
    client.name(yan, QStringLiteral("Yan"));
    // Both invite to the same table.
    const qint32 table = client.tableWithFreeSeats(false);
    int prompts = 0;
    for (int step = 0; step < inviters.size(); ++step) {
        client.advance(seconds[step]);
        client.invite(table, inviters[step] == 0 ? zed : yan);
        QVERIFY(syncWithServer(client));
        prompts += shown[step] ? 1 : 0;
        QVERIFY2(client.prompts().size() == prompts, qPrintable(QStringLiteral("step %1").arg(step)));
        if (shown[step])
            QCOMPARE(client.prompts().constLast(),
                     client.promptText(table, inviters[step] == 0 ? QStringLiteral("Zed") : QStringLiteral("Yan")));
    }
}

void TestMainWindowInvitations::heldInvitationsComeOutInArrivalOrderOnceTheNameArrives()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const qint32 first = client.tableWithFreeSeats(false);
    const qint32 second = client.tableWithFreeSeats(true);
    // Zed's name is still the placeholder (the server knows no such player): all three wait.
    client.invite(9999, zed);
    client.invite(first, zed);
    client.invite(second, zed);
    QVERIFY(syncWithServer(client));
    QVERIFY(client.prompts().isEmpty());

    LogCapture log;
    client.name(zed, QStringLiteral("Zed"));
    QVERIFY(syncWithServer(client));
    QStringList pending;
    for (const QString& line : log.texts(QtWarningMsg))
        if (line.startsWith(QStringLiteral("pending")))
            pending << line;
    QCOMPARE(pending, (QStringList{QStringLiteral("pending 9999 4242"), QStringLiteral("pending %1 4242").arg(first),
                                   QStringLiteral("pending %1 4242").arg(second)}));
    // Each meets the filter: the unlisted table is dropped, the next is shown, the last comes too soon.
    QCOMPARE(client.prompts(), QStringList{client.promptText(first, QStringLiteral("Zed"))});

    // Released once: a later name change brings nothing back.
    client.name(zed, QStringLiteral("Zed Again"));
    client.advance(3600);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts().size(), 1);
}

void TestMainWindowInvitations::realNameLikeThePlaceholderIsHeldToo()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    client.name(yan, QStringLiteral("player-one"));
    const qint32 table = client.tableWithFreeSeats(false);
    client.invite(table, yan);
    QVERIFY(syncWithServer(client));
    QVERIFY(client.prompts().isEmpty());
    client.name(yan, QStringLiteral("Player One"));
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts(), QStringList{client.promptText(table, QStringLiteral("Player One"))});
}

void TestMainWindowInvitations::ownNameUpdateShowsTheNameAndReleasesNothing()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const qint32 own = LocalGameService::firstPlayerId;
    client.name(own, QStringLiteral("player-%1").arg(own));
    client.invite(client.tableWithFreeSeats(false), own);
    QVERIFY(syncWithServer(client));
    LogCapture log;
    client.name(own, QStringLiteral("Annie"));
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.child<QLabel>("loggedInAsLabel")->text(), QStringLiteral("Annie"));
    QVERIFY(client.prompts().isEmpty());
    QVERIFY(!log.contains(QStringLiteral("pending")));
}

void TestMainWindowInvitations::promptNamesInviterAndTableAndJoinsOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("joins");
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << true;
    QTest::newRow("no") << int(QDialogButtonBox::No) << false;
    QTest::newRow("closed") << 0 << false;
}

void TestMainWindowInvitations::promptNamesInviterAndTableAndJoinsOnYes()
{
    QFETCH(int, answer);
    QFETCH(bool, joins);
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const QString markup = QStringLiteral("<b>Bo</b> %2 & <i>co</i>");
    client.name(zed, markup);
    const qint32 table = client.tableWithFreeSeats(false);
    client.invite(table, zed);
    QVERIFY(syncWithServer(client));
    const QList<MsgBox*> boxes = boxesTitled(client, invitationTitle);
    QCOMPARE(boxes.size(), 1);
    auto* label = boxes[0]->findChild<QLabel*>(QStringLiteral("messageText"));
    // The name stands as it came, markup and all, and its "%2" is not taken for the table's place.
    QCOMPARE(label->text(), client.promptText(table, markup));
    QVERIFY(label->text().startsWith(markup + QStringLiteral(" has invited you to table ")));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    auto* buttons = boxes[0]->findChild<QDialogButtonBox*>();
    QVERIFY(buttons->button(QDialogButtonBox::Yes)->isDefault());

    client.server.clearReceivedFrames();
    if (answer == 0)
        boxes[0]->close();
    else
        buttons->button(QDialogButtonBox::StandardButton(answer))->click();
    QVERIFY(syncWithServer(client));
    QCOMPARE(joinsSent(client), joins ? QList<int>{table} : QList<int>{});
}

void TestMainWindowInvitations::ownInvitationsGoToTheServer()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const qint32 table = joinRobotTable(client, client.tableWithFreeSeats(true));
    QVERIFY(table > 0);
    client.server.clearReceivedFrames();
    // As the table's window passes on what its invitation dialog asks for.
    auto* game = client.window->findChild<GameController*>();
    emit game->invitePlayers(table, {900001, 900003});
    emit game->invitePlayers(table, {});
    QVERIFY(syncWithServer(client));
    QList<pp::invite_players_request_packet> sent;
    for (const message_t& frame : client.server.receivedFrames())
        if (frame.front() == pp::invite_players_request_packet::class_id)
            sent << read<pp::invite_players_request_packet>(frame);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].table_id, table);
    QCOMPARE(sent[0].player_ids, (std::vector<std::int32_t>{900001, 900003}));
    QVERIFY(sent[1].player_ids.empty());
}

void TestMainWindowInvitations::localServiceInvitesOnceAfterLogin()
{
    InvitedClient client;
    client.service.setDemoInvitationDelay(1);
    int sent = 0;
    connect(&client.service, &LocalGameService::note, this, [&sent](const QString& line) {
        sent += line.contains(QStringLiteral("invites the user")) ? 1 : 0;
    });
    QVERIFY(logInToLobby(client));
    const qint32 table = LocalGameService::demoInvitationTable();
    // The seated demo friend's name comes from the server after the invitation, which waits for it.
    const std::string_view name = demo_players::robots[1].name;
    const QString hiro = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QVERIFY(mahjong::test::waitFor([&] { return client.prompts().size() == 1; }));
    QCOMPARE(client.prompts(), QStringList{client.promptText(table, hiro)});
    QCOMPARE(QString::fromLatin1(demo_players::seatedFriendTable.data(), demo_players::seatedFriendTable.size()),
             client.tables()->tableInfo(table).address + QStringLiteral("/%1").arg(table));
    // Once per login: a later subscription brings no second one.
    client.tables()->subscribe(QStringLiteral("101/mtt/3"));
    QTest::qWait(100);
    QVERIFY(syncWithServer(client));
    QCOMPARE(sent, 1);
}

// Mended: back after a restart with his seat kept at Hiro's table, the player got Hiro's invitation to that very
// table beside the question whether to rejoin it, and its Yes answered the rejoin. The invitation names another
// table, which its Yes joins; it waits its turn behind the question.
void TestMainWindowInvitations::localServiceInvitesElsewhereAfterARestartWithAKeptSeat()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    InvitedClient client(serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    const qint32 kept = LocalGameService::demoInvitationTable();
    QCOMPARE(joinRobotTable(client, kept), kept);
    QVERIFY(dealHand(client, serviceClock, kept));
    client.service.setDemoInvitationDelay(5000);
    QVERIFY(restartWindow(client));
    client.window->setInvitationClock(&client.clock);
    QVERIFY(logInToLobby(client));
    QVERIFY(mahjong::test::waitFor([&] { return boxesTitled(client, QStringLiteral("Rejoin Table")).size() == 1; }, settleMs));
    client.server.clearReceivedFrames();

    serviceClock.advance(5000);
    QVERIFY(mahjong::test::waitFor([&] { return client.prompts().size() == 1; }, settleMs));
    const QString prompt = client.prompts().front();
    // It waits its turn behind the question he reads, and comes once that is answered.
    QVERIFY(boxesTitled(client, invitationTitle).isEmpty());
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::No).title, QStringLiteral("Rejoin Table"));
    client.keyClock.advance(1000);
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, invitationTitle);
    QVERIFY(mahjong::test::waitFor([&] { return !joinsSent(client).isEmpty(); }, settleMs));
    const qint32 invited = joinsSent(client).front();
    QVERIFY2(invited != kept, qPrintable(prompt));
    QVERIFY2(prompt.endsWith(QStringLiteral(" has invited you to table %1, do you want to join?")
                                 .arg(client.tables()->tableNameForId(invited))),
             qPrintable(prompt));
}

// An invitation arrives unasked: it takes no focus, so the player typing in the lobby chat types on,
// and his Return sends the line to the room rather than answering the prompt.
void TestMainWindowInvitations::invitationWhileTypingInTheChatLeavesTheTypingAlone()
{
    const LocalChatCredential credential = LocalChatCredential::generate();
    LocalChatService chat(credential);
    QString error;
    QVERIFY2(chat.startAndWait(30000, &error), qPrintable(error));

    InvitedClient client;
    client.service.setChat(chat.chatServer(), credential);
    QVERIFY(logInToLobby(client));
    QLineEdit* const input = lobbyChatField(client);
    QVERIFY(input);
    QTest::mouseClick(input, Qt::LeftButton);
    QTest::keyClicks(client.window->focusWidget(), QStringLiteral("good "));

    client.invite(LocalGameService::demoInvitationTable(), LocalGameService::demoInviter());
    QVERIFY(mahjong::test::waitFor([&] { return client.prompts().size() == 1; }));
    QCOMPARE(client.window->focusWidget(), input);
    QTest::keyClicks(client.window->focusWidget(), QStringLiteral("game"));
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Return);
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);

    const auto roomShows = [&](const QString& line) {
        for (const QTextEdit* view : client.child<ConferenceWidget>("lobbyChat")->findChildren<QTextEdit*>())
            if (view->toPlainText().contains(line))
                return true;
        return false;
    };
    QVERIFY(mahjong::test::waitFor([&] { return roomShows(QStringLiteral("good game")); }, 10000));
    QVERIFY(input->text().isEmpty());
    QCOMPARE(client.prompts().size(), 1);
    QVERIFY(joinsSent(client).isEmpty());
}

void TestMainWindowInvitations::manyInvitersOpenAFewPrompts()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const qint32 table = client.tableWithFreeSeats(false);
    constexpr qint32 firstInviter = 5000;
    for (qint32 pid = firstInviter; pid < firstInviter + 12; ++pid)
        client.name(pid, QStringLiteral("Guest %1").arg(pid));
    QVERIFY(syncWithServer(client));

    LogCapture log;
    for (qint32 pid = firstInviter; pid < firstInviter + 10; ++pid)
        client.invite(table, pid);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts(), (QStringList{client.promptText(table, QStringLiteral("Guest 5000")),
                                            client.promptText(table, QStringLiteral("Guest 5001")),
                                            client.promptText(table, QStringLiteral("Guest 5002"))}));
    QCOMPARE(droppedInvitations(log), 7);
    QVERIFY(log.contains(QStringLiteral("invitation of 5003 to table %1 dropped: 3 prompts open").arg(table)));

    // An answered prompt makes room for the next inviter; the dropped ones started no interval.
    boxesTitled(client, invitationTitle).first()->close();
    client.invite(table, firstInviter + 3);
    client.invite(table, firstInviter + 11);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts().size(), 3);
    QCOMPARE(client.prompts().constLast(), client.promptText(table, QStringLiteral("Guest 5003")));
}

void TestMainWindowInvitations::fewInvitationsWaitForNames()
{
    InvitedClient client;
    QVERIFY(logInToLobby(client));
    const qint32 table = client.tableWithFreeSeats(false);
    // Players the server knows no name of: their invitations wait, a few of them.
    constexpr qint32 firstInviter = 6000;
    LogCapture log;
    for (qint32 pid = firstInviter; pid < firstInviter + 40; ++pid)
        client.invite(table, pid);
    QVERIFY(syncWithServer(client));
    QVERIFY(client.prompts().isEmpty());
    QCOMPARE(droppedInvitations(log), 24);
    QVERIFY(log.contains(QStringLiteral("invitation of 6016 to table %1 dropped: 16 wait for their names").arg(table)));

    for (qint32 pid = firstInviter; pid < firstInviter + 40; ++pid)
        client.name(pid, QStringLiteral("Guest %1").arg(pid));
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.prompts().size(), 3);
    QCOMPARE(droppedInvitations(log), 24 + 13);
}

int main(int argc, char** argv)
{
    // The form's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowInvitations>(argc, argv);
}
#include "tst_main_window_invitations.moc"
