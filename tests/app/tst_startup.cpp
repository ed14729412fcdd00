// The start-up gate on a settable clock: finished() only after the 750 ms minimum, the preload
// (started after 100 ms) and the version check, in whatever order they complete; the downtime and
// new-version endings leave the event loop with 0 and never open the gate.
#include "test_main.h"

#include "next_modal.h"
#include "settable_clock.h"

#include "app/application_title.h"
#include "app/mahjong_splash.h"
#include "app/new_version_dialog.h"
#include "app/startup.h"
#include "base/search_paths.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>


using mahjong::test::onNextModal;

namespace {

// Searches the application's top-level widgets, because Startup keeps the splash to itself. A
// nullptr result means that no splash exists any more, which the gate test relies on once the gate
// has opened.
MahjongSplash* findSplash()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<MahjongSplash*>(widget))
            return splash;
    return nullptr;
}

// The order of the members matters. Startup runs on this clock and its callback writes to
// exitCodes, so both are declared before it and outlive it; the spy comes last because it needs a
// living Startup to connect to.
struct Gate
{
    SettableClock clock;
    QList<int> exitCodes;
    // Takes the place of leaving the event loop. The code is only noted, so a test can carry on
    // after an ending and check that nothing follows it.
    Startup startup{clock, [this](int code) { exitCodes << code; }};
    QSignalSpy finished{&startup, &Startup::finished};
};

} // namespace

// Each test of the start-up builds its own Gate, so its clock begins at zero and no timing carries
// over. Time passes only through advance(), never by real waiting for the timers.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void constructionShowsTheSplashAndStartsBothTimers();
    void finishedWaitsForAllThreeGates_data();
    void finishedWaitsForAllThreeGates();
    void versionCheckStartShowsItOnTheSplash();
    void downtimeShowsABoxOverTheSplashAndEndsWithZero();
    void closedNewVersionDialogEndsWithZero();
    void acceptedNewVersionDialogOpensTheGate();
};

void TestStartup::initTestCase()
{
    setupSearchPaths({});
}

void TestStartup::constructionShowsTheSplashAndStartsBothTimers()
{
    Gate gate;
    MahjongSplash* splash = findSplash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    // pendingTimers() gives the time still left, not the due time. Once 100 ms have passed the
    // preload timer has fired and is gone, and the minimum has 750 - 100 = 650 ms to run.
    QCOMPARE(gate.clock.pendingTimers(), (std::vector<qint64>{100, 750}));
    gate.clock.advance(100);
    QCOMPARE(gate.clock.pendingTimers(), (std::vector<qint64>{650}));
}

void TestStartup::finishedWaitsForAllThreeGates_data()
{
    // Times are in ms from the construction of Startup. In each row expectedAt is the larger of
    // versionAt and 750, as the preload is not the last to complete in these cases.
    QTest::addColumn<int>("versionAt");
    QTest::addColumn<VersionCheckerResult>("result");
    QTest::addColumn<int>("expectedAt");
    QTest::newRow("both checks within 100 ms wait for the minimum") << 40 << VersionCheckerResult::NoNewVersion << 750;
    QTest::newRow("a failed check never blocks") << 60 << VersionCheckerResult::Error << 750;
    QTest::newRow("check after the preload, before the minimum") << 500 << VersionCheckerResult::NoNewVersion << 750;
    QTest::newRow("slow check") << 2000 << VersionCheckerResult::NoNewVersion << 2000;
    QTest::newRow("slow failed check") << 5000 << VersionCheckerResult::Error << 5000;
}

