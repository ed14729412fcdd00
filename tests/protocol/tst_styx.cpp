#include "hex.h"
#include "test_main.h"

#include "protocol/styx.h"

#include <QtTest>

#include <memory>
#include <span>

using mahjong::test::hexBytes;
using mahjong::test::toHex;

namespace {

struct sample_record
{
    std::int32_t number = 0;
    std::string text;
    std::vector<std::int32_t> list;
    bool flag = false;
    STYX_FIELDS(number, text, list, flag)
    bool operator==(const sample_record&) const = default;
};

struct empty_record
{
    STYX_FIELDS()
};

// Counts its constructions, so a test can tell whether a list read made any elements.
struct counted_record
{
    static inline int constructed = 0;
    counted_record() { ++constructed; }
    std::int32_t number = 0;
    STYX_FIELDS(number)
};

// The received message of a finished frame: the frame without its length field.
message_t payloadOf(const std::vector<unsigned char>& frame)
{
    return message_t(frame.begin() + 4, frame.end());
}

} // namespace

class TestStyx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFrames_data();
    void goldenFrames();
    void goldenFramesDecode();
    void integersRoundTrip();
    void emptyValues();
    void stringKeepsEveryByte();
    void nestedMessage();
    void recordRoundTrip();
    void malformedInput_data();
    void malformedInput();
    void malformedInputLeavesTargetUntouched();
    void listReadShrinksVector();
    void hugeCountIsRefusedBeforeAllocation();
    void longStringIsCut();
    void integerListsRoundTrip();
    void integerListsOfEveryLengthAndPlace();
    void integerListCountAgainstBytesLeft();
    void borrowedMessageEndsWithItsView();
    void copiedStreamOwnsItsBytes();
    void movedStreamKeepsItsPlace();
    void nestedStreamReadsInPlace();
    void nestedStreamEndsWithItsFrame();
    void malformedNestedFrame_data();
    void malformedNestedFrame();
    void nestedMessageAgreesWithRemoveLength();
};

void TestStyx::goldenFrames_data()
{
    QTest::addColumn<std::vector<unsigned char>>("frame");
    QTest::addColumn<QString>("expected");

    {
        styx_ostream out(7);
        out << std::int32_t{5};
        QTest::newRow("class 7, i32 5") << out.finalize() << QStringLiteral("00 00 00 09 07 00 00 00 05");
    }
    {
        styx_ostream out(1);
        out << std::string("abc");
        QTest::newRow("string abc") << out.finalize() << QStringLiteral("00 00 00 0a 01 00 03 61 62 63");
    }
    {
        styx_ostream inner(76);
        styx_ostream out(100);
        out << inner.finalize();
        QTest::newRow("nested class 76")
            << out.finalize() << QStringLiteral("00 00 00 0e 64 00 00 00 05 00 00 00 05 4c");
    }
    {
        styx_ostream out(2);
        out << std::vector<std::int32_t>{1, 2};
        QTest::newRow("list of i32")
            << out.finalize() << QStringLiteral("00 00 00 11 02 00 00 00 02 00 00 00 01 00 00 00 02");
    }
    {
        styx_ostream out(9);
        QTest::newRow("no fields") << out.finalize() << QStringLiteral("00 00 00 05 09");
    }
    {
        styx_ostream out(3);
        out << std::int32_t{-1} << std::int16_t{-2} << std::int8_t{-3} << true;
        QTest::newRow("negatives and flag")
            << out.finalize() << QStringLiteral("00 00 00 0d 03 ff ff ff ff ff fe fd 01");
    }
}

void TestStyx::goldenFrames()
{
    QFETCH(std::vector<unsigned char>, frame);
    QFETCH(QString, expected);
    QCOMPARE(toHex(frame), expected);
}

