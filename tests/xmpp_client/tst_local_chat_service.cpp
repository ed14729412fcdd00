// The chat service of the local run against its real Prosody: a player of the local game server logs in
// with the password of its login reply and finds the demo friends in the roster and online, the seat one
// of them publishes, the greeting in the lobby room and the demo names in the search; passwords open only
// their own account. Then the tool itself: Prosody ends with it, however it ends.
#include "demo_players.h"
#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "local_game_service.h"
#include "prosody_server.h"
#include "test_main.h"

#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_conference.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <csignal>
#include <utility>
#include <memory>
#include <sys/stat.h>

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The form in which the roster model and the search report name an account: 7 becomes
// "7@localhost".
QString jidText(qint32 pid)
{
    return QString::number(pid) + QStringLiteral("@localhost");
}

// A player of the local run, logged in the way a --nossl client is: plain text to a loopback server.
class Player
{
public:
    // Has to be set before connecting, as the local server is reached without encryption.
    Player() { client.setPlaintextLoopbackAllowed(true); }

    // Only starts the login and returns; the caller waits for the outcome. The credentials are set
    // first, so that they are there when the connection comes up.
    void start(const QString& user, const QString& password, quint16 port)
    {
        client.login(user, password);
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsWhenOffered);
    }

    // True once the client is ready and the model has been reset, so that the roster can be read
    // right away. After 10 seconds without both it gives false.
    bool logIn(qint32 pid, const LocalChatCredential& credential, quint16 port)
    {
        // Created before the connection starts, so that the reset cannot be missed.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        start(QString::number(pid), credential.password(pid), port);
        return mahjong::test::waitFor([&] { return client.state() == XMPPClient::Ready && !resets.isEmpty(); }, 10000);
    }

    // The order of these three members matters: the model is given a pointer to the client and the
    // tester one to the model. They are built in this order and destroyed in reverse.
    XMPPClient client;
    XMPPRosterModel model{&client};
    // Checks the model's consistency at each change during the tests and reports a breach as a
    // failure of the running test.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Fills the field named "search" and leaves the other fields as the server sent them.
XMPPDataForm filledIn(XMPPDataForm form, const QString& value)
{
    for (auto& field : form.fields)
        if (field->var == u"search")
            field->value = value;
    return form;
}

// Running, as opposed to gone or ended and waiting to be reaped (a zombie, state Z or X).
bool processRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that is gone has no stat file, so failing to open it counts as not running.
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The line reads "id (name) state ...", and the name may itself hold spaces and brackets, so
    // the last bracket marks its end. In "7 (a) b) S" that is index 7, and the state is at index
    // 9.
    const qsizetype end = line.lastIndexOf(')');
    // A line too short to hold a state is taken as an ended process.
    const char state = end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 'X';
    return state != 'Z' && state != 'X';
}

} // namespace

