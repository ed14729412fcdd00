#pragma once
// The main window against the loopback game server, for the main window's tests: a window whose
// screen size the test sets, its boxes and exits recorded, and small readers of what it showed.

#include "as_the_player.h"
#include "event_wait.h"
#include "fake_game_server.h"
#include "local_game_service.h"
#include "next_modal.h"
#include "recording_connection_ui.h"
#include "settable_clock.h"

#include "app/message_box.h"
#include "app/push_button.h"
#include "app/tab_widget.h"
#include "base/settings.h"
#include "base/translations_manager.h"
#include "chat/conference_widget.h"
#include "connection/server_time.h"
#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "game_window/seated_window.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "main_window/main_window.h"
#include "tournaments/coming_event_popup.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "protocol/styx.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <QStringList>

#include <memory>

namespace mahjong::test {

// How long set-up steps may take: generous, as the sanitized tree on a loaded two-core machine is
// many times slower than a desktop, and a step that succeeds returns at once.
inline constexpr int settleMs = 30000;

using ModelessMsgBox::MsgBox;

class TestableMainWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    using MainWindow::forgetTablesReportedAtLogin;
    QSize screen{1280, 1024};
    // The part of the screen windows may take; the whole screen when not set.
    QRect available;

protected:
    QSize primaryScreenSize() const override { return screen; }
    QRect availableScreenGeometry() const override { return available.isValid() ? available : QRect(QPoint(0, 0), screen); }
};

struct BoxText
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Closes the next modal message box and tells what it said.
inline std::shared_ptr<BoxText> closeNextBox()
{
    auto seen = std::make_shared<BoxText>();
    onNextModal([seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *seen = {box->windowTitle(), box->text(), box->textFormat()};
        box->close();
    });
    return seen;
}

// A message the server received (without its length field).
template<class P>
P read(const message_t& message)
{
    styx_istream in(message);
    P packet;
    in >> packet;
    return packet;
}

// What the client asked the server for, one text a frame: "service <class id>" for a service request
// ("page <protocol value>" for a web page), "subscribe <path>" for a lobby subscription, else
// "frame <class id>".
inline QStringList requestsSent(const std::vector<message_t>& frames)
{
    namespace pp = platform_protocol;
    QStringList requests;
    for (const message_t& frame : frames) {
        if (frame.empty())
            continue;
        if (frame.front() == pp::service_transport_packet::class_id
            || frame.front() == pp::local_service_transport_packet::class_id) {
            message_t inner = frame.front() == pp::service_transport_packet::class_id
                                  ? read<pp::service_transport_packet>(frame).message
                                  : read<pp::local_service_transport_packet>(frame).message;
            remove_length(inner);
            if (inner.empty())
                continue;
            if (inner.front() == game_protocol::query_web_page::class_id)
                requests << QStringLiteral("page %1").arg(read<game_protocol::query_web_page>(inner).page);
            else
                requests << QStringLiteral("service %1").arg(inner.front());
        } else if (frame.front() == pp::lobby_subscribe_packet::class_id) {
            requests << QStringLiteral("subscribe %1").arg(QString::fromStdString(read<pp::lobby_subscribe_packet>(frame).path));
        } else {
            requests << QStringLiteral("frame %1").arg(frame.front());
        }
    }
    return requests;
}

inline QString pageRequest(WebPageRequest::enum_t page)
{
    return QStringLiteral("page %1").arg(web_page_request_to_protocol(page));
}

inline QString messageText(MsgBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("messageText"))->text();
}

// The window with the loopback server serving a session, its boxes and exits recorded.
struct Client
{
    // The service's robot tables and server time follow `serviceClock`. With a language, the window
    // starts in it, as after the command line's choice.
    explicit Client(const QString& webHost = QStringLiteral("www.example"), Clock& serviceClock = Clock::system(),
                    const QString& language = QString())
        : service(server, serviceClock)
    {
        // The player's words on seats in earlier tests are no business of this one.
        setting::seatsGivenUp.remove();
        setting::seatsWanted.remove();
        MahjongDialog::setClock(&keyClock);
        if (!language.isEmpty())
            translations.setLanguage(language);
        server.start();
        window = std::make_unique<TestableMainWindow>(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ann"),
                                                      QStringLiteral("secret"), false, webHost, &translations);
        window->setConnectionUi(&ui);
    }
    ~Client()
    {
        window.reset();
        MahjongDialog::setClock(nullptr);
    }