void TestStyx::goldenFramesDecode()
{
    {
        styx_istream in(payloadOf(hexBytes("00 00 00 09 07 00 00 00 05")));
        std::int32_t value = 0;
        in >> value;
        QCOMPARE(in.class_id(), std::uint8_t{7});
        QCOMPARE(value, 5);
        QVERIFY(in.at_end());
    }
    {
        styx_istream in(hexBytes("01 00 03 61 62 63"));
        std::string s;
        in >> s;
        QCOMPARE(s, std::string("abc"));
        QVERIFY(in.at_end());
    }
    {
        styx_istream in(payloadOf(hexBytes("00 00 00 0e 64 00 00 00 05 00 00 00 05 4c")));
        std::vector<unsigned char> nested;
        in >> nested;
        QCOMPARE(toHex(nested), QStringLiteral("00 00 00 05 4c"));
        remove_length(nested);
        QCOMPARE(styx_istream(nested).class_id(), std::uint8_t{76});
    }
    {
        styx_istream in(hexBytes("02 00 00 00 02 00 00 00 01 00 00 00 02"));
        std::vector<std::int32_t> list;
        in >> list;
        QCOMPARE(list, (std::vector<std::int32_t>{1, 2}));
    }
    {
        styx_istream in(hexBytes("03 ff ff ff ff ff fe fd 07"));
        std::int32_t i32 = 0;
        std::int16_t i16 = 0;
        std::int8_t s8 = 0;
        bool flag = false;
        in >> i32 >> i16 >> s8 >> flag;
        QCOMPARE(i32, -1);
        QCOMPARE(i16, std::int16_t{-2});
        QCOMPARE(s8, std::int8_t{-3});
        QVERIFY(flag); // any non-zero flag byte reads as true
    }
}

void TestStyx::integersRoundTrip()
{
    styx_ostream out(1);
    out << std::uint8_t{0xFF} << std::int8_t{-128} << std::int16_t{-32768} << std::int32_t{-1}
        << std::int64_t{-1234567890123456789LL} << std::int64_t{std::numeric_limits<std::int64_t>::max()};
    styx_istream in(payloadOf(out.finalize()));
    std::uint8_t u8 = 0;
    std::int8_t s8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0, max64 = 0;
    in >> u8 >> s8 >> i16 >> i32 >> i64 >> max64;
    QCOMPARE(u8, std::uint8_t{0xFF});
    QCOMPARE(s8, std::int8_t{-128});
    QCOMPARE(i16, std::int16_t{-32768});
    QCOMPARE(i32, -1);
    QCOMPARE(i64, -1234567890123456789LL);
    QCOMPARE(max64, std::numeric_limits<std::int64_t>::max());
    QVERIFY(in.at_end());
}

void TestStyx::emptyValues()
{
    styx_ostream out(1);
    out << std::string() << std::vector<std::int32_t>() << std::vector<unsigned char>();
    const auto frame = out.finalize();
    QCOMPARE(toHex(frame), QStringLiteral("00 00 00 0f 01 00 00 00 00 00 00 00 00 00 00"));
    styx_istream in(payloadOf(frame));
    std::string s = "x";
    std::vector<std::int32_t> list{1};
    std::vector<unsigned char> bytes{1};
    in >> s >> list >> bytes;
    QVERIFY(s.empty());
    QVERIFY(list.empty());
    QVERIFY(bytes.empty());
}

void TestStyx::stringKeepsEveryByte()
{
    const std::string raw("a\0b\xff", 4);
    styx_ostream out(1);
    out << raw;
    styx_istream in(payloadOf(out.finalize()));
    std::string back;
    in >> back;
    QCOMPARE(back.size(), std::size_t{4});
    QVERIFY(back == raw);
}

void TestStyx::nestedMessage()
{
    styx_ostream inner(76);
    inner << std::int32_t{42};
    styx_ostream out(100);
    out << inner.finalize();
    styx_istream in(payloadOf(out.finalize()));
    QCOMPARE(in.class_id(), std::uint8_t{100});
    std::vector<unsigned char> nested;
    in >> nested;
    QCOMPARE(nested.size(), std::size_t{9});
    QCOMPARE(nested[3], std::uint8_t{9});
    remove_length(nested);
    styx_istream innerIn(nested);
    QCOMPARE(innerIn.class_id(), std::uint8_t{76});
    std::int32_t value = 0;
    innerIn >> value;
    QCOMPARE(value, 42);
}

