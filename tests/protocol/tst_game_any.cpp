// The message variant: golden encodings, unknown class ids, the nesting bound, and the ownership
// rules of copy, assignment, clearing and failed reads.

#include "hex.h"
#include "test_main.h"

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/styx.h"

#include <QtTest>

#include <stdexcept>

using mahjong::test::hexBytes;
using mahjong::test::toHex;
using namespace game_protocol;

namespace {

// A received message of class 0 whose fields are the given bytes.
message_t messageOf(const std::vector<unsigned char>& fields)
{
    // Braces give one element, the class byte 0. A received message starts at that byte, so no
    // 4-byte length is put in front.
    message_t message{0};
    message.insert(message.end(), fields.begin(), fields.end());
    return message;
}

// Writes the variant into a frame and cuts off what is not part of it, leaving the variant's class
// id and its record's fields.
std::vector<unsigned char> fieldsOf(const any_t& value)
{
    styx_ostream out(0);
    out << value;
    const auto frame = out.finalize();
    // The first 5 bytes are the 4-byte frame length and the frame's own class byte 0.
    return {frame.begin() + 5, frame.end()};
}

// Texts nested in each other `levels` deep (the outermost counted), an int_value innermost.
std::vector<unsigned char> nestedTexts(int levels)
{
    // The innermost int_value counts as a level, so the loop adds levels - 1 texts. For levels = 3
    // that is two texts of 6 bytes and 5 bytes for the int, 17 in all.
    std::vector<unsigned char> bytes;
    for (int i = 1; i < levels; ++i) {
        // Class 05, text id 03, then a 4-byte count of 1: the next variant in the bytes becomes
        // this text's only argument.
        const auto level = hexBytes("05 03 00 00 00 01");
        bytes.insert(bytes.end(), level.begin(), level.end());
    }
    const auto innermost = hexBytes("02 00 00 00 07");
    bytes.insert(bytes.end(), innermost.begin(), innermost.end());
    return bytes;
}

// Reads a single variant and lets any exception through, so the nesting and size tests can check
// its type and text. Leftover bytes are not checked here.
any_t readAny(const std::vector<unsigned char>& fields)
{
    styx_istream in(messageOf(fields));
    any_t value;
    in >> value;
    return value;
}

} // namespace

// QtTest runs the private slots in declaration order, and a slot ending in _data fills the table
// for the slot of the same name without that ending.
class TestGameAny : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenVariants_data();
    void goldenVariants();
    void unknownClassIds_data();
    void unknownClassIds();
    void recordsWithoutFieldsConsumeOnlyTheClassByte();
    void nestedTextReadsCompletely();
    void nestingWithinTheBoundIsRead();
    void nestingBeyondTheBoundIsRefused();
    void listReadResizesExactly();
    void listOfRecordsWithoutFieldsIsBoundedByTheMessageSize_data();
    void listOfRecordsWithoutFieldsIsBoundedByTheMessageSize();
    void densestHonestListFitsTheBound();
    void unknownClassInListFailsTheRead();
    void readIntoSameClassReusesTheRecord();
    void failedReadKeepsPreviousContent_data();
    void failedReadKeepsPreviousContent();
    void assignEmptyFreesTheRecord();
    void copyIsDeepAndIndependent();
    void assignSameClassReusesTheRecord();
    void moveLeavesSourceEmpty();
    void comparison();
};

void TestGameAny::goldenVariants_data()
{
    QTest::addColumn<any_t>("value");
    QTest::addColumn<QString>("bytes");

    // A variant is its class byte followed by the record's fields. Class 0x1b is pot_share, and
    // 250 is 0xfa in a 4-byte big-endian int.
    QTest::newRow("pot_share 250") << any_t(pot_share{250}) << QStringLiteral("1b 00 00 00 fa");
    QTest::newRow("int_value -1") << any_t(int_value{-1}) << QStringLiteral("02 ff ff ff ff");
    // A string has a 2-byte length before its characters, while the argument list below has a
    // 4-byte count.
    QTest::newRow("string_value ab") << any_t(string_value{"ab"}) << QStringLiteral("01 00 02 61 62");
    QTest::newRow("localized_string 3, no arguments")
        << any_t(localized_string{3, {}}) << QStringLiteral("05 03 00 00 00 00");
    QTest::newRow("localized_string 3, int_value 7")
        << any_t(localized_string{3, {int_value{7}}}) << QStringLiteral("05 03 00 00 00 01 02 00 00 00 07");
    // A record without fields is nothing but its class byte on the wire.
    QTest::newRow("declare_mahjong") << any_t(declare_mahjong{}) << QStringLiteral("43");
    QTest::newRow("game_ping") << any_t(game_ping{}) << QStringLiteral("1d");
}

