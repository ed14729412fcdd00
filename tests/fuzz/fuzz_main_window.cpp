// Fuzzes the main window's handlers of what the game server sends: notices and system messages,
// refused joins and watches, invitations, the client configuration, the balance, and the web pages
// the server names, whose addresses are templates ({host}, {locale}, {sku}, {partnerId}) that the
// window expands and opens in its own browser, in the system's browser or in its pages; and the
// links that pages and table windows hand to the window. The whole client stands behind it: the
// window logs in to the loopback game service of the tests and reaches the lobby once per session;
// each input is then frames that the server sends as they stand.
//
// Two frames are no server's (the protocol uses neither class byte), and the harness acts on them
// instead of sending them to the window:
// - class 0xFF carries a link, UTF-8, that the harness hands to MainWindow::onLaunchBrowser, as a
//   page's or a table window's click would;
// - class 0xFE carries a view, UTF-8, that the player brings in front: a lobby tab by the name that
//   MainWindow::onDisplayTab knows ("welcome", "lobby", "tournament", ...), which the harness hands
//   to it after the table selector's lobby button (MainWindow::onTableClicked(-1)), or a table by
//   its id in decimal, handed to MainWindow::onTableClicked as the table's button would when the
//   window has its page (nothing otherwise);
// - class 0xFD carries keys, Latin-1, that the player types where the keyboard is, 30 ms apart on
//   the clock of his inputs, handed over as the window system does (stamped, with scan codes, shortcut
//   override first): printable characters, a line feed for Return, 0x1B for Escape, 0x08 Backspace,
//   0x09 Tab, 0x7F Delete, 0x10 to 0x17 Left, Right, Up, Down, Home, End, Page Up and Page Down, 0x18 Backtab
//   (Shift+Tab), 0x19 F6, and
//   0x00 for a pause of the player's (the boxes' pause passes on their clock); 0x01 holds the next key down (its
//   auto-repeats come after two thirds of a second, 25 a second, for a second and a half on the boxes'
//   clock, then it is let go), 0x02 types it with Shift, let go before the key as X11 reports it (the
//   key comes up under its unshifted code and the same scan code), 0x03 with Alt (a mnemonic), 0x04
//   with Control, and 0x05 presses it and keeps it down until the next key frame begins or the input
//   ends (what the server sends between comes while it is held); after 0x06 the frame's keys were
//   pressed 0.3 s before the window reads them, while it was busy with what came before (a box it
//   showed, a page it brought in front): they go back where the player aimed them; the rest is
//   skipped. A key frame begins 0.3 s after what came before it: the player saw it, and did not pause;
// - class 0xFC carries an object name, Latin-1: the player clicks the left end of the shown widget of
//   that name on the page in front (not in a box), such as the lobby's search field "freeTextSearch";
// - class 0xFB (no text): the player drags the front-most box by its title bar until it lies over the
//   right 40 pixels of what has the keyboard, across its middle line.
//
// Each input begins as the session's first did (see startAfresh), with the window shown and active, as
// the player has it, and the keyboard where a fresh session puts it; it is hidden at the input's end. Before each input the window asks for four pages
// of the service (help, support, the deposit page,
// external support) and two of the local service (the password reset and the account terms): a
// service reply numbered k in the input answers the k-th service request of this input (see
// ReplyNumbers), whatever page or other service message it holds: the four questions first, then
// those that the input's links make (so a link's question is the fifth). It also asks to join the
// first lobby table with a free seat and to watch the next one (tables 1 and 2 of the local lobby),
// which the service leaves to the input to answer. The system's browser and the window's own
// browser are stand-ins here that check what they are given: the system's browser only web
// addresses, https unless on loopback; the window's browser only addresses a page may have. The
// window's browser, shown when the session begins, is a box of the window like the client's: it
// waits for the page it was opened on, and takes the keyboard when it shows a page. The web
// module is looked for where it is not, so that no page starts the web engine: a shown window's
// pages say that they cannot be shown. A protocol error or a forced logout ends the session (the
// next input logs in afresh) and refuses the frame.
//
// What a seed is for is counted (see reached.h): the signals of the window, its player directory,
// its controllers and its coming events; "box:<title>" for each in-window box shown (spaces in the
// title as "_"); "browser" and "system browser" for each address the stand-ins get, and
// "account:<page>" for the account page the window's browser is sent to ("clientRedirectPage");
// "label:<name>" for each label of the window whose text differs at the end of the input from what
// it showed when the session began (so that a second play of the input counts it too); "link" for
// each link handed over; "page_request:<n>" for each web page of kind n that the window asks the
// server for during the input; "pong" for each answer to a ping of the input; "view" for each view
// handed over; "keys" for each key frame, "keys_closed_a_box" for each key frame after which fewer
// message boxes show than before it; for each key "key_sent_back" when a key pressed while the window was busy
// went into the field he typed into before it, "key_typed_into_a_field" when a letter or Space typed while a box
// shows went into the field he typed into, and "page_typed_on_came_back" when it brought back the page he typed on; for each editing or moving key its
// class ("key_editing" for Backspace and Delete, "key_arrow", "key_home_end", "key_page", "key_tab", "key_backtab",
// "key_f6") and what it did: "key_edited_a_field" when the text of the field with the keyboard changed,
// "key_moved_the_caret" when only its cursor moved, "key_moved_a_row" when the current row of the list with the
// keyboard changed, "key_moved_the_keyboard" when the keyboard went to another widget, and "f6_entered_a_box" when
// F6 took it into a box;
// "click" and "drag" for each of those frames, and "field_kept_the_keys" for
// each key frame of printable keys typed into a page's text field over part of which a box lies, every
// key of which the field took. The window's boxes (its in-window dialogs other than the parts of a table's picture)
// are looked at when the input begins and after each of its steps (a frame, a link, a view):
// "box_moved_up" for each box moved from its page to the window, in front of the boxes over the
// page; "box_waits" for each box hidden without being closed that was shown at the last look or
// was moved up since; "box_in_turn:<title>" for each message box first seen waiting its turn behind another;
// "box_back" for each such waiting box that shows again; "keyboard_back" for
// each box that has the keyboard and was open at the last look without it. The boxes an input
// opened are closed at its end.