void TestStyx::recordRoundTrip()
{
    const sample_record written{-7, "tiles", {3, 1, 4}, true};
    styx_ostream out(5);
    out << written;
    styx_istream in(payloadOf(out.finalize()));
    sample_record read;
    in >> read;
    QVERIFY(read == written);
    QVERIFY(in.at_end());
    static_assert(styx::min_wire_size<sample_record>() == 4 + 2 + 4 + 1);
    static_assert(styx::min_wire_size<empty_record>() == 0);
}

void TestStyx::malformedInput_data()
{
    QTest::addColumn<std::vector<unsigned char>>("message");

    QTest::newRow("short i32") << hexBytes("07 00 00 01");
    QTest::newRow("string count past end") << hexBytes("07 00 05 61 62");
    QTest::newRow("truncated string count") << hexBytes("07 00");
    QTest::newRow("list count past end") << hexBytes("07 00 00 00 03 00 00 00 01");
    QTest::newRow("negative list count") << hexBytes("07 ff ff ff ff");
    QTest::newRow("record cut in its list") << hexBytes("07 00 00 00 01 00 00 00 00 00 02");
}

void TestStyx::malformedInput()
{
    QFETCH(std::vector<unsigned char>, message);
    styx_istream in(message);
    sample_record record;
    record.number = 99;
    QVERIFY_THROWS_EXCEPTION(server_error, in >> record);
}

void TestStyx::malformedInputLeavesTargetUntouched()
{
    const sample_record before{99, "kept", {7, 8}, true};
    // The i32 and the string read fine; the list count then passes the end.
    styx_istream in(hexBytes("07 00 00 00 01 00 01 61 00 00 00 05 00 00 00 01"));
    sample_record record = before;
    QVERIFY_THROWS_EXCEPTION(server_error, in >> record);
    QVERIFY(record == before);

    // The count fits the data, but the second element's string runs past the end.
    styx_istream listIn(hexBytes("07 00 00 00 02 00 00 00 01 00 00 00 00 00 00 01 00 00 00 02 00 0a 61 62 63 64 65"));
    std::vector<sample_record> records{before};
    QVERIFY_THROWS_EXCEPTION(server_error, listIn >> records);
    QCOMPARE(records.size(), std::size_t{1});
    QVERIFY(records.front() == before);
}

void TestStyx::listReadShrinksVector()
{
    styx_ostream out(1);
    out << std::vector<std::int32_t>{9};
    styx_istream in(payloadOf(out.finalize()));
    std::vector<std::int32_t> list{1, 2, 3, 4};
    in >> list;
    QCOMPARE(list, std::vector<std::int32_t>{9});
}

void TestStyx::hugeCountIsRefusedBeforeAllocation()
{
    // 0x7fffffff records of at least 11 bytes each could never fit in 8 bytes.
    styx_istream in(hexBytes("07 7f ff ff ff 00 00 00 00"));
    std::vector<sample_record> records;
    QVERIFY_THROWS_EXCEPTION(server_error, in >> records);
    QVERIFY(records.capacity() == 0);

    // A count that would fit in memory but not in the 8 bytes left makes no element at all.
    counted_record::constructed = 0;
    styx_istream small(hexBytes("07 00 00 10 00 00 00 00 01 00 00 00 02"));
    std::vector<counted_record> counted;
    QVERIFY_THROWS_EXCEPTION(server_error, small >> counted);
    QCOMPARE(counted_record::constructed, 0);
}

void TestStyx::longStringIsCut()
{
    styx_ostream out(1);
    out << std::string(70000, 'x');
    const auto frame = out.finalize();
    QCOMPARE(frame.size(), std::size_t{4 + 1 + 2 + 65535});
    QCOMPARE(frame[5], std::uint8_t{0xff});
    QCOMPARE(frame[6], std::uint8_t{0xff});
}