void TestGameAny::goldenVariants()
{
    QFETCH(any_t, value);
    QFETCH(QString, bytes);

    // Writing is checked against the literal bytes first. A round trip alone would miss an error
    // made the same way in writer and reader.
    QCOMPARE(toHex(fieldsOf(value)), bytes);

    styx_istream in(messageOf(hexBytes(bytes.toLatin1().constData())));
    any_t decoded;
    in >> decoded;
    // Bytes left over would mean that the reader took fewer fields than the writer produced, even
    // if the values compare equal.
    QVERIFY(in.at_end());
    QCOMPARE(decoded.type(), value.type());
    QVERIFY(decoded == value);
}

void TestGameAny::unknownClassIds_data()
{
    QTest::addColumn<int>("classId");
    // 0 and 104 lie just outside the ids from string_value's 1 to lobby_summary's 103. 255 is the
    // largest value a class byte can hold.
    QTest::newRow("0") << 0;
    QTest::newRow("104") << 104;
    QTest::newRow("255") << 255;
}

void TestGameAny::unknownClassIds()
{
    QFETCH(int, classId);
    // The variant starts out filled, so the checks after the failed read can tell untouched
    // content from cleared content.
    any_t value = int_value{9};
    styx_istream in(messageOf({static_cast<unsigned char>(classId), 0, 0, 0, 0}));
    // Handlers are tried in order. With the runtime_error handler first, a server_error derived
    // from it would not reach its own branch, and the wrong exception type could go unnoticed.
    try {
        in >> value;
        QFAIL("unknown class id was accepted");
    } catch (const server_error&) {
        QFAIL("unknown class id must not be a server_error");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("unknown class-id for any_t"));
    }
    QCOMPARE(value.type(), int(int_value::class_id));
    QCOMPARE(value.get_if<int_value>()->value, 9);
}

void TestGameAny::recordsWithoutFieldsConsumeOnlyTheClassByte()
{
    // 0x43 is 67 and 0x1d is 29. If either of these records took a byte too many, the next class
    // id would be read from the wrong place and the int 5 would not come out.
    styx_istream in(messageOf(hexBytes("43 1d 02 00 00 00 05")));
    any_t first;
    any_t second;
    any_t third;
    in >> first >> second >> third;
    QCOMPARE(first.type(), 67);
    QCOMPARE(second.type(), 29);
    QVERIFY(third.get_if<int_value>() != nullptr);
    QCOMPARE(third.get_if<int_value>()->value, 5);
    QVERIFY(in.at_end());
}

void TestGameAny::nestedTextReadsCompletely()
{
    // A player_message whose text holds a text as its argument, then an int that must line up.
    styx_istream in(messageOf(hexBytes("15 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02"
                                       "04 00 00 00 01 05 09 00 00 00 00"
                                       "00 00 00 2a")));
    any_t value;
    // Takes the last four bytes, 00 00 00 2a = 42. If the inner text left one of its count bytes
    // unread, this would read 00 00 00 00 instead.
    std::int32_t after = 0;
    in >> value >> after;
    QCOMPARE(after, 42);
    const player_message* message = value.get_if<player_message>();
    QVERIFY(message != nullptr);
    QCOMPARE(message->text.text_id, std::uint8_t{4});
    QCOMPARE(message->text.arguments.size(), std::size_t{1});
    const localized_string* inner = message->text.arguments[0].get_if<localized_string>();
    QVERIFY(inner != nullptr);
    QCOMPARE(inner->text_id, std::uint8_t{9});
}

void TestGameAny::nestingWithinTheBoundIsRead()
{
    // The deepest nesting still allowed, with the innermost int_value included in the count.
    any_t value = readAny(nestedTexts(any_t::max_depth));
    // Starts at 1 for the outermost variant and adds one for each text stepped into. Text, text,
    // int gives 3, which matches how nestedTexts counts.
    int levels = 1;
    for (const any_t* level = &value; level->get_if<localized_string>() != nullptr; ++levels)
        level = &level->get_if<localized_string>()->arguments.front();
    QCOMPARE(levels, any_t::max_depth);
}

void TestGameAny::nestingBeyondTheBoundIsRefused()
{
    // One level past the bound tests the exact edge. 100000 levels, 599999 bytes of fields, must
    // also end in a server_error and not in recursion that deep.
    for (int levels : {any_t::max_depth + 1, 100000}) {
        QVERIFY_THROWS_EXCEPTION(server_error, readAny(nestedTexts(levels)));
    }
    // The bound counts only the variants being read: a refused read does not shrink it.
    QCOMPARE(readAny(nestedTexts(any_t::max_depth)).type(), int(localized_string::class_id));
}

