#include "test_main.h"

#include "base/utils.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <ctime>
#include <limits>

namespace {

// Pinned before the application object exists: the system locale is read from the environment
// once, and local time follows TZ (three hours east of UTC, no daylight saving).
void pinLocaleAndZone()
{
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("TZ", "XST-3");
    tzset();
}
Q_CONSTRUCTOR_FUNCTION(pinLocaleAndZone)

// Answers every lookup of one source text with a replacement, to stand in for a loaded translation.
class ReplacingTranslator : public QTranslator
{
public:
    ReplacingTranslator(QString source, QString replacement)
        : source_(std::move(source)), replacement_(std::move(replacement))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText) == source_ ? replacement_ : QString();
    }

private:
    QString source_;
    QString replacement_;
};

QFont monospaceFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(12);
    return font;
}

} // namespace

class TestUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fallbackTexts();
    void money_data();
    void money();
    void moneyUsesLocaleGrouping();
    void percent_data();
    void percent();
    void minutes_data();
    void minutes();
    void duration_data();
    void duration();
    void durationBetween();
    void localTimes();
    void truncate_data();
    void truncate();
    void cut_data();
    void cut();
    void middleElision_data();
    void middleElision();
    void plainToolTips_data();
    void plainToolTips();
    void elideToWidth_data();
    void elideToWidth();
    void elideShortOrFittingTextUnchanged();
    void elideFallsBackWhenEllipsisNotInFont();
    void coloredAndLinkedText_data();
    void coloredAndLinkedText();
    void outsideTextNeverBecomesMarkup();
    void readWholeFile();
    void checkStateFromSetting();
};

void TestUtils::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestUtils::fallbackTexts()
{
    QCOMPARE(notAvailableText(), QStringLiteral("N/A"));
    QCOMPARE(undefinedText(), QStringLiteral("<undefined>"));
    QCOMPARE(ellipsisText(), QStringLiteral("..."));
}

void TestUtils::money_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("alwaysShowCents");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole with grouping") << qint64(150000) << false << "$1,500";
    QTest::newRow("with cents") << qint64(150050) << false << "$1,500.50";
    QTest::newRow("negative with cents") << qint64(-250) << false << "-$2.50";
    QTest::newRow("negative whole") << qint64(-100) << false << "-$1";
    QTest::newRow("one cent owed") << qint64(-1) << false << "-$0.01";
    QTest::newRow("five cents") << qint64(5) << false << "$0.05";
    QTest::newRow("zero") << qint64(0) << false << "$0";
    QTest::newRow("zero with cents") << qint64(0) << true << "$0.00";
    QTest::newRow("one dollar with cents") << qint64(100) << true << "$1.00";
    QTest::newRow("above 32 bits") << qint64(500000000000) << false << "$5,000,000,000";
    // Beyond the precision of a double the cents are rounded; the sign still comes out right.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << false << "-$92,233,720,368,547,760.00";
}

void TestUtils::money()
{
    QFETCH(qint64, cents);
    QFETCH(bool, alwaysShowCents);
    QFETCH(QString, expected);
    QCOMPARE(formatMoney(cents, alwaysShowCents), expected);
}

void TestUtils::moneyUsesLocaleGrouping()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString whole = formatMoney(150000, false);
    const QString withCents = formatMoney(150050, false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(whole, QStringLiteral("$1.500"));
    QCOMPARE(withCents, QStringLiteral("$1.500,50"));
}

void TestUtils::percent_data()
{
    QTest::addColumn<qint64>("tenths");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fraction") << qint64(125) << "12.50%";
    QTest::newRow("half percent") << qint64(5) << "0.50%";
    QTest::newRow("negative fraction") << qint64(-125) << "-12.50%";
    QTest::newRow("whole") << qint64(120) << "12%";
    QTest::newRow("hundred without grouping") << qint64(1000) << "100%";
    QTest::newRow("zero") << qint64(0) << "0%";
    QTest::newRow("large whole stays ungrouped") << qint64(123450) << "12345%";
}

void TestUtils::percent()
{
    QFETCH(qint64, tenths);
    QFETCH(QString, expected);
    QCOMPARE(formatPercent(tenths), expected);
}

void TestUtils::minutes_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("twenty minutes") << 1200 << "20 min(s)";
    QTest::newRow("truncated") << 59 << "0 min(s)";
    QTest::newRow("seventy minutes") << 4200 << "70 min(s)";
    QTest::newRow("grouped") << 60 * 1500 << "1,500 min(s)";
}

void TestUtils::minutes()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatMinutes(seconds), expected);
}

