// The decision of where a key goes (KeyRoute::route), played over every combination of the key's class, where the
// player aims, the box in front and when he pressed the key: each cell of the table below says the receiver, as
// docs/keyboard.md tells the rule. The keys are classified from the events the window system gives (classOf).
#include "test_main.h"

#include "base/key_route.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>

#include <array>
#include <cstdlib>

using namespace KeyRoute;

namespace {

// Where the player aims, as the table's rows name it.
enum class Aimed {
    Nothing,
    Field,
    Widget,
    // A widget that takes no text and makes use of Return: a list, which opens its row.
    List,
    // A widget that takes no text, under the box in front.
    CoveredWidget,
    // A widget that takes no text, which he just clicked: the key belongs to a line he types on right after.
    ClickedWidget,
    // A button of the box in front, where he put the keyboard himself (a click, Tab).
    HisButtonInFront,
    // A button of the box in front, which took the keyboard as the answer to his input.
    GivenButtonInFront,
    // A field of the box in front.
    FieldInFront,
};

// The key's class, with the answering keys told apart; a mnemonic the box in front has, or lacks.
enum class Pressed { Typing, Editing, Enter, Escape, Mnemonic, OtherMnemonic, Moving, Shortcut, Modifier };

// When he pressed the key: 100 ms after the box came in front and after his key before (before he could see it),
// 700 ms after it came and 100 ms after his key before (typing on), 700 ms after both (after his pause). The key
// before is a typing key: before his pause, the key is part of a line he types.
enum class When { Before, TypedOn, Paused };

constexpr std::array fronts{Front::None, Front::Asked, Front::ByItself, Front::Covered};
constexpr std::array times{When::Before, When::TypedOn, When::Paused};

struct Row
{
    Pressed key;
    Aimed aim;
    // For each box in front (none, asked, come by itself, its buttons covered), each time (before, typed on, paused):
    // A the aim, F the box in front, N nothing, W the window's shortcuts or focus chain, - a cell no window reaches.
    const char* cells;
};

// clang-format off
const Row table[] = {
    //                                         none  asked by-itself covered
    {Pressed::Typing,        Aimed::Nothing,            "NNN  NNN  NNN  NNN"},
    {Pressed::Typing,        Aimed::Field,              "AAA  AAA  AAA  AAA"},
    {Pressed::Typing,        Aimed::Widget,             "AAA  AAA  AAA  AAA"},
    {Pressed::Typing,        Aimed::List,               "AAA  AAA  AAA  AAA"},
    {Pressed::Typing,        Aimed::CoveredWidget,      "---  NNN  NNN  NNN"},
    {Pressed::Typing,        Aimed::ClickedWidget,      "NNN  NNN  NNN  NNN"},
    {Pressed::Typing,        Aimed::HisButtonInFront,   "---  AAA  AAA  NNN"},
    {Pressed::Typing,        Aimed::GivenButtonInFront, "---  -NN  NNN  -NN"},
    {Pressed::Typing,        Aimed::FieldInFront,       "---  AAA  AAA  AAA"},
    {Pressed::Editing,       Aimed::Nothing,            "NNN  NNN  NNN  NNN"},
    {Pressed::Editing,       Aimed::Field,              "AAA  AAA  AAA  AAA"},
    {Pressed::Editing,       Aimed::Widget,             "AAA  AAA  AAA  AAA"},
    {Pressed::Editing,       Aimed::List,               "AAA  AAA  AAA  AAA"},
    {Pressed::Editing,       Aimed::CoveredWidget,      "---  NNN  NNN  NNN"},
    {Pressed::Editing,       Aimed::ClickedWidget,      "NNN  NNN  NNN  NNN"},
    {Pressed::Editing,       Aimed::HisButtonInFront,   "---  AAA  AAA  NNN"},
    {Pressed::Editing,       Aimed::GivenButtonInFront, "---  -NN  NNN  -NN"},
    {Pressed::Editing,       Aimed::FieldInFront,       "---  AAA  AAA  AAA"},
    {Pressed::Enter,         Aimed::Nothing,            "NNN  NNF  NNF  NNN"},
    {Pressed::Enter,         Aimed::Field,              "AAA  AAA  AAA  AAA"},
    {Pressed::Enter,         Aimed::Widget,             "AAA  AAF  AAF  AAA"},
    {Pressed::Enter,         Aimed::List,               "AAA  AAA  AAA  AAA"},
    {Pressed::Enter,         Aimed::CoveredWidget,      "---  NNF  NNF  NNN"},
    {Pressed::Enter,         Aimed::ClickedWidget,      "NNN  NNF  NNF  NNN"},
    {Pressed::Enter,         Aimed::HisButtonInFront,   "---  AAA  AAA  NNN"},
    {Pressed::Enter,         Aimed::GivenButtonInFront, "---  -NA  NNA  -NN"},
    {Pressed::Enter,         Aimed::FieldInFront,       "---  AAA  AAA  NNN"},
    {Pressed::Escape,        Aimed::Nothing,            "NNN  NFF  NNF  NNN"},
    {Pressed::Escape,        Aimed::Field,              "AAA  AFF  AAF  AAA"},
    {Pressed::Escape,        Aimed::Widget,             "AAA  AFF  AAF  AAA"},
    {Pressed::Escape,        Aimed::List,               "AAA  AFF  AAF  AAA"},
    {Pressed::Escape,        Aimed::CoveredWidget,      "---  NFF  NNF  NNN"},
    {Pressed::Escape,        Aimed::ClickedWidget,      "AAA  AFF  AAF  AAA"},
    {Pressed::Escape,        Aimed::HisButtonInFront,   "---  AAA  AAA  NNN"},
    {Pressed::Escape,        Aimed::GivenButtonInFront, "---  -AA  NNA  -NN"},
    {Pressed::Escape,        Aimed::FieldInFront,       "---  AAA  AAA  NNN"},
    {Pressed::Mnemonic,      Aimed::Nothing,            "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::Field,              "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::Widget,             "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::List,               "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::CoveredWidget,      "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::ClickedWidget,      "---  NFF  NNF  NNN"},
    {Pressed::Mnemonic,      Aimed::HisButtonInFront,   "---  FFF  FFF  NNN"},
    {Pressed::Mnemonic,      Aimed::GivenButtonInFront, "---  -FF  NNF  -NN"},
    {Pressed::Mnemonic,      Aimed::FieldInFront,       "---  FFF  FFF  NNN"},
    {Pressed::OtherMnemonic, Aimed::Nothing,            "NNN  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::Field,              "NNN  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::Widget,             "NNN  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::List,               "NNN  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::CoveredWidget,      "---  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::ClickedWidget,      "NNN  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::HisButtonInFront,   "---  NNN  NNN  NNN"},
    {Pressed::OtherMnemonic, Aimed::GivenButtonInFront, "---  -NN  NNN  -NN"},
    {Pressed::OtherMnemonic, Aimed::FieldInFront,       "---  NNN  NNN  NNN"},
    {Pressed::Moving,        Aimed::Nothing,            "WWW  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::Field,              "AAA  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::Widget,             "AAA  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::List,               "AAA  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::CoveredWidget,      "---  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::ClickedWidget,      "AAA  NFF  NNF  NNF"},
    {Pressed::Moving,        Aimed::HisButtonInFront,   "---  AAA  AAA  AAA"},
    {Pressed::Moving,        Aimed::GivenButtonInFront, "---  -AA  AAA  -AA"},
    {Pressed::Moving,        Aimed::FieldInFront,       "---  AAA  AAA  AAA"},
    {Pressed::Shortcut,      Aimed::Nothing,            "WWW  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::Field,              "WWW  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::Widget,             "WWW  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::List,               "WWW  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::CoveredWidget,      "---  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::ClickedWidget,      "WWW  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::HisButtonInFront,   "---  WWW  WWW  WWW"},
    {Pressed::Shortcut,      Aimed::GivenButtonInFront, "---  -WW  WWW  -WW"},
    {Pressed::Shortcut,      Aimed::FieldInFront,       "---  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::Nothing,            "WWW  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::Field,              "WWW  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::Widget,             "WWW  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::List,               "WWW  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::CoveredWidget,      "---  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::ClickedWidget,      "WWW  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::HisButtonInFront,   "---  WWW  WWW  WWW"},
    {Pressed::Modifier,      Aimed::GivenButtonInFront, "---  -WW  WWW  -WW"},
    {Pressed::Modifier,      Aimed::FieldInFront,       "---  WWW  WWW  WWW"},
};
// clang-format on

const char* nameOf(Pressed key)
{
    static const char* const names[] = {"typing",    "editing",           "Return",   "Escape",  "a mnemonic",
                                        "another box's mnemonic", "Tab", "a shortcut", "a modifier"};
    return names[int(key)];
}

const char* nameOf(Aimed aim)
{
    static const char* const names[] = {"nothing",           "a field",
                                        "a widget",          "a list",            "a covered widget",
                                        "a clicked widget",  "his button in the box in front",
                                        "a given button in the box in front", "a field in the box in front"};
    return names[int(aim)];
}

const char* nameOf(Front front)
{
    static const char* const names[] = {"no box", "an asked box", "a box by itself", "a covered box"};
    return names[int(front)];
}

const char* nameOf(When when)
{
    static const char* const names[] = {"before he could see it", "typed on", "after his pause"};
    return names[int(when)];
}

// The key event the window system gives for each kind of key.
QKeyEvent keyFor(Pressed key)
{
    switch (key) {
    case Pressed::Typing:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    case Pressed::Editing:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case Pressed::Enter:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case Pressed::Escape:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    case Pressed::Mnemonic:
    case Pressed::OtherMnemonic:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::AltModifier, QStringLiteral("n"));
    case Pressed::Moving:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    case Pressed::Shortcut:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
    case Pressed::Modifier:
        break;
    }
    return QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
}

Situation situation(Pressed pressed, Aimed aim, Front front, When when)
{
    Situation s;
    s.key = classOf(keyFor(pressed));
    s.aim = aim == Aimed::Nothing                                         ? Aim::Nothing
            : aim == Aimed::Field || aim == Aimed::FieldInFront ? Aim::Field
                                                                          : Aim::Widget;
    s.aimUsesEnter = aim == Aimed::Field || aim == Aimed::FieldInFront || aim == Aimed::List;
    s.aimInFront = aim == Aimed::HisButtonInFront || aim == Aimed::GivenButtonInFront || aim == Aimed::FieldInFront;
    s.aimGiven = aim == Aimed::GivenButtonInFront;
    s.aimCovered = aim == Aimed::CoveredWidget;
    s.typedOnAfterClick = aim == Aimed::ClickedWidget;
    s.front = front;
    s.frontHasMnemonic = pressed == Pressed::Mnemonic;
    s.frontCameAt = 10000;
    s.pressedAt = s.frontCameAt + (when == When::Before ? 100 : 700);
    s.inputBefore = s.pressedAt - (when == When::Paused ? 700 : 100);
    s.typedOn = when != When::Paused;
    return s;
}

char letterOf(Receiver receiver)
{
    switch (receiver) {
    case Receiver::Aim:
        return 'A';
    case Receiver::Front:
        return 'F';
    case Receiver::Nothing:
        return 'N';
    case Receiver::Window:
        return 'W';
    }
    return '?';
}

} // namespace

class TestKeyRoute : public QObject
{
    Q_OBJECT

private slots:
    void classes_data();
    void classes();
    void cell_data();
    void cell();
    void everyCellIsInTheTable();
    void pauseAndReactionAreCountedFromTheLaterOfTheBoxAndTheKeyBefore_data();
    void pauseAndReactionAreCountedFromTheLaterOfTheBoxAndTheKeyBefore();
};

void TestKeyRoute::classes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, const QString& text, Class type,
                        Answer answer = Answer::None) {
        QTest::newRow(name) << key << int(modifiers) << text << int(type) << int(answer);
    };
    row("a letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), Class::Typing);
    row("a capital", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), Class::Typing);
    row("Space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), Class::Typing);
    row("a kana", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u3042"), Class::Typing);
    row("a sign of the keypad", Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), Class::Typing);
    row("Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), Class::Editing);
    row("Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), Class::Editing);
    row("Left", Qt::Key_Left, Qt::NoModifier, QString(), Class::Editing);
    row("Shift+Right", Qt::Key_Right, Qt::ShiftModifier, QString(), Class::Editing);
    row("Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, QString(), Class::Editing);
    row("Up", Qt::Key_Up, Qt::NoModifier, QString(), Class::Editing);
    row("Down", Qt::Key_Down, Qt::NoModifier, QString(), Class::Editing);
    row("Home", Qt::Key_Home, Qt::NoModifier, QString(), Class::Editing);
    row("Shift+End", Qt::Key_End, Qt::ShiftModifier, QString(), Class::Editing);
    row("Page Down", Qt::Key_PageDown, Qt::NoModifier, QString(), Class::Editing);
    row("Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), Class::Editing);
    row("Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), Class::Editing);
    row("Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(), Class::Editing);
    row("Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, QString(), Class::Editing);
    row("Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), Class::Answering, Answer::Enter);
    row("Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), Class::Answering, Answer::Enter);
    row("Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), Class::Answering, Answer::Escape);
    row("Alt+N", Qt::Key_N, Qt::AltModifier, QStringLiteral("n"), Class::Answering, Answer::Mnemonic);
    row("Alt+2", Qt::Key_2, Qt::AltModifier, QStringLiteral("2"), Class::Answering, Answer::Mnemonic);
    row("Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), Class::Moving);
    row("Backtab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), Class::Moving);
    row("Ctrl+F", Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"), Class::Shortcut);
    row("Ctrl+Alt+R", Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, QString(), Class::Shortcut);
    row("Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, QString(), Class::Shortcut);
    row("Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), Class::Shortcut);
    row("Alt+Left", Qt::Key_Left, Qt::AltModifier, QString(), Class::Shortcut);
    row("F1", Qt::Key_F1, Qt::NoModifier, QString(), Class::Shortcut);
    row("Shift", Qt::Key_Shift, Qt::ShiftModifier, QString(), Class::None);
    row("AltGr", Qt::Key_AltGr, Qt::NoModifier, QString(), Class::None);
    row("Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, QString(), Class::None);
}

// Each key the window system gives falls in one class.
void TestKeyRoute::classes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, answer);
    for (const QEvent::Type event : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
        const Key classified = classOf(QKeyEvent(event, key, Qt::KeyboardModifiers(modifiers), text));
        QCOMPARE(int(classified.type), type);
        QCOMPARE(int(classified.answer), answer);
    }
}

void TestKeyRoute::cell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("aim");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("when");
    QTest::addColumn<QChar>("receiver");
    for (const Row& row : table) {
        const QString cells = QString::fromLatin1(row.cells).remove(QLatin1Char(' '));
        for (int f = 0; f < int(fronts.size()); ++f) {
            for (int t = 0; t < int(times.size()); ++t) {
                const QChar receiver = cells.at(f * int(times.size()) + t);
                if (receiver == QLatin1Char('-'))
                    continue;
                QTest::addRow("%s at %s, %s, %s", nameOf(row.key), nameOf(row.aim), nameOf(fronts[f]), nameOf(times[t]))
                    << int(row.key) << int(row.aim) << int(fronts[f]) << int(times[t]) << receiver;
            }
        }
    }
    // An input method's text is editing: it goes only where he aims, never into a box that came by itself.
    for (const Aimed aim : {Aimed::Nothing, Aimed::Field, Aimed::CoveredWidget, Aimed::GivenButtonInFront})
        QTest::addRow("composed text at %s", nameOf(aim)) << -1 << int(aim) << int(Front::Asked) << int(When::Paused)
                                                          << QChar(aim == Aimed::Field ? 'A' : 'N');
}

void TestKeyRoute::cell()
{
    QFETCH(int, key);
    QFETCH(int, aim);
    QFETCH(int, front);
    QFETCH(int, when);
    QFETCH(QChar, receiver);
    Situation s = situation(key < 0 ? Pressed::Typing : Pressed(key), Aimed(aim), Front(front), When(when));
    if (key < 0)
        s.key = classOf(QInputMethodEvent(QString(), {}));
    QCOMPARE(QChar(letterOf(route(s))), receiver);
}

// The table names every combination, and leaves out only those no window reaches.
void TestKeyRoute::everyCellIsInTheTable()
{
    int rows = 0;
    for (const Row& row : table) {
        ++rows;
        QCOMPARE(QString::fromLatin1(row.cells).remove(QLatin1Char(' ')).size(), int(fronts.size() * times.size()));
    }
    QCOMPARE(rows, 9 * 9);
    for (int key = 0; key < 9; ++key)
        for (int aim = 0; aim < 9; ++aim)
            QVERIFY(std::any_of(std::begin(table), std::end(table),
                                [&](const Row& row) { return int(row.key) == key && int(row.aim) == aim; }));
}

void TestKeyRoute::pauseAndReactionAreCountedFromTheLaterOfTheBoxAndTheKeyBefore_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("sinceCame");
    QTest::addColumn<int>("sinceKey");
    QTest::addColumn<bool>("answers");
    QTest::newRow("asked, seen") << int(Front::Asked) << 200 << 0 << true;
    QTest::newRow("asked, a moment before he could see it") << int(Front::Asked) << 199 << 5000 << false;
    QTest::newRow("asked, a key without a stamp read after it showed") << -int(Front::Asked) << 0 << 5000 << true;
    QTest::newRow("by itself, his pause") << int(Front::ByItself) << 600 << 600 << true;
    QTest::newRow("by itself, a key too soon after it came") << int(Front::ByItself) << 599 << 5000 << false;
    QTest::newRow("by itself, a key too soon after his last") << int(Front::ByItself) << 5000 << 599 << false;
    QTest::newRow("by itself, a key long after") << int(Front::ByItself) << 5000 << 5000 << true;
    QTest::newRow("covered, long after") << int(Front::Covered) << 5000 << 5000 << false;
    QTest::newRow("none") << int(Front::None) << 5000 << 5000 << false;
}

// A box asked for answers once the player could see it; one that came by itself once he paused since it came and
// since his key before.
void TestKeyRoute::pauseAndReactionAreCountedFromTheLaterOfTheBoxAndTheKeyBefore()
{
    QFETCH(int, front);
    QFETCH(int, sinceCame);
    QFETCH(int, sinceKey);
    QFETCH(bool, answers);
    Situation s;
    s.key = {Class::Answering, Answer::Enter};
    s.stamped = front >= 0;
    s.front = Front(std::abs(front));
    s.pressedAt = 100000;
    s.frontCameAt = s.pressedAt - sinceCame;
    s.inputBefore = s.pressedAt - sinceKey;
    QCOMPARE(frontAnswers(s), answers);
    QCOMPARE(route(s) == Receiver::Front, answers);
}

MAHJONG_TEST_MAIN_GUI(TestKeyRoute)
#include "tst_key_route.moc"
