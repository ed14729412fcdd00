// The client program from start to end, on a private X server against the loopback game server:
// --install, the log header, the splash and the 750 ms gate, the version handshake up to the login
// form, a login from the form, the lobby after login (live tables, a table's preview, the summary and
// the maintenance count-down) and the tournaments tab reached by a real click, a hand played by clicks
// at a Classic robot table of the lobby (with the local chat service running), closing the window
// (with the logout of a logged-in session), a downtime message, a second instance, and the refusal
// of the local server's test certificate. With the local web pages: the start page's content, the
// deposit page raising the balance and the start page's practice link to a practice table; a
// registration for the open tournament with the balance and the player list following, and a robot
// table watched and left; two tables played at once into their second hands while the lobby's seats change and
// tables come and go. The screens of the splash, of the login page, of the lobby, of the tournaments,
// of the start, friends and Play tabs, of the table, of the deposit page, of a watched table and of the
// downtime box are saved beside the test binary (screenshots/), where the pictures under docs/ come
// from.
#include "test_main.h"

#include "client_environment.h"
#include "event_wait.h"
#include "fake_game_server.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "local_game_service.h"
#include "local_web_pages.h"
#include "text_contrast.h"
#include "xvfb_display.h"

#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace pp = platform_protocol;

namespace {

const QString mainWindowTitle = QStringLiteral("Saffrell - 1.9.3");
const QByteArray serverUp = "<?xml version=\"1.0\"?>\n<info><downtime><server-down down=\"false\"/></downtime></info>\n";
const QByteArray serverDown = "<?xml version=\"1.0\"?>\n<info><downtime><server-down message=\"1\"/></downtime></info>\n";
// Generous for a client built with sanitizers on a busy machine: its web pages, drawn by software
// OpenGL, take more than half a minute there. A wait that succeeds returns at once.
constexpr int startTimeoutMs = 90000;

// CTest runs the suite in parts side by side (tests/app/CMakeLists.txt), each on a display of its
// own with its own servers and client, the two long games apart. MAHJONG_CLIENT_TEST_PART names the
// part to run; a function named here in no part belongs to "start". Without it, all run.
QByteArray partOf(const char* function)
{
    const QByteArrayView name(function);
    if (name == "joiningAClassicTablePlaysAHandAgainstTheRobots")
        return QByteArrayLiteral("hand");
    if (name == "twoTablesPlayOnWhileTheLobbyChurns")
        return QByteArrayLiteral("tables");
    return QByteArrayLiteral("start");
}

QString clientProgram()
{
    return QStringLiteral(MAHJONG_TEST_BINARY_DIR "/src/client");
}

QString screenshotPath(const QString& name)
{
    const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// Whether the message colour of the splash (255, 244, 189) appears in the band at its bottom.
bool showsSplashMessage(const QImage& splash)
{
    for (int y = std::max(0, splash.height() - 48); y < splash.height(); ++y)
        for (int x = 0; x < splash.width(); ++x) {
            const QColor c = splash.pixelColor(x, y);
            if (c.red() >= 235 && c.green() >= 225 && c.blue() >= 150 && c.blue() <= 215)
                return true;
        }
    return false;
}

// Whether the coming-event count-down's text colour (255, 244, 189 over the dark frame) appears.
bool showsPopupText(const QImage& band)
{
    int bright = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x) {
            const QColor c = band.pixelColor(x, y);
            bright += c.red() >= 200 && c.green() >= 190 && c.blue() >= 130 && c.blue() <= 200;
        }
    return bright > 50;
}

// Whether the account box, left of the name, shows the local chat service's player picture: its light
// figure (250, 240, 210) on jade.
bool showsOwnPicture(const QImage& window)
{
    int figure = 0;
    int jade = 0;
    for (int y = 40; y < 118; ++y)
        for (int x = 690; x < 760; ++x) {
            const QColor c = window.pixelColor(x, y);
            if (qAbs(c.red() - 250) < 16 && qAbs(c.green() - 240) < 16 && qAbs(c.blue() - 210) < 16)
                ++figure;
            else if (c.green() > 100 && c.green() > c.red() + 50)
                ++jade;
        }
    return figure > 150 && jade > 300;
}

// What the process has mapped: its libraries among them.
QByteArray mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// How many pixels of the area differ between two pictures of the same size.
int differingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The notes of the local game service and its web pages, as they come.
struct Notes
{
    Notes(LocalGameService& service, LocalWebPages& pages)
    {
        QObject::connect(&service, &LocalGameService::note, &service, [this](const QString& line) { lines << line; });
        QObject::connect(&pages, &LocalWebPages::note, &pages, [this](const QString& line) { lines << line; });
    }
    int count(const QString& part) const { return static_cast<int>(lines.filter(part).size()); }
    bool waitFor(const QString& part, int times = 1, int timeoutMs = startTimeoutMs) const
    {
        return mahjong::test::waitFor([&] { return count(part) >= times; }, timeoutMs);
    }
    // The table id in the last note that matches the pattern's first capture.
    int lastTable(const QRegularExpression& pattern) const
    {
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
            if (const QRegularExpressionMatch match = pattern.match(*line); match.hasMatch())
                return match.captured(1).toInt();
        return -1;
    }
    QString all() const { return lines.join(u'\n'); }

