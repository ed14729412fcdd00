// Every record of the game protocol, written and read back: one table generated from the list of
// record types, so a record added to the protocol is covered without a test of its own.

#include "hex.h"
#include "test_main.h"

#include "game_message_samples.h"

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/styx.h"

#include <QtTest>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

using mahjong::test::game_message_samples;
using mahjong::test::toHex;
using namespace game_protocol;

namespace {

// The records embedded without a class id, then the whole id space.
template<class... T>
using with_embedded = type_list<tile, score_tuple, doubles_tuple, round_score, tournament_round_score, T...>;

// Declared without a body because it is used only inside decltype. Its job is to unpack
// message_types so that the five embedded records can be put in front.
template<class... T>
with_embedded<T...> all_records_of(type_list<T...>);

using all_records = decltype(all_records_of(message_types{}));

// Gives a row its readable type name, so that a failure in the generated table names the record.
template<class T>
QByteArray typeName()
{
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // it returns null with a nonzero status, and the mangled name is used instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? QByteArray(name.get()) : QByteArray(typeid(T).name());
}

// Drops the 4 length bytes and keeps the class byte: 00 00 00 06 42 05 becomes 42 05, the form a
// stream reads.
message_t payloadOf(const std::vector<unsigned char>& frame)
{
    return message_t(frame.begin() + 4, frame.end());
}

// Writes a record as the fields of a frame of class 0 and returns the received form.
template<class T>
message_t encode(const T& record)
{
    styx_ostream out(0);
    out << record;
    return payloadOf(out.finalize());
}

// Each check returns an empty text when it passes, else what went wrong.
using check = std::function<QString()>;

// Writes a sample, reads it back and writes the result again. It can be used for embedded records
// too, as it needs no class id of their own.
template<class T>
QString fieldsRoundTrip()
{
    const T original = game_message_samples().make<T>();
    const message_t message = encode(original);
    styx_istream in(message);
    T decoded{};
    in >> decoded;
    // Checked before the values: leftover bytes point to a field that the reader skips.
    if (!in.at_end())
        return QStringLiteral("%1 bytes left after reading %2").arg(in.remaining()).arg(toHex(message));
    if (!(decoded == original))
        return QStringLiteral("decoded record differs, bytes %1").arg(toHex(message));
    // Also catches a field that the reader loses and operator== does not compare: the values would
    // look equal, but the bytes differ.
    if (encode(decoded) != message)
        return QStringLiteral("re-encoding differs");
    return {};
}

// Every proper prefix of a record's bytes fails as malformed data, never as anything else.
template<class T>
QString truncationFails()
{
    const message_t message = encode(game_message_samples().make<T>());
    // Starts at 1 so that the class byte is present and the cut falls within the fields. A record
    // without fields has a message of one byte, so the loop does not run and the check passes.
    for (std::size_t length = 1; length < message.size(); ++length) {
        styx_istream in(message_t(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(length)));
        T decoded{};
        // A server_error is the expected result, and its empty handler moves on to the next
        // length. Other exceptions leave the function and fail the test.
        try {
            in >> decoded;
            return QStringLiteral("prefix of %1 of %2 bytes was accepted").arg(length).arg(message.size());
        } catch (const server_error&) {
        }
    }
    return {};
}

template<class T>
QString variantRoundTrip()
{
    // The embedded records have no class id and cannot be held by a variant. With `if constexpr`
    // this block is not instantiated for them, and the check passes.
    if constexpr (message<T>) {
        const T original = game_message_samples().make<T>();
        const any_t held = original;
        styx_ostream out(0);
        out << held;
        const message_t message = payloadOf(out.finalize());
        // Byte 0 is the frame's class 0 and byte 1 the variant's own class id. The size is tested
        // first so that index 1 exists.
        if (message.size() < 2 || message[1] != T::class_id)
            return QStringLiteral("variant does not begin with class id %1").arg(T::class_id);
        styx_istream in(message);
        any_t decoded;
        in >> decoded;
        if (!in.at_end())
            return QStringLiteral("variant left %1 bytes").arg(in.remaining());
        const T* record = decoded.get_if<T>();
        // The null test stands before the dereference. The last comparison goes through the
        // variant's own operator==, besides that of the record.
        if (decoded.type() != T::class_id || record == nullptr || !(*record == original) || !(decoded == held))
            return QStringLiteral("variant decoded to class %1").arg(decoded.type());
    }
    return {};
}

// A message nested in a transport packet: its own frame, read by the class id of that frame.
template<class T>
QString nestedRoundTrip()
{
    // As in variantRoundTrip, embedded records are skipped, because a frame needs a class id.
    if constexpr (message<T>) {
        const T original = game_message_samples().make<T>();
        styx_ostream inner(T::class_id);
        inner << original;
        styx_ostream outer(100);
        // The finished inner frame is written as a byte list with its own count, so its size
        // appears twice. For a 6-byte frame that gives 00 00 00 06 00 00 00 06 and then the class
        // byte.
        outer << std::int32_t{1234} << std::int32_t{42} << inner.finalize();

        styx_istream transport(payloadOf(outer.finalize()));
        std::int32_t table = 0;
        std::int32_t player = 0;
        std::vector<unsigned char> nested;
        transport >> table >> player >> nested;
        // Reading the list took away its count. The length belonging to the inner frame is still
        // there and must go, so that the class byte comes first.
        remove_length(nested);
        styx_istream in(std::move(nested));
        any_t decoded;
        decoded.read(in.class_id(), in);
        const T* record = decoded.get_if<T>();
        if (table != 1234 || player != 42 || record == nullptr || !(*record == original) || !in.at_end())
            return QStringLiteral("nested message of class %1 decoded wrong").arg(T::class_id);
    }
    return {};
}

template<class T>
void addRow()
{
    // The casts to `check` matter: the columns are declared with that type, and a bare function
    // pointer would not match it. The order must follow the columns in everyRecord_data.
    QTest::newRow(typeName<T>().constData()) << check(&fieldsRoundTrip<T>) << check(&truncationFails<T>)
                                             << check(&variantRoundTrip<T>) << check(&nestedRoundTrip<T>);
}

// The argument serves only to deduce T. The fold over the comma operator then adds one row per
// type, in list order.
template<class... T>
void addRows(type_list<T...>)
{
    (addRow<T>(), ...);
}

} // namespace

