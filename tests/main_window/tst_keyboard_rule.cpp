// The keyboard rule (docs/keyboard.md) played as the player meets it: scripts of his clicks, keys and pauses while
// boxes and pages come, in a small window with the main window's pages under the rule of PageBoxes: a lobby with its
// chat field, a check box, a combo box, a list of tables, buttons and a login form, a table with its chat field and
// its seat box, and the boxes that come (by themselves, or asked for, the client's browser with a web page among
// them). His clicks and keys are handed over as the platform does, each stamped with the moment he made it, and what
// happened is compared with what the row says.
#include "test_main.h"

#include "as_the_player.h"
#include "named_keys.h"
#include "settable_clock.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"
#include "window_input.h"

#include "app/mahjong_dialog.h"
#include "app/message_box.h"
#include "base/player_input.h"
#include "main_window/avatar_dialog.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/page_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <QtTest>

#include <functional>
#include <utility>

using namespace mahjong::test;

namespace {

// A key by its name (see named_keys.h), or "Shift" by itself.
NamedKey scriptKey(const QString& name)
{
    if (name == QLatin1String("Shift"))
        return {Qt::Key_Shift, QString(), Qt::ShiftModifier};
    const NamedKey key = keyNamed(name);
    if (key.key == 0)
        qFatal("no key %s", qPrintable(name));
    return key;
}

// A web page of the client's browser: a button, which the page's title counts, over more than a screen of text.
const QString webPage = QStringLiteral(
    "<!DOCTYPE html><html><body style=\"margin:0\">"
    "<button id=\"go\" style=\"position:absolute;left:10px;top:10px;width:120px;height:30px\" "
    "onclick=\"document.title='pressed'\">Go</button><div style=\"height:4000px\"></div></body></html>");

// The window: a lobby page and a table page in a stack, with the rule of the main window's pages.
struct Pages
{
    SettableClock clock;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    QWidget* lobby = new QWidget;
    QWidget* table = new QWidget;
    QLineEdit* field = new QLineEdit(lobby);
    QCheckBox* check = new QCheckBox(QStringLiteral("Sound"), lobby);
    QComboBox* combo = new QComboBox(lobby);
    QListWidget* list = new QListWidget(lobby);
    QPushButton* button = new QPushButton(QStringLiteral("Practice"), lobby);
    QPushButton* leaveButton = new QPushButton(QStringLiteral("Leave"), lobby);
    QLineEdit* name = new QLineEdit(lobby);
    QLineEdit* password = new QLineEdit(lobby);
    QPushButton* login = new QPushButton(QStringLiteral("Log in"), lobby);
    QLineEdit* tableField = new QLineEdit(table);
    MahjongDialog* seat = new MahjongDialog(table, MahjongDialog::PartOfPage | MahjongDialog::RunsOnAClock);
    PageBoxes* boxes;
    QPointer<QWebEngineView> web;
    WindowInput player{&window, clock};
    QStringList answers;
    // Where the player clicked last, in the window.
    QPoint lastClick;
    // Keys are queued for the client while it works.
    bool busy = false;

