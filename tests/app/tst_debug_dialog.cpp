/*
 * Checks the debug dialog and its ping graph without a server. FakeClock and FakeManager feed the
 * dialog through setPingSource and setConnection, and the tests read the results back from the
 * child widgets, found by object name. Graph tests render a GraphWidget to an image and compare it
 * with a blank rendering of the same size, so they depend on no particular colour. That blank
 * image therefore has to be taken before setValues.
 */
#include "app/debug_dialog.h"
#include "app/graph_widget.h"

#include "test_main.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cstdint>

namespace {

// Stands in for the server clock: a signal per accepted answer and the last round trip.
class FakeClock : public QObject
{
    Q_OBJECT

public:
    int last = 0;
    int ping() const { return last; }
    void answer(int roundTrip)
    {
        // Stored before the signal goes out, because a directly connected slot reads ping() while
        // the emit is still running.
        last = roundTrip;
        emit updatedPing();
    }

signals:
    void updatedPing();
};

// Stands in for the connection manager and its read-only connection.
class FakeManager : public QObject
{
    Q_OBJECT

public:
    // The order of the fields matters: tests assign {received, sent} as a braced pair, so {12500,
    // 450} means 12500 bytes in and 450 out.
    struct Counters
    {
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
        std::uint64_t bytesReceived() const { return received; }
        std::uint64_t bytesSent() const { return sent; }
    } counters;

    const Counters& connection() const { return counters; }
};

QString labelText(const DebugDialog& dialog, const char* name)
{
    // The name must be that of an existing label, as the result of findChild is used without a
    // check.
    return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QImage rendered(GraphWidget& graph)
{
    // Grabbing works on a widget that was never shown. The fixed pixel format keeps images
    // comparable with each other.
    return graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool rowIsPainted(const QImage& image, const QImage& blank, int y, int fromX, int toX)
{
    // Both ends are included, so toX may be at most the image width minus 1.
    for (int x = fromX; x <= toX; ++x) {
        if (image.pixel(x, y) == blank.pixel(x, y))
            return false;
    }
    return true;
}

bool anyPainted(const QImage& image, const QImage& blank, const QRect& area)
{
    // QRect::bottom() and right() are the last row and column inside the area: QRect(0, 45, 3, 5)
    // covers x 0 to 2 and y 45 to 49.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != blank.pixel(x, y))
                return true;
        }
    }
    return false;
}

} // namespace