void TestUtils::duration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("3 days") << 259200 << "3 day(s)";
    QTest::newRow("2 days name the hours") << 172800 << "2 day(s) and 0h";
    QTest::newRow("1 day 1 h 1 min 1 s") << 90061 << "1 day(s) and 1h";
    QTest::newRow("5 h drop the minutes") << 18000 << "5h";
    QTest::newRow("one second less") << 17999 << "4h and 59 min(s)";
    QTest::newRow("1 h 1 min") << 3660 << "1h and 1 min(s)";
    QTest::newRow("10 min") << 600 << "10 min(s)";
    QTest::newRow("2 min 5 s") << 125 << "2 min(s) and 5 s";
    QTest::newRow("1 min keeps the seconds") << 60 << "1 min(s) and 0 s";
    QTest::newRow("59 s") << 59 << "59 s";
    QTest::newRow("0 s") << 0 << "0 s";
    QTest::newRow("23 h 59 min") << 86399 << "23h";
    QTest::newRow("many days grouped") << 86400 * 1234 << "1,234 day(s)";
}

void TestUtils::duration()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatDuration(seconds), expected);
}

void TestUtils::durationBetween()
{
    const QDateTime from(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    QCOMPARE(formatDurationBetween(from, from.addSecs(125)), QStringLiteral("2 min(s) and 5 s"));
    QCOMPARE(formatDurationBetween(from, from.addSecs(18000)), QStringLiteral("5h"));
    // A time already past goes through the same steps with negative parts.
    QCOMPARE(formatDurationBetween(from.addSecs(59), from), QStringLiteral("-59 s"));
    QCOMPARE(formatDurationBetween(from.addSecs(125), from), QStringLiteral("-5 s"));
    QCOMPARE(formatMinutes(-1200), QStringLiteral("-20 min(s)"));
}

void TestUtils::localTimes()
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(14, 5), Qt::UTC);
    // Three hours east of UTC, written in the United States' short forms.
    const QString time = localTimeString(utc);
    QVERIFY2(time == QStringLiteral("5:05 PM") || time == QStringLiteral("5:05\u202FPM"), qPrintable(time));
    const QString dateTime = localDateTimeString(utc);
    QVERIFY2(dateTime == QStringLiteral("3/5/24 5:05 PM") || dateTime == QStringLiteral("3/5/24 5:05\u202FPM"),
             qPrintable(dateTime));
}

void TestUtils::truncate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shorter") << "abc" << 5 << "abc";
    QTest::newRow("exactly n") << "abcde" << 5 << "abcde";
    QTest::newRow("longer") << "abcdef" << 5 << "abcde...";
    QTest::newRow("empty") << "" << 0 << "";
}

void TestUtils::truncate()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(truncateText(text, n), expected);
}

void TestUtils::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shorter") << "abc" << 5 << "abc";
    QTest::newRow("exactly the bound") << "abcde" << 5 << "abcde";
    QTest::newRow("longer") << "abcdef" << 5 << QStringLiteral("abcde\u2026");
    // A character outside the basic plane is two code units: it is left out whole.
    QTest::newRow("pair at the cut") << QStringLiteral("abcd\U0001F004f") << 5 << QStringLiteral("abcd\u2026");
    QTest::newRow("pair before the cut") << QStringLiteral("abc\U0001F004f") << 5 << QStringLiteral("abc\U0001F004\u2026");
}

void TestUtils::cut()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(cutText(text, maxLength), expected);
}

void TestUtils::middleElision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exactly n") << "ABCDEFGH" << 8 << "ABCDEFGH";
    QTest::newRow("shorter") << "ABC" << 8 << "ABC";
    QTest::newRow("odd excess gives n") << "ABCDEFGHIJK" << 8 << "AB...IJK";
    QTest::newRow("even excess gives n + 1") << "ABCDEFGHIJKL" << 8 << "ABC...JKL";
    QTest::newRow("long") << "ABCDEFGHIJKLMNOPQRST" << 8 << "ABC...RST";
}

void TestUtils::middleElision()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(elideMiddle(text, n), expected);
}

void TestUtils::plainToolTips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("plain") << "Jade Room 7" << true;
    QTest::newRow("a lone angle bracket") << "3 < 4" << true;
    QTest::newRow("markup") << "<b>Jade</b>  Room" << false;
    QTest::newRow("entity and tag") << "<i>a &amp; b</i>" << false;
}

void TestUtils::plainToolTips()
{
    QFETCH(QString, text);
    QFETCH(bool, unchanged);
    const QString tip = plainToolTip(text);
    QCOMPARE(tip == text, unchanged);
    // Whatever the tool tip makes of it, the reader sees the text itself.
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    QCOMPARE(shown.toPlainText(), text);
}