#include "frame_source.h"
#include "reached.h"
#include "tile_set_ready.h"

#include "../main_window/main_window_fixture.h"
#include "../support/as_the_player.h"
#include "../support/settable_clock.h"
#include <qpa/qwindowsysteminterface.h>

#include "app/mahjong_dialog.h"
#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "game_window/table_selector.h"
#include "graphics/tile_graphics.h"
#include "main_window/web_origins.h"
#include "main_window/web_pieces.h"
#include "player_db/player_db.h"
#include "protocol/table_request_handler.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/tournaments_controller.h"
#include "widget_application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// AddressSanitizer keeps the stack of every allocation and free in a depot that it never empties.
// Qt's libraries are built without frame pointers: the fast unwinder takes stale stack slots for
// return addresses, so nearly every stack past the second frame is new, and the depot grew by about
// 30 MB per thousand varied inputs while nothing of the client's was kept. The exact unwinder
// records the real stacks, which repeat; twelve frames of them reach the client's code and cost a
// third more time than the fast unwinder's thirty. ASAN_OPTIONS still overrides these.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=12";
}

namespace {

using mahjong::test::Client;

// The class bytes of the harness's link, view and key frames.
constexpr std::uint8_t linkFrame = 0xFF;
constexpr std::uint8_t viewFrame = 0xFE;
constexpr std::uint8_t keysFrame = 0xFD;
constexpr std::uint8_t clickFrame = 0xFC;
constexpr std::uint8_t dragFrame = 0xFB;
// The keys of one frame that are typed; the rest are skipped.
constexpr int keysTypedAtMost = 64;
// How far apart the player types the keys of a frame, how long after what came before the frame he begins, and how
// long before they are read he pressed those after 0x06, on the clock of his inputs.
constexpr int keyEveryMs = 30;
constexpr int reactionMs = 300;
constexpr int busyForMs = 300;
// The window system's clock runs with the clock of the player's inputs, from an origin of its own.
constexpr quint64 stampOrigin = 1'000'000'000;

// What the input in play reached; null between inputs.
fuzz::Reached* reached = nullptr;

void count(const QString& name)
{
    if (reached)
        reached->count(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString());
}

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
        count(QStringLiteral("system browser"));
    }
};

// The window's browser, without the web engine: it takes only addresses a page may have. A box of
// the page it was opened on, with a place for the page that takes the keyboard, like the client's.
class Browser : public EmbeddedBrowserDialog
{
public:
    explicit Browser(QWidget* parent) : EmbeddedBrowserDialog(parent, ShowCloseButton | BelongsToPage)
    {
        auto* content = new QWidget(this);
        auto* page = new QWidget(content);
        page->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(content))->addWidget(page);
        setWidget(content);
    }

    void setUrl(const QUrl& url) override
    {
        if (!isLoadablePageUrl(secureWebUrl(url)))
            std::abort();
        count(QStringLiteral("browser"));
        const QString page = QUrlQuery(url).queryItemValue(QStringLiteral("clientRedirectPage"));
        if (!page.isEmpty())
            count(QStringLiteral("account:") + page);
    }
};

