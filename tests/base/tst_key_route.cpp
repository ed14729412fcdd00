// The decision of where a key goes (KeyRoute::route), played over every cell of the table in docs/keyboard.md, the
// one place the rule is written down: this test reads the table from there and only names its words (the keys, what
// has the keyboard, when the box outside came). The keys are classified from the events the window system gives.
#include "test_main.h"

#include "base/key_route.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>

#include <array>
#include <map>
#include <optional>
#include <set>

using namespace KeyRoute;

namespace {

// A key of the table's rows, as the window system gives it, and whether the box outside carries it as a mnemonic.
struct RowKey
{
    int code = 0;
    Qt::KeyboardModifiers modifiers;
    // Turned into a QString by classified() with fromLatin1, so a text beyond Latin-1 cannot be
    // written here; the kana is covered by classes_data() instead.
    const char* text = "";
    // Only the row of Alt and a letter of the box outside sets this. cell() copies it to
    // Situation::hasKey when a box stands outside and leaves it out of the cells with no box.
    bool boxCarriesIt = false;

    // The class is worked out by classOf() from a made-up key press and not written down per row,
    // so a key that changes class is routed here as it would be in the program.
    Key classified() const
    {
        return classOf(QKeyEvent(QEvent::KeyPress, code, modifiers, QString::fromLatin1(text)));
    }
};

// Matches the whole name of a row, so rewording a row in the document gives nullopt here, on which
// cell() and tableNamesEveryKeyAndPlace() fail and print the name. A row that lists several keys
// is played with one of them; classes_data() has rows for several of the others.
std::optional<RowKey> keyOfRow(const QString& name)
{
    // Leaves boxCarriesIt false, which is why the one row that needs it true builds its RowKey
    // directly.
    const auto key = [](int code, Qt::KeyboardModifiers modifiers, const char* text) {
        return RowKey{code, modifiers, text};
    };
    if (name == QLatin1String("a letter"))
        return key(Qt::Key_S, Qt::NoModifier, "s");
    if (name == QLatin1String("Space"))
        return key(Qt::Key_Space, Qt::NoModifier, " ");
    if (name == QLatin1String("Backspace, an arrow, Home, End, a Page key, Ctrl+V"))
        return key(Qt::Key_Backspace, Qt::NoModifier, "\b");
    if (name == QLatin1String("Return"))
        return key(Qt::Key_Return, Qt::NoModifier, "\r");
    if (name == QLatin1String("Escape"))
        return key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    if (name == QLatin1String("Alt and a letter of the box outside"))
        return RowKey{Qt::Key_N, Qt::AltModifier, "n", true};
    if (name == QLatin1String("Alt and another letter"))
        return key(Qt::Key_X, Qt::AltModifier, "x");
    if (name == QLatin1String("Tab, Backtab"))
        return key(Qt::Key_Tab, Qt::NoModifier, "\t");
    if (name == QLatin1String("F6"))
        return key(Qt::Key_F6, Qt::NoModifier, "");
    // Control and a letter give a control character as text: F is the sixth letter, hence 0x06.
    if (name == QLatin1String("Ctrl+F, another function key"))
        return key(Qt::Key_F, Qt::ControlModifier, "\x06");
    if (name == QLatin1String("Shift, Control, Alt by itself"))
        return key(Qt::Key_Shift, Qt::ShiftModifier, "");
    return std::nullopt;
}

// What has the keyboard, as the table's columns name it.
std::optional<Situation> placeOfColumn(const QString& name)
{
    // Holds only what the place decides; cell() adds the key, the times and the box outside.
    Situation s;
    // All columns but the first mean some widget, so that is the starting value and each branch
    // adds what sets its column apart. "a widget" adds nothing, but needs its empty branch, or the
    // name would end in nullopt as unknown.
    s.at = At::Widget;
    if (name == QLatin1String("a field"))
        s.at = At::Field;
    else if (name == QLatin1String("a widget"))
        ;
    else if (name == QLatin1String("a clicked widget, a line typed on"))
        s.lineAfterClick = true;
    else if (name == QLatin1String("a widget that uses the key"))
        s.usesKey = true;
    else if (name == QLatin1String("in a box"))
        s.inBox = true;
    else if (name == QLatin1String("in a box you asked for, unseen"))
        s.inBox = s.beforeSeen = true;
    else
        return std::nullopt;
    return s;
}

// The four cells of a column: no box outside, then one that came 100, 400 and 700 ms before the key; his input before
// the key came 700 ms before it.
constexpr std::array<qint64, 4> boxCameBefore{-1, 100, 400, 700};

char letterOf(Receiver receiver)
{
    switch (receiver) {
    case Receiver::Keyboard:
        return 'K';
    case Receiver::OutsideBox:
        return 'O';
    case Receiver::OwnBox:
        return 'I';
    case Receiver::Back:
        return 'R';
    case Receiver::Nothing:
        return 'N';
    }
    return '?';
}

// One letter of the table: a cell of four letters becomes four of these, alike in key and place.
// The time is an index into boxCameBefore and into the names in cell_data(), so the two arrays
// must keep the same order.
struct Cell
{
    QString key;
    QString place;
    int time = 0;
    QChar receiver;
};

// The cells of the table in docs/keyboard.md, or a reason it could not be read.
QString readTable(std::vector<Cell>& cells)
{
    // The macro has to expand to a string literal, since QStringLiteral builds its string at
    // compile time.
    QFile file(QStringLiteral(MAHJONG_KEYBOARD_DOC));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read ") + file.fileName();
    // Text mode turns CRLF into a plain line feed, so the heading below, compared as a whole line,
    // matches with either line ending.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(QStringLiteral("## The rule as one table"));
    if (heading < 0)
        return QStringLiteral("no table heading");
    // Empty until the header row is read, which also serves as the mark that the table has not
    // begun.
    QStringList columns;
    for (qsizetype at = heading + 1; at < lines.size(); ++at) {
        const QString line = lines.at(at).trimmed();
        // Prose between the heading and the table is skipped, while the first line without a bar
        // after the header row ends the table. Later tables in the document are therefore not
        // read.
        if (!line.startsWith(QLatin1Char('|'))) {
            if (!columns.isEmpty())
                break;
            continue;
        }
        // Cuts the outer bars first, so that they give no empty parts: "| Space | KKKK |" becomes
        // the two parts "Space" and "KKKK" after trimming.
        QStringList parts = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString& part : parts)
            part = part.trimmed();
        if (columns.isEmpty()) {
            // The first header cell stands over the names of the keys and is dropped. From here on
            // columns.at(i) belongs to parts.at(i + 1).
            columns = parts.mid(1);
            continue;
        }
        if (parts.front().startsWith(QLatin1String("---")))
            continue;
        // Must come before the loop, which indexes parts by the number of columns. The count in
        // the message leaves out the cell with the key's name.
        if (parts.size() != columns.size() + 1)
            return QStringLiteral("row \"%1\" has %2 cells").arg(parts.front()).arg(parts.size() - 1);
        for (qsizetype column = 0; column < columns.size(); ++column) {
            const QString& four = parts.at(column + 1);
            // Each letter stands for one entry of boxCameBefore: a cell "KNNO" would mean K with
            // no box, N at 100 and 400 ms and O at 700 ms.
            if (four.size() != qsizetype(boxCameBefore.size()))
                return QStringLiteral("cell \"%1\" of row \"%2\"").arg(four, parts.front());
            for (int time = 0; time < int(boxCameBefore.size()); ++time)
                cells.push_back({parts.front(), columns.at(column), time, four.at(time)});
        }
    }
    // An empty string means success. Cells read before a failure stay in the vector, so a caller
    // has to look at the returned string first.
    return cells.empty() ? QStringLiteral("no cells") : QString();
}

} // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data. The
// classes are tested first by themselves, then the routes of the table, then the edges of the time
// limits, which the table's coarse times of 100, 400 and 700 ms do not touch.
class TestKeyRoute : public QObject
{
    Q_OBJECT

private slots:
    void classes_data();
    void classes();
    void cell_data();
    void cell();
    void tableNamesEveryKeyAndPlace();
    void pauseAndReaction_data();
    void pauseAndReaction();
    void typingALine_data();
    void typingALine();
};

