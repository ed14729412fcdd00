// The count-down view under a settable clock: its refresh rate, the pie and counter it draws, and
// that the time left always comes from the server clock estimate.

#include "settable_clock.h"
#include "test_main.h"

#include "connection/server_time.h"
#include "game_values/protocol_conversions.h"
#include "game_window/timer_view.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

#include <limits>

namespace {

const QDateTime start{QDate(2009, 3, 1), QTime(12, 0), Qt::UTC};

// What the view paints, without any background, on a transparent image.
QImage paintedBy(TimerView& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage textAsDrawn(const TimerView& view, const QString& text)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(view.font());
    painter.setPen(view.palette().color(view.foregroundRole()));
    painter.drawText(QRect(QPoint(), view.size()), Qt::AlignCenter, text);
    return image;
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

class TestTimerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void refreshInterval_data();
    void refreshInterval();
    void counterShowsRoundedSeconds_data();
    void counterShowsRoundedSeconds();
    void pieShrinksTowardsTwelveOClock_data();
    void pieShrinksTowardsTwelveOClock();
    void reddestPartGoesLast();
    void solidColourAndShadow_data();
    void solidColourAndShadow();
    void firstPaintAfterTheDeadlineStopsTheRefresh();
    void nullEndBlanksTheView();
    void degenerateSpanDrawsNothing();
    void spanBeyondTheServerTimeDrawsAtMostTheWholePie_data();
    void spanBeyondTheServerTimeDrawsAtMostTheWholePie();
    void timeLeftComesFromTheServerClock();
    void setEndTimeStartsNow();
    void styleSheetSetsTheProperties();

private:
    std::unique_ptr<SettableClock> clock;
};

void TestTimerView::init()
{
    clock = std::make_unique<SettableClock>(start);
    Singleton<ServerTime>::instance()->setClock(clock.get());
}

void TestTimerView::cleanup()
{
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
}

void TestTimerView::refreshInterval_data()
{
    QTest::addColumn<TimerView::DisplayType>("type");
    QTest::addColumn<qint64>("spanMs");
    QTest::addColumn<qint64>("interval");
    QTest::newRow("pie, 30 s: a hundredth") << TimerView::DEC_PIE << qint64(30000) << qint64(300);
    QTest::newRow("pie, 5 s: the minimum") << TimerView::DEC_PIE << qint64(5000) << qint64(100);
    QTest::newRow("pie, 1 s: the minimum") << TimerView::DEC_PIE << qint64(1000) << qint64(100);
    QTest::newRow("pie, 10 min") << TimerView::DEC_PIE << qint64(600000) << qint64(6000);
    QTest::newRow("counter, 30 s") << TimerView::DEC_COUNTER << qint64(30000) << qint64(1000);
    QTest::newRow("counter, 5 s") << TimerView::DEC_COUNTER << qint64(5000) << qint64(1000);
}

void TestTimerView::refreshInterval()
{
    QFETCH(TimerView::DisplayType, type);
    QFETCH(qint64, spanMs);
    QFETCH(qint64, interval);
    TimerView view(nullptr, {}, type, TimerView::PIE_GRADIENT, *clock);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(spanMs)));
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{interval});
    // A repeating refresh: after a tick the next one is due a whole interval later.
    clock->advance(interval);
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{interval});
}

void TestTimerView::counterShowsRoundedSeconds_data()
{
    QTest::addColumn<qint64>("leftMs");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1 499 ms") << qint64(1499) << QStringLiteral("1");
    QTest::newRow("1 500 ms") << qint64(1500) << QStringLiteral("2");
    QTest::newRow("499 ms") << qint64(499) << QString();
    QTest::newRow("500 ms") << qint64(500) << QStringLiteral("1");
    QTest::newRow("0 ms") << qint64(0) << QString();
    QTest::newRow("42 s") << qint64(42000) << QStringLiteral("42");
}

void TestTimerView::counterShowsRoundedSeconds()
{
    QFETCH(qint64, leftMs);
    QFETCH(QString, shown);
    TimerView view(nullptr, {}, TimerView::DEC_COUNTER, TimerView::PIE_GRADIENT, *clock);
    view.resize(60, 30);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(60000)));
    clock->setNow(start.addMSecs(60000 - leftMs));
    const QImage painted = paintedBy(view);
    if (shown.isEmpty())
        QVERIFY(isBlank(painted));
    else
        QCOMPARE(painted, textAsDrawn(view, shown));
}