class TestDebugDialog : public QObject
{
    Q_OBJECT

private slots:
    void formTexts()
    {
        DebugDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("DebugDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Debug info"));
        QCOMPARE(dialog.size(), QSize(364, 610));
        QCOMPARE(dialog.lineWidth(), 0);
        QCOMPARE(dialog.parent(), nullptr);
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->title(), QStringLiteral("Ping"));
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("groupBox_3"))->title(), QStringLiteral("Network"));
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(), QStringLiteral("Css"));
        QCOMPARE(labelText(dialog, "label"), QStringLiteral("Game:"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("reloadCss"))->text(), QStringLiteral("Reload css"));
        for (const char* empty : {"ping", "rx", "tx", "cssPath"})
            QCOMPARE(labelText(dialog, empty), QString());
        auto* cssPath = dialog.findChild<QLabel*>(QStringLiteral("cssPath"));
        QVERIFY(cssPath->wordWrap());
        QCOMPARE(cssPath->minimumHeight(), 100);
        // Masked, so that only the left and top flags are required and other alignment flags don't
        // matter.
        QCOMPARE(cssPath->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(cssPath->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QCOMPARE(dialog.findChild<GraphWidget*>(QStringLiteral("pingGraph"))->minimumHeight(), 100);
    }

    void reloadButtonAsksForTheStyleSheets()
    {
        DebugDialog dialog;
        QSignalSpy reload(&dialog, &DebugDialog::loadStyleSheet);
        dialog.findChild<QPushButton*>(QStringLiteral("reloadCss"))->click();
        QCOMPARE(reload.count(), 1);
    }

    void closingTheLastOtherWindowEndsTheProgram()
    {
        // The dialog stays open throughout: a visible debug window must not keep the program alive
        // once the main window is closed.
        DebugDialog dialog;
        dialog.show();
        QWidget mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // The application quits on its last window only while its event loop runs.
        QTimer guard;
        guard.setSingleShot(true);
        // If the dialog did hold the program open, exec() would not return. After 10 seconds this
        // ends it with 99, which turns a hang into a failed comparison with 0.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        // Queued with a zero delay so that the close happens inside exec() and not before it.
        QTimer::singleShot(0, &mainWindow, &QWidget::close);
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void uiPathIsShown()
    {
        DebugDialog dialog;
        dialog.setUiPath(QStringLiteral("MainWindow#MainWindow > QPushButton#quitButton"));
        QCOMPARE(labelText(dialog, "cssPath"), QStringLiteral("MainWindow#MainWindow > QPushButton#quitButton"));
    }

    void pingStatistics_data()
    {
        QTest::addColumn<QList<int>>("pings");
        QTest::addColumn<QString>("text");
        // How many of the newest values the dialog should still hold; used to build the graph to
        // compare with.
        QTest::addColumn<int>("kept");
        QTest::newRow("three") << QList<int>{100, 200, 300} << "300ms (min 100, max 300, mean 200)" << 3;
        QTest::newRow("one") << QList<int>{42} << "42ms (min 42, max 42, mean 42)" << 1;
        QTest::newRow("fractional mean") << QList<int>{100, 101} << "101ms (min 100, max 101, mean 100.5)" << 2;
        // The eleventh value pushes out the 1000. What remains is 2 to 11, with the sum 65 over 10
        // values, so the mean is 6.5; with the 1000 still counted, the maximum would show it.
        QTest::newRow("eleven keep the last ten")
            << QList<int>{1000, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << "11ms (min 2, max 11, mean 6.5)" << 10;
        QTest::newRow("newest need not be the largest")
            << QList<int>{300, 100} << "100ms (min 100, max 300, mean 200)" << 2;
    }

    void pingStatistics()
    {
        QFETCH(QList<int>, pings);
        QFETCH(QString, text);
        QFETCH(int, kept);
        DebugDialog dialog;
        FakeClock clock;
        dialog.setPingSource(&clock);
        // A doubled connection would record each answer twice. The eleven values would then leave
        // 7, 7, 8, 8 up to 11, 11 with a minimum of 7, and a single value would become a pair and
        // draw a line.
        dialog.setPingSource(&clock); // once connected is enough
        for (int ping : pings)
            clock.answer(ping);
        QCOMPARE(labelText(dialog, "ping"), text);

        // The graph got the same history: compare with a graph fed the last `kept` values.
        GraphWidget expected;
        // Takes the tail of the list: for the eleven values with kept 10, it starts at the second
        // one, 2.
        std::deque<int> history(pings.end() - kept, pings.end());
        expected.setValues(history);
        const QImage actual = rendered(*dialog.findChild<GraphWidget*>(QStringLiteral("pingGraph")));
        // The dialog's layout decides the size of its graph, so the expected one takes that size
        // before it is rendered; images of different sizes would not compare equal.
        expected.resize(actual.size());
        QCOMPARE(actual, rendered(expected));
    }

    void pingWithoutSourceChangesNothing()
    {
        DebugDialog dialog;
        dialog.onUpdatedPing();
        QCOMPARE(labelText(dialog, "ping"), QString());
        auto clock = std::make_unique<FakeClock>();
        dialog.setPingSource(clock.get());
        // The source is destroyed while the dialog still has it set. The next update must notice
        // this and leave the label alone instead of reading from the dead object.
        clock.reset();
        dialog.onUpdatedPing();
        QCOMPARE(labelText(dialog, "ping"), QString());
    }

    void networkRates()
    {
        DebugDialog dialog;
        FakeManager manager;
        // These counters are the base for the first rate. They are set before setConnection, so
        // the traffic of before is not shown as a rate.
        manager.counters = {10000, 400};
        dialog.setConnection(&manager);

        auto* timer = dialog.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 5000);
        // A rate needs two readings, so nothing is shown until the first tick.
        QCOMPARE(labelText(dialog, "rx"), QString());

        manager.counters = {12500, 450};
        // Emits the timer's own signal, which tests the connection to the reading without waiting
        // for five seconds. Received: (12500 - 10000) / 5 = 500; sent: (450 - 400) / 5 = 10.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(labelText(dialog, "rx"), QStringLiteral("rx: 500 b/s"));
        QCOMPARE(labelText(dialog, "tx"), QStringLiteral("tx: 10 b/s"));

        manager.counters = {12501, 450};
        // Calls directly what the tick triggers. One more byte over five seconds gives 0.2, so the
        // division must keep fractions, and the base must have moved on to 12500.
        dialog.readNetworkStats();
        QCOMPARE(labelText(dialog, "rx"), QStringLiteral("rx: 0.2 b/s"));
        QCOMPARE(labelText(dialog, "tx"), QStringLiteral("tx: 0 b/s"));

        // A new connection starts from its own counters, with the one timer.
        FakeManager next;
        next.counters = {100, 100};
        dialog.setConnection(&next);
        QCOMPARE(dialog.findChildren<QTimer*>().size(), 1);
        // Counted from the new connection's own 100: (600 - 100) / 5 = 100. The old base of 12501
        // is larger than 600 and would give no sensible rate.
        next.counters = {600, 100};
        dialog.readNetworkStats();
        QCOMPARE(labelText(dialog, "rx"), QStringLiteral("rx: 100 b/s"));
    }

    void managerGoneStopsTheRates()
    {
        DebugDialog dialog;
        auto manager = std::make_unique<FakeManager>();
        dialog.setConnection(manager.get());
        manager.reset();
        // The dialog has to stop its timer by itself when the manager is destroyed; the later
        // direct call shows that a reading without a manager also leaves the label empty.
        QVERIFY(!dialog.findChild<QTimer*>()->isActive());
        dialog.readNetworkStats();
        QCOMPARE(labelText(dialog, "rx"), QString());
    }

    void graphBlankWithFewerThanTwoValues()
    {
        GraphWidget graph;
        graph.resize(100, 50);
        const QImage blank = rendered(graph);
        // A line needs two points, so a single value has to leave the picture as it was.
        graph.setValues({70});
        QCOMPARE(rendered(graph), blank);
    }

    void graphOfTwoValuesSpansTheWidth()
    {
        GraphWidget graph;
        graph.resize(100, 50);
        const QImage blank = rendered(graph);
        // The scale runs from 0 to the largest value, here 10, and the values are spread from the
        // left edge to the right. The two other corners are checked to be empty, which would catch
        // a mirrored or upside-down graph.
        graph.setValues({0, 10}); // from the bottom-left corner to the top-right corner
        const QImage image = rendered(graph);
        QVERIFY(anyPainted(image, blank, QRect(0, 45, 3, 5)));
        QVERIFY(anyPainted(image, blank, QRect(97, 0, 3, 3)));
        QVERIFY(!anyPainted(image, blank, QRect(0, 0, 10, 10)));
        QVERIFY(!anyPainted(image, blank, QRect(90, 40, 10, 10)));
    }

    void graphOfEqualValuesTouchesTheTop()
    {
        GraphWidget graph;
        graph.resize(100, 50);
        const QImage blank = rendered(graph);
        // All values equal the maximum, so 250 / 250 puts them on row 0. A scale starting at the
        // smallest value would have no height here.
        graph.setValues({250, 250, 250});
        const QImage image = rendered(graph);
        // The outermost columns are left out, so the check does not depend on how the line ends
        // are drawn.
        QVERIFY(rowIsPainted(image, blank, 0, 1, 98));
        QVERIFY(!anyPainted(image, blank, QRect(0, 5, 100, 45)));
    }

    // Every round trip 0 leaves no scale: a flat line on the bottom edge, nothing else.
    void graphOfZerosIsAFlatLine()
    {
        GraphWidget graph;
        graph.resize(100, 50);
        const QImage blank = rendered(graph);
        graph.setValues({0, 0, 0, 0});
        const QImage image = rendered(graph);
        // Row 49 is the last of the 50 rows. The check below covers rows 0 to 44 and so leaves a
        // little room for the thickness of the line.
        QVERIFY(rowIsPainted(image, blank, 49, 1, 98));
        QVERIFY(!anyPainted(image, blank, QRect(0, 0, 100, 45)));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestDebugDialog)
#include "tst_debug_dialog.moc"