void TestKeyRoute::classes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("space");
    // The class travels as an int, as do the modifiers, so that neither type has to be registered
    // for a test column.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, const QString& text, Class type,
                        bool space = false) {
        QTest::newRow(name) << key << int(modifiers) << text << int(type) << space;
    };
    row("a letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), Class::Typing);
    row("a capital", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), Class::Typing);
    row("Space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), Class::Typing, true);
    // The key code says nothing here, so only the text can make it typing.
    row("a kana", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u3042"), Class::Typing);
    row("a sign of the keypad", Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), Class::Typing);
    row("Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), Class::Editing);
    // Has a text, yet is no typing: a control character does not count as a printable one.
    row("Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), Class::Editing);
    row("Left", Qt::Key_Left, Qt::NoModifier, QString(), Class::Editing);
    row("Shift+Right", Qt::Key_Right, Qt::ShiftModifier, QString(), Class::Editing);
    row("Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, QString(), Class::Editing);
    row("Down", Qt::Key_Down, Qt::NoModifier, QString(), Class::Editing);
    row("Shift+End", Qt::Key_End, Qt::ShiftModifier, QString(), Class::Editing);
    row("Page Down", Qt::Key_PageDown, Qt::NoModifier, QString(), Class::Editing);
    row("Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), Class::Editing);
    row("Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), Class::Editing);
    row("Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(), Class::Editing);
    row("Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, QString(), Class::Editing);
    row("Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), Class::Enter);
    row("Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), Class::Enter);
    row("Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), Class::Escape);
    row("Alt+N", Qt::Key_N, Qt::AltModifier, QStringLiteral("n"), Class::Mnemonic);
    row("Alt+2", Qt::Key_2, Qt::AltModifier, QStringLiteral("2"), Class::Mnemonic);
    row("Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), Class::Moving);
    row("Backtab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), Class::Moving);
    row("F6", Qt::Key_F6, Qt::NoModifier, QString(), Class::Entering);
    // Modifiers can change the class of a key: F6 alone is Entering, with Shift it is a Shortcut.
    // In the same way Ctrl+Left is Editing but Alt+Left a Shortcut, and Alt with a letter is a
    // Mnemonic only while Control is up.
    row("Shift+F6", Qt::Key_F6, Qt::ShiftModifier, QString(), Class::Shortcut);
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

// Each key the window system gives falls in one class, its shortcut override in the same; an input method's text is
// typing.
void TestKeyRoute::classes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, space);
    // Qt sends the shortcut override ahead of the press, so a class that differed between them
    // would let one key be treated in two ways.
    for (const QEvent::Type event : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        const Key classified = classOf(QKeyEvent(event, key, Qt::KeyboardModifiers(modifiers), text));
        QCOMPARE(int(classified.type), type);
        QCOMPARE(classified.space, space);
    }
    // These two checks do not depend on the row. The input method event has an empty text and must
    // still be typing.
    QCOMPARE(int(classOf(QInputMethodEvent(QString(), {})).type), int(Class::Typing));
    QCOMPARE(int(classOf(QEvent(QEvent::MouseButtonPress)).type), int(Class::None));
}

void TestKeyRoute::cell_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("time");
    QTest::addColumn<QChar>("receiver");
    std::vector<Cell> cells;
    const QString failure = readTable(cells);
    // Ends the whole run, as without the table there are no rows to play.
    if (!failure.isEmpty())
        qFatal("docs/keyboard.md: %s", qPrintable(failure));
    // In the order of boxCameBefore: none, 100, 400 and 700 ms.
    static const char* const times[] = {"no box outside", "a box outside, unseen", "a box outside, before the pause",
                                        "a box outside, after the pause"};
    for (const Cell& cell : cells)
        QTest::addRow("%s at %s, %s", qPrintable(cell.key), qPrintable(cell.place), times[cell.time])
            << cell.key << cell.place << cell.time << cell.receiver;
}

void TestKeyRoute::cell()
{
    QFETCH(QString, key);
    QFETCH(QString, place);
    QFETCH(int, time);
    QFETCH(QChar, receiver);
    const std::optional<RowKey> pressed = keyOfRow(key);
    std::optional<Situation> s = placeOfColumn(place);
    // Returns from the test on an unknown name, so the optionals are dereferenced below only when
    // they hold a value.
    QVERIFY2(pressed, qPrintable(QStringLiteral("no key named \"%1\"").arg(key)));
    QVERIFY2(s, qPrintable(QStringLiteral("no place named \"%1\"").arg(place)));
    s->key = pressed->classified();
    // Large enough that the times counted back from it stay positive.
    s->pressedAt = 100000;
    // 700 ms is beyond the 600 that pauseAndReaction() finds sufficient, so in these cells only
    // the age of the box can hold a key back.
    s->inputBefore = s->pressedAt - 700;
    // The -1 of the first time leaves the Situation without a box. Time 2 gives came = 400 and so
    // a box that came at 99600.
    if (const qint64 came = boxCameBefore.at(time); came >= 0) {
        s->outsideBox = true;
        s->hasKey = pressed->boxCarriesIt;
        s->boxCameAt = s->pressedAt - came;
    }
    // Compared as letters, so that a failure shows the same signs as the document.
    QCOMPARE(QChar(letterOf(route(*s))), receiver);
}

// The table has a row for every class of key and a column for every place; every class of key is named.
void TestKeyRoute::tableNamesEveryKeyAndPlace()
{
    std::vector<Cell> cells;
    QCOMPARE(readTable(cells), QString());
    std::map<int, int> classes;
    std::set<QString> places;
    for (const Cell& cell : cells) {
        const std::optional<RowKey> pressed = keyOfRow(cell.key);
        QVERIFY2(pressed, qPrintable(cell.key));
        classes[int(pressed->classified().type)] += 1;
        places.insert(cell.place);
    }
    // A class added to the enumeration has to be added to this list by hand to be checked.
    for (const Class type : {Class::None, Class::Typing, Class::Editing, Class::Enter, Class::Escape, Class::Mnemonic,
                             Class::Moving, Class::Entering, Class::Shortcut})
        QVERIFY2(classes.count(int(type)), qPrintable(QString::number(int(type))));
    // Six is the number of names placeOfColumn() knows. A column that is missing or named twice
    // makes the set smaller; an unknown name is caught by cell().
    QCOMPARE(places.size(), std::size_t(6));
}

void TestKeyRoute::pauseAndReaction_data()
{
    QTest::addColumn<int>("sinceCame");
    QTest::addColumn<int>("sinceInput");
    QTest::addColumn<bool>("answers");
    // The limit is inclusive and holds for both times: 600 and 600 answers, while 599 in either
    // one does not, however long the other is.
    QTest::newRow("his pause since the box came and since his input") << 600 << 600 << true;
    QTest::newRow("a key too soon after the box came") << 599 << 5000 << false;
    QTest::newRow("a key too soon after his input before") << 5000 << 599 << false;
    QTest::newRow("a key long after both") << 5000 << 5000 << true;
}

// The box outside answers Escape and its mnemonic once the player paused since it came and since his input before.
void TestKeyRoute::pauseAndReaction()
{
    QFETCH(int, sinceCame);
    QFETCH(int, sinceInput);
    QFETCH(bool, answers);
    Situation s;
    s.key = {Class::Escape};
    s.at = At::Field;
    s.outsideBox = true;
    s.pressedAt = 100000;
    s.boxCameAt = s.pressedAt - sinceCame;
    s.inputBefore = s.pressedAt - sinceInput;
    // Asked directly and through route(), so the two cannot drift apart for Escape.
    QCOMPARE(outsideBoxAnswers(s), answers);
    QCOMPARE(route(s) == Receiver::OutsideBox, answers);
    // F6 needs no pause, only that he could see the box; a key with no stamp was read after it showed.
    s.key = {Class::Entering};
    // Exactly reactionMs after the box came is enough. The time since his input keeps the row's
    // value, so the row with 599 shows that F6 does not wait for that pause.
    s.boxCameAt = s.pressedAt - reactionMs;
    QCOMPARE(route(s), Receiver::OutsideBox);
    // The box now came one millisecond later, so the key is one short of reactionMs and stays with
    // the keyboard.
    s.boxCameAt += 1;
    QCOMPARE(route(s), Receiver::Keyboard);
    s.stamped = false;
    QCOMPARE(route(s), Receiver::OutsideBox);
}

void TestKeyRoute::typingALine_data()
{
    QTest::addColumn<int>("sincePrintable");
    QTest::addColumn<bool>("typing");
    QTest::newRow("a printable key just before") << 0 << true;
    QTest::newRow("one a moment short of the pause") << 599 << true;
    QTest::newRow("one a pause before") << 600 << false;
}

void TestKeyRoute::typingALine()
{
    QFETCH(int, sincePrintable);
    QFETCH(bool, typing);
    // The time of the key comes first, that of the last printable key second: 5599 against 5000 is
    // still typing, 5600 is not.
    QCOMPARE(typesOn(5000 + sincePrintable, 5000), typing);
}

MAHJONG_TEST_MAIN_GUI(TestKeyRoute)
#include "tst_key_route.moc"
