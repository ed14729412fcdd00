#include "key_twin_scenes.h"

#include "connection_manager_harness.h"
#include "key_twin.h"
#include "lobby_samples.h"

#include "app/is_widget.h"
#include "app/message_box.h"
#include "as_the_player.h"
#include "base/player_input.h"
#include "base/translations_manager.h"
#include "chat/conference_widget.h"
#include "connection/cm.h"
#include "friends/friends_window.h"
#include "game_window/seated_window.h"
#include "game_window/side_bar.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_window.h"
#include "main_window/embedded_browser.h"
#include "main_window/embedded_web_page.h"
#include "main_window/page_boxes.h"
#include "main_window/login_window.h"
#include "main_window/preferences_window.h"
#include "main_window/set_screenname_dialog.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <set>

namespace mahjong::test::scenes {

namespace {

// A chat panel whose room admitted the player: a line he sends is told as "chat: <line>".
ConferenceWidget* chatPanel(KeyTwin& twin, ConferenceWidget* chat, const QString& room)
{
    chat->setNotifications(ConferenceWidget::HideOwnJoinLeave);
    chat->onUserJoined();
    auto* input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    // What the panel sends: a line with text.
    QObject::connect(input, &QLineEdit::returnPressed, &twin, [&twin, input, room] {
        if (!input->text().isEmpty())
            twin.tell(QStringLiteral("%1 chat: %2").arg(room, input->text()));
    });
    return chat;
}

// Runs the event loop until the condition holds, for what the web engine does in its own process.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    auto answer = std::make_shared<std::pair<bool, QVariant>>();
    page->runJavaScript(script, [answer](const QVariant& value) { *answer = {true, value}; });
    if (!waitFor([answer] { return answer->first; }))
        qFatal("the web page did not answer \"%s\"", qPrintable(script));
    return answer->second;
}

// Counts the keys and clicks that reach a web view's page, which its process handles in their order: the page has
// handled them all, the text a key types too, once it has seen as many let go.
class PageInput : public QObject
{
public:
    explicit PageInput(std::function<QWebEngineView*()> view) : view(std::move(view))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PageInput() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Waits until the page has handled what reached it since the last look.
    void settle() const
    {
        QWebEngineView* const web = view();
        if (!web || sent == 0)
            return;
        const QString count = QStringLiteral("inputsSeen()");
        const int expected = handled + sent;
        int now = 0;
        if (!waitFor([&] { return (now = evaluate(web->page(), count).toInt()) >= expected; }, 10000))
            qWarning("the page saw fewer of the player's inputs than reached it");
        handled = now;
        sent = 0;
        // What the page tells the window on other channels as it handles them (whether its element with the keyboard
        // takes text) comes a moment later.
        QTest::qWait(20);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress
            && type != QEvent::MouseButtonRelease)
            return false;
        QWebEngineView* const web = view();
        // The web engine's own objects have no run-time type information: only the meta-object system asks them. A page
        // that does not show handles no input.
        if (!web || !web->isVisible() || !isWidget(watched) || !web->isAncestorOf(static_cast<QWidget*>(watched))
            || event == last)
            return false;
        last = event;
        // A key or button is let go in the page only where it went down there; the engine drops any other release.
        const int what = type == QEvent::KeyPress || type == QEvent::KeyRelease ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)
            down.insert(what);
        else if (down.erase(what))
            ++sent;
        return false;
    }

private:
    std::function<QWebEngineView*()> view;
    // What reached the page since the last look, and what the page had handled then.
    mutable int sent = 0;
    mutable int handled = 0;
    std::set<int> down;
    const QEvent* last = nullptr;
};

// The player's clicks on the page's elements ("web:#name"), what the page holds, and its handling of every key and
// click that reached it before what he does next.
void watchWebPage(KeyTwin& twin, const std::function<QWebEngineView*()>& view)
{
    auto input = std::make_shared<PageInput>(view);
    twin.keep(input);
    twin.setSettler([input] { input->settle(); });
    twin.setStateReader([view, input] {
        QWebEngineView* const web = view();
        if (!web)
            return QStringList();
        input->settle();
        // A key's scrolling may end after the page handled the key.
        QStringList state = evaluate(web->page(), QStringLiteral("pageState()")).toStringList();
        for (int look = 0; look < 20; ++look) {
            QTest::qWait(50);
            const QStringList again = evaluate(web->page(), QStringLiteral("pageState()")).toStringList();
            if (std::exchange(state, again) == again)
                break;
        }
        return state;
    });
    twin.setButtonTargets({QStringLiteral("web:#agree"), QStringLiteral("web:#save"), QStringLiteral("web:#cancel"),
                           QStringLiteral("web:#more")});
    twin.setTargetFinder([view](const QString& target, QWidget*& widget, QPoint& at) {
        QWebEngineView* const web = view();
        if (!target.startsWith(QLatin1String("web:#")) || !web)
            return false;
        const QVariantList box
            = evaluate(web->page(), QStringLiteral("centreOf('%1')").arg(target.mid(5))).toList();
        if (box.size() != 2)
            qFatal("no element %s on the page", qPrintable(target));
        widget = web->focusProxy() ? web->focusProxy() : web;
        at = QPoint(box.at(0).toInt(), box.at(1).toInt());
        return true;
    });
}