// Counts the in-window boxes as they are shown (to the window only while it is hidden), and what the
// steps of the input did to the window's boxes and the keyboard.
class BoxCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShowToParent:
            if (const auto* box = qobject_cast<const ModelessMsgBox::MsgBox*>(watched))
                count(QStringLiteral("box:") + box->windowTitle());
            break;
        case QEvent::ParentChange:
            // Made elsewhere, now a child of the window.
            if (auto* box = qobject_cast<MahjongDialog*>(watched);
                box && box->parentWidget() && box->parentWidget()->isWindow() && box->home() != box->parentWidget()) {
                count(QStringLiteral("box_moved_up"));
                movedUp.emplace_back(box);
            }
            break;
        case QEvent::Close:
            if (auto* box = qobject_cast<MahjongDialog*>(watched))
                closed.emplace_back(box);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    // Looks at the window's boxes, when the input begins and after each of its steps (see the header).
    void step(const QWidget& window)
    {
        const QWidget* const focus = window.focusWidget();
        std::vector<Seen> now;
        for (MahjongDialog* box : window.findChildren<MahjongDialog*>()) {
            if (box->isPartOfPage())
                continue;
            const bool shown = !box->isHidden();
            const bool waits = !shown && !holds(closed, box);
            const bool keyboard = focus && (focus == box || box->isAncestorOf(focus));
            const auto before = std::find_if(seen.begin(), seen.end(), [box](const Seen& s) { return s.box == box; });
            const bool known = before != seen.end();
            if (waits && (known ? before->shown : holds(movedUp, box)))
                count(QStringLiteral("box_waits"));
            if (const auto* message = qobject_cast<const ModelessMsgBox::MsgBox*>(box);
                message && waits && !known && !holds(movedUp, box))
                count(QStringLiteral("box_in_turn:") + message->windowTitle());
            if (shown && known && before->waits)
                count(QStringLiteral("box_back"));
            if (keyboard && known && (before->shown || before->waits) && !before->keyboard)
                count(QStringLiteral("keyboard_back"));
            now.push_back({box, shown, waits, keyboard});
        }
        seen = std::move(now);
        movedUp.clear();
    }

private:
    struct Seen
    {
        QPointer<MahjongDialog> box;
        bool shown;
        bool waits;
        bool keyboard;
    };

    static bool holds(const std::vector<QPointer<MahjongDialog>>& boxes, const MahjongDialog* box)
    {
        return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
    }

    std::vector<Seen> seen;
    std::vector<QPointer<MahjongDialog>> movedUp;
    std::vector<QPointer<MahjongDialog>> closed;
};