    Pages()
    {
        MahjongDialog::setClock(&clock);
        window.resize(1000, 700);
        stack->setGeometry(window.rect());
        stack->addWidget(lobby);
        stack->addWidget(table);
        field->setGeometry(20, 640, 560, 30);
        tableField->setGeometry(20, 640, 560, 30);
        check->setGeometry(20, 20, 120, 24);
        combo->setGeometry(20, 60, 120, 24);
        combo->addItems({QStringLiteral("Classic"), QStringLiteral("Riichi"), QStringLiteral("International")});
        list->setGeometry(20, 100, 300, 300);
        list->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Cedar"),
                        QStringLiteral("Classic"), QStringLiteral("Delta")});
        button->setGeometry(350, 20, 120, 30);
        leaveButton->setGeometry(350, 60, 120, 30);
        name->setGeometry(600, 20, 200, 30);
        password->setGeometry(600, 60, 200, 30);
        password->setEchoMode(QLineEdit::Password);
        login->setGeometry(600, 100, 120, 30);
        const QWidget* const chain[] = {field, check, combo, list, button, leaveButton, name, password, login};
        for (std::size_t at = 1; at < std::size(chain); ++at)
            QWidget::setTabOrder(const_cast<QWidget*>(chain[at - 1]), const_cast<QWidget*>(chain[at]));
        for (const auto& [part, partName] :
             std::initializer_list<std::pair<QObject*, const char*>>{{field, "field"}, {check, "check"}, {combo, "combo"},
                                                                     {list, "list"}, {button, "button"},
                                                                     {leaveButton, "leave button"}, {name, "name"},
                                                                     {password, "password"}, {login, "login"},
                                                                     {tableField, "table field"}, {seat, "seat"}})
            part->setProperty("part", QString::fromLatin1(partName));
        buildSeat();
        QObject::connect(list, &QListWidget::itemActivated, [this](QListWidgetItem* item) {
            answers << QStringLiteral("join ") + item->text();
        });
        QObject::connect(button, &QPushButton::clicked, [this] { answers << QStringLiteral("practice"); });
        QObject::connect(check, &QCheckBox::toggled,
                         [this](bool on) { answers << (on ? QStringLiteral("check: on") : QStringLiteral("check: off")); });
        QObject::connect(combo, &QComboBox::currentIndexChanged,
                         [this](int index) { answers << QStringLiteral("combo: %1").arg(index); });
        QObject::connect(login, &QPushButton::clicked,
                         [this] { answers << QStringLiteral("login: %1/%2").arg(name->text(), password->text()); });
        // The Leave question he asks for.
        QObject::connect(leaveButton, &QPushButton::clicked, [this] { question(QStringLiteral("leave"), true); });
        // A line sent from a chat field leaves it empty; an empty field sends nothing.
        for (const auto& [chatField, roomName] : {std::pair(field, "lobby"), std::pair(tableField, "table")})
            QObject::connect(chatField, &QLineEdit::returnPressed, [this, chat = chatField, room = roomName] {
                if (chat->text().isEmpty())
                    return;
                answers << QStringLiteral("%1: %2").arg(QLatin1String(room), chat->text());
                chat->clear();
            });
        boxes = new PageBoxes(&window, {[this] { return stack->currentWidget(); },
                                        [this](const QWidget* widget) -> QWidget* {
                                            for (QWidget* page : {lobby, table})
                                                if (page->isAncestorOf(widget))
                                                    return page;
                                            return nullptr;
                                        },
                                        [](QWidget* page) { return page; },
                                        [this](QWidget* page) { stack->setCurrentWidget(page); }});
        QObject::connect(stack, &QStackedWidget::currentChanged, boxes, &PageBoxes::onShownPageChanged);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
        boxes->onShownPageChanged();
        QObject::connect(stack, &QStackedWidget::currentChanged, [this] {
            answers << (stack->currentWidget() == table ? QStringLiteral("page: table") : QStringLiteral("page: lobby"));
        });
        settle();
        clock.advance(2000);
    }
    ~Pages() { MahjongDialog::setClock(nullptr); }

    // The seat box: Play, the default, and Leave, which Escape gives.
    void buildSeat()
    {
        auto* content = new QWidget;
        content->setWindowTitle(QStringLiteral("You have been seated"));
        auto* layout = new QHBoxLayout(content);
        auto* play = new QPushButton(QStringLiteral("Play"), content);
        auto* leave = new QPushButton(QStringLiteral("Leave"), content);
        play->setDefault(true);
        layout->addWidget(play);
        layout->addWidget(leave);
        seat->setWidget(content);
        seat->setCancelButton(leave);
        seat->hide();
        QObject::connect(play, &QPushButton::clicked, [this] {
            answers << QStringLiteral("play");
            seat->hide();
        });
        QObject::connect(leave, &QPushButton::clicked, [this] {
            answers << QStringLiteral("seat: leave");
            seat->hide();
        });
    }

    // A question with Yes (the default) and No named `part`, asked for or come by itself; its answer is told as
    // "<part>: yes", "no" or "closed".
    ModelessMsgBox::MsgBox* question(const QString& part, bool asked, QDialogButtonBox::StandardButtons buttons =
                                                                         QDialogButtonBox::Yes | QDialogButtonBox::No)
    {
        ModelessMsgBox::MsgBox* box = nullptr;
        const auto make = [&] {
            box = ModelessMsgBox::question(&window, part, QStringLiteral("Are you sure?"), buttons,
                                           QDialogButtonBox::NoButton);
        };
        if (asked)
            make();
        else
            asTheClient(make);
        box->setProperty("part", part);
        ModelessMsgBox::connectFinished(box, [this, part](int result) {
            answers << part + (result == QDialogButtonBox::Yes  ? QStringLiteral(": yes")
                               : result == QDialogButtonBox::No ? QStringLiteral(": no")
                               : result == QDialogButtonBox::Ok ? QStringLiteral(": ok")
                                                                : QStringLiteral(": closed"));
        });
        return box;
    }

    // The window paints what the client did: the player is shown it from now.
    static void settle() { QTest::qWait(20); }

    // Where the keyboard is: the point a box that comes by itself covers.
    QPoint aimInWindow() const
    {
        QWidget* const focus = window.focusWidget();
        return focus ? focus->mapTo(&window, focus->rect().center()) : window.rect().center();
    }

    // The widget a row's script names: a part of the page, or a button of a box by its name ("leave yes").
    QWidget* named(const QString& called) const
    {
        const std::pair<const char*, QWidget*> parts[] = {
            {"field", field},           {"table field", tableField}, {"list", list->viewport()},
            {"button", button},         {"leave button", leaveButton}, {"check", check},
            {"combo", combo},           {"name", name},              {"password", password},
            {"login", login}};
        for (const auto& [partName, part] : parts)
            if (called == QLatin1String(partName))
                return part;
        const qsizetype space = called.lastIndexOf(QLatin1Char(' '));
        for (MahjongDialog* box : window.findChildren<MahjongDialog*>())
            if (box->property("part").toString() == called.left(space))
                return box->findChild<QDialogButtonBox*>()->button(called.mid(space + 1) == QLatin1String("yes")
                                                                       ? QDialogButtonBox::Yes
                                                                       : QDialogButtonBox::No);
        qFatal("no widget %s", qPrintable(called));
    }

    // Where a row's script clicks the widget: a list's second row, a field's right end, else the middle.
    QPoint clickPoint(const QWidget* widget) const
    {
        if (widget == list->viewport())
            return list->visualItemRect(list->item(1)).center();
        if (qobject_cast<const QLineEdit*>(widget))
            return QPoint(widget->width() - 5, widget->height() / 2);
        return widget->rect().center();
    }

    // A click the client reads as it is made, the pointer resting where it clicked, 60 ms before the next input.
    void click(QWidget* widget, QPoint at)
    {
        lastClick = widget->mapTo(&window, at);
        QCursor::setPos(widget->mapToGlobal(at));
        player.click(widget, at, player.stampIn(0));
        player.deliver();
        clock.advance(60);
    }

    // The time passes while the client's event loop runs: what it does at a moment, it does then.
    void pass(qint64 ms)
    {
        for (qint64 left = ms; left > 0; left -= 50) {
            clock.advance(std::min<qint64>(left, 50));
            QCoreApplication::sendPostedEvents();
        }
    }

    // The client's browser with its web page, asked for: once the page is loaded.
    void openBrowser()
    {
        auto* box = new MahjongDialog(&window, MahjongDialog::ShowCloseButton);
        box->setProperty("part", QStringLiteral("browser"));
        web = new QWebEngineView;
        web->setFixedSize(400, 300);
        box->setWidget(web);
        if (!web_test::loadAndWait(web->page(), [&] { web->setHtml(webPage); }))
            qFatal("the web page did not load");
        box->showDialog(true);
    }

    // The web page's button, as the player sees it.
    QPoint webButton() const { return QPoint(70, 25); }

    // What the web page tells: its button pressed, the page scrolled.
    void lookAtTheWebPage()
    {
        if (web_test::evaluate(web->page(), QStringLiteral("document.title")).toString() == QLatin1String("pressed"))
            answers << QStringLiteral("web: pressed");
        if (web_test::evaluate(web->page(), QStringLiteral("window.scrollY")).toInt() > 0)
            answers << QStringLiteral("web: scrolled");
    }

    // One step of a row's script:
    //   "click <widget>"   the player clicks it (see named()); "click web" the web page's button; "click again" where
    //                      he clicked last, his pointer resting there meanwhile;
    //   "type <text>"      he types the text, a key every 30 ms, each read as he makes it;
    //   "<Key>"            he presses the key (see scriptKey()), 30 ms after his input before;
    //   "queued <text>"    he types the text while the client is busy: it reads the keys after what it does next;
    //   "wait <ms>"        the time passes, on the clock of his inputs; "pause": a second;
    //   "clock back <ms>"  the display's clock is set back;
    //   "window <w> <h>"   the window is resized, the keyboard nowhere; "pointer away" he moves the pointer to the
    //                      window's corner;
    //   "close window"     he closes another window of the client's by its title bar: the window system's close;
    //   "where"            tells where the keyboard is; "web" what the web page tells;
    //   "came page"        the table's page, with its seat box that answers his last input, is brought in front;
    //   "came browser"     the client's browser with its web page, which he asked for;
    //   "came field box"   a box with a field, OK and Cancel, which he asked for;
    //   "came avatar chooser" the avatar chooser (its pictures, Custom, Ok, Cancel), which he asked for;
    //   "came notice"      a notice with OK, by itself, over where the keyboard is;
    //   "came <name>"      a question named so comes by itself, over where the keyboard is; "came show now" one that
    //                      stays in sight; "came rejoins" one whose answer brings the next ("rejoin 2") after it went.
    void step(const QString& step)
    {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (step == QLatin1String("click web")) {
            click(web, webButton());
        } else if (step == QLatin1String("click again")) {
            QCursor::setPos(window.mapToGlobal(lastClick));
            player.click(&window, lastClick, player.stampIn(0));
            player.deliver();
            clock.advance(60);
        } else if (what == QLatin1String("click")) {
            QWidget* const widget = named(rest);
            click(widget, clickPoint(widget));
        } else if (what == QLatin1String("type")) {
            for (const QChar character : rest) {
                player.type(character, player.stampIn(0));
                player.deliver();
                clock.advance(30);
            }
        } else if (what.startsWith(QLatin1Char('<'))) {
            const NamedKey pressed = scriptKey(step.mid(1, step.size() - 2));
            player.key(pressed.key, pressed.text, player.stampIn(0), pressed.modifiers);
            player.deliver();
            clock.advance(30);
        } else if (what == QLatin1String("queued")) {
            for (const QChar character : rest) {
                player.type(character, player.stampIn(0));
                clock.advance(30);
            }
            player.queue();
            busy = true;
            return;
        } else if (what == QLatin1String("wait")) {
            pass(rest.toInt());
        } else if (step == QLatin1String("pause")) {
            pass(1000);
        } else if (step == QLatin1String("close window")) {
            QWidget other;
            other.setGeometry(900, 400, 200, 100);
            other.show();
            if (!QTest::qWaitForWindowExposed(&other))
                qFatal("window not shown");
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(other.windowHandle());
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window))
                qFatal("window not active");
            clock.advance(30);
        } else if (what == QLatin1String("window")) {
            window.resize(rest.section(QLatin1Char(' '), 0, 0).toInt(), rest.section(QLatin1Char(' '), 1).toInt());
            if (QWidget* const focus = window.focusWidget())
                focus->clearFocus();
        } else if (step == QLatin1String("pointer away")) {
            QCursor::setPos(window.mapToGlobal(QPoint(window.width() - 1, window.height() - 1)));
        } else if (what == QLatin1String("clock")) {
            player.setClockBack(rest.section(QLatin1Char(' '), 1).toInt());
        } else if (step == QLatin1String("where")) {
            QString part = QStringLiteral("nowhere");
            for (const QObject* at = window.focusWidget(); at; at = at->parent())
                if (const QVariant named = at->property("part"); named.isValid()) {
                    part = named.toString();
                    break;
                }
            answers << QStringLiteral("keyboard: ") + part;
        } else if (step == QLatin1String("web")) {
            lookAtTheWebPage();
        } else if (rest == QLatin1String("page")) {
            {
                const PlayerInput::Scope answer(PlayerInput::last());
                seat->showDialog(true);
            }
            asTheClient([&] { boxes->bringInFront([this] { stack->setCurrentWidget(table); }); });
        } else if (rest == QLatin1String("browser")) {
            const PlayerInput::Scope answer(PlayerInput::last());
            openBrowser();
        } else if (rest == QLatin1String("field box")) {
            const PlayerInput::Scope answer(PlayerInput::last());
            comeFieldBox();
        } else if (rest == QLatin1String("avatar chooser")) {
            const PlayerInput::Scope answer(PlayerInput::last());
            auto* chooser = new AvatarDialog(&window);
            chooser->setProperty("part", QStringLiteral("avatar chooser"));
            QObject::connect(chooser, &AvatarDialog::changeAvatar, [this, chooser] {
                answers << QStringLiteral("avatar: chosen");
                chooser->onChangeAvatarSucceded();
            });
            chooser->show();
        } else if (rest == QLatin1String("notice")) {
            ModelessMsgBox::MsgBox* const box = question(QStringLiteral("notice"), false, QDialogButtonBox::Ok);
            box->move(aimInWindow() - QPoint(box->width() / 2, box->height() / 2));
        } else if (rest == QLatin1String("rejoins")) {
            // The client asks about the next table once the first question is answered and gone.
            ModelessMsgBox::MsgBox* const first = question(QStringLiteral("rejoin"), false);
            first->stayInSight();
            ModelessMsgBox::connectFinished(first, [this](int) {
                QMetaObject::invokeMethod(
                    &window, [this] { question(QStringLiteral("rejoin 2"), false)->stayInSight(); },
                    Qt::QueuedConnection);
            });
        } else if (rest == QLatin1String("show now")) {
            question(QStringLiteral("show now"), false)->stayInSight();
        } else {
            ModelessMsgBox::MsgBox* const box = question(rest, false);
            box->move(aimInWindow() - QPoint(box->width() / 2, box->height() / 2));
        }
        // The client, busy while the keys queued, reads them once its event loop runs again.
        if (std::exchange(busy, false))
            QThread::msleep(100);
        settle();
    }

    // A box with a field, OK (the default) and Cancel.
    void comeFieldBox()
    {
        auto* box = new MahjongDialog(&window, MahjongDialog::ShowCloseButton);
        box->setProperty("part", QStringLiteral("field box"));
        auto* content = new QWidget;
        content->setWindowTitle(QStringLiteral("Password"));
        auto* layout = new QVBoxLayout(content);
        auto* secret = new QLineEdit(content);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, content);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        layout->addWidget(secret);
        layout->addWidget(buttons);
        box->setWidget(content);
        QObject::connect(buttons, &QDialogButtonBox::accepted, [this, secret, box] {
            answers << QStringLiteral("field box: ok ") + secret->text();
            box->hide();
        });
        box->showDialog(true);
    }

    // What happened, in order (lines sent, buttons and boxes answered, pages brought in front), and the text left
    // in each chat field.
    QString happened() const
    {
        QStringList told = answers;
        if (!field->text().isEmpty())
            told << QStringLiteral("lobby field: ") + field->text();
        if (!tableField->text().isEmpty())
            told << QStringLiteral("table field: ") + tableField->text();
        return told.join(QStringLiteral(" | "));
    }
};

} // namespace