void TestUtils::elideToWidth_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("right") << int(Qt::ElideRight) << "ABCD..." << "ABCD...";
    QTest::newRow("right, nothing fits") << int(Qt::ElideRight) << "." << "...";
    QTest::newRow("middle") << int(Qt::ElideMiddle) << "ABC...HIJ" << "ABC...HIJ";
    QTest::newRow("middle, one pixel short") << int(Qt::ElideMiddle) << "ABC...HI" << "AB...IJ";
    QTest::newRow("middle, nothing fits") << int(Qt::ElideMiddle) << "." << "...";
    QTest::newRow("left") << int(Qt::ElideLeft) << "...GHIJ" << "...GHIJ";
    QTest::newRow("left, nothing fits") << int(Qt::ElideLeft) << "." << "...";
    QTest::newRow("none keeps the text") << int(Qt::ElideNone) << "..." << "ABCDEFGHIJ";
}

void TestUtils::elideToWidth()
{
    QFETCH(int, mode);
    QFETCH(QString, widthOf);
    QFETCH(QString, expected);
    const QFontMetrics metrics(monospaceFont());
    const int width = metrics.boundingRect(widthOf).width();
    QCOMPARE(elideText(metrics, QStringLiteral("ABCDEFGHIJ"), Qt::TextElideMode(mode), width), expected);
}

void TestUtils::elideShortOrFittingTextUnchanged()
{
    const QFontMetrics metrics(monospaceFont());
    QCOMPARE(elideText(metrics, QStringLiteral("W"), Qt::ElideRight, 1), QStringLiteral("W"));
    QCOMPARE(elideText(metrics, QString(), Qt::ElideRight, 0), QString());
    const QString text = QStringLiteral("ABCDEF");
    QCOMPARE(elideText(metrics, text, Qt::ElideMiddle, metrics.boundingRect(text).width()), text);
}

void TestUtils::elideFallsBackWhenEllipsisNotInFont()
{
    const QFontMetrics metrics(monospaceFont());
    const QChar missing(0xE7C7); // a private-use character no shipped font draws
    QVERIFY(!metrics.inFont(missing));
    ReplacingTranslator translator(QStringLiteral("..."), QString(missing));
    QCoreApplication::installTranslator(&translator);
    QTest::ignoreMessage(QtWarningMsg, "character in ellipsis text not in font");
    const QString elided =
        elideText(metrics, QStringLiteral("ABCDEFGHIJ"), Qt::ElideRight, metrics.boundingRect(QStringLiteral("ABCD...")).width());
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(elided, QStringLiteral("ABCD..."));
}

void TestUtils::coloredAndLinkedText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("colored");
    QTest::addColumn<QString>("link");

    QTest::newRow("valid colour") << QColor(255, 128, 0) << "<font color=\"#ff8000\">Alice</font>"
                                  << "<a href=\"user://Alice\" style=\"color: #ff8000\">Alice</a>";
    QTest::newRow("invalid colour") << QColor() << "<font>Alice</font>" << "<a href=\"user://Alice\">Alice</a>";
}

void TestUtils::coloredAndLinkedText()
{
    QFETCH(QColor, color);
    QFETCH(QString, colored);
    QFETCH(QString, link);
    QCOMPARE(coloredText(QStringLiteral("Alice"), color), colored);
    QCOMPARE(htmlLink(QStringLiteral("user://Alice"), QStringLiteral("Alice"), color), link);
}

void TestUtils::outsideTextNeverBecomesMarkup()
{
    const QString name = QStringLiteral("<b>Bob</b> & \"co\"");
    QCOMPARE(coloredText(name, QColor(Qt::red)),
             QStringLiteral("<font color=\"#ff0000\">&lt;b&gt;Bob&lt;/b&gt; &amp; &quot;co&quot;</font>"));
    QCOMPARE(htmlLink(QStringLiteral("user://x\" onclick=\"y"), name, QColor()),
             QStringLiteral("<a href=\"user://x&quot; onclick=&quot;y\">&lt;b&gt;Bob&lt;/b&gt; &amp; &quot;co&quot;</a>"));
}

void TestUtils::readWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("style.css"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFline one\r\nzwei \xC3\xBC\r\n");
    file.close();
    QCOMPARE(readTextFile(path), QStringLiteral("line one\nzwei \u00FC\n"));
    QCOMPARE(readTextFile(dir.filePath(QStringLiteral("missing.css"))), QString());
}

void TestUtils::checkStateFromSetting()
{
    QSettings settings(QDir(QDir::tempPath()).filePath(QStringLiteral("check.ini")), QSettings::IniFormat);
    QCOMPARE(settingsCheckState(settings, "game/sound", true), Qt::Checked);
    QCOMPARE(settingsCheckState(settings, "game/sound", false), Qt::Unchecked);
    settings.setValue(QStringLiteral("game/sound"), false);
    QCOMPARE(settingsCheckState(settings, "game/sound", true), Qt::Unchecked);
    settings.setValue(QStringLiteral("game/sound"), true);
    QCOMPARE(settingsCheckState(settings, "game/sound", false), Qt::Checked);
}

MAHJONG_TEST_MAIN_GUI(TestUtils)
#include "tst_utils.moc"