    QStringList lines;
};

// One client process in an environment, with a server information file of the given content.
struct Client
{
    Client(const ClientEnvironment& environment, const QString& display, quint16 port, const QByteArray& serverInfo,
           bool tls = false, const QStringList& extraArguments = {})
    {
        const QString infoFile = environment.writeFile(QStringLiteral("server_info.xml"), serverInfo);
        process.setProcessEnvironment(environment.environment(display));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProgram(clientProgram());
        QStringList arguments{QStringLiteral("--minloglevel"), QStringLiteral("debug"), QStringLiteral("--serverinfo"),
                              QUrl::fromLocalFile(infoFile).toString(), QStringLiteral("127.0.0.1:%1").arg(port)};
        if (!tls)
            arguments.prepend(QStringLiteral("--nossl"));
        process.setArguments(extraArguments + arguments);
        // A client left behind by a killed test would hold its display and ports.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    ~Client()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void start()
    {
        sinceStart.start();
        process.start();
    }

    // Waits for the end of the process, keeping the event loop (and so the server) running.
    bool waitForExit(int timeoutMs = startTimeoutMs)
    {
        return mahjong::test::waitFor([this] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    }

    QProcess process;
    QElapsedTimer sinceStart;
};

} // namespace

class TestClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void installEndsAtOnceWithoutALog();
    void startReachesTheLoginStepAndClosingEndsWithZero();
    void loginFromTheFormShowsTheLobbyAndTheTournaments();
    void joiningAClassicTablePlaysAHandAgainstTheRobots();
    void closingALoggedInClientSendsTheLogout();
    void downtimeShowsTheMessageAndEndsWithZero();
    void secondInstanceIsRefused();
    void refusesTheLocalServersTestCertificate();
    void startPageLeadsToTheDepositPageAndAPracticeTable();
    void registersForTheOpenTournamentAndWatchesATable();
    void twoTablesPlayOnWhileTheLobbyChurns();

private:
    // Starts a client with the local web pages as its web host, logs in from the form and waits for
    // the start page with its content on the screen; the main window's origin is returned.
    QPoint logInToTheStartPage(Client& client, XvfbDisplay::Window& window);
    QImage grabMainWindow();
    // Clicks Play in the seat dialog of the table until its first hand starts; the dialog is higher
    // at a money table, with its buy-in lines.
    bool playInTheSeatDialog(QPoint origin, const Notes& notes, int table);
    // Quits through the question and checks the exit, and that every request the client made was
    // answered (the client reports unanswered ones when it ends).
    void quitWithEveryRequestAnswered(Client& client, const XvfbDisplay::Window& window);
    // Starts a client that reaches the login step; its main window is returned through `window`.
    void startToLoginStep(Client& client, XvfbDisplay::Window& window);
    // Closes the main window as the window manager does and answers Yes to the quit question.
    void quitThroughTheQuestion(const XvfbDisplay::Window& window);
    // Clicks at the screen position until the client's log shows the line, a few times at most.
    bool clickUntil(QPoint position, const QString& logLine);
    // Presses Return in the main window until the server sees a login, a few times at most: the
    // window is made anew when the side page's web view first shows in it, which may take the key.
    bool pressReturnUntilLoggedIn();

    XvfbDisplay display;
    std::unique_ptr<FakeGameServer> server;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<ClientEnvironment> environment;
    std::unique_ptr<FakeWebHost> webHost;
    std::unique_ptr<LocalWebPages> webPages;
};

void TestClient::initTestCase()
{
    QVERIFY2(QFile::exists(clientProgram()), qPrintable(clientProgram()));
    QString error;
    QVERIFY2(display.start({1280, 1024}, &error), qPrintable(error));
}

void TestClient::init()
{
    const QByteArray part = qgetenv("MAHJONG_CLIENT_TEST_PART");
    if (!part.isEmpty() && part != partOf(QTest::currentTestFunction()))
        QSKIP("runs in another part of the suite");
    webPages.reset();
    webHost.reset();
    service.reset();
    server = std::make_unique<FakeGameServer>();
    QVERIFY(server->start());
    service = std::make_unique<LocalGameService>(*server);
    environment = std::make_unique<ClientEnvironment>();
    QVERIFY(environment->isValid());
}

void TestClient::installEndsAtOnceWithoutALog()
{
    QFile previous(environment->logPath());
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("the previous run\n");
    previous.close();

    QProcess install;
    install.setProcessEnvironment(environment->environment());
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.start(clientProgram(), {QStringLiteral("--install")});
    QVERIFY(install.waitForFinished(startTimeoutMs));
    QCOMPARE(install.exitStatus(), QProcess::NormalExit);
    QCOMPARE(install.exitCode(), 0);
    QCOMPARE(environment->logLines(), QStringList{QStringLiteral("the previous run")});
    QVERIFY(!QFile::exists(environment->logPath() + QStringLiteral(".old")));
    QVERIFY(!server->hasClient());
}

void TestClient::startToLoginStep(Client& client, XvfbDisplay::Window& window)
{
    client.start();
    QVERIFY(client.process.waitForStarted());
    std::optional<XvfbDisplay::Window> shown;
    QImage splashScreen;
    QVERIFY(mahjong::test::waitFor(
        [&] {
            const std::vector<XvfbDisplay::Window> windows = display.windows();
            for (const XvfbDisplay::Window& w : windows)
                if (w.title == mainWindowTitle)
                    shown = w;
            // The splash, once it shows its message, while the main window is not there yet.
            if (!shown && splashScreen.isNull())
                if (const std::optional<XvfbDisplay::Window> splash = display.splashWindow()) {
                    const QImage picture = display.grabScreen().copy(splash->geometry);
                    if (showsSplashMessage(picture))
                        splashScreen = picture;
                }
            return shown.has_value() || client.process.state() == QProcess::NotRunning;
        },
        startTimeoutMs));
    QVERIFY2(shown, "the main window appears");
    const qint64 shownAfter = client.sinceStart.elapsed();
    QVERIFY2(shownAfter >= 750, qPrintable(QStringLiteral("shown after %1 ms").arg(shownAfter)));
    QVERIFY2(!splashScreen.isNull(), "the splash came first, with its message");
    QVERIFY(splashScreen.save(screenshotPath(QStringLiteral("splash.png"))));
    window = *shown;

    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("version check complete")); },
                            startTimeoutMs));
    const auto& frames = server->receivedFrames();
    QVERIFY(frames.size() >= 2);
    QCOMPARE(frames[0].front(), pp::version_packet::class_id);
    QCOMPARE(frames[1].front(), pp::game_version_packet::class_id);
}