    template<class T>
    T* child(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* loginButton() const { return child<QPushButton>("loginButton"); }
    // The login form's field of that name (the account form has fields of the same names).
    QLineEdit* loginField(const char* name) const
    {
        return child<QWidget>("loginWindow")->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Opens the gate and waits for the login form to be ready (the user name and password are given).
    bool reachLoginStep()
    {
        window->onStartupFinished(true);
        return mahjong::test::waitFor([this] { return loginButton()->isEnabled(); }, settleMs);
    }

    // Logs in through the form as that user (the password stays the given one) and waits for the
    // server to see the login.
    bool logIn(const QString& user = QStringLiteral("ann"))
    {
        if (!loginButton()->isEnabled() && !reachLoginStep())
            return false;
        const int before = service.logins();
        loginField("loginEdit")->setText(user);
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        return mahjong::test::waitFor([&] { return service.logins() > before; }, settleMs);
    }
    // Waits for the lobby page after a login.
    bool reachLobby(const QString& user = QStringLiteral("ann"))
    {
        return logIn(user) && mahjong::test::waitFor([this] { return child<QWidget>("lobbyWidget")->isVisible(); }, settleMs);
    }

    // The player pauses typing, long enough for a box that came unasked to answer keys.
    void pauseTyping() { keyClock.advance(MahjongDialog::keyPauseMs); }

    // The clock of the boxes' pause: it stands still, so that keys reach a box that came unasked only after
    // pauseTyping().
    SettableClock keyClock;
    TranslationsManager translations;
    FakeGameServer server;
    LocalGameService service{server};
    RecordingConnectionUi ui;
    std::unique_ptr<TestableMainWindow> window;
};

// Logged in through the form, with the lobby in front and every table of the local lobby listed.
// The lobby stands still (no seat changes, no removed tables) unless the test steps it.
inline bool logInToLobby(Client& client)
{
    client.service.setLobbyInterval(0);
    if (!client.reachLoginStep())
        return false;
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    TableModel* tables = client.window->findChild<LobbyController*>()->tableModel();
    const int listed = static_cast<int>(client.service.lobbyTables().size());
    return mahjong::test::waitFor([&] { return tables->rowCount() == listed && !QApplication::overrideCursor(); }, settleMs);
}

// The client restarts: its window goes (the server keeps what it keeps of the player's seats and
// registrations), and a new one comes, before its start-up ends. Whether the server saw the old one go.
inline bool restartWindow(Client& client)
{
    client.window.reset();
    if (!mahjong::test::waitFor([&] { return !client.server.hasClient(); }, settleMs))
        return false;
    client.window = std::make_unique<TestableMainWindow>(QStringLiteral("127.0.0.1"), client.server.port(),
                                                         QStringLiteral("ann"), QStringLiteral("secret"), false,
                                                         QStringLiteral("www.example"), &client.translations);
    client.window->setConnectionUi(&client.ui);
    return true;
}

// The field of the lobby's chat, shown beside the Friends tab (the fifth), once the chat's room is joined;
// null when it never is.
inline QLineEdit* lobbyChatField(Client& client)
{
    auto* lobbyChat = client.child<ConferenceWidget>("lobbyChat");
    auto* input = lobbyChat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    if (!mahjong::test::waitFor([&] { return lobbyChat->room().isJoined() && input->isEnabled(); }, 20000))
        return nullptr;
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(4); });
    return input->isVisible() ? input : nullptr;
}

// Returns once the window has handled every frame the server sent before, and the answers to what
// those frames made it ask: two pings, each answered after what came before it.
inline bool syncWithServer(Client& client)
{
    return client.service.syncWithClient(settleMs);
}

// The window's open message boxes of that title, oldest first.
inline QList<MsgBox*> boxesTitled(const Client& client, const QString& title)
{
    QList<MsgBox*> boxes;
    for (MsgBox* box : client.window->findChildren<MsgBox*>())
        if (box->windowTitle() == title && box->isVisible())
            boxes << box;
    return boxes;
}

// Joins a Classic table of the lobby with free seats, which the local service answers with a robot
// table, and waits for its game page in front; its id, or -1.
inline qint32 joinRobotTable(Client& client, qint32 tableId)
{
    // As the player's Join does.
    asThePlayer([&] { client.window->joinTable(tableId); });
    auto* pages = client.window->findChild<QStackedWidget*>(QStringLiteral("loggedInStack"));
    if (!mahjong::test::waitFor([&] { return pages->currentWidget() != client.child<QWidget>("lobbyWidget"); }, settleMs))
        return -1;
    return tableId;
}

// Robots that act only when the test moves the service's clock on, by a pause a step; the user is never
// timed out and never made to get ready.
inline constexpr int stillRobotPauseMs = 1000;

inline LocalGameService::RobotPlay stillRobots(std::uint32_t seed = 7)
{
    LocalGameService::RobotPlay play;
    play.seed = seed;
    play.robotPauseMs = stillRobotPauseMs;
    play.timeToActMs = 600000;
    play.readyTimeMs = 600000;
    return play;
}