struct Session
{
    // The invitations' clock, an hour later at each input: an inviter's earlier invitation does not
    // keep this one's box away. Declared before the window, which keeps it.
    SettableClock invitationClock;
    Client client;
    std::unique_ptr<fuzz::ReplyNumbers> numbers;
    // The frames the server received that the reply numbers have seen.
    std::size_t recorded = 0;
    // The values of the input's pings, which the window's pongs echo.
    std::set<std::int32_t> inputPings;
    // The texts of the window's named labels in the lobby, before any input.
    std::map<QString, QString> labelsAtStart;
    // The tables the window asks to join and to watch before each input.
    qint32 joined = 0;
    qint32 watched = 0;
    // The window's browser of the input in play.
    QPointer<Browser> browser;
    // The key a key frame left held down (0x05): its code, scan code and text.
    struct HeldKey
    {
        int code;
        quint32 scanCode;
        QString text;
    };
    std::optional<HeldKey> held;
    // The keys of the frame in play were pressed while the window was busy (0x06).
    bool busy = false;
    // The field the player last typed a letter into.
    QPointer<QLineEdit> typedField;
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

// The texts of the window's named labels.
std::map<QString, QString> labelTexts(const QWidget& window)
{
    std::map<QString, QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            texts[label->objectName()] = label->text();
    return texts;
}

// A window logged in and in the lobby; the service answers its page questions no more.
bool startSession()
{
    delete session;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session = new Session;
    Client& client = session->client;
    client.window->setInvitationClock(&session->invitationClock);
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
    session->labelsAtStart = labelTexts(*client.window);
    // The tile set the window loaded at its start is rendered before the first input.
    fuzz::awaitTileRendering();
    session->ready = true;
    return true;
}

// Every input begins as the first of the session did, whatever the inputs before it left: no table open,
// the lobby's first tab in front, no box but a new browser of the window's, which takes the keyboard as it
// shows, and no box's wait for a pause left running. What one input reaches then does not depend on those
// played before it (libFuzzer plays each input twice when it looks for leaks, and a campaign plays a whole
// corpus in one process).
void startAfresh(Session& s)
{
    mahjong::test::TestableMainWindow& window = *s.client.window;
    // The tables the window asks for are listed again if the input had them removed.
    const TableModel* tables = window.findChild<LobbyController*>()->tableModel();
    for (const platform_protocol::table_snapshot_packet& table : s.client.service.lobbyTables())
        if ((table.table_id == s.joined || table.table_id == s.watched) && !tables->hasTable(table.table_id))
            s.client.server.sendFrame(finished_frame(table));
    if (!waitFor([&] { return tables->hasTable(s.joined) && tables->hasTable(s.watched); }, mahjong::test::settleMs))
        std::abort();
    window.onTableClicked(TableSelector::lobbyId);
    window.onDisplayTab(QStringLiteral("welcome"));
    // Those that wait for their page too; then those that answers opened (the questions about the tables of
    // an earlier session come one after the other).
    for (int round = 0; round < 100; ++round) {
        QList<QPointer<MahjongDialog>> open;
        for (MahjongDialog* box : window.findChildren<MahjongDialog*>())
            if (!box->isPartOfPage() && box != s.browser && (round == 0 || !box->isHidden()))
                open.append(box);
        if (open.isEmpty())
            break;
        for (const QPointer<MahjongDialog>& box : open)
            if (box)
                box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the window kept of the inputs before: the game controller's records, none left without its page,
    // and the player's word on each table, once the boxes' answers are in (as if the client began anew); the
    // lobby's search, and the texts of its labels.
    window.findChild<GameController*>()->forgetTables();
    window.forgetTablesReportedAtLogin();
    for (QLineEdit* search : window.findChildren<QLineEdit*>(QStringLiteral("freeTextSearch")))
        search->clear();
    for (QLabel* label : window.findChildren<QLabel*>())
        if (const auto start = s.labelsAtStart.find(label->objectName()); start != s.labelsAtStart.end())
            label->setText(start->second);
    delete s.browser;
    s.typedField = nullptr;
    s.client.pauseTyping();
    s.browser = new Browser(&window);
    s.browser->show();
    // The keyboard where a fresh session puts it, with the new browser, not where the inputs before left it.
    if (QWidget* focus = window.focusWidget())
        focus->clearFocus();
    s.browser->focusIn();
}

// Hands the frames the server has received since the last call to the reply numbers, and counts
// the web pages asked for among them.
void recordRequests(Session& s, bool counted)
{
    const std::vector<message_t>& frames = s.client.server.receivedFrames();
    for (; s.recorded < frames.size(); ++s.recorded) {
        const message_t& frame = frames[s.recorded];
        s.numbers->sent(frame);
        if (!counted)
            continue;
        if (!frame.empty() && frame.front() == platform_protocol::ping_packet::class_id
            && s.inputPings.count(mahjong::test::read<platform_protocol::ping_packet>(frame).value) != 0)
            count(QStringLiteral("pong"));
        for (QString request : mahjong::test::requestsSent({frame}))
            if (request.startsWith(QLatin1String("page ")))
                count(request.replace(0, 5, QStringLiteral("page_request:")));
    }
}

// The value of a ping of the input; none for any other frame.
std::optional<std::int32_t> pingValue(const message_t& message)
{
    if (message.size() != 5 || message[0] != platform_protocol::ping_packet::class_id)
        return std::nullopt;
    return static_cast<std::int32_t>(std::uint32_t{message[1]} << 24 | std::uint32_t{message[2]} << 16
                                     | std::uint32_t{message[3]} << 8 | std::uint32_t{message[4]});
}

// Asks for the pages that the input's replies answer, and waits until the server has the questions.
bool askForPages(Session& s)
{
    MainWindow& window = *s.client.window;
    FakeGameServer& server = s.client.server;
    server.clearReceivedFrames();
    s.recorded = 0;
    s.inputPings.clear();
    s.invitationClock.advance(3600 * 1000);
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
    recordRequests(s, false);
    return true;
}

// Two pings of the service, each answered after what came before it; false when the session ended.
// What the window asked meanwhile is then at the server.
bool settle(Session& s)
{
    for (int round = 0; round < 2; ++round) {
        const int before = s.client.service.pongs();
        s.client.service.ping();
        if (!waitFor([&] { return s.client.service.pongs() > before || ended(s); }, 20000) || ended(s))
            return false;
    }
    recordRequests(s, true);
    return true;
}

// Brings the view in front (see the header).
void bringInFront(MainWindow& window, const QString& view)
{
    bool isNumber = false;
    const qint32 tableId = view.toInt(&isNumber);
    if (isNumber) {
        if (window.findChild<GameController*>()->window(tableId))
            window.onTableClicked(tableId);
        return;
    }
    window.onTableClicked(TableSelector::lobbyId);
    window.onDisplayTab(view);
}

bool isInABox(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (qobject_cast<const MahjongDialog*>(at))
            return true;
    return false;
}

// The text field of a page that has the keyboard, if a shown box lies over part of it.
QLineEdit* fieldUnderABox(const MainWindow& window)
{
    auto* field = qobject_cast<QLineEdit*>(window.focusWidget());
    if (!field || !field->isVisible() || isInABox(field))
        return nullptr;
    const QRect area(field->mapTo(&window, QPoint(0, 0)), field->size());
    for (const MahjongDialog* box : window.findChildren<MahjongDialog*>())
        if (!box->isPartOfPage() && box->isVisible()
            && QRect(box->mapTo(&window, QPoint(0, 0)), box->size()).intersects(area))
            return field;
    return nullptr;
}

// The editing and moving keys of a key frame, by their bytes, with their text and X11 scan code.
struct EditingKey
{
    char byte;
    Qt::Key key;
    const char* text;
    quint32 scanCode;
};
constexpr EditingKey editingKeys[] = {
    {'\x08', Qt::Key_Backspace, "\b", 22},  {'\x09', Qt::Key_Tab, "\t", 23},      {'\x7f', Qt::Key_Delete, "\x7f", 119},
    {'\x10', Qt::Key_Left, "", 113},        {'\x11', Qt::Key_Right, "", 114},     {'\x12', Qt::Key_Up, "", 111},
    {'\x13', Qt::Key_Down, "", 116},        {'\x14', Qt::Key_Home, "", 110},      {'\x15', Qt::Key_End, "", 115},
    {'\x16', Qt::Key_PageUp, "", 112},      {'\x17', Qt::Key_PageDown, "", 117},     {'\x18', Qt::Key_Backtab, "", 23},
    {'\x19', Qt::Key_F6, "", 72},
};

// The class of an editing or moving key by its byte, as the seeds' reach lines name it; null for another key.
const char* keyClassOf(char byte)
{
    switch (byte) {
    case '\x08':
    case '\x7f':
        return "key_editing";
    case '\x09':
        return "key_tab";
    case '\x18':
        return "key_backtab";
    case '\x19':
        return "key_f6";
    case '\x14':
    case '\x15':
        return "key_home_end";
    case '\x16':
    case '\x17':
        return "key_page";
    default:
        return byte >= '\x10' && byte <= '\x13' ? "key_arrow" : nullptr;
    }
}

// What has the keyboard, as an editing or moving key may change it.
struct KeyboardState
{
    QPointer<QWidget> focus;
    QString text;
    int cursor = -1;
    int row = -1;
    bool inABox = false;

    static KeyboardState of(const QWidget& window)
    {
        KeyboardState state;
        state.focus = window.focusWidget();
        if (const auto* field = qobject_cast<const QLineEdit*>(state.focus.data())) {
            state.text = field->text();
            state.cursor = field->cursorPosition();
        } else if (const auto* list = qobject_cast<const QAbstractItemView*>(state.focus.data())) {
            state.row = list->currentIndex().row();
        }
        state.inABox = state.focus && isInABox(state.focus);
        return state;
    }
};

// Counts what an editing or moving key did where the keyboard was.
void countKeyEffect(const KeyboardState& before, const KeyboardState& after, char byte)
{
    if (before.focus != after.focus) {
        count(QStringLiteral("key_moved_the_keyboard"));
        if (byte == '\x19' && after.inABox && !before.inABox)
            count(QStringLiteral("f6_entered_a_box"));
        return;
    }
    if (!after.focus)
        return;
    if (before.text != after.text)
        count(QStringLiteral("key_edited_a_field"));
    else if (before.cursor != after.cursor)
        count(QStringLiteral("key_moved_the_caret"));
    if (before.row != after.row)
        count(QStringLiteral("key_moved_a_row"));
}

const EditingKey* editingKeyOf(char byte)
{
    for (const EditingKey& key : editingKeys)
        if (key.byte == byte)
            return &key;
    return nullptr;
}

// The key a byte of a key frame stands for, and its text; nothing for a byte that types nothing.
std::optional<std::pair<Qt::Key, QString>> keyOf(char byte)
{
    if (byte == '\n')
        return std::pair{Qt::Key_Return, QStringLiteral("\r")};
    if (byte == '\x1b')
        return std::pair{Qt::Key_Escape, QString()};
    if (const EditingKey* const key = editingKeyOf(byte))
        return std::pair{key->key, QString::fromLatin1(key->text)};
    if (byte < ' ' || byte > '~')
        return std::nullopt;
    const QChar character = QLatin1Char(byte);
    return std::pair{Qt::Key(character.toUpper().unicode()), QString(character)};
}

// The character a shifted one is typed with on a US keyboard, which X11 reports as the key's release.
char unshifted(char shifted)
{
    static const std::map<char, char> pairs{{'_', '-'}, {'?', '/'}, {'!', '1'}, {'@', '2'}, {':', ';'},
                                            {'"', '\''}, {'+', '='}, {'<', ','}, {'>', '.'}, {'~', '`'}};
    if (const auto pair = pairs.find(shifted); pair != pairs.end())
        return pair->second;
    return shifted >= 'A' && shifted <= 'Z' ? char(shifted - 'A' + 'a') : shifted;
}

// A key event where the keyboard is now, as the window system hands it over: stamped when the player made it.
void sendKey(Session& s, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
             const QString& text, bool repeat = false)
{
    QWindow* const window = s.client.window->windowHandle();
    if (!window)
        return;
    const qint64 madeAt = s.client.keyClock.monotonicMilliseconds() - (s.busy ? busyForMs : 0);
    const quint32 keysym = text.isEmpty() ? 0 : text.front().unicode();
    QWindowSystemInterface::handleExtendedKeyEvent(window, ulong(stampOrigin + quint64(madeAt)), type, key, modifiers,
                                                   scanCode, keysym, 0, text, repeat);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// A key pressed and let go, with a modifier held around it.
void clickKey(Session& s, int key, quint32 scanCode, const QString& text, Qt::KeyboardModifier modifier = Qt::NoModifier)
{
    constexpr quint32 altScanCode = 64;
    constexpr quint32 controlScanCode = 37;
    constexpr quint32 shiftScanCode = 50;
    const int modifierKey = modifier == Qt::AltModifier    ? Qt::Key_Alt
                            : modifier == Qt::ShiftModifier ? Qt::Key_Shift
                                                            : Qt::Key_Control;
    const quint32 modifierScanCode = modifier == Qt::AltModifier    ? altScanCode
                                     : modifier == Qt::ShiftModifier ? shiftScanCode
                                                                     : controlScanCode;
    if (modifier != Qt::NoModifier)
        sendKey(s, QEvent::KeyPress, modifierKey, Qt::NoModifier, modifierScanCode, QString());
    sendKey(s, QEvent::KeyPress, key, modifier, scanCode, text);
    sendKey(s, QEvent::KeyRelease, key, modifier, scanCode, text);
    if (modifier != Qt::NoModifier)
        sendKey(s, QEvent::KeyRelease, modifierKey, modifier, modifierScanCode, QString());
}

// The key a key frame left held down goes up.
void letGo(Session& s)
{
    if (const std::optional<Session::HeldKey> held = std::exchange(s.held, std::nullopt))
        sendKey(s, QEvent::KeyRelease, held->code, Qt::NoModifier, held->scanCode, held->text);
}

int shownMessageBoxes(const MainWindow& window)
{
    const QList<ModelessMsgBox::MsgBox*> boxes = window.findChildren<ModelessMsgBox::MsgBox*>();
    return int(std::count_if(boxes.begin(), boxes.end(), [](const QWidget* box) { return box->isVisible(); }));
}

// The player types the keys where the keyboard is (see the header).
void typeKeys(Session& s, const QByteArray& keys)
{
    MainWindow& window = *s.client.window;
    letGo(s);
    const int boxesBefore = shownMessageBoxes(window);
    const auto countClosed = qScopeGuard([&] {
        if (shownMessageBoxes(window) < boxesBefore)
            count(QStringLiteral("keys_closed_a_box"));
    });
    const QByteArray typed = keys.left(keysTypedAtMost);
    const bool printable = !typed.isEmpty()
                           && std::all_of(typed.begin(), typed.end(), [](char key) { return key >= ' ' && key <= '~'; });
    const QPointer<QLineEdit> field = printable ? fieldUnderABox(window) : nullptr;
    const QString before = field ? field->text() : QString();
    const auto countKept = qScopeGuard([&] {
        if (field && window.focusWidget() == field && field->text() == before + QString::fromLatin1(typed))
            count(QStringLiteral("field_kept_the_keys"));
    });
    // What the last control byte asks of the next key.
    char how = 0;
    s.busy = false;
    s.client.keyClock.advance(reactionMs);
    for (const char byte : typed) {
        if (byte == '\x06') {
            s.busy = true;
            continue;
        }
        if (byte >= '\x01' && byte <= '\x05') {
            how = byte;
            continue;
        }
        if (byte == '\0') {
            s.client.pauseTyping();
            how = 0;
            continue;
        }
        const std::optional<std::pair<Qt::Key, QString>> key = keyOf(byte);
        if (!key)
            continue;
        const auto [code, text] = *key;
        // A scan code of the key's own, as the keyboard gives it.
        const EditingKey* const editing = editingKeyOf(byte);
        const quint32 scanCode = editing ? editing->scanCode : 8 + quint32(static_cast<unsigned char>(unshifted(byte)));
        switch (std::exchange(how, 0)) {
        case '\x01':
            sendKey(s, QEvent::KeyPress, code, Qt::NoModifier, scanCode, text);
            s.client.keyClock.advance(660);
            for (int repeat = 0; repeat < 20; ++repeat) {
                sendKey(s, QEvent::KeyRelease, code, Qt::NoModifier, scanCode, text, true);
                sendKey(s, QEvent::KeyPress, code, Qt::NoModifier, scanCode, text, true);
                s.client.keyClock.advance(40);
            }
            sendKey(s, QEvent::KeyRelease, code, Qt::NoModifier, scanCode, text);
            break;
        case '\x02': {
            constexpr quint32 shiftScanCode = 50;
            const auto base = keyOf(unshifted(byte));
            sendKey(s, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, shiftScanCode, QString());
            sendKey(s, QEvent::KeyPress, code, Qt::ShiftModifier, scanCode, text);
            sendKey(s, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, shiftScanCode, QString());
            sendKey(s, QEvent::KeyRelease, base ? base->first : code, Qt::NoModifier, scanCode,
                    base ? base->second : text);
            break;
        }
        case '\x03':
            clickKey(s, code, scanCode, QString(), Qt::AltModifier);
            break;
        case '\x04':
            clickKey(s, code, scanCode, QString(), Qt::ControlModifier);
            break;
        case '\x05':
            letGo(s);
            sendKey(s, QEvent::KeyPress, code, Qt::NoModifier, scanCode, text);
            s.held = Session::HeldKey{code, scanCode, text};
            break;
        default: {
            if (const char* keyClass = keyClassOf(byte)) {
                const KeyboardState before = KeyboardState::of(window);
                // Backtab comes with Shift held, as the window system reports Shift+Tab.
                if (byte == '\x18')
                    clickKey(s, code, scanCode, text, Qt::ShiftModifier);
                else
                    clickKey(s, code, scanCode, text);
                count(QString::fromLatin1(keyClass));
                countKeyEffect(before, KeyboardState::of(window), byte);
                break;
            }
            // A letter or Space typed while a box shows: the field he typed into takes it. One pressed while the
            // window was busy goes back into the field he typed into before.
            const QPointer<QLineEdit> typedInto = qobject_cast<QLineEdit*>(window.focusWidget());
            const QPointer<QLineEdit> typedBefore = s.typedField;
            const QList<MahjongDialog*> boxes = window.findChildren<MahjongDialog*>();
            const bool boxShows
                = std::any_of(boxes.begin(), boxes.end(), [](const MahjongDialog* box) { return box->isVisible(); });
            const QString textBefore = typedInto ? typedInto->text() : QString();
            const QString sentBackBefore = typedBefore ? typedBefore->text() : QString();
            clickKey(s, code, scanCode, text);
            const bool printable = byte >= ' ' && byte <= '~';
            if (boxShows && typedInto && printable && !isInABox(typedInto)
                && typedInto->text().size() == textBefore.size() + 1 && typedInto->text().contains(text))
                count(QStringLiteral("key_typed_into_a_field"));
            if (s.busy && typedBefore && printable && typedBefore->text().size() == sentBackBefore.size() + 1)
                count(QStringLiteral("key_sent_back"));
            if (auto* field = qobject_cast<QLineEdit*>(window.focusWidget()); printable && field)
                s.typedField = field;
            break;
        }
        }
        s.client.keyClock.advance(keyEveryMs);
    }
    s.busy = false;
}

// The player clicks the left end of the widget of that name on the page in front (see the header).
void click(MainWindow& window, const QString& name)
{
    for (QWidget* widget : window.findChildren<QWidget*>(name)) {
        if (widget->isVisible() && !isInABox(widget)) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
            return;
        }
    }
}

// The player drags the front-most box over the right end of what has the keyboard (see the header).
void drag(MainWindow& window)
{
    const QWidget* const target = window.focusWidget();
    MahjongDialog* box = nullptr;
    for (MahjongDialog* candidate : window.findChildren<MahjongDialog*>())
        if (!candidate->isPartOfPage() && candidate->isVisible() && candidate->parentWidget() == &window)
            box = candidate;
    auto* bar = box ? box->findChild<QWidget*>(QStringLiteral("topBar"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!target || !bar || !bar->isVisible())
        return;
    // Grabbed in its title bar, and let go where its left edge is 40 pixels from the target's right end and
    // its title bar on the target's middle line.
    const QPoint grip(20, bar->height() / 2);
    const QPoint to = target->mapToGlobal(QPoint(target->width() - 40, target->height() / 2)) + QPoint(grip.x(), 0);
    const auto send = [box](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(box->mapFromGlobal(global)), QPointF(global), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };
    send(QEvent::MouseButtonPress, box->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Watches the window and what it made for the input in play.
void watchWindow(fuzz::Reached& r, const MainWindow& window)
{
    r.watch(&window);
    r.watch(window.findChild<PlayerDb*>());
    r.watch(window.findChild<GameController*>());
    r.watch(window.findChild<LobbyController*>());
    r.watch(window.findChild<TournamentsController*>());
    r.watch(window.findChild<ComingEventsModel*>());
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
    // No page starts the web engine: the web module is looked for in a folder without it.
    setWebModuleFolder(home.filePath(QStringLiteral("no web module")));
    fuzz::startWidgetApplication(argc, argv);
    // The page boxes' line tells that a key brought back the page typed on: counted for the input in play; nothing
    // is printed.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains(QLatin1String("the page typed on comes back")))
            count(QStringLiteral("page_typed_on_came_back"));
    });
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
    // Declared first, so that it counts until everything else is gone.
    fuzz::Reached reachedHere(data, size);
    if ((!session || !session->ready || ended(*session) || ++session->inputs > inputsPerSession) && !startSession())
        std::abort();
    startAfresh(*session);
    // The table requests of the inputs before, answered or not, hold back none of this one's.
    table_requests().clear();
    const auto forgetRequests = qScopeGuard([] { table_requests().clear(); });
    if (!askForPages(*session))
        std::abort();
    reached = &reachedHere;
    MainWindow& window = *session->client.window;
    window.show();
    // The offscreen platform keeps the window it last activated as the focus window while it is hidden:
    // asked again, it reports no change, and the application would take no window as active.
    QApplication::setActiveWindow(&window);
    if (!waitFor([&] { return QApplication::activeWindow() == &window; }, mahjong::test::settleMs))
        std::abort();
    watchWindow(reachedHere, window);
    BoxCounter boxes;
    if (reachedHere.checking()) {
        qApp->installEventFilter(&boxes);
        boxes.step(window);
    }

    fuzz::Refusals refusals;
    fuzz::FrameSource source(data, size, refusals);
    source.renumberWith(*session->numbers);
    // A seed's frames go one at a time, so that a refusal is known by its frame; fuzzing sends
    // the frames between two links in one write.
    const bool stepwise = fuzz::Refusals::expected() != fuzz::Refusals::Expect::Anything;
    QByteArray bytes;
    const auto settled = [&] {
        if (!settle(*session)) {
            session->ready = false;
            return false;
        }
        if (reachedHere.checking())
            boxes.step(window);
        return true;
    };
    const auto send = [&] {
        session->client.server.sendRaw(bytes);
        bytes.clear();
        return settled();
    };
    while (message_ptr message = source.next()) {
        if (message->front() == linkFrame || message->front() == viewFrame || message->front() == keysFrame
            || message->front() == clickFrame || message->front() == dragFrame) {
            // What came before the link or view is read before it.
            if (!bytes.isEmpty() && !send()) {
                source.refuseLast("the session ended");
                break;
            }
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(message->data() + 1),
                                                   static_cast<qsizetype>(message->size() - 1));
            if (message->front() == linkFrame) {
                count(QStringLiteral("link"));
                // A click in a page or a table's window.
                asThePlayer([&] { window.onLaunchBrowser(text); });
            } else if (message->front() == keysFrame) {
                count(QStringLiteral("keys"));
                typeKeys(*session, QByteArray(reinterpret_cast<const char*>(message->data() + 1),
                                              static_cast<qsizetype>(message->size() - 1)));
            } else if (message->front() == clickFrame) {
                count(QStringLiteral("click"));
                click(window, QString::fromLatin1(reinterpret_cast<const char*>(message->data() + 1),
                                                  static_cast<qsizetype>(message->size() - 1)));
            } else if (message->front() == dragFrame) {
                count(QStringLiteral("drag"));
                drag(window);
            } else {
                count(QStringLiteral("view"));
                asThePlayer([&] { bringInFront(window, text); });
            }
            if (!settled()) {
                source.refuseLast("the session ended");
                break;
            }
            continue;
        }
        if (const std::optional<std::int32_t> ping = pingValue(*message))
            session->inputPings.insert(*ping);
        appendFrame(bytes, *message);
        if (stepwise && !send()) {
            source.refuseLast("the session ended");
            break;
        }
    }
    if (!bytes.isEmpty() && !send())
        refusals.refuse("the session ended");
    if (reachedHere.checking() && session->ready) {
        const std::map<QString, QString>& start = session->labelsAtStart;
        for (const auto& [name, text] : labelTexts(window))
            if (const auto was = start.find(name); was != start.end() && was->second != text)
                count(QStringLiteral("label:") + name);
    }
    letGo(*session);
    session->numbers.reset();
    // Closed as the user would close them, so that the next input's notices and questions open boxes
    // of their own (libFuzzer plays an input twice when it looks for leaks).
    for (ModelessMsgBox::MsgBox* box : window.findChildren<ModelessMsgBox::MsgBox*>())
        if (!box->isHidden())
            box->close();
    // The wait cursors of requests the input left unanswered.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    window.hide();
    // Awaited where it began, the tile worker's finish lands in the same input in any process; none runs when
    // the process ends, when it would read images while the process takes the image readers down.
    fuzz::awaitTileRendering();
    qApp->removeEventFilter(&boxes);
    reached = nullptr;
    return 0;
}

#include "fuzz_main_window.moc"