bool TestClient::clickUntil(QPoint position, const QString& logLine)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!display.click(position))
            return false;
        if (mahjong::test::waitFor([&] { return environment->logContains(logLine); }, 3000))
            return true;
    }
    return false;
}

bool TestClient::pressReturnUntilLoggedIn()
{
    constexpr std::uint32_t returnKey = 0xff0d;
    const int before = service->logins();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::optional<XvfbDisplay::Window> main = display.windowTitled(mainWindowTitle);
        if (!main)
            return false;
        display.pressKey(main->id, returnKey);
        if (mahjong::test::waitFor([&] { return service->logins() > before; }, 3000))
            return true;
    }
    return false;
}

void TestClient::quitThroughTheQuestion(const XvfbDisplay::Window& shown)
{
    // The window is made anew when the first web view shows in it (on a loaded machine the new one
    // may be mapped a moment later), which may be just while the close is on its way to the old one:
    // the close goes to its current id, again until the question is asked.
    const auto asked = [&] { return environment->logContains(QStringLiteral("asking whether to quit")); };
    std::optional<XvfbDisplay::Window> current;
    for (int attempt = 0; attempt < 5 && !asked(); ++attempt) {
        QVERIFY(mahjong::test::waitFor([&] { return (current = display.windowTitled(mainWindowTitle)).has_value(); },
                                startTimeoutMs));
        display.closeWindow(current->id);
        (void)mahjong::test::waitFor(asked, 3000);
    }
    // The question opens inside the window, which stays until the answer.
    QVERIFY(asked());
    current = display.windowTitled(mainWindowTitle);
    QVERIFY(current);
    const XvfbDisplay::Window& window = *current;
    QCOMPARE(window.geometry, shown.geometry);
    QVERIFY(display.windowTitled(mainWindowTitle));
    // Its "Yes", the box standing in the middle of the window.
    QTest::qWait(300);
    QVERIFY(display.click(window.geometry.topLeft() + QPoint(455, 415)));

}

void TestClient::startReachesTheLoginStepAndClosingEndsWithZero()
{
    Client client(*environment, display.name(), server->port(), serverUp);
    XvfbDisplay::Window window;
    startToLoginStep(client, window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(display.splashWindow() == std::nullopt);

    const QStringList log = environment->logLines();
    QVERIFY(!log.isEmpty());
    static const QRegularExpression header(QStringLiteral(
        R"(^\d\d:\d\d:\d\d\.\d{3} \[INFO \]  Session started at "\d{4}-\d\d-\d\d" version ([0-9a-f]{12} from \d{4}-\d\d-\d\d \d\d:\d\d [+-]\d{4}|unknown from unknown) $)"));
    QVERIFY2(header.match(log.first()).hasMatch(), qPrintable(log.first()));

    // The client answers the server's pings.
    service->ping();
    QVERIFY(mahjong::test::waitFor([&] { return service->pongs() == 1; }));
    // Let the login form reach the screen before the picture is taken.
    QTest::qWait(300);
    const std::optional<XvfbDisplay::Window> connected = display.windowTitled(mainWindowTitle);
    QVERIFY(connected);
    QCOMPARE(connected->geometry.size(), QSize(1024, 768));
    QVERIFY(display.grabScreen().copy(connected->geometry).save(screenshotPath(QStringLiteral("main_window_connected.png"))));
    // The login page shows no web page: the web engine is not loaded, nor its helper processes started.
    const QByteArray mapped = mappedFiles(client.process.processId());
    QVERIFY(mapped.contains("libmahjong_main_window.so"));
    QVERIFY(!mapped.contains("libQt6WebEngineCore"));
    QVERIFY(!mapped.contains("libmahjong_web.so"));
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(client.process.processId()));
    QVERIFY(children.open(QIODevice::ReadOnly));
    QCOMPARE(children.readAll().trimmed(), QByteArray());

    quitThroughTheQuestion(window);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.process.exitCode(), 0);
    QVERIFY(environment->logContains(QStringLiteral("preparing to quit")));
    // Not logged in: nothing to log out from. Whatever the client sent has been read once the
    // server has seen the connection close.
    QVERIFY(server->waitForDisconnect());
    QCOMPARE(service->logouts(), 0);
}

