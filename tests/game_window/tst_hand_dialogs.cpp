// The washout dialog (reasons, buttons by table kind, count-down on the server clock, language
// change) and the waiting and inactivity dialogs.

#include "test_main.h"

#include "marking_translator.h"
#include "settable_clock.h"

#include "base/search_paths.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_window/player_inactive_window.h"
#include "game_window/timer_view.h"
#include "game_window/waiting_for_players_window.h"
#include "game_window/washout_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Visibility is asked relative to the parent, so the answer holds even while the dialog itself has
// never been shown; isVisible() would be false then. The name must belong to an existing child,
// because the pointer is used unchecked.
bool shown(const QWidget& parent, const char* name)
{
    return parent.findChild<QWidget*>(QLatin1String(name))->isVisibleTo(&parent);
}

QPushButton* button(const QWidget& parent, const char* name)
{
    return parent.findChild<QPushButton*>(QLatin1String(name));
}

QString text(const QWidget& parent, const char* name)
{
    return parent.findChild<QLabel*>(QLatin1String(name))->text();
}

// The type is a plain number so that data rows can pass it; it is cast unchecked. The bet and fee
// matter to the tests too: washoutButtons_data() builds the expected Play text from this same
// value.
TableInfo tableOfType(int type)
{
    TableInfo info;
    info.id = 7;
    info.gameType = static_cast<GameType::enum_t>(type);
    info.capacity = TableCapacity(4, 4, 0);
    info.value.setSettlement(ValueColumnType::PlainPot);
    info.value.setSeats(4);
    info.value.setBet(500);
    info.value.setFee(25);
    return info;
}

} // namespace