// Needed for `check` to be a column type, and placed at global scope because the macro specialises
// a Qt template.
Q_DECLARE_METATYPE(check)

class TestGameRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRecord_data();
    void everyRecord();
    void listCoversTheIdSpace();
};

void TestGameRoundTrip::everyRecord_data()
{
    QTest::addColumn<check>("fields");
    QTest::addColumn<check>("truncation");
    QTest::addColumn<check>("variant");
    QTest::addColumn<check>("nested");
    addRows(all_records{});
}

void TestGameRoundTrip::everyRecord()
{
    QFETCH(check, fields);
    QFETCH(check, truncation);
    QFETCH(check, variant);
    QFETCH(check, nested);
    // QVERIFY2 leaves the slot at the first failure, so a record that already fails on its plain
    // fields is not reported again for the later checks.
    for (const check& c : {fields, truncation, variant, nested}) {
        const QString failure = c();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void TestGameRoundTrip::listCoversTheIdSpace()
{
    // The table is generated from this list, so a type dropped from the list would lose its tests
    // without a failure. The fixed number makes that visible.
    QCOMPARE(message_types::size, std::size_t{103});
    // The 103 messages and the 5 embedded records.
    QCOMPARE(all_records{}.size, std::size_t{108});
}

MAHJONG_TEST_MAIN_CORE(TestGameRoundTrip)
#include "tst_game_round_trip.moc"