void TestClient::loginFromTheFormShowsTheLobbyAndTheTournaments()
{
    QVERIFY2(display.hasInputExtension(), "the X server offers XTEST");
    QStringList notes;
    connect(service.get(), &LocalGameService::note, this, [&](const QString& line) { notes << line; });
    Client client(*environment, display.name(), server->port(), serverUp, false,
                  {QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret")});
    XvfbDisplay::Window window;
    startToLoginStep(client, window);
    if (QTest::currentTestFailed())
        return;
    // The form has the user name and the password, and the keyboard focus in the password field:
    // Return presses "Log in".
    QVERIFY(pressReturnUntilLoggedIn());
    QVERIFY2(notes.contains(QStringLiteral("login of \"ann\" as player 1001")), qPrintable(notes.join(u'\n')));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("logged in as pid: 1001")); }));
    QVERIFY(!environment->logContains(QStringLiteral("secret")));

    // The first login opens on the start page.
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("showing the welcome tab")); },
                            startTimeoutMs));
    std::optional<XvfbDisplay::Window> main = display.windowTitled(mainWindowTitle);
    QVERIFY(main);
    QTest::qWait(2000);
    // The "Play" tab. The start page's web view may still be settling into the window and take the
    // first click, so the click is repeated until the tab answers.
    QVERIFY(clickUntil(main->geometry.topLeft() + QPoint(133, 150), QStringLiteral("showing the lobby tab")));
    // Live tables, the summary, the table names and the coming maintenance.
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("Got table 3 ")); }, startTimeoutMs));
    QVERIFY(mahjong::test::waitFor(
        [&] {
            return notes.contains(QStringLiteral("lobby summary sent")) && notes.contains(QStringLiteral("allowed tournament lobby \"mtt\""))
                   && notes.filter(QStringLiteral("coming maintenance at")).size() == 1
                   && notes.filter(QStringLiteral("table names in")).size() >= 1;
        },
        startTimeoutMs));
    std::optional<XvfbDisplay::Window> shown = display.windowTitled(mainWindowTitle);
    QVERIFY(shown);
    const QPoint origin = shown->geometry.topLeft();
    // A row of the table list: the preview asks the server who sits there.
    QVERIFY(display.click(origin + QPoint(120, 330)));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("table seated response")); },
                            startTimeoutMs));
    QTest::qWait(1500);
    const QImage lobby = display.grabScreen().copy(shown->geometry);
    QVERIFY(lobby.save(screenshotPath(QStringLiteral("lobby.png"))));
    // The maintenance count-down hangs below the top bar's left end, in its light text.
    QVERIFY2(showsPopupText(lobby.copy(0, 32, 330, 40)), "the maintenance count-down shows");
    // The filters above the list, the preview's players and its table details stand out from their panels.
    for (const QRect& area : {QRect(20, 200, 200, 70), QRect(692, 412, 320, 24), QRect(692, 440, 320, 56)}) {
        const mahjong::test::TextContrast seen = mahjong::test::measureTextContrast(lobby, area);
        QVERIFY2(seen.readable(), qPrintable(QStringLiteral("%1: contrast %2 on %3")
                                                 .arg(QStringLiteral("%1,%2").arg(area.x()).arg(area.y()))
                                                 .arg(seen.ratio)
                                                 .arg(seen.background.name())));
    }

    // The tournaments tab, beside the lobby tab, and a tournament of its list.
    QVERIFY(clickUntil(origin + QPoint(238, 150), QStringLiteral("showing the tournament tab")));
    QVERIFY(display.click(origin + QPoint(300, 330)));
    QTest::qWait(1500);
    QVERIFY(display.grabScreen().copy(shown->geometry).save(screenshotPath(QStringLiteral("tournaments.png"))));

    quitThroughTheQuestion(window);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 0);
}