// Each test builds its dialog on the stack as a child of the shared parent window. The dialog is
// gone before cleanup() deletes the parent, which would otherwise try to delete a stack object.
class TestHandDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setupSearchPaths({});
        setupLanguageSearchPaths(QStringLiteral("en"));
    }

    // Runs before each test function and again for each data row, so no row sees the clock or
    // window of another. ServerTime gets only a raw pointer; the fixture keeps ownership of the
    // clock.
    void init()
    {
        clock = std::make_unique<SettableClock>();
        Singleton<ServerTime>::instance()->setClock(clock.get());
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
    }

    // The order matters: the window goes first, while the clock is still in place, then ServerTime
    // lets go of the clock, and only then is the clock destroyed. Otherwise the singleton would
    // hold a dangling pointer.
    void cleanup()
    {
        window.reset();
        Singleton<ServerTime>::instance()->setClock(nullptr);
        clock.reset();
    }

    // Only 6 to 9 have a line of text. The neighbours 4 and 5 and the unknown 42 expect an empty
    // line, which also means a hidden label.
    void washoutReasons_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("line");

        QTest::newRow("4") << 4 << "";
        QTest::newRow("5") << 5 << "";
        QTest::newRow("6") << 6 << "Nine honors or terminals.";
        QTest::newRow("7") << 7 << "Four kongs.";
        QTest::newRow("8") << 8 << "Same wind discard.";
        QTest::newRow("9") << 9 << "No-one declared win after all player declared riichi.";
        QTest::newRow("unknown") << 42 << "";
    }

    void washoutReasons()
    {
        QFETCH(int, reason);
        QFETCH(QString, line);
        WashoutWindow washout(window.get());
        // Reason 8 first fills the label, so the rows with an empty line prove that old text is
        // cleared and the label hidden again, not merely that it started empty.
        washout.setReason(8);
        washout.setReason(reason);
        QCOMPARE(text(washout, "washoutReason"), line);
        QCOMPARE(shown(washout, "washoutReason"), !line.isEmpty());
        QVERIFY(washout.windowTitle().isEmpty());
        QVERIFY(!washout.findChild<QLabel*>(QStringLiteral("textImage"))->pixmap().isNull());
    }

    // Leave appears for a single hand and for a full game that is over; a tournament table keeps
    // Ready alone even after its last hand. An observer gets only OK, although the same table
    // gives a player Ready and Leave.
    void washoutButtons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("endOfGame");
        QTest::addColumn<bool>("observer");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("ready");

        const QStringList readyLeave{"readyButton", "leaveButton"};
        const QStringList readyOnly{"readyButton"};
        const QString play = QStringLiteral("Play (%1)").arg(tableOfType(2).value.betAndFeeText());
        QTest::newRow("single hand") << 0 << false << false << readyLeave << "Ready";
        QTest::newRow("tournament") << 1 << false << false << readyOnly << "Next hand";
        QTest::newRow("tournament, last hand") << 1 << true << false << readyOnly << "Next hand";
        QTest::newRow("full game, going on") << 2 << false << false << readyOnly << "Next hand";
        QTest::newRow("full game, over") << 2 << true << false << readyLeave << play;
        QTest::newRow("observer") << 2 << true << true << QStringList{"okButton"} << QString();
    }

    void washoutButtons()
    {
        QFETCH(int, type);
        QFETCH(bool, endOfGame);
        QFETCH(bool, observer);
        QFETCH(QStringList, buttons);

        WashoutWindow washout(window.get());
        washout.setTableInfo(tableOfType(type));
        washout.setEndOfGame(endOfGame);
        washout.setObserver(observer);
        QStringList visible;
        for (const char* name : {"readyButton", "leaveButton", "okButton"}) {
            if (shown(washout, name))
                visible << QLatin1String(name);
        }
        QCOMPARE(visible, buttons);
        QVERIFY(button(washout, qPrintable(buttons.first()))->isDefault());
        if (!observer)
            QTEST(button(washout, "readyButton")->text(), "ready");
    }

    // The parent is shown because isVisible() is false for a child of a hidden window, and the
    // closing check would then pass without any button having worked.
    void washoutButtonsClose()
    {
        window->show();
        WashoutWindow washout(window.get());
        QSignalSpy ready(&washout, &WashoutWindow::readyButtonClicked);
        QSignalSpy leave(&washout, &WashoutWindow::leaveButtonClicked);
        washout.setTableInfo(tableOfType(0));
        // The dialog is shown again in each pass because the click before has hidden it. click()
        // also works on a hidden button as long as it is enabled, which lets okButton be tried on
        // a single-hand table that shows only Ready and Leave.
        for (const char* name : {"readyButton", "leaveButton", "okButton"}) {
            washout.showDialog(true);
            button(washout, name)->click();
            QVERIFY(!washout.isVisible());
        }
        // OK closes the dialog without either signal, so each count stays at one after three
        // clicks.
        QCOMPARE(ready.size(), 1);
        QCOMPARE(leave.size(), 1);
    }

    // All ends are measured from the settable clock that init() gave to ServerTime, and the test
    // does not advance it.
    void washoutCountdown()
    {
        WashoutWindow washout(window.get());
        const QDateTime now = clock->currentDateTimeUtc();
        washout.startCountdown(now.addSecs(10));
        QVERIFY(shown(washout, "nextRoundLabel"));
        QVERIFY(shown(washout, "nextRoundTimer"));
        washout.stopCountdown();
        QVERIFY(!shown(washout, "nextRoundLabel"));
        QVERIFY(!shown(washout, "nextRoundTimer"));
        // An end that the server clock has passed shows no count-down.
        washout.startCountdown(now.addSecs(-1));
        QVERIFY(!shown(washout, "nextRoundLabel"));
        QVERIFY(!shown(washout, "nextRoundTimer"));
        // An end equal to the present moment leaves nothing to count and is treated like a past
        // one.
        washout.startCountdown(now);
        QVERIFY(!shown(washout, "nextRoundTimer"));
    }

    void washoutLanguageChange()
    {
        WashoutWindow washout(window.get());
        washout.setTableInfo(tableOfType(1));
        washout.setReason(7);
        // The texts are read while the translator is installed and compared after it is removed. A
        // failing QCOMPARE returns at once, so comparing earlier could skip remove().
        mahjong::test::MarkingTranslator translator({"WashoutWidget", "WashoutWindow", "ReadyButton"});
        translator.install();
        const QString reason = text(washout, "washoutReason");
        const QString label = text(washout, "nextRoundLabel");
        const QString ready = button(washout, "readyButton")->text();
        const bool image = !washout.findChild<QLabel*>(QStringLiteral("textImage"))->pixmap().isNull();
        translator.remove();
        QCOMPARE(reason, "<Four kongs.>");
        QCOMPARE(label, "<Next hand starts in:>");
        // The button keeps the word of a tournament table, not the form's generic one.
        QCOMPARE(ready, "<Next hand>");
        QVERIFY(image);
    }

    void waitingCounts_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << 1 << "Waiting for 1 player(s) to join table.";
        QTest::newRow("three") << 3 << "Waiting for 3 player(s) to join table.";
    }

    // A positive count only prepares the text; showing is left to showDialog(). A count of zero is
    // different and hides the dialog by itself.
    void waitingCounts()
    {
        QFETCH(int, seats);
        window->show();
        WaitingForPlayersWindow waiting(window.get());
        QCOMPARE(waiting.windowTitle(), "Waiting for players");
        waiting.onSeatsRemaining(seats);
        QVERIFY(!waiting.isVisible());
        waiting.showDialog(true);
        QTEST(text(waiting, "mainText"), "line");
        waiting.onSeatsRemaining(0);
        QVERIFY(!waiting.isVisible());
    }

    // The translator is installed before the window is built, and each count asks for its text
    // anew. The form is chosen by n, and Qt then puts the number in place of %n, so 2 gives "2
    // seats".
    void waitingPluralForms()
    {
        PluralTranslator translator;
        QCoreApplication::installTranslator(&translator);
        WaitingForPlayersWindow waiting(window.get());
        waiting.onSeatsRemaining(1);
        const QString one = text(waiting, "mainText");
        waiting.onSeatsRemaining(2);
        const QString two = text(waiting, "mainText");
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(one, "one seat");
        QCOMPARE(two, "2 seats");
    }

    void waitingButtonsAndLanguage()
    {
        window->show();
        WaitingForPlayersWindow waiting(window.get());
        QSignalSpy leave(&waiting, &WaitingForPlayersWindow::leaveButtonClicked);
        QSignalSpy invite(&waiting, &WaitingForPlayersWindow::inviteButtonClicked);
        button(waiting, "leaveButton")->click();
        button(waiting, "inviteButton")->click();
        QCOMPARE(leave.size(), 1);
        QCOMPARE(invite.size(), 1);
        waiting.setLeaveEnabled(false);
        QVERIFY(!button(waiting, "leaveButton")->isEnabled());

        // Hidden with no seats missing, a language change keeps it hidden and its text empty.
        mahjong::test::MarkingTranslator translator({"WaitingForPlayersWidget", "WaitingForPlayersWindow"});
        translator.install();
        const QString title = waiting.windowTitle();
        const bool visible = waiting.isVisible();
        const QString line = text(waiting, "mainText");
        waiting.onSeatsRemaining(2);
        waiting.showDialog(true);
        const QString translatedLine = text(waiting, "mainText");
        translator.remove();
        QCOMPARE(title, "<Waiting for players>");
        QVERIFY(!visible);
        QVERIFY(line.isEmpty());
        QCOMPARE(translatedLine, "<Waiting for 2 player(s) to join table.>");
        // The dialog has to remember the count: removing the translator re-translates the line,
        // and the 2 is still there without another onSeatsRemaining().
        QCOMPARE(text(waiting, "mainText"), "Waiting for 2 player(s) to join table.");
        QVERIFY(waiting.isVisible());
    }

    // A showing accepts one reactivation. The double click and the extra click() together report
    // one signal; hiding and showing the dialog makes the button answer again, giving two in all.
    void inactiveReactivatesOncePerShowing()
    {
        window->show();
        PlayerInactiveWindow inactive(window.get());
        QCOMPARE(inactive.windowTitle(), "Player inactive");
        QCOMPARE(text(inactive, "mainText"),
                 "You  have been inactive, and will therefore automatically stand down. Please press reactivate to regain control.");
        inactive.showDialog(true);
        QVERIFY(!shown(inactive, "leaveButton"));
        QSignalSpy reactivate(&inactive, &PlayerInactiveWindow::reactivateButtonClicked);
        QTest::mouseDClick(button(inactive, "reactivateButton"), Qt::LeftButton);
        button(inactive, "reactivateButton")->click();
        QCOMPARE(reactivate.size(), 1);
        inactive.hide();
        inactive.showDialog(true);
        QVERIFY(button(inactive, "reactivateButton")->isEnabled());
        button(inactive, "reactivateButton")->click();
        QCOMPARE(reactivate.size(), 2);
    }

    void inactiveLanguageChange()
    {
        PlayerInactiveWindow inactive(window.get());
        mahjong::test::MarkingTranslator translator({"PlayerInactiveWidget"});
        translator.install();
        const QString title = inactive.windowTitle();
        const QString reactivate = button(inactive, "reactivateButton")->text();
        const bool leave = shown(inactive, "leaveButton");
        translator.remove();
        QCOMPARE(title, "<Player inactive>");
        QCOMPARE(reactivate, "<Reactivate>");
        QVERIFY(!leave);
    }

private:
    // The waiting text with an English singular and plural.
    class PluralTranslator : public QTranslator
    {
    public:
        // A null string for other contexts makes Qt go on to the next translator and finally to
        // the source text, so only the waiting line changes.
        QString translate(const char* context, const char*, const char*, int n) const override
        {
            if (QLatin1String(context) != QLatin1String("WaitingForPlayersWindow"))
                return {};
            return n == 1 ? QStringLiteral("one seat") : QStringLiteral("%n seats");
        }
        // A QTranslator without a loaded file calls itself empty, and installTranslator() sends no
        // LanguageChange event for an empty one.
        bool isEmpty() const override { return false; }
    };

    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<QWidget> window;
};

MAHJONG_TEST_MAIN_WIDGETS(TestHandDialogs)
#include "tst_hand_dialogs.moc"
