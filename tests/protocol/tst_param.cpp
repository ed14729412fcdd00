/*
 * Pins the wire bytes, the decoding and the printed text of params and param filters against
 * hand-written hex. Two helpers bridge values and hex: fieldsHex writes a value into a frame and
 * drops the header, and readFields puts a class id byte in front of bare fields and reads them
 * back. The data-driven tests for decoding take a type byte with raw value bytes and expect either
 * a printed form or an exception. The text form is checked through both std::ostream and QDebug.
 */
#include "hex.h"
#include "test_main.h"

#include "protocol/param.h"

#include <QtTest>

#include <sstream>

using namespace platform_protocol;
using mahjong::test::hexBytes;
using mahjong::test::toHex;

namespace {

// The bytes a value writes after the class id of a frame.
template<class T>
QString fieldsHex(const T& value)
{
    // The class id does not matter here, since the five header bytes, a four-byte length and a
    // one-byte id, are cut off below.
    styx_ostream out(0);
    out << value;
    const auto frame = out.finalize();
    return toHex(std::vector<unsigned char>(frame.begin() + 5, frame.end()));
}

template<class T>
T readFields(const char* hex)
{
    // The input stream takes the first byte as the class id, so a 0 goes in front; without it the
    // first field byte would be lost.
    std::vector<unsigned char> message{0};
    const auto fields = hexBytes(hex);
    message.insert(message.end(), fields.begin(), fields.end());
    styx_istream in(message);
    T value;
    in >> value;
    return value;
}

param stringParam(const std::string& key, const std::string& text)
{
    // The value carries its own two-byte count, so "abc" becomes 00 03 61 62 63.
    return param{key, param_type::string, encode_value(text)};
}

} // namespace

class TestParam : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void integerParamOnTheWire();
    void filterOnTheWire();
    void decodeValue_data();
    void decodeValue();
    void malformedValue_data();
    void malformedValue();
    void unknownTypeIsRejected();
    void listRoundTrip();
    void printedForm_data();
    void printedForm();
    void debugLineHasTheSameText();
};

void TestParam::integerParamOnTheWire()
{
    const param p = make_param<int>("CAPACITY", 4);
    QCOMPARE(p.key, std::string("CAPACITY"));
    QCOMPARE(p.type, param_type::int32);
    QCOMPARE(toHex(p.value), QStringLiteral("00 00 00 04"));
    // Key count 8 and its letters, type 01, then a four-byte value size of 4 before the value
    // itself.
    QCOMPARE(fieldsHex(p), QStringLiteral("00 08 43 41 50 41 43 49 54 59 01 00 00 00 04 00 00 00 04"));
    QCOMPARE(toHex(encode_value<int>(-1)), QStringLiteral("ff ff ff ff"));
}

void TestParam::filterOnTheWire()
{
    const param_filter f = make_filter("_SEATED", 3, 1);
    QCOMPARE(f.key, std::string("_SEATED"));
    QCOMPARE(f.type, param_type::int32);
    QCOMPARE(f.op, std::uint8_t{3});
    // A filter is laid out like a param with the op, here 03, as one extra byte at the end.
    QCOMPARE(fieldsHex(f), QStringLiteral("00 07 5f 53 45 41 54 45 44 01 00 00 00 04 00 00 00 01 03"));
    QCOMPARE(readFields<param_filter>("00 07 5f 53 45 41 54 45 44 01 00 00 00 04 00 00 00 01 03"), f);
}

void TestParam::decodeValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::vector<unsigned char>>("value");
    QTest::addColumn<QString>("printed");

    QTest::newRow("int") << 1 << hexBytes("00 00 00 04") << "int32(4)";
    QTest::newRow("negative int") << 1 << hexBytes("ff ff ff ff") << "int32(-1)";
    QTest::newRow("type 2 reads as int") << 2 << hexBytes("00 00 01 00") << "int32(256)";
    QTest::newRow("string") << 0 << hexBytes("00 03 61 62 63") << "string(abc)";
    QTest::newRow("empty string") << 0 << hexBytes("00 00") << "string()";
    // The count is of bytes, so one two-byte character has a count of 2.
    QTest::newRow("utf-8 kept as bytes") << 0 << hexBytes("00 02 c3 a9") << QString::fromUtf8("string(\xc3\xa9)");
    QTest::newRow("bytes after int ignored") << 1 << hexBytes("00 00 00 07 99 98") << "int32(7)";
    QTest::newRow("bytes after string ignored") << 0 << hexBytes("00 01 41 42") << "string(A)";
}