void TestClient::joiningAClassicTablePlaysAHandAgainstTheRobots()
{
    QVERIFY2(display.hasInputExtension(), "the X server offers XTEST");
    // The local run's chat: the demo friends online, the greeting in the lobby room.
    const LocalChatCredential credential = LocalChatCredential::generate();
    LocalChatService chat(credential);
    QString chatError;
    QVERIFY2(chat.startAndWait(startTimeoutMs, &chatError), qPrintable(chatError));
    service->setChat(chat.chatServer(), credential);
    // A fixed wall, robots quick enough for a short test, and time enough for the clicks. The lobby
    // stands still, so the rows stay where they were clicked.
    service->setRobotPlay({.seed = 7, .robotPauseMs = 150, .timeToActMs = 20000});
    service->setLobbyInterval(0);
    QStringList notes;
    connect(service.get(), &LocalGameService::note, this, [&](const QString& line) { notes << line; });
    const auto countOf = [&](const QString& part) { return notes.filter(part).size(); };
    Client client(*environment, display.name(), server->port(), serverUp, false,
                  {QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret")});
    XvfbDisplay::Window window;
    startToLoginStep(client, window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pressReturnUntilLoggedIn());
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("showing the welcome tab")); },
                            startTimeoutMs));
    std::optional<XvfbDisplay::Window> main;
    const auto grab = [&] { return display.grabScreen().copy(main->geometry); };
    // The start page, once the web view has settled into the window and drawn the page.
    QImage welcome;
    QVERIFY(mahjong::test::waitFor(
        [&] {
            main = display.windowTitled(mainWindowTitle);
            if (!main)
                return false;
            welcome = grab();
            return mahjong::test::measureTextContrast(welcome, QRect(0, 0, 1024, 32)).readable();
        },
        startTimeoutMs));
    // The account box shows the player's own picture from the vCard the chat server keeps.
    QVERIFY(mahjong::test::waitFor([&] { return showsOwnPicture(grab()); }, startTimeoutMs));
    QTest::qWait(1500);
    main = display.windowTitled(mainWindowTitle);
    QVERIFY(main);
    const QPoint origin = main->geometry.topLeft();

    // The friends tab, with the demo friends of the chat server.
    // It logs no line of its own: the picture is taken once it has had time to show.
    QVERIFY(display.click(origin + QPoint(460, 150)));
    QTest::qWait(2500);
    QVERIFY(grab().save(screenshotPath(QStringLiteral("main_window_friends.png"))));

    // The Play tab, a table's preview beside the list.
    QVERIFY(clickUntil(origin + QPoint(133, 150), QStringLiteral("showing the lobby tab")));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("Got table 3 ")); }, startTimeoutMs));
    QTest::qWait(500);
    QVERIFY(clickUntil(origin + QPoint(120, 330), QStringLiteral("table seated response")));
    QTest::qWait(1500);
    QVERIFY(grab().save(screenshotPath(QStringLiteral("main_window_lobby.png"))));

    // Only the Classic tables (EMA Riichi and MCR unticked); "Classic single hand #1", fifth by its
    // players, and Join.
    QVERIFY(display.click(origin + QPoint(35, 214)));
    QTest::qWait(300);
    QVERIFY(display.click(origin + QPoint(35, 240)));
    QTest::qWait(800);
    QVERIFY(display.click(origin + QPoint(120, 322 + 14 * 4)));
    QTest::qWait(800);
    QVERIFY(clickUntil(origin + QPoint(893, 452), QStringLiteral("joining table")));
    QVERIFY2(mahjong::test::waitFor([&] { return countOf(QStringLiteral("sits down at robot table")) == 1; }, startTimeoutMs),
             qPrintable(notes.join(u'\n')));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("creating game page for table")); },
                            startTimeoutMs));
    // The seat dialog's Play: the robots are ready, the hand starts.
    QTest::qWait(800);
    QVERIFY(display.click(origin + QPoint(455, 555)));
    QVERIFY2(mahjong::test::waitFor([&] { return countOf(QStringLiteral("hand 1 starts")) == 1; }, startTimeoutMs),
             qPrintable(notes.join(u'\n')));
    QVERIFY(mahjong::test::waitFor([&] { return countOf(QStringLiteral("the user's turn")) >= 1; }, startTimeoutMs));

    // Play by clicking: on each turn the hand's last tile is discarded (the client may still be
    // moving tiles, so the click is repeated until the table has the discard); a claim offer is
    // answered in the claim dialog. Until the hand ends in a mahjong or a washout.
    // The hand keeps its right end where it is as it shrinks with claimed melds.
    const QPoint lastHandTile = origin + QPoint(617, 728);
    const auto answered = [&] { return countOf(QStringLiteral("the user passes")) + countOf(QStringLiteral("the user claims")); };
    const auto handOver = [&] { return countOf(QStringLiteral("mahjong of")) + countOf(QStringLiteral("washout")) > 0; };
    QElapsedTimer playing;
    playing.start();
    bool tablePictureTaken = false;
    bool claimPictureTaken = false;
    int claimsAnswered = 0;
    while (!handOver() && playing.elapsed() < 120000) {
        // What the table waits for: the latest of its notes about the user.
        const QStringList table = notes.filter(QRegularExpression(QStringLiteral("^table \\d+: (the user|a claim)")));
        const QString latest = table.isEmpty() ? QString() : table.last();
        const int discards = countOf(QStringLiteral("the user discards"));
        if (latest.endsWith(QStringLiteral("a claim offered to the user"))) {
            QTest::qWait(700);
            if (!claimPictureTaken) {
                QVERIFY(grab().save(screenshotPath(QStringLiteral("table_claim.png"))));
                claimPictureTaken = true;
            }
            // The dialog stands in the middle of the table: the first offer's button at its top, Pass
            // below the offers. The first offer is claimed, later ones passed.
            const int before = answered();
            const QList<int> rows = claimsAnswered == 0 ? QList<int>{416} : QList<int>{456, 496, 536, 416};
            for (int y : rows) {
                QVERIFY(display.click(origin + QPoint(512, y)));
                if (mahjong::test::waitFor([&] { return answered() > before || handOver(); }, 800))
                    break;
            }
            ++claimsAnswered;
        } else if (latest.endsWith(QStringLiteral("the user's turn"))) {
            if (discards == 4 && !tablePictureTaken) {
                // Once the last discard's tile has landed.
                QTest::qWait(1500);
                QVERIFY(grab().save(screenshotPath(QStringLiteral("table.png"))));
                tablePictureTaken = true;
            }
            QVERIFY(display.click(lastHandTile));
            (void)mahjong::test::waitFor([&] { return countOf(QStringLiteral("the user discards")) > discards || handOver(); }, 1000);
        } else {
            QTest::qWait(50);
        }
    }
    QVERIFY2(handOver(), qPrintable(notes.join(u'\n')));
    // The clicks did the playing: discards, and the claim dialog answered (the robots' wall of this
    // seed offers the user claims), not the time-outs.
    QVERIFY2(countOf(QStringLiteral("the user discards")) >= 3, qPrintable(notes.join(u'\n')));
    QVERIFY2(claimsAnswered >= 1 && countOf(QStringLiteral("the user claims")) >= 1, qPrintable(notes.join(u'\n')));
    // The score board or the washout over the table, its texts readable.
    QImage handEnd;
    QVERIFY(mahjong::test::waitFor(
        [&] {
            handEnd = grab();
            return mahjong::test::measureTextContrast(handEnd, QRect(150, 300, 230, 110)).readable();
        },
        10000));
    QTest::qWait(1000);
    QVERIFY(grab().save(screenshotPath(QStringLiteral("hand_end.png"))));

    // Out of money for another hand, the player is told so in a box over the table: No answers it. The quit question
    // would step aside from its buttons.
    if (mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("kicked from table")); }, 2000)) {
        QTest::qWait(800);
        QVERIFY(display.click(origin + QPoint(567, 438)));
        QTest::qWait(300);
    }
    quitThroughTheQuestion(window);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 0);
}

void TestClient::closingALoggedInClientSendsTheLogout()
{
    Client client(*environment, display.name(), server->port(), serverUp);
    XvfbDisplay::Window window;
    startToLoginStep(client, window);
    if (QTest::currentTestFailed())
        return;
    // The server logs the client in (the login form will send the login that asks for this).
    server->sendFrame(finished_frame(pp::login_response_packet{"ann", 1001, 0, 1, {}, {}}));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("logged in as pid: 1001")); }));
    // The lobby's first answers have come in: a socket closed on unread data is reset, and the
    // reset can take the logout with it before the server has read it.
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("Got table 4 ")); }, startTimeoutMs));
    QTest::qWait(200);

    quitThroughTheQuestion(window);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 0);
    // Sent before the client ended; the server may read it a moment later.
    QVERIFY(mahjong::test::waitFor([&] { return service->logouts() == 1; }));
    QCOMPARE(server->receivedFrames().back(), (message_t{pp::logout_packet::class_id, 1}));
}

void TestClient::downtimeShowsTheMessageAndEndsWithZero()
{
    Client client(*environment, display.name(), server->port(), serverDown);
    client.start();
    std::optional<XvfbDisplay::Window> box;
    QVERIFY(mahjong::test::waitFor([&] { return (box = display.windowTitled(QStringLiteral("Downtime"))).has_value(); },
                            startTimeoutMs));
    // The splash stays behind the box.
    QVERIFY(display.splashWindow());
    // The box paints its own background, with its text readable on it, once it has been drawn.
    QImage picture;
    mahjong::test::TextContrast contrast;
    const bool drawn = mahjong::test::waitFor(
        [&] {
            // The window may still be placed and sized after it first shows.
            if (const std::optional<XvfbDisplay::Window> now = display.windowTitled(QStringLiteral("Downtime")))
                box = now;
            picture = display.grabScreen().copy(box->geometry);
            contrast = mahjong::test::measureTextContrast(picture, picture.rect());
            return contrast.background != QColor(Qt::black) && contrast.readable();
        },
        5000);
    QVERIFY(picture.save(screenshotPath(QStringLiteral("downtime_box.png"))));
    QVERIFY2(drawn,
             qPrintable(QStringLiteral("background %1, contrast %2").arg(contrast.background.name()).arg(contrast.ratio)));
    display.closeWindow(box->id);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 0);
    QVERIFY(!display.windowTitled(mainWindowTitle));
    QVERIFY(!server->hasClient());
    QVERIFY(server->receivedFrames().empty());
}