void TestStartup::finishedWaitsForAllThreeGates()
{
    QFETCH(int, versionAt);
    QFETCH(VersionCheckerResult, result);
    QFETCH(int, expectedAt);
    Gate gate;
    // The QPointer turns null when the splash is deleted, so the check after the opening can tell
    // deleted from merely hidden without touching a dangling pointer.
    const QPointer<MahjongSplash> splash = findSplash();
    QVERIFY(splash);

    gate.clock.advance(versionAt);
    gate.startup.clientVersionCheckFinished(result, QString(), QUrl(), false);
    // With 40 and 750 the clock moves on by 709 ms to 749, where the gate must still be shut, and
    // the last millisecond opens it. With 2000 and 2000 the block is skipped, so the signal has to
    // come from within clientVersionCheckFinished() itself.
    if (versionAt < expectedAt) {
        gate.clock.advance(expectedAt - versionAt - 1);
        QCOMPARE(gate.finished.count(), 0);
        QVERIFY(splash->isVisible());
        gate.clock.advance(1);
    }
    QCOMPARE(gate.finished.count(), 1);
    QCOMPARE(gate.finished.at(0).at(0).toBool(), true);
    // Closed, and its picture released with it.
    QVERIFY(!splash);
    QVERIFY(!findSplash());
    // Goes far beyond both timers to show that finished() is not repeated and that the normal
    // route never calls the exit callback.
    gate.clock.advance(10000);
    QCOMPARE(gate.finished.count(), 1);
    QVERIFY(gate.exitCodes.isEmpty());
}

void TestStartup::versionCheckStartShowsItOnTheSplash()
{
    Gate gate;
    QSignalSpy messages(findSplash(), &QSplashScreen::messageChanged);
    gate.startup.clientVersionCheckStarted();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Checking for updates..."));
    QCOMPARE(gate.finished.count(), 0);
}

void TestStartup::downtimeShowsABoxOverTheSplashAndEndsWithZero()
{
    Gate gate;
    // By now the minimum and the preload are over and only the version check is missing, so a
    // downtime wrongly taken for a completed check would open the gate.
    gate.clock.advance(800);
    MahjongSplash* splash = findSplash();
    QString title, text;
    QWidget* parent = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    bool splashVisible = false;
    // The hook must be set before serverDowntimeFound(), which is expected to return only after
    // the box has closed. It copies the values to compare while the box still exists.
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        parent = box->parentWidget();
        splashVisible = splash->isVisible();
        box->close();
    });
    gate.startup.serverDowntimeFound(QStringLiteral("Down for <b>maintenance</b>"));
    QCOMPARE(title, QStringLiteral("Downtime"));
    QCOMPARE(text, QStringLiteral("Down for <b>maintenance</b>"));
    // As plain text, the bold tags in the server's message appear as literal characters instead of
    // being rendered.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(parent, splash);
    QVERIFY(splashVisible);
    QCOMPARE(gate.exitCodes, QList<int>{0});
    gate.clock.advance(10000);
    QCOMPARE(gate.finished.count(), 0);
}

void TestStartup::closedNewVersionDialogEndsWithZero()
{
    Gate gate;
    MahjongSplash* splash = findSplash();
    QString title;
    // Starts with the value that fails the check below, so the test cannot pass on this point if
    // the hook never ran.
    bool splashVisible = true;
    onNextModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<NewVersionDialog*>(modal));
        title = modal->windowTitle();
        splashVisible = splash->isVisible();
        modal->close();
    });
    gate.startup.clientVersionCheckFinished(VersionCheckerResult::NewVersionFound, QStringLiteral("1.9.4"),
                                           QUrl(QStringLiteral("https://www.jadewick.example/client.dmg")), true);
    QCOMPARE(title, applicationTitle());
    QVERIFY(!splashVisible);
    QCOMPARE(gate.exitCodes, QList<int>{0});
    gate.clock.advance(10000);
    QCOMPARE(gate.finished.count(), 0);
}

void TestStartup::acceptedNewVersionDialogOpensTheGate()
{
    Gate gate;
    // The value 1 is QDialog::Accepted, so the dialog ends as if the user had agreed.
    onNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(1); });
    gate.startup.clientVersionCheckFinished(VersionCheckerResult::NewVersionFound, QString(),
                                           QUrl(QStringLiteral("https://www.jadewick.example/client.dmg")), false);
    // Accepting the dialog counts as a completed version check and not as an ending: no exit code
    // is given, and the gate opens at the 750 ms minimum as usual.
    QVERIFY(gate.exitCodes.isEmpty());
    gate.clock.advance(750);
    QCOMPARE(gate.finished.count(), 1);
}

MAHJONG_TEST_MAIN_WIDGETS(TestStartup)
#include "tst_startup.moc"