// Five tables of the lobby, in the order of their names; the fourth, Pine, too dear to join.
void addTables(ConnectionManagerHarness& harness)
{
    const char* const names[] = {"Bamboo", "Crane", "Lotus", "Pine", "Willow"};
    for (int id = 1; id <= 5; ++id) {
        TableSample table;
        table.id = id;
        table.name = names[id - 1];
        table.bet = id == 4 ? 10000 : 100 * id;
        table.fee = 5;
        harness.receive(table.snapshot());
    }
}

} // namespace

void loginForm(KeyTwin& twin, QWidget* page)
{
    auto* form = new LoginWindow(page, twin.clock);
    (new QVBoxLayout(page))->addWidget(form);
    form->setConnected(true);
    QObject::connect(form, &LoginWindow::login, &twin, [&twin](const QString& user, const QString& password) {
        twin.tell(QStringLiteral("login %1/%2").arg(user, password));
    });
    QObject::connect(form, &LoginWindow::createUser, &twin, [&twin] { twin.tell(QStringLiteral("register")); });
    form->setInitialFocus();
}

void screenNameBox(KeyTwin& twin, QWidget* page)
{
    loginForm(twin, page);
    // The server knows no screen name of the player's: the login goes on with the box that asks for one.
    QObject::connect(page->findChild<LoginWindow*>(), &LoginWindow::login, &twin, [&twin, page] {
        auto* box = new SetScreennameDialog(page->window());
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &SetScreennameDialog::setScreenname, &twin,
                         [&twin](const QString& name) { twin.tell(QStringLiteral("screen name ") + name); });
        box->showDialog(true);
    });
}