void TestClient::secondInstanceIsRefused()
{
    Client first(*environment, display.name(), server->port(), serverUp);
    XvfbDisplay::Window window;
    startToLoginStep(first, window);
    if (QTest::currentTestFailed())
        return;

    const QStringList logBefore = environment->logLines();
    QVERIFY(!logBefore.isEmpty());
    Client second(*environment, display.name(), server->port(), serverUp);
    second.start();
    std::optional<XvfbDisplay::Window> box;
    QVERIFY(mahjong::test::waitFor(
        [&] { return (box = display.windowTitled(QStringLiteral("Application Started"))).has_value(); },
        startTimeoutMs));
    display.closeWindow(box->id);
    QVERIFY(second.waitForExit());
    QCOMPARE(second.process.exitCode(), 1);
    // The first one runs on, still connected.
    QCOMPARE(first.process.state(), QProcess::Running);
    QVERIFY(server->hasClient());
    // The running client's log stays where it is, its lines untouched; the quit question below is
    // read from it, so the first client still writes there.
    QVERIFY(!QFile::exists(environment->logPath() + QStringLiteral(".old")));
    QCOMPARE(environment->logLines().mid(0, logBefore.size()), logBefore);

    quitThroughTheQuestion(window);
    QVERIFY(first.waitForExit());
    QCOMPARE(first.process.exitCode(), 0);
}

void TestClient::refusesTheLocalServersTestCertificate()
{
    // The local server's TLS mode presents a certificate of the build's test CA, which the client
    // does not trust: no option or file of a development run changes that.
    FakeGameServer tlsServer(FakeGameServer::Security::Tls);
    QVERIFY(tlsServer.start());
    Client client(*environment, display.name(), tlsServer.port(), serverUp, true);
    client.start();
    std::optional<XvfbDisplay::Window> box;
    QVERIFY(mahjong::test::waitFor([&] { return (box = display.windowTitled(QStringLiteral("Error"))).has_value(); },
                            startTimeoutMs));
    QVERIFY(environment->logContains(QStringLiteral("SSL error")));
    display.closeWindow(box->id);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 1);
    QVERIFY(tlsServer.receivedFrames().empty());
}

QImage TestClient::grabMainWindow()
{
    const std::optional<XvfbDisplay::Window> main = display.windowTitled(mainWindowTitle);
    return main ? display.grabScreen().copy(main->geometry) : QImage();
}

QPoint TestClient::logInToTheStartPage(Client& client, XvfbDisplay::Window& window)
{
    startToLoginStep(client, window);
    if (QTest::currentTestFailed())
        return {};
    [&] {
        QVERIFY(pressReturnUntilLoggedIn());
        QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("showing the welcome tab")); },
                                startTimeoutMs));
        // The top bar and the start page's panels, once the web view has settled into the window and
        // drawn them, and the picture stands still.
        QImage last;
        QVERIFY2(mahjong::test::waitFor(
                     [&] {
                         const QImage main = grabMainWindow();
                         const bool drawn = !main.isNull()
                                            && mahjong::test::measureTextContrast(main, QRect(0, 0, 1024, 32)).readable()
                                            && mahjong::test::measureTextContrast(main, QRect(20, 250, 600, 420)).readable();
                         // The page itself: the clocks around it change every second.
                         const QRect page(8, 245, 630, 480);
                         const bool still = drawn && !last.isNull() && differingPixels(main, last, page) == 0;
                         last = main;
                         QTest::qWait(drawn ? 700 : 0);
                         return still;
                     },
                     startTimeoutMs),
                 "the start page shows its content");
        // The page is the web module's, opened from the program's library folder: a place without
        // it would say so in a line of text, which the picture alone might take for the page.
        const QByteArray mapped = mappedFiles(client.process.processId());
        QVERIFY(mapped.contains("/lib/jadewick-mahjong/libmahjong_web.so"));
        QVERIFY(mapped.contains("libQt6WebEngineCore"));
        QVERIFY2(!environment->logContains(QStringLiteral("web pages unavailable"))
                     && !environment->logContains(QStringLiteral("web module not opened")),
                 qPrintable(environment->logLines().join(u'\n')));
    }();
    const std::optional<XvfbDisplay::Window> main = display.windowTitled(mainWindowTitle);
    return main ? main->geometry.topLeft() : QPoint();
}

bool TestClient::playInTheSeatDialog(QPoint origin, const Notes& notes, int table)
{
    QTest::qWait(800);
    for (int attempt = 0; attempt < 3; ++attempt)
        for (const int y : {529, 555}) {
            if (!display.click(origin + QPoint(455, y)))
                return false;
            if (notes.waitFor(QStringLiteral("table %1: hand 1 starts").arg(table), 1, 1500))
                return true;
        }
    return false;
}

void TestClient::quitWithEveryRequestAnswered(Client& client, const XvfbDisplay::Window& window)
{
    quitThroughTheQuestion(window);
    QVERIFY(client.waitForExit());
    QCOMPARE(client.process.exitCode(), 0);
    const QByteArray printed = client.process.readAllStandardOutput();
    QVERIFY2(!printed.contains("unconsumed"), printed.constData());
}