void TestGameAny::listReadResizesExactly()
{
    // Five old strings, more than the two elements to be read, show that a read replaces the list:
    // the first two change class and the other three go. Appending would give seven.
    std::vector<any_t> list(5, any_t(string_value{"old"}));
    styx_istream in(messageOf(hexBytes("00 00 00 02 02 00 00 00 01 1b 00 00 00 02")));
    in >> list;
    QCOMPARE(list.size(), std::size_t{2});
    QVERIFY(list[0] == any_t(int_value{1}));
    QVERIFY(list[1] == any_t(pot_share{2}));
}

void TestGameAny::unknownClassInListFailsTheRead()
{
    std::vector<any_t> list;
    // The count is 2. The first element is a valid int_value 1, and the second has class 0x68 =
    // 104, so the failure comes after part of the list has been read.
    styx_istream in(messageOf(hexBytes("00 00 00 02 02 00 00 00 01 68")));
    try {
        in >> list;
        QFAIL("unknown class id in a list was accepted");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("unknown class-id for any_t"));
    }
}

void TestGameAny::readIntoSameClassReusesTheRecord()
{
    any_t value = string_value{"old"};
    // The address of the held record stands for its identity: the same address after the read
    // means the string was filled in place.
    const string_value* before = value.get_if<string_value>();
    styx_istream in(messageOf(hexBytes("01 00 02 61 62")));
    in >> value;
    // This check has to come before the next one. QCOMPARE leaves the test on failure, so `before`
    // is dereferenced only if it is still the held record.
    QCOMPARE(value.get_if<string_value>(), before);
    QCOMPARE(before->value, std::string("ab"));
}

void TestGameAny::failedReadKeepsPreviousContent_data()
{
    QTest::addColumn<QString>("bytes");
    // The string announces 5 characters but only 2 follow. This is the class already held, where a
    // read straight into the old record would damage it.
    QTest::newRow("same class, cut short") << QStringLiteral("01 00 05 61 62");
    QTest::newRow("other class, cut short") << QStringLiteral("12 00 00 00 01");
    // A count of 7f ff ff ff is 2147483647 arguments, with no bytes behind it.
    QTest::newRow("bad count inside") << QStringLiteral("05 01 7f ff ff ff");
    // The text itself is well formed, but its one argument has the unknown class 0.
    QTest::newRow("unknown class inside") << QStringLiteral("05 01 00 00 00 01 00");
}

void TestGameAny::failedReadKeepsPreviousContent()
{
    QFETCH(QString, bytes);
    any_t value = string_value{"kept"};
    const string_value* before = value.get_if<string_value>();
    styx_istream in(messageOf(hexBytes(bytes.toLatin1().constData())));
    // The base class std::exception is expected because the rows fail in different ways: an
    // unknown class id is reported as a plain runtime_error, not as a server_error.
    QVERIFY_THROWS_EXCEPTION(std::exception, in >> value);
    // Both the record's address and its text must survive, so a failed read may neither replace
    // the record nor write into it.
    QCOMPARE(value.get_if<string_value>(), before);
    QCOMPARE(before->value, std::string("kept"));
}

void TestGameAny::assignEmptyFreesTheRecord()
{
    any_t value = score{};
    value = any_t();
    QVERIFY(value.empty());
    // An empty variant reports -1, which no class byte can be.
    QCOMPARE(value.type(), -1);
    QVERIFY(value.get_if<score>() == nullptr);
    // Clearing a variant that is already empty must change nothing.
    value.clear();
    QVERIFY(value.empty());
}

void TestGameAny::copyIsDeepAndIndependent()
{
    const any_t original = localized_string{1, {string_value{"x"}, localized_string{2, {int_value{3}}}}};
    any_t copy = original;
    QVERIFY(copy == original);
    QVERIFY(copy.get_if<localized_string>() != original.get_if<localized_string>());

    // Changes an int two texts down in the copy. If the copy shared any level with the original,
    // the 3 there would become 4 too.
    copy.get_if<localized_string>()->arguments[1].get_if<localized_string>()->arguments[0] = int_value{4};
    QVERIFY(!(copy == original));
    QCOMPARE(original.get_if<localized_string>()->arguments[1].get_if<localized_string>()->arguments[0]
                 .get_if<int_value>()->value,
             3);

    any_t other = pot_share{1};
    other = original;
    QVERIFY(other == original);
    // Assigns the variant to itself through a reference. An assignment that freed its own record
    // before copying from the source would lose the content here.
    const any_t& alias = other;
    other = alias;
    QVERIFY(other == original);
}