class TestKeyboardRule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sequence_data();
    void sequence();

private:
    QTemporaryDir avatars;
};

void TestKeyboardRule::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    // The avatar chooser offers one picture.
    QVERIFY(avatars.isValid());
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(avatars.filePath(QStringLiteral("green.png"))));
    QDir::setSearchPaths(QStringLiteral("avatars"), {avatars.path()});
}

void TestKeyboardRule::sequence_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("happened");
    const auto row = [](const char* name, const char* script, const char* happened) {
        QTest::newRow(name) << QString::fromLatin1(script) << QString::fromLatin1(happened);
    };

    // A box that came by itself stays outside the page's keyboard: Tab, Space and Return go on in the page as without
    // it, at once or after a pause, and answer nothing.
    row("Tab then Space with an invitation waiting", "click field; type hi; came invitation; pause; <Tab>; type  ; where",
        "check: on | keyboard: check | lobby field: hi");
    row("the login form typed at once with a box in front",
        "came notice; pause; click name; type bob; <Tab>; type pw; <Tab>; type  ; where",
        "login: bob/pw | keyboard: login");
    row("Return at a page button with a box in front", "click button; came notice; pause; <Return>; where",
        "practice | keyboard: button");
    row("Return at a page button with a question in front, at once", "click button; came invitation; <Return>",
        "practice");
    // Editing keys at a box that came by itself while he typed: the line he sends is the line he typed.
    const std::pair<const char*, const char*> edits[] = {
        {"<Left>; type  ok", "see yo oku"},
        {"<Shift+Left>; type  ok", "see yo ok"},
        {"<Ctrl+Left>; type  ok", "see  okyou"},
        {"<Backspace>; type  ok", "see yo ok"},
        {"<Home>; <Delete>; <End>; type  ok", "ee you ok"},
        {"<Ctrl+A>; type bye", "bye"},
        {"<Ctrl+V>", "see you, pasted"},
    };
    for (const auto& [keys, line] : edits)
        QTest::addRow("at a box by itself: %s", keys)
            << QStringLiteral("click field; type see you; came leave; pause; ") + QLatin1String(keys)
                   + QStringLiteral("; <Return>")
            << QStringLiteral("lobby: ") + QLatin1String(line);
    row("at a box by itself, before he saw it: Backspace", "click field; type see you; came leave; <Backspace>; <Return>",
        "lobby: see yo");
    // After his pause, Escape and the box's mnemonic answer it from the page; F6 enters it.
    row("by keys alone: Escape", "click field; type hi; came leave; pause; <Escape>", "leave: closed | lobby field: hi");
    row("by keys alone: Alt+N", "click field; type hi; came leave; pause; <Alt+N>", "leave: no | lobby field: hi");
    row("by keys alone, too soon: Escape", "click field; type hi; came leave; <Escape>; wait 300; <Escape>",
        "lobby field: hi");
    row("by keys alone: F6, Right, Return", "click field; type hi; came leave; pause; <F6>; <Right>; <Return>; where",
        "leave: no | keyboard: field | lobby field: hi");
    row("by keys alone, from a list: Escape", "click list; came leave; pause; <Escape>", "leave: closed");

    // In a box he asked for, the keys are a dialog's, typed at any speed.
    row("Right then Return at the Leave question", "click leave button; pause; <Right>; <Return>", "leave: no");
    row("Right then Return at the Leave question at once", "click leave button; wait 300; <Right>; <Return>",
        "leave: no");
    row("Space at the Leave question", "click leave button; pause; type  ", "leave: yes");
    row("Right then Return at the seat box", "click button; came page; pause; <Right>; <Return>",
        "practice | page: table | seat: leave");
    row("Escape at the seat box", "click button; came page; pause; <Escape>", "practice | page: table | seat: leave");
    row("Space on the avatar chooser's Ok", "click button; came avatar chooser; pause; <Tab>; <Tab>; type  ",
        "practice | avatar: chosen");
    row("a box with a field starts in its field", "click button; came field box; pause; type pw; <Return>",
        "practice | field box: ok pw");
    row("a box with a field: a line, Tab, Right, Return", "click button; came field box; pause; type pw; <Tab>; <Right>; <Return>",
        "practice");

    // The first key after a click, the navigation keys and what follows a Tab are the page's at any speed; only the
    // Space or Return of a line typed right after a click presses nothing he clicked.
    row("a click on the list, then Down and Return at once", "click list; <Down>; <Return>", "join Cedar");
    row("a click on the list, then End and Return at once", "click list; <End>; <Return>", "join Delta");
    row("Space at once after a click on a check box", "click check; type  ", "check: on | check: off");
    row("Tab, Tab, Down on a combo box", "click field; type hi; <Tab>; <Tab>; <Down>", "combo: 1 | lobby field: hi");
    row("a line typed at once after a click on a button", "click button; type lets practice; <Return>", "practice");
    row("a line typed at once after a click on the list", "click list; type ce; <Return>", "");

    // The client's browser, a box he asked for: his click in the page makes the keys the page's.
    row("Space on a web button and Page Down in the page", "came browser; pause; click web; type  ; <PageDown>; wait 300; web",
        "web: pressed | web: scrolled");

    // Boxes wait their turn.
    row("Alt+Y with an invitation that came while Rejoin Table was read",
        "came rejoin; pause; came invitation; pause; <Alt+Y>", "rejoin: yes");
    row("the invitation comes in its turn", "came rejoin; pause; came invitation; pause; <Alt+Y>; pause; <Alt+Y>",
        "rejoin: yes | invitation: yes");
    row("the next question does not come under his pointer", "came rejoins; pause; click rejoin no; pause; click again",
        "rejoin: no");
    row("a question with no place clear of the pointer comes once the pointer moves",
        "window 101 83; came leave; pause; came show now; pause; click leave no; pause; pointer away; pause; <Alt+Y>",
        "leave: no | show now: yes");
    row("a tournament's question over the seat box", "click button; came page; pause; came show now; pause; <Return>",
        "practice | page: table | play");

    // The page in front does not change while he types into a field; the seat box that answers his click on Yes
    // while he types on stays outside his keyboard.
    row("keys typed on as the page came", "click field; type hi; pause; came page; type  there; pause; type x",
        "page: table | page: lobby | page: table | lobby field: hi there | table field: x");
    row("Yes to an invitation, then a sentence at once",
        "click field; type hi; came invitation; pause; click invitation yes; came page; type  all; <Return>; pause; "
        "<Return>",
        "invitation: yes | page: table | page: lobby | lobby: hi all | page: table");
    // Typed on before he could see the seat box, the line stays out of it: it goes where the page put the keyboard.
    row("from a page without a field, the seat box he asked for: a sentence at once",
        "click button; pause; came page; type one two three; <Return>", "practice | page: table | table: one two three");
    row("keys queued while the client is busy, then the page", "click field; type hi; queued  there; came page; pause",
        "page: table | lobby field: hi there");
    row("a window closed is no key: the page comes at once", "click field; type hi; pause; close window; came page; where",
        "page: table | keyboard: seat | lobby field: hi");
    row("a modifier after the page came keeps it", "click field; type hi; came page; pause; pause; <Shift>; pause",
        "page: table | lobby field: hi");

    // The display's clock set back: the next keys agree, and the relation starts afresh.
    row("the display's clock set back by half a second",
        "click field; type hi; clock back 500; type a; wait 150; type b; came leave; wait 700; <Escape>",
        "leave: closed | lobby field: hiab");
}

// The player's clicks, keys and pauses while boxes and pages come: what happened is what the row says, nothing else.
void TestKeyboardRule::sequence()
{
    QFETCH(QString, script);
    QFETCH(QString, happened);
    QGuiApplication::clipboard()->setText(QStringLiteral(", pasted"));
    Pages pages;
    for (const QString& step : script.split(QStringLiteral("; ")))
        pages.step(step);
    pages.pass(1000);
    Pages::settle();
    QCOMPARE(pages.happened(), happened);
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestKeyboardRule>(argc, argv);
}
#include "tst_keyboard_rule.moc"