void TestTimerView::pieShrinksTowardsTwelveOClock_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QPoint>("filled");
    QTest::addColumn<QPoint>("empty");
    // A 40 x 40 view over a 10 s span; the pie keeps the part counter-clockwise from 12 o'clock.
    QTest::newRow("at the start: all") << qint64(0) << QPoint(30, 20) << QPoint(-1, -1);
    QTest::newRow("half gone: the left half") << qint64(5000) << QPoint(10, 20) << QPoint(30, 20);
    QTest::newRow("three quarters gone: the upper left") << qint64(7500) << QPoint(12, 12) << QPoint(12, 28);
    QTest::newRow("a quarter gone: all but the upper right") << qint64(2500) << QPoint(28, 28) << QPoint(28, 12);
}

void TestTimerView::pieShrinksTowardsTwelveOClock()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(QPoint, filled);
    QFETCH(QPoint, empty);
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_COLOR, *clock);
    view.resize(40, 40);
    view.setSolidColor(Qt::blue);
    // A null start counts from the server's time now.
    view.setTimeSpan(TimeSpan(QDateTime(), start.addMSecs(10000)));
    clock->advance(elapsedMs);
    const QImage painted = paintedBy(view);
    QCOMPARE(QColor(painted.pixel(filled)), QColor(Qt::blue));
    if (empty.x() >= 0)
        QCOMPARE(qAlpha(painted.pixel(empty)), 0);
}

void TestTimerView::reddestPartGoesLast()
{
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_GRADIENT, *clock);
    view.resize(41, 41);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(10000)));
    const QImage painted = paintedBy(view);
    // Just counter-clockwise of 12 o'clock the gradient begins in red; just clockwise it ends in white.
    const QColor lastToGo = painted.pixelColor(18, 6);
    const QColor firstToGo = painted.pixelColor(24, 6);
    QVERIFY2(lastToGo.red() > 200 && lastToGo.green() < 80 && lastToGo.blue() < 80, qPrintable(lastToGo.name()));
    QVERIFY2(firstToGo.red() > 200 && firstToGo.green() > 200 && firstToGo.blue() > 180, qPrintable(firstToGo.name()));
}

void TestTimerView::solidColourAndShadow_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QPoint>("pieOnly");
    QTest::addColumn<QPoint>("shadowOnly");
    QTest::addColumn<QRgb>("shadowPixel");
    // A 30 x 30 view at the span's start: the pie fills (0, 0, w', h'), the shadow (offset, offset, w', h').
    QTest::newRow("offset 5") << 5 << QPoint(2, 12) << QPoint(27, 20) << qPremultiply(qRgba(0, 0, 0, 64));
    QTest::newRow("offset 0: no shadow") << 0 << QPoint(2, 15) << QPoint(27, 27) << QRgb(0);
}

void TestTimerView::solidColourAndShadow()
{
    QFETCH(int, offset);
    QFETCH(QPoint, pieOnly);
    QFETCH(QPoint, shadowOnly);
    QFETCH(QRgb, shadowPixel);
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_COLOR, *clock);
    view.resize(30, 30);
    view.setSolidColor(QColor(210, 233, 218));
    view.setShadowOffset(offset);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(10000)));
    const QImage painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(pieOnly), QColor(210, 233, 218));
    QCOMPARE(painted.pixel(shadowOnly), shadowPixel);
}

void TestTimerView::firstPaintAfterTheDeadlineStopsTheRefresh()
{
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_GRADIENT, *clock);
    view.resize(30, 30);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(1000)));
    clock->advance(1000);
    // At the deadline itself the refresh still runs; the frame is empty.
    QVERIFY(isBlank(paintedBy(view)));
    QCOMPARE(clock->pendingTimers().size(), size_t(1));
    clock->advance(50);
    QVERIFY(isBlank(paintedBy(view)));
    QVERIFY(clock->pendingTimers().empty());
}