void tablePage(KeyTwin& twin, QWidget* page)
{
    auto* bar = new SideBar(nullptr, nullptr, page, twin.clock);
    auto* layout = new QHBoxLayout(page);
    layout->addStretch();
    layout->addWidget(bar);
    chatPanel(twin, bar->findChild<ConferenceWidget*>(QStringLiteral("tableConference")), QStringLiteral("table"));
    auto* leave = bar->findChild<QAbstractButton*>(QStringLiteral("leaveButton"));
    QObject::connect(leave, &QAbstractButton::clicked, &twin, [&twin, page, leave] {
        // The question the table window asks while a hand is in play, its Leave button off until it is answered.
        leave->setEnabled(false);
        auto* question = ModelessMsgBox::question(page, QStringLiteral("Leave Table"),
                                                  QStringLiteral("Are you sure you want to leave table Pine?"),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        ModelessMsgBox::connectFinished(question, [&twin, leave](int answer) {
            if (answer == QDialogButtonBox::Yes)
                twin.tell(QStringLiteral("leave table"));
            leave->setEnabled(true);
        });
    });
    twin.setInvitationAccepted([&twin, page] {
        twin.tell(QStringLiteral("join invited table"));
        auto* seat = new SeatedWindow(nullptr, page, twin.clock);
        seat->setWindowTitle(QStringLiteral("You have been seated"));
        QObject::connect(seat, &SeatedWindow::playButtonClicked, &twin, [&twin, seat] {
            twin.tell(QStringLiteral("play"));
            seat->hide();
        });
        QObject::connect(seat, &SeatedWindow::leaveButtonClicked, &twin, [&twin, seat] {
            twin.tell(QStringLiteral("leave seat"));
            seat->hide();
        });
        seat->showDialog(true);
    });
}

void tableList(KeyTwin& twin, QWidget* page)
{
    auto harness = std::make_shared<ConnectionManagerHarness>();
    auto controller = std::make_shared<LobbyController>(&harness->cm);
    twin.keep(harness);
    twin.keep(controller);
    LobbyWindow* lobby = controller->createLobbyWindow();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lobby, 3);
    layout->addWidget(chatPanel(twin, new ConferenceWidget(page), QStringLiteral("lobby")), 1);
    lobby->findChild<QCheckBox*>(QStringLiteral("viewAllAvailableTablesCheckBox"))->setChecked(true);
    addTables(*harness);
    QObject::connect(lobby, &LobbyWindow::tableActivated, &twin, [&twin, page](qint32 tableId) {
        twin.tell(QStringLiteral("join %1").arg(tableId));
        if (tableId != 4)
            return;
        ModelessMsgBox::question(page, QStringLiteral("Join Failed"),
                                 QStringLiteral("You cannot afford the buy-in. Make a deposit now?"),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    });
    // Rows in the order of their names, whatever order they came in.
    auto* list = lobby->findChild<QAbstractItemView*>(QStringLiteral("lobbyTreeView"));
    list->model()->sort(0, Qt::AscendingOrder);
}

void settings(KeyTwin& twin, QWidget* page)
{
    auto translations = std::make_shared<TranslationsManager>();
    auto cm = std::make_shared<ConnectionManager>(false);
    auto xmpp = std::make_shared<XMPPClient>();
    auto db = std::make_shared<PlayerDb>(cm.get(), xmpp.get());
    db->setOwnPlayer(10234, QStringLiteral("Ann"));
    for (const std::shared_ptr<void>& part : std::initializer_list<std::shared_ptr<void>>{translations, cm, xmpp, db})
        twin.keep(part);
    (new QVBoxLayout(page))->addWidget(new PreferencesWindow(translations.get(), db.get(), page));
}

void findFriend(KeyTwin& twin, QWidget* page)
{
    auto cm = std::make_shared<ConnectionManager>(false);
    auto xmpp = std::make_shared<XMPPClient>();
    auto roster = std::make_shared<XMPPRosterModel>(xmpp.get());
    auto db = std::make_shared<PlayerDb>(cm.get(), xmpp.get());
    for (const std::shared_ptr<void>& part : std::initializer_list<std::shared_ptr<void>>{cm, xmpp, roster, db})
        twin.keep(part);
    auto* friends = new FriendsWindow(xmpp.get(), roster.get(), db.get(), nullptr, page);
    (new QVBoxLayout(page))->addWidget(friends);
    friends->setSearchServiceJid(XMPPJid(QStringLiteral("search.localhost"), QString(), QString()));
    friends->onXmppConnected();
}

void accountBrowser(KeyTwin& twin, QWidget* page)
{
    auto* open = new QPushButton(QStringLiteral("My account"), page);
    open->setObjectName(QStringLiteral("myAccount"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(open);
    layout->addStretch();
    auto browser = std::make_shared<QPointer<EmbeddedBrowser>>();
    QObject::connect(open, &QPushButton::clicked, &twin, [&twin, page, browser] {
        if (*browser)
            return;
        *browser = new EmbeddedBrowser(page->window());
        (*browser)->setUrl(QUrl(QStringLiteral("localwww:/account_form.html")));
        (*browser)->showDialog(true);
        // The page is the player's to use once it is there.
        const auto loaded = [browser] {
            const QString state = evaluate((*browser)->webView()->page(),
                                           QStringLiteral("document.readyState + ' ' + location.protocol"))
                                      .toString();
            return state == QLatin1String("complete localwww:");
        };
        // The web engine's first start takes long in the sanitized build.
        if (!waitFor(loaded, 60000))
            qFatal("the account page did not load");
        twin.tell(QStringLiteral("account page"));
    });
    watchWebPage(twin, [browser]() -> QWebEngineView* { return *browser ? (*browser)->webView() : nullptr; });
}

void lobbyAndTable(KeyTwin& twin, QWidget* page)
{
    auto* stack = new QStackedWidget(page);
    (new QVBoxLayout(page))->addWidget(stack);
    auto* lobby = new QWidget;
    lobby->setObjectName(QStringLiteral("lobby"));
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("table"));
    stack->addWidget(lobby);
    stack->addWidget(table);

    // The lobby: the table list, the practice button and the side page above the lobby chat.
    auto harness = std::make_shared<ConnectionManagerHarness>();
    auto controller = std::make_shared<LobbyController>(&harness->cm);
    twin.keep(harness);
    twin.keep(controller);
    LobbyWindow* list = controller->createLobbyWindow();
    addTables(*harness);
    list->findChild<QAbstractItemView*>(QStringLiteral("lobbyTreeView"))->model()->sort(0, Qt::AscendingOrder);
    QObject::connect(list, &LobbyWindow::tableActivated, &twin,
                     [&twin](qint32 tableId) { twin.tell(QStringLiteral("join %1").arg(tableId)); });
    auto* practice = new QPushButton(QStringLiteral("Practice"), lobby);
    practice->setObjectName(QStringLiteral("practiceButton"));
    QObject::connect(practice, &QPushButton::clicked, &twin, [&twin] { twin.tell(QStringLiteral("practice")); });
    auto* side = new EmbeddedWebPage(lobby);
    side->setObjectName(QStringLiteral("sidePage"));
    auto* lobbyColumns = new QHBoxLayout;
    lobbyColumns->addWidget(list, 3);
    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(practice);
    sideColumn->addWidget(side, 1);
    lobbyColumns->addLayout(sideColumn, 2);
    auto* lobbyLayout = new QVBoxLayout(lobby);
    lobbyLayout->addLayout(lobbyColumns, 3);
    auto* lobbyChat = chatPanel(twin, new ConferenceWidget(lobby), QStringLiteral("lobby"));
    lobbyChat->setObjectName(QStringLiteral("lobbyChat"));
    lobbyLayout->addWidget(lobbyChat, 1);

    // The table: its side bar with the table chat and Leave.
    auto* bar = new SideBar(nullptr, nullptr, table, twin.clock);
    auto* tableLayout = new QHBoxLayout(table);
    tableLayout->addStretch();
    tableLayout->addWidget(bar);
    chatPanel(twin, bar->findChild<ConferenceWidget*>(QStringLiteral("tableConference")), QStringLiteral("table"));
    auto* leave = bar->findChild<QAbstractButton*>(QStringLiteral("leaveButton"));
    QObject::connect(leave, &QAbstractButton::clicked, &twin, [&twin, stack, lobby] {
        twin.tell(QStringLiteral("leave table"));
        stack->setCurrentWidget(lobby);
    });
    QObject::connect(stack, &QStackedWidget::currentChanged, &twin, [&twin, stack, table] {
        twin.tell(stack->currentWidget() == table ? QStringLiteral("page table") : QStringLiteral("page lobby"));
    });

    PageBoxes* boxes = nullptr;
    if (twin.under() == Under::Client) {
        boxes = new PageBoxes(page->window(), {[stack] { return stack->currentWidget(); },
                                               [lobby, table](const QWidget* widget) -> QWidget* {
                                                   for (QWidget* shown : {lobby, table})
                                                       if (shown->isAncestorOf(widget))
                                                           return shown;
                                                   return nullptr;
                                               },
                                               [](QWidget* shown) { return shown; },
                                               [stack](QWidget* shown) { stack->setCurrentWidget(shown); }});
        QObject::connect(stack, &QStackedWidget::currentChanged, boxes, &PageBoxes::onShownPageChanged);
    }
    // The seat box of the table the player joined, as the answer to his last input, on the table's page.
    const auto seat = [&twin, table, stack, lobby] {
        auto* box = new SeatedWindow(nullptr, table, twin.clock);
        QObject::connect(box, &SeatedWindow::playButtonClicked, &twin, [&twin, box] {
            twin.tell(QStringLiteral("play"));
            box->hide();
        });
        QObject::connect(box, &SeatedWindow::leaveButtonClicked, &twin, [&twin, box, stack, lobby] {
            twin.tell(QStringLiteral("leave seat"));
            box->hide();
            stack->setCurrentWidget(lobby);
        });
        box->showDialog(true);
    };
    // The client opens the table's page as the answer to his join: at once, or at his pause while he types.
    // A second join while the first's page waits for his pause is the same table: the client opens it once, as the
    // plain window does, at once where he does not type into a field.
    auto coming = std::make_shared<bool>(false);
    QObject::connect(stack, &QStackedWidget::currentChanged, &twin, [coming] { *coming = false; });
    const auto tableComes = [&twin, boxes, stack, table, seat, coming] {
        if (stack->currentWidget() == table)
            return;
        if (boxes) {
            if (!std::exchange(*coming, true)) {
                const PlayerInput::Scope answer(PlayerInput::last());
                seat();
            }
            asTheClient([&] {
                boxes->bringInFront([stack, table] { stack->setCurrentWidget(table); });
            });
            return;
        }
        twin.atHisPause([stack, table, seat] {
            if (stack->currentWidget() == table)
                return;
            stack->setCurrentWidget(table);
            seat();
        });
    };
    twin.addStep(QStringLiteral("came page"), tableComes);
    twin.setInvitationAccepted([&twin, tableComes] {
        twin.tell(QStringLiteral("join invited table"));
        tableComes();
    });

    side->setUrl(QUrl(QStringLiteral("localwww:/account_form.html")));
    QWebEngineView* const view = static_cast<EmbeddedWebPage*>(side)->webView();
    if (!waitFor([view] { return evaluate(view->page(), QStringLiteral("document.readyState + ' ' + location.protocol")) == QLatin1String("complete localwww:"); }, 60000))
        qFatal("the side page did not load");
    watchWebPage(twin, [view = QPointer<QWebEngineView>(view)]() -> QWebEngineView* { return view; });
}

} // namespace mahjong::test::scenes