void TestClient::startPageLeadsToTheDepositPageAndAPracticeTable()
{
    QVERIFY2(display.hasInputExtension(), "the X server offers XTEST");
    webHost = std::make_unique<FakeWebHost>();
    QVERIFY(webHost->start());
    webPages = std::make_unique<LocalWebPages>(*webHost, *service);
    service->setRobotPlay({.seed = 7, .robotPauseMs = 150, .timeToActMs = 20000});
    service->setLobbyInterval(0);
    const Notes notes(*service, *webPages);
    Client client(*environment, display.name(), server->port(), serverUp, false,
                  {QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret"),
                   QStringLiteral("--httphost"), webPages->webHost()});
    XvfbDisplay::Window window;
    const QPoint origin = logInToTheStartPage(client, window);
    if (QTest::currentTestFailed())
        return;
    const QImage startPage = grabMainWindow();
    // The start page with its content: docs/main_window_welcome.png.
    QVERIFY(startPage.save(screenshotPath(QStringLiteral("main_window_welcome.png"))));

    // The account box's Cashier: the deposit page of the web host in the client's browser.
    QVERIFY(display.click(origin + QPoint(968, 62)));
    QVERIFY2(notes.waitFor(QStringLiteral("account page \"DEPOSIT\"")), qPrintable(notes.all()));
    const QRect browserArea(112, 120, 800, 520);
    QVERIFY(mahjong::test::waitFor(
        [&] { return differingPixels(grabMainWindow(), startPage, browserArea) > browserArea.width() * 50; },
        startTimeoutMs));
    QTest::qWait(2000);
    QVERIFY(grabMainWindow().save(screenshotPath(QStringLiteral("deposit_page_before.png"))));

    // Its "Add $20": the page's form goes to the web host, which adds the money through the service;
    // the service tells the client, whose balance in the top bar changes.
    const QImage before = grabMainWindow();
    QVERIFY(display.click(origin + QPoint(287, 305)));
    QVERIFY2(notes.waitFor(QStringLiteral("demo deposit of 2000 cents")), qPrintable(notes.all()));
    QCOMPARE(service->balance(), LocalGameService::demoBalance + 2000);
    QVERIFY(notes.waitFor(QStringLiteral("account page \"DEPOSIT\""), 2));
    const QRect topBarBalance(0, 0, 44, 30);
    QVERIFY2(mahjong::test::waitFor([&] { return differingPixels(grabMainWindow(), before, topBarBalance) > 20; }),
             "the balance in the top bar changes");
    QTest::qWait(2000);
    const QImage depositPage = grabMainWindow();
    QVERIFY(depositPage.save(screenshotPath(QStringLiteral("deposit_page.png"))));
    // The browser stands above the start page: below its links the page is empty.
    QVERIFY2(!mahjong::test::measureTextContrast(depositPage, QRect(140, 480, 740, 140)).readable(),
             "the start page shows through the browser");

    // "Back to the game" closes the browser through the page object.
    QVERIFY(display.click(origin + QPoint(217, 352)));
    QVERIFY2(mahjong::test::waitFor([&] { return differingPixels(grabMainWindow(), startPage, browserArea) < 2000; }, 10000),
             "the browser closes");

    // The start page's practice link: the client asks for a Classic practice table by its address, the
    // server offers one, and the client joins it.
    QVERIFY(display.click(origin + QPoint(389, 616)));
    QVERIFY2(notes.waitFor(QStringLiteral("filtered join of \"/Practice/Classic/4/\": table")), qPrintable(notes.all()));
    QVERIFY(notes.waitFor(QStringLiteral("sits down at robot table")));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("creating game page for table")); },
                            startTimeoutMs));
    const int table = notes.lastTable(QRegularExpression(QStringLiteral("sits down at robot table (\\d+)")));
    QVERIFY(QString::fromStdString(
                std::find_if(service->lobbyTables().begin(), service->lobbyTables().end(),
                             [&](const pp::table_snapshot_packet& t) { return t.table_id == table; })
                    ->lobby_path)
                .startsWith(QStringLiteral("101/Practice/Classic-")));
    QVERIFY2(playInTheSeatDialog(origin, notes, table), qPrintable(notes.all()));

    quitWithEveryRequestAnswered(client, window);
}