void TestStyx::integerListsRoundTrip()
{
    const std::vector<std::int8_t> s8{-128, -1, 0, 127};
    const std::vector<std::int16_t> i16{-32768, -2, 0x1234, 32767};
    const std::vector<std::int32_t> i32{std::numeric_limits<std::int32_t>::min(), -3, 0x12345678,
                                        std::numeric_limits<std::int32_t>::max()};
    const std::vector<std::int64_t> i64{std::numeric_limits<std::int64_t>::min(), -4, 0x123456789abcdef0LL,
                                        std::numeric_limits<std::int64_t>::max()};
    const std::vector<std::uint16_t> u16{0, 0xfffe, 0x8001};
    styx_ostream out(1);
    out << s8 << i16 << i32 << i64 << u16;
    const auto frame = out.finalize();
    // The i64 list: its count, then the most negative value, most significant byte first.
    QCOMPARE(toHex({frame.begin() + 45, frame.begin() + 53}), QStringLiteral("00 00 00 04 80 00 00 00"));
    styx_istream in(payloadOf(frame));
    std::vector<std::int8_t> s8Back;
    std::vector<std::int16_t> i16Back;
    std::vector<std::int32_t> i32Back;
    std::vector<std::int64_t> i64Back;
    std::vector<std::uint16_t> u16Back;
    in >> s8Back >> i16Back >> i32Back >> i64Back >> u16Back;
    QCOMPARE(s8Back, s8);
    QCOMPARE(i16Back, i16);
    QCOMPARE(i32Back, i32);
    QCOMPARE(i64Back, i64);
    QCOMPARE(u16Back, u16);
    QVERIFY(in.at_end());
}

