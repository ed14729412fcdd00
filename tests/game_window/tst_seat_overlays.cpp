// The seated overlay (table terms, unseat count-down on the server clock, Play and Leave) and the
// watching overlay (lost-seat line, Join enabled by joinability).

#include "test_main.h"

#include "marking_translator.h"
#include "settable_clock.h"
#include "shipped_translation.h"

#include "base/search_paths.h"
#include "base/singleton.h"
#include "base/translations_manager.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "game_values/table_texts.h"
#include "game_window/seated_window.h"
#include "game_window/watching_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

#include <memory>

namespace {

// Builds full-game table 42 with terms that follow from the two arguments; the bonus table is
// filled just for PlaceBonuses. The tests on localized names rely on the id and on the end of the
// address.
TableInfo moneyTable(int settlement, int seats)
{
    TableInfo info;
    info.id = 42;
    info.name = QStringLiteral("Server name");
    info.address = QStringLiteral("101/Regular/classic");
    info.ruleset = Ruleset::Classic;
    info.gameType = GameType::FullGame;
    info.speed = 15000;
    info.capacity = TableCapacity(seats, 1, 0);
    info.value.setSettlement(settlement);
    info.value.setSeats(seats);
    info.value.setBet(1000);
    info.value.setFee(50);
    if (settlement == ValueColumnType::PlaceBonuses)
        info.value.setBonusTable(BonusTable{600, 100, -200, -500});
    return info;
}

// The name has to be the object name of a QLabel somewhere below parent, since the found pointer
// is used directly.
QString text(const QWidget& parent, const char* name)
{
    return parent.findChild<QLabel*>(QLatin1String(name))->text();
}

// The warning in the language the test runs in, plural form included.
QString warning(int seconds)
{
    // The context and source text have to match the overlay's own, or the lookup would miss its
    // translation. Qt puts the number in place of %Ln and picks the plural form by it. Data
    // functions may call this too, as QTest runs them after initTestCase().
    return QCoreApplication::translate("SeatedWindow", "You will automatically be unseated from this table in %Ln second(s)", "",
                                       seconds);
}

// isVisibleTo() asks whether the child would be visible if parent were, so tests that leave the
// window hidden can still tell shown rows from hidden ones.
bool shown(const QWidget& parent, const char* name)
{
    return parent.findChild<QWidget*>(QLatin1String(name))->isVisibleTo(&parent);
}

} // namespace

class TestSeatOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setupSearchPaths({});
        // Created once for the whole run, because init() hands its address to the LocalizationDb
        // of each test.
        translations = std::make_unique<TranslationsManager>();
        QVERIFY(translations->setLanguage(QStringLiteral("en")));
    }

    void init()
    {
        clock = std::make_unique<SettableClock>();
        // The singleton outlives the test, so it borrows the clock only until cleanup() takes it
        // away again.
        Singleton<ServerTime>::instance()->setClock(clock.get());
        names = std::make_unique<LocalizationDb>(nullptr, translations.get(), nullptr, *clock);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        // Nothing here deletes this pointer directly: the overlay is created inside window and
        // goes with it in cleanup().
        seated = new SeatedWindow(names.get(), window.get(), *clock);
    }

    void cleanup()
    {
        // The order matters: the overlay was given names and the clock, so its window goes first,
        // then names, which was built with the clock. The singleton lets go of the clock before
        // the clock is destroyed, or it would keep a dangling pointer.
        window.reset();
        names.reset();
        Singleton<ServerTime>::instance()->setClock(nullptr);
        clock.reset();
    }

    void tableTerms_data()
    {
        QTest::addColumn<int>("settlement");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("placeBonus");
        QTest::addColumn<bool>("feeding");

        // The casts give the values the declared column type int, which QTest checks when the row
        // is filled.
        QTest::newRow("practice") << int(ValueColumnType::NoMoney) << 4 << false << false;
        QTest::newRow("feeding penalty") << int(ValueColumnType::FeedingPenalty) << 4 << false << true;
        QTest::newRow("plain pot") << int(ValueColumnType::PlainPot) << 3 << false << false;
        QTest::newRow("place bonus, four seats") << int(ValueColumnType::PlaceBonuses) << 4 << true << false;
        QTest::newRow("place bonus, three seats") << int(ValueColumnType::PlaceBonuses) << 3 << true << false;
    }

    void tableTerms()
    {
        QFETCH(int, settlement);
        QFETCH(int, seats);
        QFETCH(bool, placeBonus);
        QFETCH(bool, feeding);

        // The expected texts below come from the same info, so the test checks which text lands in
        // which label, not its wording.
        const TableInfo info = moneyTable(settlement, seats);
        seated->onTableInfo(info);
        QCOMPARE(seated->windowTitle(), "You have been seated");
        QCOMPARE(text(*seated, "rules"), info.rulesAndGameTypeText());
        QCOMPARE(text(*seated, "buyIn"), info.value.buyInDetailText());
        QCOMPARE(text(*seated, "speed"), speedText(15000));
        QCOMPARE(text(*seated, "capacity"), QString::number(seats));
        // Caption and value have to appear and vanish together, and the feeding penalty has an
        // explaining line as a third part. A plain pot or practice table shows none of these.
        QCOMPARE(shown(*seated, "placeBonusLabel"), placeBonus);
        QCOMPARE(shown(*seated, "placeBonus"), placeBonus);
        QCOMPARE(shown(*seated, "feedingPenaltyLabel"), feeding);
        QCOMPARE(shown(*seated, "feedingPenalty"), feeding);
        QCOMPARE(shown(*seated, "feedingPenaltyInfo"), feeding);
        if (placeBonus) {
            // One line per seat, first place first.
            const QStringList lines = text(*seated, "placeBonus").split(QLatin1Char('\n'));
            // The bonus table from moneyTable() holds four values even for three seats. The count
            // and the last line show that the fourth is then left out: three seats give "1st" to
            // "3rd".
            QCOMPARE(lines.size(), seats);
            QVERIFY(lines.first().startsWith(QLatin1String("1st ")));
            QVERIFY(lines.last().startsWith(seats == 4 ? QLatin1String("4th ") : QLatin1String("3rd ")));
        }
        if (feeding)
            QCOMPARE(text(*seated, "feedingPenalty"), info.value.feedingPenaltyText());
    }

    void rulesNameTheGameLengthInJapanese_data()
    {
        QTest::addColumn<int>("windRounds");
        QTest::addColumn<QString>("rules");
        QTest::newRow("four rounds") << 4 << "クラシック 一荘戦";
        QTest::newRow("two rounds") << 2 << "クラシック 東南戦";
    }

    void rulesNameTheGameLengthInJapanese()
    {
        QFETCH(int, windRounds);
        // Created before onTableInfo(), which builds the rules text in the language of that
        // moment.
        const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
        QVERIFY(japanese.isLoaded());
        TableInfo info = moneyTable(ValueColumnType::NoMoney, 4);
        info.windRounds = windRounds;
        seated->onTableInfo(info);
        // QTEST fetches the expected value from the column of that name itself, so the test needs
        // no QFETCH for it.
        QTEST(text(*seated, "rules"), "rules");
    }

    void laterLocalizedNameReplacesTheName()
    {
        seated->onTableInfo(moneyTable(ValueColumnType::PlainPot, 4));
        // With a names database that has no entry yet, the label stays empty instead of falling
        // back to "Server name".
        QVERIFY(text(*seated, "tableName").isEmpty());
        const QString rules = text(*seated, "rules");
        // The table's address "101/Regular/classic" ends in the given "/Regular/classic", and
        // {tableId} is replaced by the table's id, so "Jade {tableId}" becomes "Jade 42". The
        // overlay updates without a second onTableInfo().
        names->onLocalizedTableNames(QStringLiteral("en"),
                                     {LocalizedTableName{false, QStringLiteral("/Regular/classic"), QStringLiteral("Jade {tableId}")}});
        QCOMPARE(text(*seated, "tableName"), "Jade 42");
        QCOMPARE(text(*seated, "rules"), rules);
    }

    // The overlay asks the player to pay the buy-in: a name from outside must not dress it up.
    void markedUpNamesShowAsTheyStand()
    {
        const QString markup = QStringLiteral("<font size=7 color=red>Pay here</font>");
        TableInfo info = moneyTable(ValueColumnType::PlainPot, 4);
        info.name = markup;
        // A name can arrive in two ways: without a database the overlay shows the table's own
        // name, while seated gets the one delivered to the database. This local overlay is
        // destroyed before cleanup() resets the window.
        SeatedWindow withoutNames(nullptr, window.get(), *clock);
        withoutNames.onTableInfo(info);
        seated->onTableInfo(info);
        names->onLocalizedTableNames(QStringLiteral("en"),
                                     {LocalizedTableName{false, QStringLiteral("/Regular/classic"), markup}});
        for (SeatedWindow* overlay : {&withoutNames, seated}) {
            auto* name = overlay->findChild<QLabel*>(QStringLiteral("tableName"));
            QCOMPARE(name->text(), markup);
            // QLabel::text() returns the markup unchanged even when the label renders it, so the
            // format is what proves that the tags show as plain characters.
            QCOMPARE(name->textFormat(), Qt::PlainText);
        }
    }

    void warningRoundsToSeconds_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("visible");

        // Milliseconds are rounded to the nearest second: 1499 gives 1 and 1500 gives 2. At 499
        // the result is 0, which clears the text and hides the overlay. INT_MAX is 2147483647 and
        // rounds to 2147484; adding 500 to it in an int would overflow.
        QTest::newRow("1499 ms") << 1499 << warning(1) << true;
        QTest::newRow("1500 ms") << 1500 << warning(2) << true;
        QTest::newRow("12000 ms") << 12000 << warning(12) << true;
        QTest::newRow("499 ms") << 499 << "" << false;
        QTest::newRow("the longest count-down a report holds") << INT_MAX << warning(2147484) << true;
    }

    void warningRoundsToSeconds()
    {
        QFETCH(int, left);
        // isVisible() is true only while the ancestors are shown too, so the window has to be
        // shown for the visibility checks.
        window->show();
        seated->showDialog(true);
        seated->onTimerUpdate(left);
        QTEST(text(*seated, "leaveWarning"), "warning");
        QTEST(seated->isVisible(), "visible");
    }

    void countdownHidesTheOverlay()
    {
        window->show();
        seated->showDialog(true);
        QSignalSpy timeouts(seated, &SeatedWindow::timeout);
        const QDateTime now = clock->currentDateTimeUtc();
        // The span ends three seconds from the clock's present time. One second later the warning
        // reads 2, and after two more the overlay hides and timeout is emitted once. Time moves
        // just through advance(), so nothing here waits.
        seated->startCountdown(TimeSpan(now, now.addSecs(3)));
        QCOMPARE(text(*seated, "leaveWarning"), warning(3));
        clock->advance(1000);
        QCOMPARE(text(*seated, "leaveWarning"), warning(2));
        QVERIFY(seated->isVisible());
        clock->advance(2000);
        QVERIFY(!seated->isVisible());
        QCOMPARE(timeouts.size(), 1);
    }

    void buttonsStopTheCountdown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("play") << "playButton";
        QTest::newRow("leave") << "leaveButton";
    }

    void buttonsStopTheCountdown()
    {
        QFETCH(QString, button);
        window->show();
        seated->showDialog(true);
        QSignalSpy plays(seated, &SeatedWindow::playButtonClicked);
        QSignalSpy leaves(seated, &SeatedWindow::leaveButtonClicked);
        const QDateTime now = clock->currentDateTimeUtc();
        seated->startCountdown(TimeSpan(now, now.addSecs(5)));
        seated->findChild<QPushButton*>(button)->click();
        // Read after the click, this is the text that has to survive. Ten seconds is well past the
        // five-second span, so a count-down still running would change the text or hide the
        // overlay. The click itself leaves the overlay visible.
        const QString warning = text(*seated, "leaveWarning");
        clock->advance(10000);
        QCOMPARE(text(*seated, "leaveWarning"), warning);
        QVERIFY(seated->isVisible());
        QCOMPARE(plays.size(), button == QLatin1String("playButton") ? 1 : 0);
        QCOMPARE(leaves.size(), button == QLatin1String("leaveButton") ? 1 : 0);

        // This span began before the clock moved ten seconds on, so it is 15 seconds long with
        // five left. Stopping it then has to clear the warning.
        seated->startCountdown(TimeSpan(now, clock->currentDateTimeUtc().addSecs(5)));
        seated->stopCountdown();
        QVERIFY(text(*seated, "leaveWarning").isEmpty());
    }

    void languageChangeKeepsTheTerms()
    {
        seated->onTableInfo(moneyTable(ValueColumnType::FeedingPenalty, 4));
        mahjong::test::MarkingTranslator translator({"SeatedWindowWidget"});
        translator.install();
        // The values are read while the marks are active and compared after remove(): a failing
        // QCOMPARE returns at once and would skip the removal. The form's own texts take the
        // marks, while the buy-in and the visible penalty line, filled from the table, have to
        // survive.
        const QString title = seated->windowTitle();
        const QString label = text(*seated, "label");
        const QString buyIn = text(*seated, "buyIn");
        const bool feeding = shown(*seated, "feedingPenaltyInfo");
        translator.remove();
        QCOMPARE(title, "<You have been seated>");
        QCOMPARE(label, "<Rules:>");
        QVERIFY(!buyIn.isEmpty());
        QVERIFY(feeding);
    }

    void watching_data()
    {
        QTest::addColumn<bool>("fromLobby");
        QTest::addColumn<bool>("joinable");
        QTest::newRow("from the lobby, joinable") << true << true;
        QTest::newRow("seat lost, joinable") << false << true;
        QTest::newRow("seat lost, full table") << false << false;
    }

    void watching()
    {
        QFETCH(bool, fromLobby);
        QFETCH(bool, joinable);
        WatchingWindow watching(window.get());
        // Has to be announced before the call that logs it, and the test fails if the message does
        // not come. It shows the lost-seat line being switched to the opposite of fromLobby.
        QTest::ignoreMessage(QtDebugMsg, fromLobby ? "setVisible: false" : "setVisible: true");
        watching.setWatchingFromLobby(fromLobby);
        watching.onJoinableChanged(joinable);
        QCOMPARE(watching.windowTitle(), "Watching");
        QCOMPARE(shown(watching, "pickedUpInfo"), !fromLobby);
        QVERIFY(shown(watching, "watchingInfo"));
        QCOMPARE(watching.findChild<QPushButton*>(QStringLiteral("joinButton"))->isEnabled(), joinable);
        QVERIFY(watching.findChild<QPushButton*>(QStringLiteral("leaveButton"))->isEnabled());

        QSignalSpy joins(&watching, &WatchingWindow::joinButtonClicked);
        QSignalSpy leaves(&watching, &WatchingWindow::leaveButtonClicked);
        watching.findChild<QPushButton*>(QStringLiteral("joinButton"))->click();
        watching.findChild<QPushButton*>(QStringLiteral("leaveButton"))->click();
        // click() on a disabled button emits nothing, so a full table gives no join signal, while
        // Leave works in all three rows.
        QCOMPARE(joins.size(), joinable ? 1 : 0);
        QCOMPARE(leaves.size(), 1);
    }

    void watchingLanguageChange()
    {
        WatchingWindow watching(window.get());
        mahjong::test::MarkingTranslator translator({"WatchingWindowWidget"});
        translator.install();
        // Read under the marks and compared after their removal, as in
        // languageChangeKeepsTheTerms().
        const QString title = watching.windowTitle();
        const QString join = watching.findChild<QPushButton*>(QStringLiteral("joinButton"))->text();
        const QString info = text(watching, "watchingInfo");
        translator.remove();
        QCOMPARE(title, "<Watching>");
        QCOMPARE(join, "<Join>");
        QCOMPARE(info, "<If you want to watch the game, just wait until it starts.>");
    }

private:
    // Members are destroyed in reverse order, so window goes before names, names before clock, and
    // translations last. That matches cleanup(); keep the order when adding members.
    std::unique_ptr<TranslationsManager> translations;
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<LocalizationDb> names;
    std::unique_ptr<QWidget> window;
    // Valid between init() and cleanup() only; cleanup() does not null it, and the next init()
    // assigns a new overlay.
    SeatedWindow* seated = nullptr;
};

MAHJONG_TEST_MAIN_WIDGETS(TestSeatOverlays)
#include "tst_seat_overlays.moc"