void TestTimerView::nullEndBlanksTheView()
{
    TimerView view(nullptr, {}, TimerView::DEC_COUNTER, TimerView::PIE_GRADIENT, *clock);
    view.resize(60, 30);
    view.setTimeSpan(TimeSpan(start, start.addMSecs(30000)));
    QVERIFY(!isBlank(paintedBy(view)));
    view.setTimeSpan(TimeSpan());
    QCOMPARE(clock->pendingTimers().size(), size_t(1));
    QVERIFY(isBlank(paintedBy(view)));
    QVERIFY(clock->pendingTimers().empty());
}

void TestTimerView::degenerateSpanDrawsNothing()
{
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_GRADIENT, *clock);
    view.resize(30, 30);
    // The end before the start: total 0, so no pie although the deadline lies ahead.
    view.setTimeSpan(TimeSpan(start.addMSecs(5000), start.addMSecs(4000)));
    QVERIFY(clock->pendingTimers().empty());
    QVERIFY(isBlank(paintedBy(view)));
}

void TestTimerView::spanBeyondTheServerTimeDrawsAtMostTheWholePie_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("endMs");
    QTest::addColumn<qint64>("interval");
    const qint64 now = start.toMSecsSinceEpoch();
    // A start still ahead of the server's time leaves more time than the span holds.
    QTest::newRow("a second's span ten years ahead")
        << now + 10LL * 365 * 24 * 3600 * 1000 << now + 10LL * 365 * 24 * 3600 * 1000 + 1000 << qint64(100);
    QTest::newRow("the widest span the server can send")
        << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << qint64(60000);
    QTest::newRow("a second's span at the end of the range")
        << latestProtocolTime - 1000 << std::numeric_limits<qint64>::max() << qint64(100);
}

void TestTimerView::spanBeyondTheServerTimeDrawsAtMostTheWholePie()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, endMs);
    QFETCH(qint64, interval);
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_COLOR, *clock);
    view.resize(40, 40);
    view.setSolidColor(Qt::blue);
    view.setTimeSpan(timespan_from_protocol({startMs, endMs}));
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{interval});
    const QImage painted = paintedBy(view);
    for (const QPoint filled : {QPoint(30, 20), QPoint(10, 20), QPoint(20, 30), QPoint(14, 8)})
        QCOMPARE(QColor(painted.pixel(filled)), QColor(Qt::blue));
}

void TestTimerView::timeLeftComesFromTheServerClock()
{
    ServerTime& serverTime = *Singleton<ServerTime>::instance();
    serverTime.setTimeQuery([] { return 1; });
    // The server's clock runs an hour ahead of the local one.
    const QDateTime serverStart = start.addSecs(3600);
    serverTime.onTimeFromServer(1, serverStart);
    QCOMPARE(serverTime.currentTime(), serverStart);

    TimerView view(nullptr, {}, TimerView::DEC_COUNTER, TimerView::PIE_GRADIENT, *clock);
    view.resize(60, 30);
    view.setTimeSpan(TimeSpan(serverStart, serverStart.addMSecs(20000)));
    clock->advance(7000);
    QCOMPARE(paintedBy(view), textAsDrawn(view, QStringLiteral("13")));
    serverTime.setTimeQuery({});
}

void TestTimerView::setEndTimeStartsNow()
{
    TimerView view(nullptr, {}, TimerView::DEC_PIE, TimerView::PIE_GRADIENT, *clock);
    clock->advance(4000);
    view.setEndTime(start.addMSecs(4000 + 20000));
    // The span counts from now: 20 s, so a refresh every 200 ms.
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{200});
}

void TestTimerView::styleSheetSetsTheProperties()
{
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("TimerView { qproperty-displayType: DEC_COUNTER; qproperty-pieType: PIE_COLOR;"
                                        " qproperty-solidColor: rgb(210, 233, 218); qproperty-shadowOffset: 5; }"));
    // As uic creates it.
    auto* view = new TimerView(&parent);
    QCOMPARE(view->displayType(), TimerView::DEC_PIE);
    QCOMPARE(view->pieType(), TimerView::PIE_GRADIENT);
    view->ensurePolished();
    QCOMPARE(view->displayType(), TimerView::DEC_COUNTER);
    QCOMPARE(view->pieType(), TimerView::PIE_COLOR);
    QCOMPARE(view->solidColor(), QColor(210, 233, 218));
    QCOMPARE(view->shadowOffset(), 5);
}

MAHJONG_TEST_MAIN_WIDGETS(TestTimerView)
#include "tst_timer_view.moc"