namespace {

// The integer of width sizeof(T) whose bytes, most significant first, are those at bytes.
template<class T>
T bigEndianValue(const unsigned char* bytes)
{
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<std::make_unsigned_t<T>>(value << 8 | bytes[i]);
    return static_cast<T>(value);
}

// Reads lists of 0 to 70 elements, laid at each of 16 offsets from an aligned buffer, so that the
// vectorised reading meets every remainder and every misalignment; the bytes are all different
// within an element and have their top bit set in turn, so a swapped or shifted byte shows.
template<class T>
bool readsEveryLengthAndPlace()
{
    std::vector<unsigned char> buffer(16 + 5 + 70 * sizeof(T) + 3);
    for (std::size_t count = 0; count <= 70; ++count) {
        for (std::size_t offset = 0; offset < 16; ++offset) {
            unsigned char* message = buffer.data() + offset;
            message[0] = 7;
            for (int i = 0; i < 4; ++i)
                message[1 + i] = static_cast<unsigned char>(count >> (8 * (3 - i)));
            unsigned char* elements = message + 5;
            for (std::size_t i = 0; i < count * sizeof(T); ++i)
                elements[i] = static_cast<unsigned char>(i * 37 + offset * 11 + 1);
            // A byte past the list that must stay unread.
            elements[count * sizeof(T)] = 0xee;
            styx_istream in(std::span<const unsigned char>(message, 5 + count * sizeof(T) + 1));
            std::vector<T> list{T(1), T(2), T(3)};
            in >> list;
            if (list.size() != count || in.remaining() != 1) {
                qWarning("%zu-byte list of %zu at offset %zu: read %zu, %zu left", sizeof(T), count, offset,
                         list.size(), in.remaining());
                return false;
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (list[i] != bigEndianValue<T>(elements + i * sizeof(T))) {
                    qWarning("%zu-byte list of %zu at offset %zu: element %zu differs", sizeof(T), count, offset, i);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

void TestStyx::integerListsOfEveryLengthAndPlace()
{
    QVERIFY(readsEveryLengthAndPlace<std::int8_t>());
    QVERIFY(readsEveryLengthAndPlace<std::uint16_t>());
    QVERIFY(readsEveryLengthAndPlace<std::int16_t>());
    QVERIFY(readsEveryLengthAndPlace<std::int32_t>());
    QVERIFY(readsEveryLengthAndPlace<std::uint32_t>());
    QVERIFY(readsEveryLengthAndPlace<std::int64_t>());
    QVERIFY(readsEveryLengthAndPlace<unsigned long long>());
}

void TestStyx::integerListCountAgainstBytesLeft()
{
    // Nine i32 need 36 bytes: one byte short of them, or a whole element short, is refused and
    // leaves the target as it was; exactly 36 reads them all, and a byte more stays unread.
    for (const int bytesLeft : {0, 1, 4, 32, 33, 35, 36, 37}) {
        std::vector<unsigned char> message = hexBytes("07 00 00 00 09");
        for (int i = 0; i < bytesLeft; ++i)
            message.push_back(static_cast<unsigned char>(i));
        styx_istream in(message);
        std::vector<std::int32_t> list{42};
        if (bytesLeft < 36) {
            QVERIFY_THROWS_EXCEPTION(server_error, in >> list);
            QCOMPARE(list, std::vector<std::int32_t>{42});
        } else {
            in >> list;
            QCOMPARE(list.size(), std::size_t{9});
            QCOMPARE(list.back(), 0x2021'2223);
            QCOMPARE(in.remaining(), std::size_t(bytesLeft - 36));
        }
    }
}

void TestStyx::borrowedMessageEndsWithItsView()
{
    // The buffer goes on past the view; the stream must stop where the view does.
    const std::vector<unsigned char> buffer = hexBytes("07 00 00 00 05 00 00 00 06");
    styx_istream in(std::span<const unsigned char>(buffer.data(), 5));
    std::int32_t value = 0;
    in >> value;
    QCOMPARE(in.class_id(), std::uint8_t{7});
    QCOMPARE(value, 5);
    QVERIFY(in.at_end());
    QVERIFY_THROWS_EXCEPTION(server_error, in >> value);
    QCOMPARE(value, 5);

    QVERIFY_THROWS_EXCEPTION(server_error, styx_istream(std::span<const unsigned char>(buffer.data(), 0)));
}

void TestStyx::copiedStreamOwnsItsBytes()
{
    auto original = std::make_unique<styx_istream>(hexBytes("07 00 00 00 05 00 00 00 06"));
    std::int32_t first = 0;
    *original >> first;
    const styx_istream copy(*original);
    styx_istream assigned(hexBytes("09"));
    assigned = *original;
    original.reset();

    for (styx_istream in : {copy, assigned}) {
        QCOMPARE(in.class_id(), std::uint8_t{7});
        QCOMPARE(in.position(), std::size_t{5});
        std::int32_t second = 0;
        in >> second;
        QCOMPARE(second, 6);
        QVERIFY(in.at_end());
    }
}

void TestStyx::movedStreamKeepsItsPlace()
{
    const std::vector<unsigned char> borrowed = hexBytes("08 00 00 00 01 00 00 00 02");
    std::vector<styx_istream> sources;
    sources.emplace_back(hexBytes("07 00 00 00 01 00 00 00 02"));
    sources.emplace_back(std::span<const unsigned char>(borrowed));
    for (styx_istream& source : sources) {
        std::int32_t value = 0;
        source >> value;
        styx_istream moved(std::move(source));
        moved >> value;
        QCOMPARE(value, 2);
        QVERIFY(moved.at_end());

        styx_istream assigned(hexBytes("09"));
        assigned = std::move(moved);
        QVERIFY(assigned.at_end());
        QCOMPARE(assigned.position(), std::size_t{9});
    }
}

void TestStyx::nestedStreamReadsInPlace()
{
    styx_ostream inner(76);
    inner << std::int32_t{42} << std::string("east");
    styx_ostream out(100);
    out << std::int32_t{7} << inner.finalize() << std::int16_t{-9};
    const message_t message = payloadOf(out.finalize());

    styx_istream in{std::span<const unsigned char>(message)};
    std::int32_t table = 0;
    in >> table;
    styx_istream nested = in.read_nested();
    // The outer stream has gone on past the whole bytes field.
    std::int16_t trailer = 0;
    in >> trailer;
    QCOMPARE(trailer, std::int16_t{-9});
    QVERIFY(in.at_end());

    QCOMPARE(nested.class_id(), std::uint8_t{76});
    std::int32_t value = 0;
    std::string wind;
    nested >> value >> wind;
    QCOMPARE(value, 42);
    QCOMPARE(wind, std::string("east"));
    QVERIFY(nested.at_end());
}

void TestStyx::nestedStreamEndsWithItsFrame()
{
    // Nested frame of class 76 with one byte of field; the outer message has four more after it.
    const message_t message = hexBytes("64 00 00 00 06 00 00 00 06 4c 01 00 00 00 02");
    for (bool owned : {true, false}) {
        std::unique_ptr<styx_istream> outer = owned ? std::make_unique<styx_istream>(message_t(message))
                                                    : std::make_unique<styx_istream>(std::span(message));
        styx_istream nested = outer->read_nested();
        // Moving the outer stream moves its bytes with it; the nested view stays valid.
        const styx_istream movedOuter(std::move(*outer));
        outer.reset();
        std::uint8_t flag = 0;
        nested >> flag;
        QCOMPARE(flag, std::uint8_t{1});
        QVERIFY(nested.at_end());
        std::int32_t beyond = 0;
        QVERIFY_THROWS_EXCEPTION(server_error, nested >> beyond);
        QCOMPARE(movedOuter.remaining(), std::size_t{4});
    }
}

void TestStyx::malformedNestedFrame_data()
{
    QTest::addColumn<std::vector<unsigned char>>("message");
    QTest::addColumn<QString>("error");

    QTest::newRow("no class id after the length")
        << hexBytes("64 00 00 00 04 00 00 00 04") << QStringLiteral("nested message shorter than 5 bytes");
    QTest::newRow("empty bytes field") << hexBytes("64 00 00 00 00")
                                       << QStringLiteral("nested message shorter than 5 bytes");
    QTest::newRow("bytes count past end") << hexBytes("64 00 00 00 06 00 00 00 06 4c")
                                          << QStringLiteral("count 6 exceeds the data of message with class id 100");
    QTest::newRow("negative bytes count") << hexBytes("64 ff ff ff fe")
                                          << QStringLiteral("negative count -2 in message with class id 100");
    QTest::newRow("cut in the count") << hexBytes("64 00 00")
                                      << QStringLiteral("read past the end of message with class id 100");
}

void TestStyx::malformedNestedFrame()
{
    QFETCH(std::vector<unsigned char>, message);
    QFETCH(QString, error);
    styx_istream in{std::span<const unsigned char>(message)};
    try {
        in.read_nested();
        QFAIL("a malformed nested frame was read");
    } catch (const server_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
}

void TestStyx::nestedMessageAgreesWithRemoveLength()
{
    std::vector<unsigned char> frame = hexBytes("00 00 00 07 4c 01 02");
    const std::span<const unsigned char> view = nested_message(frame);
    QCOMPARE(view.data(), frame.data() + 4);
    const std::vector<unsigned char> viewed(view.begin(), view.end());
    remove_length(frame);
    QCOMPARE(viewed, frame);

    std::vector<unsigned char> shortFrame = hexBytes("00 00 00 04");
    QVERIFY_THROWS_EXCEPTION(server_error, nested_message(shortFrame));
    QVERIFY_THROWS_EXCEPTION(server_error, remove_length(shortFrame));
    QCOMPARE(shortFrame.size(), std::size_t{4});
}

MAHJONG_TEST_MAIN_CORE(TestStyx)
#include "tst_styx.moc"
