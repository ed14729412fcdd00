/*
 * Checks how delivery time stamps in text form are turned into UTC times, and which texts are
 * refused. Two table-driven tests share the same pattern: a data function lists texts with the
 * expected time, and the test function parses each and compares. One parser takes the modern form,
 * which needs a zone; the other also takes the older compact form without one. An invalid
 * QDateTime in a row means that the text must be rejected.
 */
#include "test_main.h"

#include "xmpp/delayed_delivery_info.h"

#include <QtTest>

using xmpp::DelayedDeliveryInfo;

class TestDelayedDeliveryInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stamps_data();
    void stamps();
    void legacyStamps_data();
    void legacyStamps();
};

namespace {

// Builds the expected value directly from numbers, so no text parsing is involved on this side.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

void TestDelayedDeliveryInfo::stamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("stamp");

    const QDateTime invalid;
    QTest::newRow("utc") << "2009-05-01T12:30:00Z" << utc(2009, 5, 1, 12, 30, 0);
    QTest::newRow("milliseconds") << "2009-05-01T12:30:00.123Z" << utc(2009, 5, 1, 12, 30, 0, 123);
    QTest::newRow("one fraction digit") << "2009-05-01T12:30:00.5Z" << utc(2009, 5, 1, 12, 30, 0, 500);
    // Digits beyond the third are accepted but don't survive: .123456 gives 123 ms.
    QTest::newRow("microseconds") << "2009-05-01T12:30:00.123456Z" << utc(2009, 5, 1, 12, 30, 0, 123);
    QTest::newRow("positive offset") << "2009-05-01T14:30:00+02:00" << utc(2009, 5, 1, 12, 30, 0);
    // A negative offset is added to reach UTC: 21:00 plus 5:30 is 02:30 on the next day, here also
    // the next month.
    QTest::newRow("negative offset across midnight") << "2009-04-30T21:00:00-05:30" << utc(2009, 5, 1, 2, 30, 0);
    QTest::newRow("fraction and offset") << "2009-05-01T12:30:00.25+00:00" << utc(2009, 5, 1, 12, 30, 0, 250);
    QTest::newRow("leap day") << "2008-02-29T00:00:00Z" << utc(2008, 2, 29, 0, 0, 0);
    QTest::newRow("date alone") << "2009-05-01" << invalid;
    QTest::newRow("no zone") << "2009-05-01T12:30:00" << invalid;
    QTest::newRow("empty") << "" << invalid;
    QTest::newRow("legacy form") << "20090501T12:30:00" << invalid;
    QTest::newRow("month 13") << "2009-13-01T12:30:00Z" << invalid;
    QTest::newRow("hour 24") << "2009-05-01T24:00:00Z" << invalid;
    QTest::newRow("no leap day") << "2009-02-29T00:00:00Z" << invalid;
    QTest::newRow("offset minutes 60") << "2009-05-01T12:30:00+01:60" << invalid;
    QTest::newRow("empty fraction") << "2009-05-01T12:30:00.Z" << invalid;
    QTest::newRow("lower-case zone") << "2009-05-01T12:30:00z" << invalid;
    QTest::newRow("trailing newline") << "2009-05-01T12:30:00Z\n" << invalid;
    QTest::newRow("leading blank") << " 2009-05-01T12:30:00Z" << invalid;
    // The first character is an Arabic-Indic two. Unicode counts it as a digit, but the parser
    // must take ASCII digits only.
    QTest::newRow("non-ascii digits") << QStringLiteral("\u0662009-05-01T12:30:00Z") << invalid;
}

void TestDelayedDeliveryInfo::stamps()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, stamp);
    const QDateTime parsed = DelayedDeliveryInfo::parseStamp(text);
    // Validity is compared first, and for rejected texts it is the whole check.
    QCOMPARE(parsed.isValid(), stamp.isValid());
    if (stamp.isValid()) {
        QCOMPARE(parsed, stamp);
        // QDateTime equality compares moments, so a result in another time spec could pass the
        // line above.
        QCOMPARE(parsed.timeSpec(), Qt::UTC);
    }
}

void TestDelayedDeliveryInfo::legacyStamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("stamp");

    QTest::newRow("legacy") << "20090501T12:30:00" << utc(2009, 5, 1, 12, 30, 0);
    // The legacy parser accepts the modern form too, whereas parseStamp refuses the compact one.
    QTest::newRow("modern form accepted") << "2009-05-01T12:30:00.123Z" << utc(2009, 5, 1, 12, 30, 0, 123);
    QTest::newRow("legacy with bad day") << "20090532T12:30:00" << QDateTime();
    // The compact form is read as UTC by itself, and an explicit Z makes it invalid.
    QTest::newRow("legacy with zone") << "20090501T12:30:00Z" << QDateTime();
}

void TestDelayedDeliveryInfo::legacyStamps()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, stamp);
    const QDateTime parsed = DelayedDeliveryInfo::parseLegacyStamp(text);
    QCOMPARE(parsed.isValid(), stamp.isValid());
    if (stamp.isValid()) {
        QCOMPARE(parsed, stamp);
        QCOMPARE(parsed.timeSpec(), Qt::UTC);
    }
}

MAHJONG_TEST_MAIN_CORE(TestDelayedDeliveryInfo)
#include "tst_delayed_delivery_info.moc"