// One service runs for all the tests; it is started in initTestCase() and ended in
// cleanupTestCase(). The players are made anew in each test, and only the last test leaves this
// service aside and runs the tool as a process of its own.
class TestLocalChatService : public QObject
{
    Q_OBJECT

private:
    // One credential gives the password of every account through password(id). The service and the
    // players must use the same one, or no login would succeed.
    LocalChatCredential credential = LocalChatCredential::generate();
    std::unique_ptr<LocalChatService> service;
    // Collected from the start of the service onwards and checked in notesTellWhatHappened().
    QStringList notes;

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalChatService>(credential);
        // Connected before start(), so that the notes of the start-up are kept too.
        connect(service.get(), &LocalChatService::note, this, [this](const QString& line) { notes << line; });
        QSignalSpy ready(service.get(), &LocalChatService::ready);
        QSignalSpy failed(service.get(), &LocalChatService::failed);
        QString error;
        QVERIFY2(service->start(&error), qPrintable(error));
        // Waits for success or failure, whichever comes first, so that a failed start does not use
        // up the 20 seconds.
        QVERIFY(mahjong::test::waitFor([&] { return !ready.isEmpty() || !failed.isEmpty(); }, 20000));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QVERIFY(service->isReady());
        QCOMPARE(service->chatServer(), QStringLiteral("localhost:%1").arg(service->port()));
    }

    // Ends the service while the list of notes still exists. Left to the destructor, the list
    // would go first, being the later member, and a note emitted while stopping would have nowhere
    // to go.
    void cleanupTestCase() { service.reset(); }

    // Rosters are seeded both ways: the player holds each friend under the friend's name, and the friend's
    // presences reach the player with the statuses and the published seat.
    void playerSeesTheFriendsOnline()
    {
        Player player;
        QSignalSpy presences(&player.client, &XMPPClient::presence);
        QVERIFY(player.logIn(LocalGameService::firstPlayerId, credential, service->port()));
        // The roster holds the demo friends and nobody else. They are the first friendCount
        // entries of the robots, which the loop below relies on.
        QCOMPARE(player.model.rowCount(), static_cast<int>(demo_players::friendCount));
        for (std::size_t i = 0; i < demo_players::friendCount; ++i) {
            const demo_players::Robot& robot = demo_players::robots[i];
            const QString jid = jidText(robot.id);
            const XMPPRosterItem* item = player.model.findItem(jid);
            QVERIFY2(item, qPrintable(jid));
            QCOMPARE(item->name, text(robot.name));
            QCOMPARE(item->subscribeFlags & 3, 3); // to and from
            // The roster can be there before the presences, so the item is looked up again at each
            // try until one has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(player.model.findItem(jid)->mostAvailablePresence(), 10000);
            const XMPPPresence* presence = player.model.findItem(jid)->mostAvailablePresence();
            QCOMPARE(presence->status(), LocalChatService::friendStatus(static_cast<int>(i)));
            // Only the friend at index 1 publishes a seat; the others must show no table at all.
            const QSet<QString> expectedTables =
                i == 1 ? QSet<QString>{text(demo_players::seatedFriendTable)} : QSet<QString>{};
            QCOMPARE(presence->tables(), expectedTables);
        }
        QCOMPARE(player.model.findItem(jidText(demo_players::robots[2].id))->availability(), XMPPPresence::AWAY);
        // The other side: a friend's roster holds the player.
        Player mei;
        // The first player is still logged in while the friend's account gets a second connection
        // from here.
        QVERIFY(mei.logIn(demo_players::robots[0].id, credential, service->port()));
        const XMPPRosterItem* back = mei.model.findItem(jidText(LocalGameService::firstPlayerId));
        QVERIFY(back);
        QCOMPARE(back->subscribeFlags & 3, 3);
        // A friend's roster holds all the player accounts, whether or not they have ever logged
        // in.
        QCOMPARE(mei.model.rowCount(), LocalChatService::playerAccounts);
    }

    // The greeting was sent before anyone else came: the room's history brings it to a later guest.
    void lobbyRoomShowsTheGreeting()
    {
        Player player;
        QVERIFY(player.logIn(LocalGameService::firstPlayerId + 1, credential, service->port()));
        XMPPConference room(&player.client, XMPPJid(text(demo_players::lobbyRoom), QString(), QString()), nullptr);
        // Both spies exist before join(), because the room sends its history as part of joining.
        QSignalSpy messages(&room, &XMPPConference::message);
        QSignalSpy joined(&room, &XMPPConference::userJoined);
        room.join(QStringLiteral("ann"));
        QTRY_VERIFY_WITH_TIMEOUT(!joined.isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 10000);
        const auto greeting = messages.at(0).at(0).value<XMPPMessage>();
        // In a room the sender's address is the room's with the nickname as its resource, so the
        // resource names the speaker.
        QCOMPARE(greeting.from().resource(), text(demo_players::robots[0].name));
        QCOMPARE(greeting.body(), LocalChatService::greeting());
        // The delay mark shows that the message comes from the history and was not sent while the
        // guest was present.
        QVERIFY(greeting.hasDelayedDelivery());
    }

    // Every player's stored vCard holds the run's picture; the server answers the own request without a
    // sender, and the answer counts as the player's own.
    void playersFindTheirPicture()
    {
        Player player;
        QVERIFY(player.logIn(LocalGameService::firstPlayerId + 3, credential, service->port()));
        QSignalSpy cards(&player.client, &XMPPClient::vCardReceived);
        const XMPPJid own = player.client.jid().bare();
        player.client.requestVCard(own);
        QTRY_COMPARE_WITH_TIMEOUT(cards.size(), 1, 10000);
        QCOMPARE(cards.at(0).at(0).value<XMPPJid>(), own);
        // The picture has been through PNG or a like encoding and may be decoded to another
        // format, so it is converted to the expected one before comparing.
        const QImage photo = cards.at(0).at(1).value<XMPPVCard>().photo;
        const QImage expected = LocalChatService::playerPicture();
        QCOMPARE(photo.convertToFormat(expected.format()), expected);
    }

    void searchFindsTheDemoNames()
    {
        Player player;
        QVERIFY(player.logIn(LocalGameService::firstPlayerId + 2, credential, service->port()));
        const XMPPJid searchService(QString::fromLatin1(ProsodyServer::searchDomain), QString(), QString());
        QSignalSpy forms(&player.client, &XMPPClient::requestSearchFormResult);
        // The form has to be fetched first, because the search sends the server's own form back
        // with the field filled in.
        player.client.requestSearchForm(searchService, QStringLiteral("form"));
        QTRY_COMPARE_WITH_TIMEOUT(forms.size(), 1, 10000);
        QSignalSpy reports(&player.client, &XMPPClient::searchReport);
        // The capital "I" also has to find names with a small one, such as "Mei", so the search
        // ignores case and matches inside a name.
        player.client.search(searchService,
                             filledIn(*static_cast<const XMPPDataForm*>(forms.at(0).at(0).constData()), QStringLiteral("I")),
                             QStringLiteral("i"));
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 10000);
        QStringList found;
        for (const auto& row : reports.at(0).at(0).value<XMPPDataReport>().items)
            found << row.value(QStringLiteral("jid")) + QLatin1Char(' ') + row.value(QStringLiteral("Name"));
        QStringList expected;
        // The expected rows come from all the robots and not just from the friends. The lists are
        // compared as they are, so the report must follow the robots' order.
        for (const demo_players::Robot& robot : demo_players::robots)
            if (text(robot.name).contains(QLatin1Char('i'), Qt::CaseInsensitive))
                expected << jidText(robot.id) + QLatin1Char(' ') + text(robot.name);
        QCOMPARE(found, expected);
    }

    void passwordsOpenOnlyTheirOwnAccount_data()
    {
        QTest::addColumn<qint32>("user");
        // The account whose password is used; where it differs from the user, the login must fail.
        QTest::addColumn<qint32>("passwordOf");
        QTest::addColumn<bool>("accepted");
        const qint32 first = LocalGameService::firstPlayerId;
        // The accounts are numbered without gaps, so the last one is first + playerAccounts - 1
        // and last + 1 is the first id without an account.
        const qint32 last = first + LocalChatService::playerAccounts - 1;
        QTest::newRow("last player account") << last << last << true;
        QTest::newRow("friend") << demo_players::robots[2].id << demo_players::robots[2].id << true;
        QTest::newRow("another player's password") << first + 3 << first + 4 << false;
        QTest::newRow("a player's password for a friend") << demo_players::robots[0].id << first << false;
        // The password is the one the credential gives for this id, so it is the missing account
        // that makes the login fail. The same holds for the robot below.
        QTest::newRow("beyond the accounts") << last + 1 << last + 1 << false;
        QTest::newRow("robot that is no friend") << demo_players::robots[5].id << demo_players::robots[5].id << false;
    }

    void passwordsOpenOnlyTheirOwnAccount()
    {
        QFETCH(qint32, user);
        QFETCH(qint32, passwordOf);
        QFETCH(bool, accepted);
        Player player;
        QSignalSpy errors(&player.client, &XMPPClient::xmppError);
        player.start(QString::number(user), credential.password(passwordOf), service->port());
        // A refused login ends the wait by its error, so only a server that does not answer takes
        // the full 10 seconds.
        QVERIFY(mahjong::test::waitFor([&] { return player.client.state() == XMPPClient::Ready || !errors.isEmpty(); }, 10000));
        QCOMPARE(player.client.state() == XMPPClient::Ready, accepted);
        // It has to be the error for refused credentials; a lost connection or a protocol error
        // would not prove that the password was turned down.
        if (!accepted)
            QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::AuthRetry);
    }

    void notesTellWhatHappened()
    {
        // True if a note contains the given text, so the notes may say more around it.
        const auto has = [&](const QString& part) { return !notes.filter(part).isEmpty(); };
        QVERIFY(has(QStringLiteral("Mei greeted in lobby@conference.localhost")));
        QVERIFY(has(QStringLiteral("Hiro publishes a seat at table 101/Regular/Classic-single/1")));
        QVERIFY(has(QStringLiteral("every demo friend is online")));
        // The secret and the passwords made of it never appear.
        for (const QString& line : std::as_const(notes))
            for (const demo_players::Robot& robot : demo_players::robots)
                QVERIFY2(!line.contains(credential.password(robot.id)), qPrintable(line));
    }

    // The tool makes the run's credential file and stops Prosody by its id when it is asked to end; Prosody
    // also ends when the tool is killed outright.
    void toolTakesProsodyWithIt_data()
    {
        // The first two signals can be handled by the tool, which then stops Prosody itself.
        // SIGKILL cannot be caught, so none of the tool's own code runs in that row.
        QTest::addColumn<int>("signal");
        QTest::newRow("terminated") << SIGTERM;
        QTest::newRow("interrupted") << SIGINT;
        QTest::newRow("killed") << SIGKILL;
    }

    void toolTakesProsodyWithIt()
    {
        QFETCH(int, signal);
        // Declared before the process, so the directory is removed only after the process object
        // is gone.
        QTemporaryDir runDir;
        QVERIFY(runDir.isValid());
        const QString credentialFile = runDir.filePath(QStringLiteral("chat-credential"));
        const QString portFile = runDir.filePath(QStringLiteral("chat-port"));
        QProcess tool;
        // Errors and normal output go into one text, which is also the message shown when a check
        // fails.
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(LOCAL_CHAT_SERVER),
                   {QStringLiteral("--credential-file"), credentialFile, QStringLiteral("--port-file"), portFile});
        QVERIFY(tool.waitForStarted());
        QByteArray output;
        const bool ready = mahjong::test::waitFor(
            [&] {
                // readAll() returns only what is new, so the pieces are joined; a line may arrive
                // in parts.
                output += tool.readAll();
                // Stops waiting when the tool has ended early, which is why the next check looks
                // for the ready line once more.
                return output.contains("ready: chat server") || tool.state() == QProcess::NotRunning;
            },
            30000);
        QVERIFY2(ready && output.contains("ready: chat server"), output.constData());
        QVERIFY(QFile::exists(portFile));

        struct stat info{};
        // lstat() does not follow a symbolic link, so the next check would fail if the path were
        // one instead of a regular file.
        QCOMPARE(::lstat(QFile::encodeName(credentialFile).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        // Only the owner may read and write the file that opens all the accounts.
        QCOMPARE(info.st_mode & 0777, 0600u);
        QVERIFY(LocalChatCredential::load(credentialFile));

        // The output is not read any further, so the tool has to print the process id no later
        // than its ready line.
        const QRegularExpressionMatch pidLine =
            QRegularExpression(QStringLiteral("prosody runs as process (\\d+)")).match(QString::fromUtf8(output));
        QVERIFY2(pidLine.hasMatch(), output.constData());
        const qint64 prosody = pidLine.captured(1).toLongLong();
        // Without this the last check would also pass for a process that had never run.
        QVERIFY(processRunning(prosody));

        ::kill(static_cast<pid_t>(tool.processId()), signal);
        QVERIFY(tool.waitForFinished(15000));
        // A killed process does not count as a normal exit and has no exit code of its own, so
        // these checks are for the other two signals.
        if (signal != SIGKILL) {
            QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
            QCOMPARE(tool.exitCode(), 0);
        }
        // Prosody is not a child of the test and cannot be waited for directly, so its state is
        // polled until it is gone or a zombie.
        QTRY_VERIFY_WITH_TIMEOUT(!processRunning(prosody), 15000);
    }
};

MAHJONG_TEST_MAIN_CORE(TestLocalChatService)
#include "tst_local_chat_service.moc"