// Gets ready at a robot table of still robots and waits for the hand dealt, moving the robots on a step
// at a time on the service's clock.
inline bool dealHand(Client& client, SettableClock& serviceClock, qint32 tableId)
{
    auto* controller = client.window->findChild<GameController*>();
    if (!mahjong::test::waitFor([&] { return controller->model(tableId) && controller->model(tableId)->players().size() == 4; },
                         settleMs))
        return false;
    // As the player does: Play on the seat box, which goes, else ready as the table asks.
    GameWindow* const game = controller->window(tableId);
    auto* const play = game ? game->seatedWindow()->findChild<QPushButton*>(QStringLiteral("playButton")) : nullptr;
    if (play && play->isVisible())
        QTest::mouseClick(play, Qt::LeftButton);
    else
        controller->onReady(tableId);
    const auto dealt = [&] {
        const GameModel* model = controller->model(tableId);
        return model && model->isHandInPlay() && !model->ownPlayer()->hand().empty();
    };
    for (int step = 0; step < 8 && !dealt(); ++step) {
        if (!syncWithServer(client))
            return false;
        serviceClock.advance(stillRobotPauseMs);
    }
    return mahjong::test::waitFor(dealt, settleMs);
}

// Registers for "Local Open" as the player does, in its registration dialog; whether the service took it.
inline bool registerForTheOpenTournament(Client& client)
{
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    if (!mahjong::test::waitFor([&] { return tournaments->model()->hasTournament(open); }, settleMs))
        return false;
    asThePlayer([&] { tournaments->createJoinTournamentDialog(open); });
    auto* join = client.window->findChild<JoinDialog*>();
    if (!join)
        return false;
    QTest::mouseClick(join->findChild<UPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    return mahjong::test::waitFor([&] { return client.service.registeredTournaments().count(open) == 1; }, settleMs);
}

// Registered for "Local Open", the clock moved to its start: the service seats the player at its table.
inline bool seatedAtTheTournament(Client& client, SettableClock& clock)
{
    if (!registerForTheOpenTournament(client))
        return false;
    const QDateTime start =
        client.window->findChild<TournamentsController*>()->model()->tournament(client.service.openTournamentId()).start;
    clock.advance(clock.currentDateTimeUtc().msecsTo(start) + 1000);
    return mahjong::test::waitFor([&] { return client.service.robotTable(LocalGameService::tournamentRobotTableId); }, settleMs);
}

// The client's server time follows the clock while it lives.
struct ServerTimeOn
{
    explicit ServerTimeOn(SettableClock& clock) { Singleton<ServerTime>::instance()->setClock(&clock); }
    ~ServerTimeOn() { Singleton<ServerTime>::instance()->setClock(nullptr); }
    ServerTimeOn(const ServerTimeOn&) = delete;
    ServerTimeOn& operator=(const ServerTimeOn&) = delete;
};

// The count-down below the top bar that shows, or null.
inline ComingEventPopup* shownCountDown(const Client& client)
{
    for (ComingEventPopup* popup : client.window->findChildren<ComingEventPopup*>())
        if (popup->isVisible())
            return popup;
    return nullptr;
}

// The non-blocking boxes: what the newest open one says, and its answer.
struct ShownBox
{
    QString title;
    QString text;
    QDialogButtonBox::StandardButtons buttons;
    // The button that Return presses; NoButton when none is marked.
    QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton;
    // The button that has the window's keyboard focus; NoButton when the box has none.
    QDialogButtonBox::StandardButton focusedButton = QDialogButtonBox::NoButton;
    bool titlePlain = false;
    bool textPlain = false;
};

// The boxes of the window still open, oldest first.
inline QList<MsgBox*> openBoxes(QWidget* window)
{
    QList<MsgBox*> open;
    for (MsgBox* box : window->findChildren<MsgBox*>())
        if (!box->isHidden())
            open << box;
    return open;
}

// Reads the newest open box and answers it with the button, or closes it without one (NoButton).
// A window without an open box gives an empty title.
inline ShownBox takeNewestBox(QWidget* window, QDialogButtonBox::StandardButton answer = QDialogButtonBox::NoButton)
{
    const QList<MsgBox*> open = openBoxes(window);
    if (open.isEmpty())
        return {};
    MsgBox* box = open.last();
    auto* buttons = box->findChild<QDialogButtonBox*>();
    ShownBox shown{box->windowTitle(), messageText(box), buttons->standardButtons()};
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
            shown.defaultButton = buttons->standardButton(button);
        if (button == window->focusWidget())
            shown.focusedButton = buttons->standardButton(button);
    }
    shown.textPlain = box->findChild<QLabel*>(QStringLiteral("messageText"))->textFormat() == Qt::PlainText;
    if (auto* title = box->findChild<QLabel*>(QStringLiteral("titleText")))
        shown.titlePlain = title->textFormat() == Qt::PlainText;
    const QPointer<MsgBox> answered(box);
    // The player's answer.
    asThePlayer([&] {
        if (answer == QDialogButtonBox::NoButton)
            box->close();
        else
            buttons->button(answer)->click();
    });
    // An answered box goes at the next turn of the event loop.
    static_cast<void>(mahjong::test::waitFor([&] { return !answered; }, 1000));
    return shown;
}

} // namespace mahjong::test