void TestClient::registersForTheOpenTournamentAndWatchesATable()
{
    QVERIFY2(display.hasInputExtension(), "the X server offers XTEST");
    webHost = std::make_unique<FakeWebHost>();
    QVERIFY(webHost->start());
    webPages = std::make_unique<LocalWebPages>(*webHost, *service);
    service->setRobotPlay({.seed = 7, .robotPauseMs = 400, .timeToActMs = 20000});
    service->setLobbyInterval(0);
    const Notes notes(*service, *webPages);
    Client client(*environment, display.name(), server->port(), serverUp, false,
                  {QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret"),
                   QStringLiteral("--httphost"), webPages->webHost()});
    XvfbDisplay::Window window;
    const QPoint origin = logInToTheStartPage(client, window);
    if (QTest::currentTestFailed())
        return;

    // "Register" of "Local Open" in the upcoming tournaments beside the start page, then the
    // registration dialog's accept button.
    const QImage before = grabMainWindow();
    QVERIFY(display.click(origin + QPoint(892, 519)));
    QTest::qWait(1500);
    QVERIFY(grabMainWindow().save(screenshotPath(QStringLiteral("tournament_registration.png"))));
    QVERIFY(display.click(origin + QPoint(569, 507)));
    QVERIFY2(notes.waitFor(QStringLiteral("registration for tournament 1: status 0")), qPrintable(notes.all()));
    QCOMPARE(service->balance(), LocalGameService::demoBalance - 550);
    const QRect topBarBalance(0, 0, 44, 30);
    QVERIFY2(mahjong::test::waitFor([&] { return differingPixels(grabMainWindow(), before, topBarBalance) > 20; }),
             "the balance in the top bar drops");

    // Its "Info": the detail dialog lists the players, the user among them.
    QVERIFY(display.click(origin + QPoint(971, 519)));
    QVERIFY(mahjong::test::waitFor(
        [&] {
            return environment->logContains(
                QStringLiteral("pid: %1 table_points:").arg(LocalGameService::firstPlayerId));
        },
        startTimeoutMs));
    QTest::qWait(1500);
    QVERIFY(grabMainWindow().save(screenshotPath(QStringLiteral("tournament_registered.png"))));
    constexpr std::uint32_t escapeKey = 0xff1b;
    display.pressKey(window.id, escapeKey);
    QTest::qWait(500);

    // The Play tab, a full table at the top of the list, and Watch in its preview.
    QVERIFY(clickUntil(origin + QPoint(133, 150), QStringLiteral("showing the lobby tab")));
    QVERIFY(mahjong::test::waitFor([&] { return environment->logContains(QStringLiteral("Got table 3 ")); }, startTimeoutMs));
    QTest::qWait(500);
    QVERIFY(clickUntil(origin + QPoint(120, 322), QStringLiteral("table seated response")));
    QTest::qWait(800);
    QVERIFY(display.click(origin + QPoint(971, 452)));
    QVERIFY2(notes.waitFor(QStringLiteral("watches robot table")), qPrintable(notes.all()));
    const int table = notes.lastTable(QRegularExpression(QStringLiteral("watches robot table (\\d+)")));
    QVERIFY(mahjong::test::waitFor(
        [&] { return environment->logContains(QStringLiteral("creating game page for table %1").arg(table)); },
        startTimeoutMs));
    // The robots play on: a few discards, then the picture.
    QVERIFY(notes.waitFor(QStringLiteral("table %1: hand 1 starts").arg(table)));
    QTest::qWait(6000);
    QVERIFY(grabMainWindow().save(screenshotPath(QStringLiteral("watched_table.png"))));

    // The side bar's Leave ends the watch: the table's page goes, the robot table with it.
    QVERIFY(display.click(origin + QPoint(836, 46)));
    QVERIFY2(notes.waitFor(QStringLiteral("stops watching robot table %1").arg(table)), qPrintable(notes.all()));
    QVERIFY(mahjong::test::waitFor(
        [&] { return environment->logContains(QStringLiteral("table view %1 destroyed").arg(table)); }, startTimeoutMs));
    QVERIFY(!service->robotTable(table));

    quitWithEveryRequestAnswered(client, window);
}

void TestClient::twoTablesPlayOnWhileTheLobbyChurns()
{
    QVERIFY2(display.hasInputExtension(), "the X server offers XTEST");
    webHost = std::make_unique<FakeWebHost>();
    QVERIFY(webHost->start());
    webPages = std::make_unique<LocalWebPages>(*webHost, *service);
    // The user's turns run out quickly, so the tables play on by themselves; the lobby stands still
    // until both tables are taken.
    service->setRobotPlay({.seed = 11, .robotPauseMs = 150, .timeToActMs = 800, .readyTimeMs = 10000});
    service->setLobbyInterval(0);
    const Notes notes(*service, *webPages);
    Client client(*environment, display.name(), server->port(), serverUp, false,
                  {QStringLiteral("--user"), QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("secret"),
                   QStringLiteral("--httphost"), webPages->webHost()});
    XvfbDisplay::Window window;
    const QPoint origin = logInToTheStartPage(client, window);
    if (QTest::currentTestFailed())
        return;

    // Two practice tables through the start page's practice link; the strip's lobby button leads
    // back to the start page between them.
    std::vector<int> tables;
    for (int k = 1; k <= 2; ++k) {
        QVERIFY(display.click(origin + QPoint(389, 616)));
        QVERIFY2(notes.waitFor(QStringLiteral("sits down at robot table"), k), qPrintable(notes.all()));
        tables.push_back(notes.lastTable(QRegularExpression(QStringLiteral("sits down at robot table (\\d+)"))));
        QVERIFY(mahjong::test::waitFor(
            [&] {
                return environment->logContains(QStringLiteral("creating game page for table %1").arg(tables.back()));
            },
            startTimeoutMs));
        QVERIFY2(playInTheSeatDialog(origin, notes, tables.back()), qPrintable(notes.all()));
        if (k == 1) {
            QVERIFY(display.click(origin + QPoint(73, 15)));
            QTest::qWait(1500);
        }
    }
    QVERIFY(tables[0] != tables[1]);

    // The lobby's churn, many times faster than in a run: it goes through every table many times over, with tables
    // leaving and coming back, until both tables have played on into their second hand.
    service->setLobbyInterval(250);
    const auto playedOn = [&] {
        return notes.count(QStringLiteral("leaves the lobby")) > 20
               && std::all_of(tables.begin(), tables.end(), [&](int table) {
                      return notes.count(QStringLiteral("table %1: hand 2 starts").arg(table)) >= 1;
                  });
    };
    QElapsedTimer playing;
    playing.start();
    while (!playedOn() && playing.elapsed() < 120000) {
        QTest::qWait(1000);
        QCOMPARE(client.process.state(), QProcess::Running);
        for (const int table : tables) {
            QVERIFY2(service->robotTable(table), qPrintable(notes.all()));
            QCOMPARE(notes.count(QStringLiteral("table %1 leaves the lobby").arg(table)), 0);
        }
    }
    service->setLobbyInterval(0);
    QVERIFY(notes.count(QStringLiteral("leaves the lobby")) > 20);
    for (const int table : tables) {
        QVERIFY2(notes.count(QStringLiteral("table %1: hand 2 starts").arg(table)) >= 1, qPrintable(notes.all()));
        QCOMPARE(notes.count(QStringLiteral("robot table %1 closed").arg(table)), 0);
    }
    QVERIFY(grabMainWindow().save(screenshotPath(QStringLiteral("two_tables.png"))));

    quitWithEveryRequestAnswered(client, window);
}

MAHJONG_TEST_MAIN_CORE(TestClient)
#include "tst_client.moc"
