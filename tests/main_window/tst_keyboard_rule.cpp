// The keyboard rule as one table (docs/keyboard.md): what the player was doing, what came while he did, and the key
// he pressed then, against where the key went. Every cell is a row, made from the table: a small window with the
// main window's pages and boxes (a lobby with its chat field, a list, a button and a web page, a question with an
// invitation over it; a table with its chat field and its seat box) under the rule of PageBoxes, the player's clicks
// and keys handed over as the platform does, each stamped with the moment he made it.
//
// "At once", the key comes 40 ms after the player's last click or key, before he could see what came: the client
// reads it only after what came, as a key queued behind its work. After a pause ("paused"), he sees what came and
// presses the key 800 ms later.
#include "test_main.h"

#include "as_the_player.h"
#include "settable_clock.h"
#include "web_engine_environment.h"
#include "window_input.h"

#include "app/mahjong_dialog.h"
#include "app/message_box.h"
#include "base/player_input.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/page_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QtTest>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>

using namespace mahjong::test;

namespace {

// What the player was doing.
enum class Doing {
    // He typed into the lobby's chat field.
    Typing,
    // He pressed a row of the list, a button, or a button of a web page.
    List,
    Button,
    WebPage,
    // He typed into the chat field, then clicked No on an invitation over a question: the question came in front.
    ClickedABox,
    // As ClickedABox, then he paused: he sees what comes, and presses the key after another pause.
    Paused,
};

// What came while he did it.
enum class Came {
    // A box he asked for: the answer to his last click or key.
    AskedBox,
    // A box by itself, over where he aims.
    BoxByItself,
    // The table's page, which the client brings in front, with its seat box that answers his last input.
    Page,
    // The box in front closing: the invitation over the question (his click closed it already when he clicked a box).
    FrontBoxClosing,
    // A box of the page that runs on a clock (a claim box) over the question's buttons.
    BoxCovered,
};

// The keys of each class: typing (a letter, Space), editing (Backspace, an arrow, a paste), answering (Return, Escape,
// the mnemonic of No, which the question, the invitation and the asked box carry), moving (Tab).
enum Key { Letter, Space, Backspace, Left, Paste, Return, Escape, AltN, Tab };
constexpr std::array keys{Letter, Space, Backspace, Left, Paste, Return, Escape, AltN, Tab};

// Where a key went: the widget that got it (a box for any widget in it), or "nothing".
struct Cell
{
    Doing doing;
    Came came;
    std::array<const char*, keys.size()> wentTo;
    // The page in front after the key: the lobby, or the table.
    const char* page = "lobby";
};

constexpr const char* field = "field";
constexpr const char* nothing = "nothing";
constexpr const char* asked = "asked box";
constexpr const char* seat = "seat box";

// The rule, row by row (docs/keyboard.md has the same table).
// clang-format off
const Cell table[] = {
    //                                     letter   Space    Bksp     Left     paste    Return   Escape   Alt+N    Tab
    {Doing::Typing, Came::AskedBox,        {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::Typing, Came::BoxByItself,     {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::Typing, Came::Page,            {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::Typing, Came::FrontBoxClosing, {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::Typing, Came::BoxCovered,      {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::List, Came::AskedBox,          {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::List, Came::BoxByItself,       {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::List, Came::Page,              {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}, "table"},
    {Doing::List, Came::FrontBoxClosing,   {nothing, nothing, nothing, nothing, nothing, "list",  "list",  nothing, nothing}},
    {Doing::List, Came::BoxCovered,        {nothing, nothing, nothing, nothing, nothing, "list",  "list",  nothing, nothing}},
    {Doing::Button, Came::AskedBox,        {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::Button, Came::BoxByItself,     {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::Button, Came::Page,            {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}, "table"},
    {Doing::Button, Came::FrontBoxClosing, {nothing, nothing, nothing, nothing, nothing, "button", "button", nothing, nothing}},
    {Doing::Button, Came::BoxCovered,      {nothing, nothing, nothing, nothing, nothing, "button", "button", nothing, nothing}},
    {Doing::WebPage, Came::AskedBox,       {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::WebPage, Came::BoxByItself,    {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}},
    {Doing::WebPage, Came::Page,           {nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing, nothing}, "table"},
    {Doing::WebPage, Came::FrontBoxClosing, {nothing, nothing, nothing, nothing, nothing, "web",   "web",   nothing, nothing}},
    {Doing::WebPage, Came::BoxCovered,     {nothing, nothing, nothing, nothing, nothing, "web",   "web",   nothing, nothing}},
    {Doing::ClickedABox, Came::AskedBox,   {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::ClickedABox, Came::BoxByItself, {field,  field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::ClickedABox, Came::Page,       {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::ClickedABox, Came::FrontBoxClosing, {field, field, field,  field,   field,   field,   field,   nothing, nothing}},
    {Doing::ClickedABox, Came::BoxCovered, {field,   field,   field,   field,   field,   field,   field,   nothing, nothing}},
    {Doing::Paused, Came::AskedBox,        {nothing, nothing, nothing, nothing, nothing, asked,   asked,   asked,   asked}},
    {Doing::Paused, Came::BoxByItself,     {field,   field,   field,   field,   field,   field,   "notice", nothing, "notice"}},
    {Doing::Paused, Came::Page,            {nothing, nothing, nothing, nothing, nothing, seat,    seat,    seat,    seat}, "table"},
    {Doing::Paused, Came::FrontBoxClosing, {field,   field,   field,   field,   field,   field,   "question", "question", "question"}},
    {Doing::Paused, Came::BoxCovered,      {field,   field,   field,   field,   field,   field,   field,   nothing, "question"}},
};
// clang-format on

const char* nameOf(Doing doing)
{
    switch (doing) {
    case Doing::Typing:
        return "typing into a field";
    case Doing::List:
        return "pressed a list";
    case Doing::Button:
        return "pressed a button";
    case Doing::WebPage:
        return "pressed a web page";
    case Doing::ClickedABox:
        return "clicked a box";
    case Doing::Paused:
        return "paused";
    }
    return "";
}

const char* nameOf(Came came)
{
    switch (came) {
    case Came::AskedBox:
        return "a box he asked for";
    case Came::BoxByItself:
        return "a box by itself";
    case Came::Page:
        return "a page brought in front";
    case Came::FrontBoxClosing:
        return "the box in front closing";
    case Came::BoxCovered:
        return "a box covered";
    }
    return "";
}

const char* nameOf(Key key)
{
    static const char* const names[] = {"a letter", "Space", "Backspace", "Left", "Ctrl+V", "Return", "Escape", "Alt+N", "Tab"};
    return names[key];
}

// Records the widget each key press reaches first, after the rule's filters, by the name of the part it lies in.
class Receivers : public QObject
{
public:
    QString first;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && first.isEmpty())
            for (const QObject* at = watched; at; at = at->parent())
                if (const QVariant part = at->property("part"); part.isValid()) {
                    first = part.toString();
                    break;
                }
        return false;
    }
};

struct NamedKey
{
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// A key by its name: "Left", "Shift+Home", "Ctrl+V", "Alt+N", "Return", "Tab", a letter.
NamedKey keyNamed(const QString& name)
{
    static const std::pair<const char*, std::pair<int, const char*>> named[] = {
        {"Left", {Qt::Key_Left, ""}},         {"Right", {Qt::Key_Right, ""}},
        {"Up", {Qt::Key_Up, ""}},             {"Down", {Qt::Key_Down, ""}},
        {"Home", {Qt::Key_Home, ""}},         {"End", {Qt::Key_End, ""}},
        {"Backspace", {Qt::Key_Backspace, "\b"}}, {"Delete", {Qt::Key_Delete, "\x7f"}},
        {"Return", {Qt::Key_Return, "\r"}},  {"Escape", {Qt::Key_Escape, "\x1b"}},
        {"Tab", {Qt::Key_Tab, "\t"}},        {"Backtab", {Qt::Key_Backtab, ""}},
    };
    QStringList parts = name.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& modifier : parts)
        modifiers |= modifier == QLatin1String("Shift") ? Qt::ShiftModifier
                     : modifier == QLatin1String("Ctrl") ? Qt::ControlModifier
                                                          : Qt::AltModifier;
    if (last.size() == 1) {
        // A letter with Control types its control character, with Alt the letter.
        const QChar letter = last.front().toLower();
        const QString text = modifiers & Qt::ControlModifier ? QString(QChar(letter.unicode() - 'a' + 1))
                                                             : QString(letter);
        return {last.front().toUpper().unicode(), text, modifiers};
    }
    for (const auto& [keyName, key] : named)
        if (last == QLatin1String(keyName))
            return {key.first, QString::fromLatin1(key.second), modifiers};
    qFatal("no key %s", qPrintable(name));
}

// The window: a lobby page and a table page in a stack, with the rule of the main window's pages.
struct Pages
{
    SettableClock clock;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    QWidget* lobby = new QWidget;
    QWidget* table = new QWidget;
    QLineEdit* field = new QLineEdit(lobby);
    QListWidget* list = new QListWidget(lobby);
    QPushButton* button = new QPushButton(QStringLiteral("Practice"), lobby);
    QWebEngineView* web = new QWebEngineView(lobby);
    QPushButton* webButton = new QPushButton(QStringLiteral("Play now"), web);
    QLineEdit* tableField = new QLineEdit(table);
    MahjongDialog* seat = new MahjongDialog(table, MahjongDialog::PartOfPage | MahjongDialog::RunsOnAClock);
    PageBoxes* boxes;
    QPointer<ModelessMsgBox::MsgBox> question;
    QPointer<ModelessMsgBox::MsgBox> invitation;
    WindowInput player{&window, clock};
    Receivers receivers;
    QStringList answers;
    // The stamp of the player's last click or key.
    quint64 lastInput = 0;
    // Keys are queued for the client while it works.
    bool busy = false;

    Pages()
    {
        MahjongDialog::setClock(&clock);
        window.resize(1000, 700);
        stack->setGeometry(window.rect());
        stack->addWidget(lobby);
        stack->addWidget(table);
        list->setGeometry(20, 20, 300, 300);
        list->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Cedar"),
                        QStringLiteral("Classic"), QStringLiteral("Delta")});
        button->setGeometry(350, 20, 120, 30);
        web->setGeometry(350, 80, 260, 200);
        webButton->setGeometry(20, 20, 120, 30);
        field->setGeometry(20, 640, 560, 30);
        tableField->setGeometry(20, 640, 560, 30);
        for (QLineEdit* chat : {field, tableField})
            chat->setObjectName(QStringLiteral("chatInput"));
        name(field, "field");
        name(list, "list");
        name(button, "button");
        name(web, "web");
        name(tableField, "table field");
        name(seat, "seat box");
        auto* content = new QWidget;
        content->setWindowTitle(QStringLiteral("You have been seated"));
        auto* layout = new QVBoxLayout(content);
        auto* play = new QPushButton(QStringLiteral("Play"), content);
        play->setDefault(true);
        layout->addWidget(play);
        seat->setWidget(content);
        QObject::connect(play, &QPushButton::clicked, [this] { answers << QStringLiteral("play"); });
        QObject::connect(list, &QListWidget::itemActivated, [this] { answers << QStringLiteral("join"); });
        QObject::connect(button, &QPushButton::clicked, [this] { answers << QStringLiteral("practice"); });
        QObject::connect(webButton, &QPushButton::clicked, [this] { answers << QStringLiteral("play now"); });
        // A line sent from a chat field leaves it empty.
        for (const auto& [chatField, roomName] : {std::pair(field, "lobby"), std::pair(tableField, "table")})
            QObject::connect(chatField, &QLineEdit::returnPressed, [this, chat = chatField, room = roomName] {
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
        // Over the view's own widget, which shows the page.
        webButton->raise();
        boxes->onShownPageChanged();

        // A question about a table on the lobby, and an invitation over it; both came a while ago, by themselves.
        asTheClient([&] {
            question = ModelessMsgBox::question(lobby, QStringLiteral("Rejoin Table"),
                                                QStringLiteral("Do you want to rejoin table 7?"),
                                                QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
            question->move(640, 60);
            invitation = ModelessMsgBox::question(&window, QStringLiteral("Table invitation"),
                                                  QStringLiteral("Zed invites you to table 9. Join?"),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
            invitation->move(question->pos() + QPoint(20, 30));
        });
        name(question, "question");
        name(invitation, "invitation");
        recordAnswer(question);
        recordAnswer(invitation);
        QObject::connect(stack, &QStackedWidget::currentChanged, [this] {
            answers << (stack->currentWidget() == table ? QStringLiteral("page: table") : QStringLiteral("page: lobby"));
        });
        settle();
        clock.advance(2000);
    }
    ~Pages() { MahjongDialog::setClock(nullptr); }

    static void name(QObject* part, const char* name) { part->setProperty("part", QString::fromLatin1(name)); }

    // The box's answer is told as "<its name>: yes", "no" or "closed".
    void recordAnswer(ModelessMsgBox::MsgBox* box)
    {
        ModelessMsgBox::connectFinished(box, [this, part = box->property("part").toString()](int result) {
            answers << part + (result == QDialogButtonBox::Yes  ? QStringLiteral(": yes")
                               : result == QDialogButtonBox::No ? QStringLiteral(": no")
                                                                : QStringLiteral(": closed"));
        });
    }

    // The window paints what the client did: the player is shown it from now.
    static void settle() { QTest::qWait(20); }

    // A click the client reads as it is made, 60 ms before the next input.
    void click(QWidget* widget, QPoint at)
    {
        lastInput = player.stampIn(0);
        player.click(widget, at, lastInput);
        player.deliver();
        clock.advance(60);
    }
    // Keys typed 30 ms apart, each read as it is made.
    void type(const QString& text)
    {
        for (const QChar character : text) {
            lastInput = player.stampIn(0);
            player.type(character, lastInput);
            player.deliver();
            clock.advance(30);
        }
    }

    void doing(Doing doing)
    {
        switch (doing) {
        case Doing::Typing:
            click(field, QPoint(5, field->height() / 2));
            type(QStringLiteral("hi"));
            break;
        case Doing::List:
            click(list->viewport(), list->visualItemRect(list->item(1)).center());
            break;
        case Doing::Button:
            click(button, button->rect().center());
            break;
        case Doing::WebPage:
            click(webButton, webButton->rect().center());
            break;
        case Doing::ClickedABox:
        case Doing::Paused: {
            click(field, QPoint(5, field->height() / 2));
            type(QStringLiteral("hi"));
            clock.advance(120);
            QAbstractButton* no = invitation->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::No);
            click(no, no->rect().center());
            break;
        }
        }
        settle();
        if (doing == Doing::Paused)
            clock.advance(1000);
    }

    // Where the player aims now: the point a box that comes by itself covers to take the keyboard.
    QPoint aimInWindow() const
    {
        QWidget* const focus = window.focusWidget();
        if (focus == field)
            return field->mapTo(&window, field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
        if (focus == list)
            return list->viewport()->mapTo(&window, list->visualItemRect(list->currentItem()).center());
        if (question && question->isAncestorOf(focus))
            return question->geometry().center();
        return focus ? focus->mapTo(&window, focus->rect().center()) : window.rect().center();
    }

    void came(Came came, Doing doing)
    {
        switch (came) {
        case Came::AskedBox: {
            // The answer to his last click or key.
            const PlayerInput::Scope answer(PlayerInput::last());
            name(ModelessMsgBox::question(&window, QStringLiteral("Join Failed"), QStringLiteral("Make a deposit now?"),
                                          QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes),
                 "asked box");
            break;
        }
        case Came::BoxByItself:
            asTheClient([&] {
                auto* notice = ModelessMsgBox::information(&window, QStringLiteral("System message"),
                                                           QStringLiteral("Maintenance at noon"), QDialogButtonBox::Ok);
                name(notice, "notice");
                notice->move(aimInWindow() - QPoint(notice->width() / 2, notice->height() / 2));
            });
            break;
        case Came::Page: {
            {
                const PlayerInput::Scope answer(PlayerInput::last());
                seat->showDialog(true);
            }
            asTheClient([&] { boxes->bringInFront([this] { stack->setCurrentWidget(table); }); });
            // The keys still queued are read before the page comes.
            settle();
            break;
        }
        case Came::FrontBoxClosing:
            if (invitation)
                asTheClient([&] { invitation->close(); });
            break;
        case Came::BoxCovered:
            asTheClient([&] {
                auto* claim = new MahjongDialog(lobby, MahjongDialog::PartOfPage | MahjongDialog::RunsOnAClock);
                auto* content = new QWidget;
                content->setWindowTitle(QStringLiteral("Claim"));
                (new QVBoxLayout(content))->addWidget(new QPushButton(QStringLiteral("Pass"), content));
                claim->setWidget(content);
                name(claim, "cover");
                claim->showDialog(false);
                const QRect buttons = question->findChild<QDialogButtonBox*>()->geometry().translated(question->pos());
                claim->move(buttons.center() - QPoint(claim->width() / 2, claim->height() / 2));
            });
            break;
        }
        settle();
        if (doing == Doing::Paused)
            clock.advance(800);
    }

    // A key by its name, as a row's script says it: "Left", "Shift+Home", "Ctrl+V", "Alt+N", "Return", "Tab",
    // pressed at `stamp` and taken up for the window.
    void key(const QString& name, quint64 stamp)
    {
        const NamedKey pressed = keyNamed(name);
        player.key(pressed.key, pressed.text, stamp, pressed.modifiers);
    }

    // The widget a row's script names: a part of the page, or a button of a box by its name ("leave yes").
    QWidget* named(const QString& name) const
    {
        const std::pair<const char*, QWidget*> parts[] = {
            {"field", field}, {"table field", tableField}, {"list", list->viewport()}, {"button", button}, {"web", webButton}};
        for (const auto& [partName, part] : parts)
            if (name == QLatin1String(partName))
                return part;
        const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
        for (MahjongDialog* box : window.findChildren<MahjongDialog*>())
            if (box->property("part").toString() == name.left(space))
                return box->findChild<QDialogButtonBox*>()->button(name.mid(space + 1) == QLatin1String("yes")
                                                                       ? QDialogButtonBox::Yes
                                                                       : QDialogButtonBox::No);
        qFatal("no widget %s", qPrintable(name));
    }

    // Where a row's script clicks the widget: a list's second row, a chat field's right end, else the middle.
    QPoint clickPoint(const QWidget* widget) const
    {
        if (widget == list->viewport())
            return list->visualItemRect(list->item(1)).center();
        if (widget == field || widget == tableField)
            return QPoint(widget->width() - 5, widget->height() / 2);
        return widget->rect().center();
    }

    // One step of a row's script:
    //   "click <widget>"   the player clicks it (see named());
    //   "type <text>"      he types the text, a key every 30 ms, each read as he makes it;
    //   "<Key>"            he presses the key (see key()), 30 ms after his input before;
    //   "queued <text>"    he types the text while the client is busy (for longer than its timers' shortest
    //                      wait): the client reads the keys only after what it does next;
    //   "wait <ms>"        the time passes, on the clock of his inputs;
    //   "pause"            he pauses a second: he sees what came and what he typed;
    //   "came page"        the table's page, with its seat box that answers his last input, is brought in front;
    //   "came <name>"      a question named so comes by itself, over where he aims.
    void step(const QString& step)
    {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("click")) {
            QWidget* const widget = named(rest);
            click(widget, clickPoint(widget));
        } else if (what == QLatin1String("type")) {
            type(rest);
        } else if (what.startsWith(QLatin1Char('<'))) {
            lastInput = player.stampIn(0);
            key(step.mid(1, step.size() - 2), lastInput);
            player.deliver();
            clock.advance(30);
        } else if (what == QLatin1String("queued")) {
            for (const QChar character : rest) {
                lastInput = player.stampIn(0);
                player.type(character, lastInput);
                clock.advance(30);
            }
            player.queue();
            busy = true;
            return;
        } else if (what == QLatin1String("wait")) {
            pass(rest.toInt());
        } else if (what == QLatin1String("pause")) {
            pass(1000);
        } else if (rest == QLatin1String("page")) {
            {
                const PlayerInput::Scope answer(PlayerInput::last());
                seat->showDialog(true);
            }
            asTheClient([&] { boxes->bringInFront([this] { stack->setCurrentWidget(table); }); });
        } else {
            asTheClient([&] {
                auto* box = ModelessMsgBox::question(&window, rest, QStringLiteral("Are you sure?"),
                                                     QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
                box->setProperty("part", rest);
                recordAnswer(box);
                box->move(aimInWindow() - QPoint(box->width() / 2, box->height() / 2));
            });
        }
        // The client, busy while the keys queued, reads them once its event loop runs again.
        if (std::exchange(busy, false))
            QThread::msleep(100);
        settle();
    }

    // The time passes while the client's event loop runs: what it does at a moment, it does then.
    void pass(qint64 ms)
    {
        for (qint64 left = ms; left > 0; left -= 50) {
            clock.advance(std::min<qint64>(left, 50));
            QCoreApplication::sendPostedEvents();
        }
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

    void press(Key key, bool atOnce)
    {
        for (QWidget* widget : window.findChildren<QWidget*>())
            widget->installEventFilter(&receivers);
        const quint64 stamp = atOnce ? lastInput + 40 : player.stampIn(0);
        switch (key) {
        case Letter:
            player.key(Qt::Key_C, QStringLiteral("c"), stamp);
            break;
        case Space:
            player.key(Qt::Key_Space, QStringLiteral(" "), stamp);
            break;
        case Backspace:
            player.key(Qt::Key_Backspace, QStringLiteral("\b"), stamp);
            break;
        case Left:
            player.key(Qt::Key_Left, QString(), stamp);
            break;
        case Paste:
            player.key(Qt::Key_V, QStringLiteral("\x16"), stamp, Qt::ControlModifier);
            break;
        case AltN:
            player.key(Qt::Key_N, QStringLiteral("n"), stamp, Qt::AltModifier);
            break;
        case Return:
            player.key(Qt::Key_Return, QStringLiteral("\r"), stamp);
            break;
        case Escape:
            player.key(Qt::Key_Escape, QStringLiteral("\x1b"), stamp);
            break;
        case Tab:
            player.key(Qt::Key_Tab, QStringLiteral("\t"), stamp);
            break;
        }
        player.deliver();
    }
};


// A plain field: the text the same keys give without the client's rule.
class PlainField : public QLineEdit
{
public:
    void press(const NamedKey& pressed)
    {
        QKeyEvent event(QEvent::KeyPress, pressed.key, pressed.modifiers, pressed.text);
        keyPressEvent(&event);
    }
};

// A player who does at random (seeded) what players do: words and edits typed into the chat fields, Return, pauses,
// clicks on the fields and on the boxes, answering and moving keys, a click on a button or a list with a line typed
// on at once; while boxes come by themselves over where he aims and the table's page comes in front. Each step is
// checked as it is played: no box or button answers but his click on it or an answering or moving key after his
// pause, and no page changes in front less than a pause after his last key into a field. At the end, each chat
// field holds, and has sent, what the keys he aimed at it give in a plain field.
class RandomTypist
{
public:
    explicit RandomTypist(quint32 seed)
        : random(seed)
    {
        plain[pages.field].room = QStringLiteral("lobby");
        plain[pages.tableField].room = QStringLiteral("table");
        pageChanged = QObject::connect(pages.stack, &QStackedWidget::currentChanged, [this] {
            if (aim && now() - keyAt < MahjongDialog::keyPauseMs)
                faults << QStringLiteral("%1: the page changed %2 ms after a key into a field")
                              .arg(script.size())
                              .arg(now() - keyAt);
            // The field he aimed at goes with its page, and comes back with it; the seat box came in front.
            if (lobbyShown()) {
                aim = std::exchange(lobbyAim, nullptr);
                cameBack = true;
            } else {
                // A field that loses the keyboard loses its selection.
                if (aim)
                    plain[aim].field.deselect();
                lobbyAim = std::exchange(aim, nullptr);
            }
            cameAt = now();
        });
    }
    // The window's pages go after the plain fields: what they tell on the way is not heard.
    ~RandomTypist() { QObject::disconnect(pageChanged); }
    RandomTypist(const RandomTypist&) = delete;
    RandomTypist& operator=(const RandomTypist&) = delete;

    void play(int steps)
    {
        // The window shows where he aims from his first click on.
        run(QStringLiteral("click field"));
        while (script.size() < steps)
            for (const QString& step : next())
                run(step);
        for (auto& [field, model] : plain)
            if (field->text() != model.field.text())
                faults << QStringLiteral("%1 field: \"%2\", typed \"%3\"").arg(model.room, field->text(), model.field.text());
        if (sent != typed)
            faults << QStringLiteral("sent \"%1\", typed \"%2\"").arg(sent.join(QStringLiteral(" | ")),
                                                                       typed.join(QStringLiteral(" | ")));
    }

    Pages pages;
    QStringList script;
    QStringList faults;

private:
    struct Model
    {
        QString room;
        PlainField field;
    };

    qint64 now() const { return pages.clock.monotonicMilliseconds(); }
    bool lobbyShown() const { return pages.stack->currentWidget() == pages.lobby; }
    QLineEdit* chatField() const { return lobbyShown() ? pages.field : pages.tableField; }
    QString chatFieldName() const { return lobbyShown() ? QStringLiteral("field") : QStringLiteral("table field"); }

    static bool inBox(const QWidget* widget)
    {
        for (; widget; widget = widget->parentWidget())
            if (qobject_cast<const MahjongDialog*>(widget))
                return true;
        return false;
    }
    // Whether the click the script makes on the widget reaches it.
    bool reachable(QWidget* widget) const
    {
        QWidget* const hit = pages.window.childAt(widget->mapTo(&pages.window, pages.clickPoint(widget)));
        return widget->isVisible() && (hit == widget || widget->isAncestorOf(hit));
    }
    std::vector<MahjongDialog*> boxesShown() const
    {
        std::vector<MahjongDialog*> shown;
        for (MahjongDialog* box : pages.window.findChildren<MahjongDialog*>())
            if (box->isVisible() && box != pages.seat)
                shown.push_back(box);
        return shown;
    }

    // Whether a box shows a button whose text underlines the key's letter.
    bool anyBoxHasMnemonic(const NamedKey& key) const
    {
        const QKeySequence pressed(key.key | Qt::AltModifier);
        for (const MahjongDialog* box : pages.window.findChildren<MahjongDialog*>())
            if (box->isVisible())
                for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                    if (button->isVisible() && QKeySequence::mnemonic(button->text()) == pressed)
                        return true;
        return false;
    }

    QString word()
    {
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz      ");
        QString word;
        for (int length = 1 + random.bounded(6); length > 0; --length)
            word += letters.at(random.bounded(int(letters.size())));
        return word;
    }
    template<class List>
    auto pick(const List& list)
    {
        return list[random.bounded(int(std::size(list)))];
    }

    QStringList next()
    {
        std::vector<std::pair<int, std::function<QStringList()>>> choices;
        const auto offer = [&](int weight, std::function<QStringList()> make) { choices.emplace_back(weight, make); };
        if (!aimsAtWidget) {
            offer(8, [this] { return QStringList{QStringLiteral("type ") + word()}; });
            offer(5, [this] {
                static const char* const edits[] = {"Left",  "Right",  "Up",         "Down",       "Shift+Left",
                                                    "Ctrl+Left", "Home", "End", "Shift+Home", "Backspace",
                                                    "Delete", "Ctrl+A", "Ctrl+V", "Ctrl+Z"};
                return QStringList{QStringLiteral("<%1>").arg(QLatin1String(pick(edits)))};
            });
            offer(2, [] { return QStringList{QStringLiteral("<Return>")}; });
            offer(2, [this] {
                static const char* const answers[] = {"Escape", "Alt+N", "Alt+Y", "Return"};
                return QStringList{QStringLiteral("pause"), QStringLiteral("<%1>").arg(QLatin1String(pick(answers)))};
            });
            offer(1, [this] {
                static const char* const answers[] = {"Escape", "Alt+N", "Alt+Y"};
                return QStringList{QStringLiteral("<%1>").arg(QLatin1String(pick(answers)))};
            });
        }
        offer(2, [] { return QStringList{QStringLiteral("pause")}; });
        offer(1, [this] { return QStringList{QStringLiteral("wait %1").arg(100 + random.bounded(400))}; });
        if (aim != chatField())
            offer(aimsAtWidget ? 6 : 3, [this] { return QStringList{QStringLiteral("click ") + chatFieldName()}; });
        if (boxesCame < 4)
            offer(1, [this] { return QStringList{QStringLiteral("came box %1").arg(++boxesCame)}; });
        if (lobbyShown() && script.size() > 20)
            offer(1, [] { return QStringList{QStringLiteral("came page")}; });
        const std::vector<MahjongDialog*> boxes = boxesShown();
        if (!boxes.empty()) {
            offer(2, [this, boxes] {
                const QString part = boxes[random.bounded(int(boxes.size()))]->property("part").toString();
                return QStringList{QStringLiteral("click %1 %2").arg(part, QLatin1String(random.bounded(2) ? "yes" : "no"))};
            });
            if (lobbyShown() && !aimsAtWidget)
                offer(1, [this] {
                    return QStringList{QStringLiteral("pause"), QStringLiteral("<Tab>"), QStringLiteral("<Return>"),
                                       QStringLiteral("click ") + chatFieldName()};
                });
        }
        if (lobbyShown() && !aimsAtWidget)
            offer(1, [this] {
                static const char* const widgets[] = {"button", "web", "list"};
                return QStringList{QStringLiteral("click %1").arg(QLatin1String(pick(widgets))),
                                   QStringLiteral("type ") + word(), QStringLiteral("<Return>")};
            });
        int total = 0;
        for (const auto& choice : choices)
            total += choice.first;
        int at = random.bounded(total);
        for (const auto& [weight, make] : choices)
            if ((at -= weight) < 0)
                return make();
        return {};
    }

    void run(const QString& step)
    {
        const qsizetype before = pages.answers.size();
        const qint64 at = now();
        // The answers his step may give: one by a click on a box or a button, one by an answering key after his pause
        // (or, at the box he asked for, one not typed on after his typing), one by the key after his Tab.
        int deliberate = std::exchange(carried, 0);
        int asked = 0;
        QLineEdit* const aimed = aim;
        std::function<void(Model*)> typeInto;
        if (step.startsWith(QLatin1String("click "))) {
            QWidget* const widget = pages.named(step.mid(6));
            const bool field = widget == pages.field || widget == pages.tableField;
            if (!reachable(widget))
                return;
            ++deliberate;
            // A field that loses the keyboard loses its selection.
            if (aim && widget != aim)
                plain[aim].field.deselect();
            // A click on a box's button answers it: the keyboard goes back where he aimed before.
            if (!inBox(widget)) {
                aim = field ? static_cast<QLineEdit*>(widget) : nullptr;
                aimsAtWidget = !field;
            }
            if (field) {
                // The click is at the field's right end: the caret goes to the end of its text.
                plain[aim].field.deselect();
                plain[aim].field.end(false);
            }
            inputAt = at;
            typingAt = std::numeric_limits<qint64>::min() / 2;
        } else if (step.startsWith(QLatin1Char('<'))) {
            const QString name = step.mid(1, step.size() - 2);
            const NamedKey pressed = keyNamed(name);
            const bool answering = pressed.key == Qt::Key_Return || pressed.key == Qt::Key_Escape
                                   || pressed.modifiers == Qt::AltModifier;
            const bool moving = pressed.key == Qt::Key_Tab || pressed.key == Qt::Key_Backtab;
            const bool paused = at - inputAt >= MahjongDialog::keyPauseMs && at - cameAt >= MahjongDialog::keyPauseMs;
            if (paused && answering)
                ++deliberate;
            if (answering && at - typingAt >= MahjongDialog::keyPauseMs && at - cameAt >= MahjongDialog::reactionMs)
                ++asked;
            if (moving) {
                // Tab takes the keyboard out of the field: what he answers with the next key is his.
                carried = paused ? 1 : 0;
                aim = nullptr;
            } else if (pressed.key == Qt::Key_Return) {
                typeInto = [this](Model* model) {
                    typed << model->room + QStringLiteral(": ") + model->field.text();
                    model->field.clear();
                };
            } else if (!answering || !anyBoxHasMnemonic(pressed)) {
                // Editing keys, and Escape or Alt and a letter no box shows, do in the field what they do in any.
                typeInto = [pressed](Model* model) { model->field.press(pressed); };
                if (!answering)
                    typingAt = at;
            }
            inputAt = keyAt = at;
        } else if (step.startsWith(QLatin1String("type "))) {
            const QString text = step.mid(5);
            typeInto = [text](Model* model) {
                for (const QChar character : text)
                    model->field.press({character.toUpper().unicode(), QString(character), {}});
            };
            inputAt = keyAt = typingAt = at + 30 * (text.size() - 1);
        } else if (step.startsWith(QLatin1String("came "))) {
            cameAt = at;
        }
        script << step;
        cameBack = false;
        pages.step(step);
        // Keys pressed before he could see the page that came go to the page he typed on, which comes back.
        if (QLineEdit* const field = cameBack ? aim : aimed; typeInto && field)
            typeInto(&plain[field]);
        int answered = 0;
        int played = 0;
        for (qsizetype i = before; i < pages.answers.size(); ++i) {
            const QString& answer = pages.answers.at(i);
            if (answer.startsWith(QLatin1String("lobby: ")) || answer.startsWith(QLatin1String("table: ")))
                sent << answer;
            else if (answer == QLatin1String("play"))
                ++played;
            else if (!answer.startsWith(QLatin1String("page: ")))
                ++answered;
        }
        if (answered > deliberate || played > std::max(deliberate, asked))
            faults << QStringLiteral("%1: %2 answered %3")
                          .arg(script.size())
                          .arg(step, pages.answers.mid(before).join(QStringLiteral(", ")));
    }

    QRandomGenerator random;
    QMetaObject::Connection pageChanged;
    std::map<QLineEdit*, Model> plain;
    // The chat field he aims at, as his clicks and keys put it; or a button, list or web page he clicked.
    QLineEdit* aim = nullptr;
    QLineEdit* lobbyAim = nullptr;
    bool aimsAtWidget = false;
    int carried = 0;
    int boxesCame = 0;
    qint64 inputAt = std::numeric_limits<qint64>::min() / 2;
    qint64 keyAt = std::numeric_limits<qint64>::min() / 2;
    qint64 cameAt = std::numeric_limits<qint64>::min() / 2;
    // His last typing or editing key since his last click.
    qint64 typingAt = std::numeric_limits<qint64>::min() / 2;
    bool cameBack = false;
    QStringList typed;
    QStringList sent;
};

} // namespace

class TestKeyboardRule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cell_data();
    void cell();
    void modifierAfterThePageCameKeepsIt();
    void sequence_data();
    void sequence();
    void randomTypist_data();
    void randomTypist();
};

void TestKeyboardRule::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

void TestKeyboardRule::cell_data()
{
    QTest::addColumn<int>("doing");
    QTest::addColumn<int>("came");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("wentTo");
    QTest::addColumn<QString>("page");
    for (const Cell& row : table)
        for (const Key key : keys)
            QTest::addRow("%s, %s, %s", nameOf(row.doing), nameOf(row.came), nameOf(key))
                << int(row.doing) << int(row.came) << int(key) << QString::fromLatin1(row.wentTo[key])
                << QString::fromLatin1(row.page);
}

// The player does something, something comes, he presses the key: it goes where the table says, and the page in
// front is the one it says.
void TestKeyboardRule::cell()
{
    QFETCH(int, doing);
    QFETCH(int, came);
    QFETCH(int, key);
    QFETCH(QString, wentTo);
    QFETCH(QString, page);
    Pages pages;
    pages.doing(Doing(doing));
    pages.came(Came(came), Doing(doing));
    pages.press(Key(key), Doing(doing) != Doing::Paused);
    QCOMPARE(pages.receivers.first.isEmpty() ? QStringLiteral("nothing") : pages.receivers.first, wentTo);
    QCOMPARE(pages.stack->currentWidget() == pages.table ? QStringLiteral("table") : QStringLiteral("lobby"), page);
}

// Typing into the lobby's chat, the player pauses and the table's page comes in front; the Shift he then presses to
// type on at the table keeps it there: a modifier types nothing, and tells nothing of what he typed before the page.
void TestKeyboardRule::modifierAfterThePageCameKeepsIt()
{
    Pages pages;
    pages.doing(Doing::Typing);
    pages.came(Came::Page, Doing::Typing);
    pages.clock.advance(1000);
    Pages::settle();
    QCOMPARE(pages.stack->currentWidget(), pages.table);
    pages.player.key(Qt::Key_Shift, QString(), pages.player.stampIn(0), Qt::ShiftModifier);
    QWidget* const focus = pages.window.focusWidget();
    pages.player.deliver();
    QCOMPARE(pages.stack->currentWidget(), pages.table);
    QCOMPARE(pages.window.focusWidget(), focus);
    Pages::settle();
    pages.clock.advance(1000);
    Pages::settle();
    QCOMPARE(pages.stack->currentWidget(), pages.table);
    QCOMPARE(pages.window.focusWidget(), focus);
}

void TestKeyboardRule::sequence_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("happened");
    const QString typedThenABox = QStringLiteral("click field; type see you; came leave; pause; ");
    // Editing keys at a box that came by itself while he typed: the line he sends is the line he typed, and the box
    // is not answered.
    const std::pair<const char*, const char*> edits[] = {
        {"<Left>; type  ok", "see yo oku"},
        {"<Right>; type  ok", "see you ok"},
        {"<Up>; type  ok", "see you ok"},
        {"<Down>; type  ok", "see you ok"},
        {"<Shift+Left>; type  ok", "see yo ok"},
        {"<Ctrl+Left>; type  ok", "see  okyou"},
        {"<Backspace>; type  ok", "see yo ok"},
        {"<Home>; <Delete>; <End>; type  ok", "ee you ok"},
        {"<Home>; type well ", "well see you"},
        {"<Shift+Home>; type bye", "bye"},
        {"<Ctrl+A>; type bye", "bye"},
        {"<Ctrl+V>", "see you, pasted"},
        {"<Left>; <Left>; type o; <End>; type !", "see yoou!"},
    };
    for (const auto& [keys, line] : edits)
        QTest::addRow("at a box by itself: %s", keys)
            << typedThenABox + QLatin1String(keys) + QStringLiteral("; <Return>") << QStringLiteral("lobby: ") + QLatin1String(line);
    QTest::newRow("at a box by itself, before he saw it: Backspace")
        << QStringLiteral("click field; type see you; came leave; <Backspace>; type  ok; <Return>")
        << QStringLiteral("lobby: see yo ok");
    // A box that came by itself over a button he clicked: an arrow and Space answer neither.
    QTest::newRow("at a box by itself over a button: Right, Space")
        << QStringLiteral("click button; came leave; pause; <Right>; type  ") << QStringLiteral("practice");
    QTest::newRow("at a box by itself over a list: Down, Space, Return")
        << QStringLiteral("click list; came leave; pause; <Down>; type  ; <Return>") << QString();
    // The box he asked for (the seat box of the table he said yes to) took the keyboard at his pause: the edits and
    // the Return he types on with press none of its buttons, nor do the first keys he types after it.
    QTest::newRow("at the seat box he asked for: Left, Left, o, End, Return")
        << QStringLiteral("click field; type see you; click invitation yes; came page; pause; wait 500; "
                          "<Left>; <Left>; type o; <End>; <Return>")
        << QStringLiteral("invitation: yes | page: table | lobby field: see you");
    QTest::newRow("from a page without a field, the seat box he asked for: a sentence at once")
        << QStringLiteral("click button; pause; click invitation yes; came page; type one two three; <Return>")
        << QStringLiteral("practice | invitation: yes | page: table");
    QTest::newRow("from a page without a field, the seat box he asked for: a sentence 0.1 s later")
        << QStringLiteral("click button; pause; click invitation yes; came page; wait 100; type one two three; <Return>")
        << QStringLiteral("practice | invitation: yes | page: table");
    // The page came at his pause, and he typed on before he could see it: the page he typed on comes back, with his
    // keyboard in its field, and the page that came waits for his next pause.
    QTest::newRow("keys typed on as the page came")
        << QStringLiteral("click field; type hi; pause; came page; type  there; pause; type x")
        << QStringLiteral("page: table | page: lobby | page: table | lobby field: hi there");
    // Letters for a page never reach a field he did not aim at, though he typed there before.
    QTest::newRow("letters for the web page under a box by itself, after a line in the chat")
        << QStringLiteral("click field; type hi; <Return>; click web; came invitation 2; type abc; <Return>; pause; "
                          "<Escape>")
        << QStringLiteral("lobby: hi | play now | invitation 2: closed");
    // A box by itself, the keyboard in a field: after his pause, keys alone answer it.
    QTest::newRow("by keys alone: Escape")
        << QStringLiteral("click field; type hi; came leave; pause; <Escape>") << QStringLiteral("leave: closed | lobby field: hi");
    QTest::newRow("by keys alone: Tab, Return")
        << QStringLiteral("click field; type hi; came leave; pause; <Tab>; <Return>") << QStringLiteral("leave: yes | lobby field: hi");
    QTest::newRow("by keys alone: Backtab, Return")
        << QStringLiteral("click field; type hi; came leave; pause; <Backtab>; <Return>") << QStringLiteral("leave: yes | lobby field: hi");
    QTest::newRow("by keys alone: Alt+N")
        << QStringLiteral("click field; type hi; came leave; pause; <Alt+N>") << QStringLiteral("leave: no | lobby field: hi");
    QTest::newRow("by keys alone, from a list: Escape")
        << QStringLiteral("click list; came leave; pause; <Escape>") << QStringLiteral("leave: closed");
    // Two boxes with the same mnemonics: each answers them when in front.
    QTest::newRow("the same mnemonic in two boxes: Alt+N twice")
        << QStringLiteral("click field; type hi; pause; <Alt+N>; pause; <Alt+N>")
        << QStringLiteral("invitation: no | question: no | lobby field: hi");
    QTest::newRow("the same mnemonic in two boxes: Escape twice")
        << QStringLiteral("click field; type hi; pause; <Escape>; pause; <Escape>")
        << QStringLiteral("invitation: closed | question: closed | lobby field: hi");
    // A button he just clicked is not pressed again by the line he types on while its request is under way.
    QTest::newRow("a line typed at once after a click on a button")
        << QStringLiteral("click button; type lets practice; <Return>") << QStringLiteral("practice");
    QTest::newRow("a line typed at once after a click on a web page's button")
        << QStringLiteral("click web; type lets play; <Return>") << QStringLiteral("play now");
    // The table's page comes in front after the keys he typed while the client was busy, not before.
    QTest::newRow("keys queued while the client is busy, then the page")
        << QStringLiteral("click field; type hi; click invitation yes; queued  there; came page; pause")
        << QStringLiteral("invitation: yes | page: table | lobby field: hi there");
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
    pages.clock.advance(1000);
    Pages::settle();
    QCOMPARE(pages.happened(), happened);
}

void TestKeyboardRule::randomTypist_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 142u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestKeyboardRule::randomTypist()
{
    QFETCH(quint32, seed);
    QGuiApplication::clipboard()->setText(QStringLiteral(", pasted"));
    RandomTypist typist(seed);
    typist.play(80);
    QVERIFY2(typist.faults.isEmpty(),
             qPrintable(typist.faults.join(QLatin1Char('\n')) + QStringLiteral("\nafter: ") + typist.script.join(QStringLiteral("; "))));
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestKeyboardRule>(argc, argv);
}
#include "tst_keyboard_rule.moc"