void TestGameAny::assignSameClassReusesTheRecord()
{
    any_t value = int_value{1};
    const int_value* before = value.get_if<int_value>();
    // Assigning a bare record and assigning a const variant of the same class must both keep the
    // record's address, so pointers from get_if stay valid.
    value = int_value{2};
    QCOMPARE(value.get_if<int_value>(), before);
    const any_t three = int_value{3};
    value = three;
    QCOMPARE(value.get_if<int_value>(), before);
    QCOMPARE(before->value, 3);

    // A different class needs a different record. From here on `before` says nothing about the
    // held value, so the checks go through `value`.
    value = pot_share{5};
    QCOMPARE(value.type(), int(pot_share::class_id));
    QVERIFY(value.get_if<int_value>() == nullptr);
}

void TestGameAny::moveLeavesSourceEmpty()
{
    any_t source = string_value{"moved"};
    // The address is followed through a move construction and a move assignment: the record
    // changes owner and is not copied.
    const string_value* record = source.get_if<string_value>();
    any_t target(std::move(source));
    QVERIFY(source.empty());
    QCOMPARE(target.get_if<string_value>(), record);

    any_t other = int_value{1};
    // The target of this assignment already holds an int_value, which has to give way to the moved
    // string.
    other = std::move(target);
    QVERIFY(target.empty());
    QCOMPARE(other.get_if<string_value>(), record);
}

void TestGameAny::comparison()
{
    QVERIFY(any_t() == any_t());
    QVERIFY(!(any_t() == any_t(int_value{0})));
    // Both records have the same field bytes, 00 00 00 00, so equality must compare the class as
    // well as the fields.
    QVERIFY(!(any_t(int_value{0}) == any_t(pot_share{0})));
    QVERIFY(any_t(pot_share{0}) == any_t(pot_share{0}));
}

// A text whose arguments are `count` variants of one byte each (a record without fields): each
// costs a place in the list and an allocation for a class byte on the wire.
void TestGameAny::listOfRecordsWithoutFieldsIsBoundedByTheMessageSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a few") << 100 << true;
    QTest::newRow("what the slack allows") << 1000 << true;
    // 1048576 arguments of one byte each. The count is truthful, as the message has a byte for
    // each of them, so comparing the count with the bytes left would not refuse it.
    QTest::newRow("a megabyte of them") << 1024 * 1024 << false;
}

void TestGameAny::listOfRecordsWithoutFieldsIsBoundedByTheMessageSize()
{
    QFETCH(int, count);
    QFETCH(bool, accepted);
    std::vector<unsigned char> fields = hexBytes("05 03");
    const auto n = static_cast<std::uint32_t>(count);
    // Writes the count as 4 big-endian bytes, the cast keeping the low 8 bits of each shift: 1000
    // = 0x3e8 becomes 00 00 03 e8.
    for (int shift = 24; shift >= 0; shift -= 8)
        fields.push_back(static_cast<unsigned char>(n >> shift));
    // Every appended byte is the class id of declare_mahjong and so a complete variant.
    fields.resize(fields.size() + n, declare_mahjong::class_id);
    if (accepted) {
        const any_t value = readAny(fields);
        QCOMPARE(value.get_if<localized_string>()->arguments.size(), std::size_t(n));
        return;
    }
    try {
        readAny(fields);
        QFAIL("the list was read");
    } catch (const server_error& e) {
        // The text is checked as well as the type, since other malformed input also raises
        // server_error. This row must fail on the allocation bound.
        QVERIFY2(QByteArray(e.what()).contains("would allocate more than"), e.what());
    }
}

// Empty strings take the most memory for their bytes on the wire of any field; a message made of
// nothing else is still read.
void TestGameAny::densestHonestListFitsTheBound()
{
    // 200000 is 0x00030d40, so the count is sent as 00 03 0d 40.
    const std::uint32_t n = 200000;
    message_t message{0};
    for (int shift = 24; shift >= 0; shift -= 8)
        message.push_back(static_cast<unsigned char>(n >> shift));
    // Two zero bytes are the length of an empty string, so 400000 zeros after the class byte and
    // count make up the whole list.
    message.resize(message.size() + 2 * n, 0);
    styx_istream in(message);
    std::vector<std::string> texts;
    in >> texts;
    QCOMPARE(texts.size(), std::size_t(n));
    QVERIFY(in.at_end());
}

// The .moc include after this line is needed because Q_OBJECT stands in a .cpp file: it brings in
// the meta-object code that moc generates for the class.
MAHJONG_TEST_MAIN_CORE(TestGameAny)
#include "tst_game_any.moc"
