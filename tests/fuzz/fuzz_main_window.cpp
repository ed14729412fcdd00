// Fuzzes the main window's handlers of what the game server sends: notices and system messages,
// refused joins and watches, invitations, the client configuration, the balance, and the web pages
// the server names, whose addresses are templates ({host}, {locale}, {sku}, {partnerId}) that the
// window expands and opens in its own browser, in the system's browser or in its pages. The whole
// client stands behind it: the window logs in to the loopback game service of the tests and reaches
// the lobby once per session; each input is then frames that the server sends as they stand.
//
// Before each input the window asks for four pages of the service (help, support, the deposit page,
// external support) and two of the local service (the password reset and the account terms): a
// service reply numbered k in the input answers the k-th of them (see ReplyNumbers), whatever page
// or other service message it holds. It also asks to join the first lobby table with a free seat
// and to watch the next one (tables 1 and 2 of the local lobby), which the service leaves to the
// input to answer. The system's browser and the window's own browser are stand-ins here that check what
// they are given: the system's browser only web addresses, https unless on loopback; the window's
// browser only addresses a page may have. The window stays hidden, so that its web pages are never
// made. A protocol error or a forced logout ends the session (the next input logs in afresh) and
// refuses the frame.

#include "frame_source.h"

#include "../main_window/main_window_fixture.h"

#include "graphics/tile_graphics.h"
#include "main_window/web_origins.h"
#include "main_window/web_pieces.h"
#include "widget_application.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using mahjong::test::Client;

// The system's browser: web addresses only, never plain http elsewhere than on loopback.
class SystemBrowser : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url)
    {
        const QString scheme = url.scheme();
        if ((scheme != QLatin1String("https") && scheme != QLatin1String("http"))
            || (scheme == QLatin1String("http") && !isLoopbackHost(url.host())))
            std::abort();
    }
};

// The window's browser, without the web engine: it takes only addresses a page may have.
class Browser : public EmbeddedBrowserDialog
{
public:
    using EmbeddedBrowserDialog::EmbeddedBrowserDialog;
    void setUrl(const QUrl& url) override
    {
        if (!isLoadablePageUrl(secureWebUrl(url)))
            std::abort();
    }
};

struct Session
{
    Client client;
    std::unique_ptr<fuzz::ReplyNumbers> numbers;
    // The tables the window asks to join and to watch before each input.
    qint32 joined = 0;
    qint32 watched = 0;
    int inputs = 0;
    bool ready = false;
};

// What a session gathers (boxes, tables, names) grows with its inputs: a fresh one now and then.
constexpr int inputsPerSession = 500;

// Not destroyed at the end of the process, like the application object it needs.
Session* session = nullptr;

void appendFrame(QByteArray& bytes, const message_t& message)
{
    const auto length = static_cast<std::uint32_t>(message.size() + 4);
    for (const int shift : {24, 16, 8, 0})
        bytes.append(static_cast<char>(length >> shift));
    bytes.append(reinterpret_cast<const char*>(message.data()), static_cast<qsizetype>(message.size()));
}

bool waitFor(const std::function<bool()>& done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

bool ended(const Session& s)
{
    return !s.client.ui.exitCodes.isEmpty() || !s.client.server.hasClient();
}

// A window logged in and in the lobby; the service answers its page questions no more.
bool startSession()
{
    delete session;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session = new Session;
    Client& client = session->client;
    client.service.setLobbyInterval(0);
    // Hidden before it is first drawn: the places of the web pages make no page (and so start no
    // web engine) while they are not on screen.
    client.window->onStartupFinished(true);
    client.window->hide();
    if (!waitFor([&] { return client.loginButton()->isEnabled(); }, mahjong::test::settleMs))
        return false;
    client.loginButton()->click();
    const TableModel* tables = client.window->findChild<LobbyController*>()->tableModel();
    const int listed = static_cast<int>(client.service.lobbyTables().size());
    if (!waitFor([&] { return tables->rowCount() == listed && !QApplication::overrideCursor(); }, mahjong::test::settleMs))
        return false;
    namespace pp = platform_protocol;
    const FakeGameServer::Answer none = [](const message_t&) { return std::vector<std::vector<unsigned char>>(); };
    for (const std::uint8_t request :
         {pp::service_transport_packet::class_id, pp::local_service_transport_packet::class_id,
          pp::join_table_packet::class_id, pp::watch_table_packet::class_id, pp::leave_table_packet::class_id,
          pp::unwatch_table_packet::class_id})
        client.server.answerWith(request, none);
    for (const pp::table_snapshot_packet& table : client.service.lobbyTables()) {
        if (!session->joined && table.seated < table.capacity)
            session->joined = table.table_id;
        else if (!session->watched)
            session->watched = table.table_id;
    }
    (new Browser(client.window.get()))->show();
    session->ready = true;
    return true;
}

// The tile worker renders the table's tiles at a new scale on a thread of its own. The application
// lets it go when it ends; here it never ends, and a worker still running when the process ends
// would read images while the process takes the image readers down: it is let go after each input.
void letTileWorkerGo()
{
    QMetaObject::invokeMethod(TileGraphics::get(), "onAboutToQuit", Qt::DirectConnection);
}

// Asks for the pages that the input's replies answer, and waits until the server has the questions.
bool askForPages(Session& s)
{
    MainWindow& window = *s.client.window;
    FakeGameServer& server = s.client.server;
    server.clearReceivedFrames();
    s.numbers = std::make_unique<fuzz::ReplyNumbers>();
    window.onHelp();
    window.onSupport();
    window.onDeposit();
    window.onExternSupport();
    window.onResetPassword();
    window.onCreateUserTerms();
    window.joinTable(s.joined);
    window.watchTable(s.watched);
    if (!server.waitForFrames(6, 10000))
        return false;
    for (const message_t& frame : server.receivedFrames())
        s.numbers->sent(frame);
    return true;
}

// Two pings of the service, each answered after what came before it; false when the session ended.
bool settle(Session& s)
{
    for (int round = 0; round < 2; ++round) {
        const int before = s.client.service.pongs();
        s.client.service.ping();
        if (!waitFor([&] { return s.client.service.pongs() > before || ended(s); }, 20000) || ended(s))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The window's settings and caches in a folder of this process, removed when it ends.
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    fuzz::startWidgetApplication(argc, argv);
    static SystemBrowser browser;
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    // The fatal boxes are modal; they are closed as soon as they show, as the user would.
    static QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if ((!session || !session->ready || ended(*session) || ++session->inputs > inputsPerSession) && !startSession())
        std::abort();
    if (!askForPages(*session))
        std::abort();

    fuzz::Refusals refusals;
    fuzz::FrameSource source(data, size, refusals);
    source.renumberWith(*session->numbers);
    // A seed's frames go one at a time, so that a refusal is known by its frame; fuzzing sends
    // the input in one write.
    const bool stepwise = fuzz::Refusals::expected() != fuzz::Refusals::Expect::Anything;
    QByteArray bytes;
    const auto send = [&] {
        session->client.server.sendRaw(bytes);
        bytes.clear();
        if (settle(*session))
            return true;
        session->ready = false;
        return false;
    };
    while (message_ptr message = source.next()) {
        appendFrame(bytes, *message);
        if (stepwise && !send()) {
            source.refuseLast("the session ended");
            break;
        }
    }
    if (!stepwise && !send())
        refusals.refuse("the session ended");
    session->numbers.reset();
    // The wait cursors of requests the input left unanswered.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    letTileWorkerGo();
    return 0;
}

#include "fuzz_main_window.moc"