void TestParam::decodeValue()
{
    QFETCH(int, type);
    QFETCH(std::vector<unsigned char>, value);
    QFETCH(QString, printed);
    const param_value decoded = decode_param_value(static_cast<std::uint8_t>(type), value);
    // Types 1 and 2 both decode to alternative 0 of the variant, and strings to alternative 1.
    QCOMPARE(decoded.index(), type == param_type::string ? std::size_t{1} : std::size_t{0});
    QCOMPARE(QString::fromUtf8(param_to_string(decoded)), printed);
}

void TestParam::malformedValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::vector<unsigned char>>("value");

    QTest::newRow("int of 3 bytes") << 1 << hexBytes("00 00 04");
    QTest::newRow("empty int") << 2 << std::vector<unsigned char>{};
    // A count of 5 with two bytes behind it.
    QTest::newRow("string count past end") << 0 << hexBytes("00 05 61 62");
    QTest::newRow("string without count") << 0 << hexBytes("00");
}

void TestParam::malformedValue()
{
    QFETCH(int, type);
    QFETCH(std::vector<unsigned char>, value);
    QVERIFY_THROWS_EXCEPTION(server_error, decode_param_value(static_cast<std::uint8_t>(type), value));
}

void TestParam::unknownTypeIsRejected()
{
    // server_error is caught first, so that it cannot pass as the plain runtime_error expected
    // here.
    try {
        decode_param_value(7, hexBytes("00 00 00 01"));
        QFAIL("type 7 was accepted");
    } catch (const server_error&) {
        QFAIL("an unknown type is not a malformed value");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("invalid param type received: 7"));
    }
    // The list carrying it still reads; the value fails when it is decoded or printed.
    const auto params = readFields<std::vector<param>>("00 00 00 01 00 01 4b 07 00 00 00 00");
    // One param was read: key K, type 7 and a value of zero bytes.
    QCOMPARE(params.size(), std::size_t{1});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, params_to_string(params));
}

void TestParam::listRoundTrip()
{
    QCOMPARE(fieldsHex(std::vector<param>{}), QStringLiteral("00 00 00 00"));
    // Even an empty text takes two value bytes, its zero count, so the value size is 2.
    QCOMPARE(fieldsHex(stringParam("N", "")), QStringLiteral("00 01 4e 00 00 00 00 02 00 00"));

    const std::vector<param> params{make_param<int>("CAPACITY", 4), stringParam("NAME", "Table 1"),
                                    make_param<int>("SPEED", -1)};
    const QString hex = fieldsHex(params);
    QCOMPARE(readFields<std::vector<param>>(hex.toLatin1().constData()), params);
}

void TestParam::printedForm_data()
{
    QTest::addColumn<std::vector<param>>("params");
    QTest::addColumn<QString>("printed");

    QTest::newRow("empty") << std::vector<param>{} << "[]";
    // A comma follows each param, the last one too.
    QTest::newRow("int and string")
        << std::vector<param>{make_param<int>("CAPACITY", 4), stringParam("NAME", "Table 1")}
        << "[CAPACITY => int32(4),NAME => string(Table 1),]";
    QTest::newRow("type 2 and negative")
        << std::vector<param>{param{"A", param_type::int32_alt, hexBytes("00 00 00 02")}, make_param<int>("B", -3)}
        << "[A => int32(2),B => int32(-3),]";
}

void TestParam::printedForm()
{
    QFETCH(std::vector<param>, params);
    QFETCH(QString, printed);
    std::ostringstream out;
    out << params;
    QCOMPARE(QString::fromStdString(out.str()), printed);
}

void TestParam::debugLineHasTheSameText()
{
    const std::vector<param> params{make_param<int>("CAPACITY", 4), stringParam("NAME", "Table \xc3\xa9")};
    QString line;
    // nospace keeps QDebug from adding its own spaces, and the temporary is gone by the end of the
    // statement, so line is complete when compared.
    QDebug(&line).nospace() << params;
    QCOMPARE(line, QString::fromUtf8("[CAPACITY => int32(4),NAME => string(Table \xc3\xa9),]"));
}

MAHJONG_TEST_MAIN_CORE(TestParam)
#include "tst_param.moc"
