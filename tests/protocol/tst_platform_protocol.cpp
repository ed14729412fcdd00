/*
 * Checks the byte layout of the packets against a table of golden frames, in both directions. Each
 * row pairs a typed packet value with its frame in hex, and packetCase hides the type behind
 * closures so that one test body can serve them all. The same rows drive the round trip, the
 * truncation test and the check that no listed packet lacks a row. Hand-written messages cover
 * what the rows cannot: wrong counts, surplus bytes, and flag and status bytes outside the usual
 * values. Compile-time assertions tie the ids of replies to those of their requests.
 */
#include "hex.h"
#include "test_main.h"

#include "protocol/platform_protocol.h"

#include <QtTest>

#include <functional>

using namespace platform_protocol;
using mahjong::test::hexBytes;
using mahjong::test::toHex;

namespace {

// One packet value, typed, behind a row of a data table.
struct PacketCase
{
    // Qt's meta-type system default-constructs values, so an empty case must be possible; -1
    // matches no packet in the table.
    int classId = -1;
    std::function<std::vector<unsigned char>()> write;
    // Reads one packet of the case's type and says whether it equals the case's value.
    std::function<bool(styx_istream&)> readsBack;
};

// Wraps a packet value so that tests can write and compare it without naming its type. Both
// closures hold their own copy of expected, so the case stays valid after the argument is gone. P
// needs a class_id, stream operators both ways, a default constructor and operator==.
template<class P>
PacketCase packetCase(const P& expected)
{
    return {P::class_id,
            [expected] {
                styx_ostream out(P::class_id);
                out << expected;
                return out.finalize();
            },
            [expected](styx_istream& in) {
                // Each call starts from a fresh packet. An exception from the read passes through
                // to the caller, which the failure tests rely on.
                P read;
                in >> read;
                return read == expected;
            }};
}

// The pointers refer to string literals, so they stay valid after the vector that held the row is
// destroyed.
struct GoldenRow
{
    const char* name;
    PacketCase packet;
    const char* frame;
};

// Builds a param whose value holds the text behind its own two-byte count. For "Table 1" that
// makes a value of 9 bytes, the 00 00 00 09 00 07 seen in the frames below.
param stringParam(const std::string& key, const std::string& text)
{
    return param{key, param_type::string, encode_value(text)};
}

// A snapshot with one integer and one string param, shared by the rows that carry it alone, inside
// another packet and in a list. A change here changes the expected bytes of all three.
table_snapshot_packet firstTable()
{
    return {1234, "101/Regular", "Table 1", 4, 3, {make_param<int>("CAPACITY", 4), stringParam("NAME", "Table 1")}};
}

// Has no params, so its param list is just a zero count of four bytes. In the list row it follows
// firstTable directly, which shows that elements have no separator or length of their own.
table_snapshot_packet secondTable()
{
    return {1235, "101/Regular", "Table 2", 4, 0, {}};
}

// Rows from the packet tables and their worked examples.
std::vector<GoldenRow> goldenRows()
{
    // A complete inner frame whose length of 6 counts its own four bytes. The game transport row
    // puts a further count of 6 in front of it and has an outer length of hex 17, or 23: 4 for the
    // length, 1 for the id, two numbers of 4, 4 for the count and 6 for the payload.
    const auto discard = hexBytes("00 00 00 06 42 05");
    return {
        {"version", packetCase(version_packet{101, 2, 6523}), "00 00 00 11 00 00 00 00 65 00 00 00 02 00 00 19 7b"},
        {"game version", packetCase(game_version_packet{101, 2, "2758"}), "00 00 00 13 01 00 00 00 65 00 00 00 02 00 04 32 37 35 38"},
        {"bad packet", packetCase(bad_packet{12, 3}), "00 00 00 07 03 0c 03"},
        {"system message", packetCase(system_message_packet{1, 2, "Server restart in 5 minutes", {7, 8}}),
         "00 00 00 36 04 00 00 00 01 00 00 00 02 00 1b 53 65 72 76 65 72 20 72 65 73 74 61 72 "
         "74 20 69 6e 20 35 20 6d 69 6e 75 74 65 73 00 00 00 02 00 00 00 07 00 00 00 08"},
        {"ping", packetCase(ping_packet{7}), "00 00 00 09 07 00 00 00 07"},
        {"login", packetCase(login_packet{"alice", "p\xc3\xa4ss", 2, {}}), "00 00 00 1b 0a 00 05 61 6c 69 63 65 00 05 70 c3 a4 73 73 00 00 00 02 00 00 00 00"},
        {"login response", packetCase(login_response_packet{"Alice", 42, 0, 1, "", {'a', 'b'}}), "00 00 00 1d 0b 00 05 41 6c 69 63 65 00 00 00 2a 00 00 00 00 01 00 00 00 00 00 02 61 "
         "62"},
        {"logout", packetCase(logout_packet{1}), "00 00 00 06 0c 01"},
        {"player info", packetCase(player_info_packet{42, "Alice", {make_param<int>("AVATAR", 3)}}), "00 00 00 25 0d 00 00 00 2a 00 05 41 6c 69 63 65 00 00 00 01 00 06 41 56 41 54 41 52 "
         "01 00 00 00 04 00 00 00 03"},
        {"forced logout", packetCase(forced_logout_packet{1, "bye"}), "00 00 00 0e 0e 00 00 00 01 00 03 62 79 65"},
        {"seat info", packetCase(seat_info_packet{1234, 2, 1, 42, "Alice", {make_param<int>("READY", 1)}}),
         "00 00 00 2a 0f 00 00 04 d2 02 01 00 00 00 2a 00 05 41 6c 69 63 65 00 00 00 01 00 05 "
         "52 45 41 44 59 01 00 00 00 04 00 00 00 01"},
        {"player query", packetCase(player_query_packet{42}), "00 00 00 09 10 00 00 00 2a"},
        {"player query response", packetCase(player_query_response_packet{42, "Alice", 2, {}}),
         "00 00 00 15 11 00 00 00 2a 00 05 41 6c 69 63 65 02 00 00 00 00"},
        {"join without seat", packetCase(join_table_packet{1234, -1, {}}), "00 00 00 0e 1e 00 00 04 d2 ff 00 00 00 00"},
        {"join response", packetCase(join_response_packet{1234, 2, 1, 5}), "00 00 00 0f 1f 00 00 04 d2 02 01 00 00 00 05"},
        {"watch", packetCase(watch_table_packet{1234}), "00 00 00 09 20 00 00 04 d2"},
        {"watch response", packetCase(watch_response_packet{1234, 0}), "00 00 00 0a 21 00 00 04 d2 00"},
        {"unwatch", packetCase(unwatch_table_packet{1234}), "00 00 00 09 22 00 00 04 d2"},
        {"unwatch response", packetCase(unwatch_response_packet{1234, 1}), "00 00 00 0a 23 00 00 04 d2 01"},
        {"leave", packetCase(leave_table_packet{1234}), "00 00 00 09 24 00 00 04 d2"},
        {"leave response", packetCase(leave_response_packet{1234, 0, 0}), "00 00 00 0e 25 00 00 04 d2 00 00 00 00 00"},
        {"table seated query", packetCase(table_seated_query_packet{1234}), "00 00 00 09 26 00 00 04 d2"},
        {"table query response",
         packetCase(table_query_response_packet{
             1234, 0, {seat_info_packet{1234, 0, 1, 42, "Alice", {}}, seat_info_packet{1234, 1, 1, 43, "Bob", {}}}}),
         "00 00 00 36 27 00 00 04 d2 00 00 00 00 02 00 00 04 d2 00 01 00 00 00 2a 00 05 41 6c "
         "69 63 65 00 00 00 00 00 00 04 d2 01 01 00 00 00 2b 00 03 42 6f 62 00 00 00 00"},
        {"invite players", packetCase(invite_players_request_packet{1234, {7, 8}}), "00 00 00 15 2a 00 00 04 d2 00 00 00 02 00 00 00 07 00 00 00 08"},
        {"notify invited", packetCase(notify_invited_packet{7, "", 1234, 3}), "00 00 00 10 2b 00 00 00 07 00 00 00 00 04 d2 03"},
        {"notify join", packetCase(notify_join_packet{1234, 42, "Alice", 1}), "00 00 00 15 3c 00 00 04 d2 00 00 00 2a 00 05 41 6c 69 63 65 01"},
        {"notify leave", packetCase(notify_leave_packet{1234, 42}), "00 00 00 0d 3d 00 00 04 d2 00 00 00 2a"},
        {"notify seated", packetCase(notify_seated_packet{1234, 2, 55, firstTable()}), "00 00 00 57 3e 00 00 04 d2 02 00 00 00 37 00 00 04 d2 00 0b 31 30 31 2f 52 65 67 75 "
         "6c 61 72 00 07 54 61 62 6c 65 20 31 00 04 00 03 00 00 00 02 00 08 43 41 50 41 43 49 "
         "54 59 01 00 00 00 04 00 00 00 04 00 04 4e 41 4d 45 00 00 00 00 09 00 07 54 61 62 6c "
         "65 20 31"},
        {"notify watching", packetCase(notify_watching_packet{1234}), "00 00 00 09 3f 00 00 04 d2"},
        {"kick player", packetCase(kick_player_packet{1234, -2}), "00 00 00 0b 40 00 00 04 d2 ff fe"},
        {"game transport", packetCase(game_transport_packet{1234, 42, discard}), "00 00 00 17 64 00 00 04 d2 00 00 00 2a 00 00 00 06 00 00 00 06 42 05"},
        {"service transport",
         packetCase(service_transport_packet{42, -1, "com.orvelle.mahjong.lobbysummary.LobbySummaryService", 1,
                                             hexBytes("00 00 00 11 67 00 00 00 78 00 00 00 00 00 00 00 07")}),
         "00 00 00 59 65 00 00 00 2a ff ff ff ff 00 34 63 6f 6d 2e 6f 72 76 65 6c 6c 65 2e 6d "
         "61 68 6a 6f 6e 67 2e 6c 6f 62 62 79 73 75 6d 6d 61 72 79 2e 4c 6f 62 62 79 53 75 6d "
         "6d 61 72 79 53 65 72 76 69 63 65 01 00 00 00 11 00 00 00 11 67 00 00 00 78 00 00 00 "
         "00 00 00 00 07"},
        {"local service transport",
         packetCase(local_service_transport_packet{3, hexBytes("00 00 00 0a 55 02 00 00 00 02")}),
         "00 00 00 17 67 00 00 00 03 00 00 00 0a 00 00 00 0a 55 02 00 00 00 02"},
        {"mtt transport", packetCase(mtt_transport_packet{55, 42, hexBytes("00 00 00 05 45")}), "00 00 00 16 68 00 00 00 37 00 00 00 2a 00 00 00 05 00 00 00 05 45"},
        {"lobby table query", packetCase(lobby_table_query_packet{101, "101/Regular", 0}), "00 00 00 17 8e 00 00 00 65 00 0b 31 30 31 2f 52 65 67 75 6c 61 72 00"},
        {"table snapshot", packetCase(firstTable()), "00 00 00 4e 8f 00 00 04 d2 00 0b 31 30 31 2f 52 65 67 75 6c 61 72 00 07 54 61 62 6c "
         "65 20 31 00 04 00 03 00 00 00 02 00 08 43 41 50 41 43 49 54 59 01 00 00 00 04 00 00 "
         "00 04 00 04 4e 41 4d 45 00 00 00 00 09 00 07 54 61 62 6c 65 20 31"},
        {"table update", packetCase(table_update_packet{1234, 2, {make_param<int>("SPEED", 1)}, {"NAME"}}),
         "00 00 00 29 90 00 00 04 d2 00 02 00 00 00 01 00 05 53 50 45 45 44 01 00 00 00 04 00 "
         "00 00 01 00 00 00 01 00 04 4e 41 4d 45"},
        {"lobby subscribe", packetCase(lobby_subscribe_packet{0, 101, "Regular"}), "00 00 00 13 91 00 00 00 00 65 00 07 52 65 67 75 6c 61 72"},
        {"lobby unsubscribe", packetCase(lobby_unsubscribe_packet{0, 101, "Regular"}), "00 00 00 13 92 00 00 00 00 65 00 07 52 65 67 75 6c 61 72"},
        {"table removed", packetCase(table_removed_packet{1234}), "00 00 00 09 93 00 00 04 d2"},
        {"tournament snapshot",
         packetCase(tournament_snapshot_packet{55, "102/mtt", {stringParam("NAME", "Spring Cup")}}),
         "00 00 00 2d 94 00 00 00 37 00 07 31 30 32 2f 6d 74 74 00 00 00 01 00 04 4e 41 4d 45 "
         "00 00 00 00 0c 00 0a 53 70 72 69 6e 67 20 43 75 70"},
        {"tournament update",
         packetCase(tournament_update_packet{55, {make_param<int>("REGISTERED", 12)}, {"END"}}), "00 00 00 2b 95 00 00 00 37 00 00 00 01 00 0a 52 45 47 49 53 54 45 52 45 44 01 00 00 "
         "00 04 00 00 00 0c 00 00 00 01 00 03 45 4e 44"},
        {"tournament removed", packetCase(tournament_removed_packet{55}), "00 00 00 09 96 00 00 00 37"},
        {"table snapshot list", packetCase(table_snapshot_list_packet{{firstTable(), secondTable()}}),
         "00 00 00 74 99 00 00 00 02 00 00 04 d2 00 0b 31 30 31 2f 52 65 67 75 6c 61 72 00 07 "
         "54 61 62 6c 65 20 31 00 04 00 03 00 00 00 02 00 08 43 41 50 41 43 49 54 59 01 00 00 "
         "00 04 00 00 00 04 00 04 4e 41 4d 45 00 00 00 00 09 00 07 54 61 62 6c 65 20 31 00 00 "
         "04 d3 00 0b 31 30 31 2f 52 65 67 75 6c 61 72 00 07 54 61 62 6c 65 20 32 00 04 00 00 "
         "00 00 00 00"},
        {"table update list", packetCase(table_update_list_packet{{table_update_packet{1234, 1, {}, {}}}}),
         "00 00 00 17 9a 00 00 00 01 00 00 04 d2 00 01 00 00 00 00 00 00 00 00"},
        {"tournament snapshot list",
         packetCase(tournament_snapshot_list_packet{{tournament_snapshot_packet{55, "102/mtt", {}}}}),
         "00 00 00 1a 9b 00 00 00 01 00 00 00 37 00 07 31 30 32 2f 6d 74 74 00 00 00 00"},
        {"empty tournament update list", packetCase(tournament_update_list_packet{}), "00 00 00 09 9c 00 00 00 00"},
        {"filtered join by criteria",
         packetCase(filtered_join_table_request_packet{1,
                                                       101,
                                                       "/",
                                                       {make_filter("_CAPACITY", 3, 4), make_filter("_SEATED", 3, 1),
                                                        make_filter("GAME_TYPE", 0, 2), make_filter("SPEED", 0, 1),
                                                        make_filter("RULESET", 0, 0)}}),
         "00 00 00 75 aa 00 00 00 01 00 00 00 65 00 01 2f 00 00 00 05 00 09 5f 43 41 50 41 43 "
         "49 54 59 01 00 00 00 04 00 00 00 04 03 00 07 5f 53 45 41 54 45 44 01 00 00 00 04 00 "
         "00 00 01 03 00 09 47 41 4d 45 5f 54 59 50 45 01 00 00 00 04 00 00 00 02 00 00 05 53 "
         "50 45 45 44 01 00 00 00 04 00 00 00 01 00 00 07 52 55 4c 45 53 45 54 01 00 00 00 04 "
         "00 00 00 00 00"},
        {"filtered join response", packetCase(filtered_join_table_response_packet{1, 0, "", 4}),
         "00 00 00 10 ab 00 00 00 01 00 00 00 00 00 00 04"},
        {"filtered join cancel", packetCase(filtered_join_cancel_packet{1}), "00 00 00 09 ac 00 00 00 01"},
        {"filtered join cancel response", packetCase(filtered_join_cancel_response_packet{1, 2}),
         "00 00 00 0a ad 00 00 00 01 02"},
        {"filtered join table available", packetCase(filtered_join_table_available_packet{0, 1234, 0}),
         "00 00 00 0e ae 00 00 00 00 00 00 04 d2 00"},
        {"mtt register", packetCase(mtt_register_request_packet{55, {}}), "00 00 00 0d cd 00 00 00 37 00 00 00 00"},
        {"mtt register response",
         packetCase(mtt_register_response_packet{55, tournament_register_response_status::insufficient_funds}),
         "00 00 00 0a ce 00 00 00 37 03"},
        {"mtt unregister", packetCase(mtt_unregister_request_packet{55}), "00 00 00 09 cf 00 00 00 37"},
        {"mtt unregister response", packetCase(mtt_unregister_response_packet{55, tournament_register_response_status::ok}),
         "00 00 00 0a d0 00 00 00 37 00"},
        {"mtt seated", packetCase(mtt_seated__packet{55, 1234, 2}), "00 00 00 0e d1 00 00 00 37 00 00 04 d2 02"},
        {"mtt picked up", packetCase(mtt_picked_up_packet{55, 1234, true}), "00 00 00 0e d2 00 00 00 37 00 00 04 d2 01"},
        {"notify registered", packetCase(notify_registered_packet{{55, 56}}), "00 00 00 11 d3 00 00 00 02 00 00 00 37 00 00 00 38"},
    };
}

// Strips the four-byte length, leaving the class id first, which is where styx_istream looks for
// it. The frame must have at least four bytes.
message_t payloadOf(const std::vector<unsigned char>& frame)
{
    return message_t(frame.begin() + 4, frame.end());
}

// A reply has the id after its request's; an invitation reaches the invitees as 43.
template<class Request, class Reply>
constexpr bool answers = Reply::class_id == Request::class_id + 1;
// Evaluated by the compiler, so a wrong id stops the build before any test runs. The golden frames
// show this pair as 0a and 0b.
static_assert(answers<login_packet, login_response_packet>);
static_assert(answers<player_query_packet, player_query_response_packet>);
static_assert(answers<join_table_packet, join_response_packet>);
static_assert(answers<watch_table_packet, watch_response_packet>);
static_assert(answers<unwatch_table_packet, unwatch_response_packet>);
static_assert(answers<leave_table_packet, leave_response_packet>);
static_assert(answers<table_seated_query_packet, table_query_response_packet>);
static_assert(answers<invite_players_request_packet, notify_invited_packet>);
static_assert(answers<filtered_join_table_request_packet, filtered_join_table_response_packet>);
static_assert(answers<filtered_join_cancel_packet, filtered_join_cancel_response_packet>);
static_assert(answers<mtt_register_request_packet, mtt_register_response_packet>);
static_assert(answers<mtt_unregister_request_packet, mtt_unregister_response_packet>);

} // namespace

// Lets PacketCase be a column of a test data table. The macro specialises a Qt template, so it
// must stand outside other namespaces and before the first use as a column.
Q_DECLARE_METATYPE(PacketCase)

class TestPlatformProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void truncatedPacketFails_data();
    void truncatedPacketFails();
    void everyPacketHasAGoldenRow();
    void inconsistentPacketFails_data();
    void inconsistentPacketFails();
    void bytesAfterTheLastFieldAreIgnored();
    void flagTakesAnyNonZeroByte();
    void statusOutsideItsNamesIsKept();
};

// Supplies one row per golden packet. truncatedPacketFails_data calls it too, so a changed column
// here must be matched in both test bodies.
void TestPlatformProtocol::roundTrip_data()
{
    QTest::addColumn<PacketCase>("packet");
    QTest::addColumn<std::vector<unsigned char>>("frame");
    for (const GoldenRow& row : goldenRows())
        QTest::newRow(row.name) << row.packet << hexBytes(row.frame);
}

// Tests writing and reading separately: the value must produce the golden frame, and the golden
// frame, not the one just written, must read back as the value. An error made alike in both
// operators therefore still shows.
void TestPlatformProtocol::roundTrip()
{
    QFETCH(PacketCase, packet);
    QFETCH(std::vector<unsigned char>, frame);
    // Comparing the text form makes a failure show the bytes. The length is covered too: ping has
    // 4 length bytes, 1 id byte and a 4-byte value, so its frame starts with 00 00 00 09.
    QCOMPARE(toHex(packet.write()), toHex(frame));

    styx_istream in(payloadOf(frame));
    QCOMPARE(int{in.class_id()}, packet.classId);
    QVERIFY(packet.readsBack(in));
    // Must come after readsBack, which moves the stream; it catches a reader that leaves trailing
    // fields unread.
    QVERIFY(in.at_end());
}

void TestPlatformProtocol::truncatedPacketFails_data()
{
    roundTrip_data();
}

// Cuts each golden message at every length short of the whole one and expects server_error each
// time. Ping has a message of 5 bytes, so it is tried with 1, 2, 3 and 4.
void TestPlatformProtocol::truncatedPacketFails()
{
    QFETCH(PacketCase, packet);
    QFETCH(std::vector<unsigned char>, frame);
    const message_t whole = payloadOf(frame);
    // Every field is needed, so every cut, down to the bare class id, must fail.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        // The smallest cut keeps the id, because the stream is built outside the check and only
        // readsBack is expected to throw.
        styx_istream in(message_t(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        QVERIFY_THROWS_EXCEPTION(server_error, packet.readsBack(in));
    }
}

// Fails when a packet in PLATFORM_PROTOCOL_PACKETS has no row in goldenRows, so a new packet needs
// a row before the tests pass.
void TestPlatformProtocol::everyPacketHasAGoldenRow()
{
    QSet<int> covered;
    for (const GoldenRow& row : goldenRows())
        covered.insert(row.packet.classId);
// Becomes one check per listed packet. The stringised name tells which row is missing, and since a
// failed QVERIFY2 leaves the function, the first missing one ends the test.
#define MAHJONG_CHECK_COVERED(packet) \
    QVERIFY2(covered.contains(platform_protocol::packet::class_id), #packet " has no golden row");
    PLATFORM_PROTOCOL_PACKETS(MAHJONG_CHECK_COVERED)
#undef MAHJONG_CHECK_COVERED
}

// These messages start at the class id, without the outer length, and each contradicts itself in a
// count. The packet values are default ones: the read throws before the comparison, so only their
// type matters.
void TestPlatformProtocol::inconsistentPacketFails_data()
{
    QTest::addColumn<PacketCase>("packet");
    QTest::addColumn<std::vector<unsigned char>>("message");

    // The count says 5 but the data holds one update of 14 bytes: 4 for the first number, 2 for
    // the second and two empty lists of 4 each.
    QTest::newRow("list count beyond its elements")
        << packetCase(table_update_list_packet{})
        << hexBytes("9a 00 00 00 05 00 00 04 d2 00 01 00 00 00 00 00 00 00 00");
    // 7f ff ff ff is 2147483647. The error has to be server_error, so reserving memory for the
    // whole count up front, which could throw std::bad_alloc, would not do.
    QTest::newRow("huge seat count")
        << packetCase(table_query_response_packet{}) << hexBytes("27 00 00 04 d2 00 7f ff ff ff 00 00 00 00");
    // ff ff ff ff is -1 as a signed number and 4294967295 as an unsigned one; nothing follows it
    // either way.
    QTest::newRow("negative param count")
        << packetCase(player_info_packet{}) << hexBytes("0d 00 00 00 2a 00 01 41 ff ff ff ff");
    // The inner count is hex 10, so 16 bytes are announced and 6 follow.
    QTest::newRow("nested message count past end")
        << packetCase(game_transport_packet{})
        << hexBytes("64 00 00 04 d2 00 00 00 2a 00 00 00 10 00 00 00 06 42 05");
    // The snapshot's first string announces 0b, or 11, bytes and 7 follow, so the error from the
    // nested read must reach the caller of the outer one.
    QTest::newRow("string past end in the embedded snapshot")
        << packetCase(notify_seated_packet{})
        << hexBytes("3e 00 00 04 d2 02 00 00 00 37 00 00 04 d2 00 0b 31 30 31 2f 52 65 67");
    // The param N announces a 4-byte value and only two bytes remain.
    QTest::newRow("param value count past end")
        << packetCase(tournament_snapshot_packet{}) << hexBytes("94 00 00 00 37 00 00 00 00 00 01 00 01 4e 01 00 00 00 04 00 00");
}

void TestPlatformProtocol::inconsistentPacketFails()
{
    QFETCH(PacketCase, packet);
    QFETCH(std::vector<unsigned char>, message);
    styx_istream in(message);
    QCOMPARE(int{in.class_id()}, packet.classId);
    QVERIFY_THROWS_EXCEPTION(server_error, packet.readsBack(in));
}

void TestPlatformProtocol::bytesAfterTheLastFieldAreIgnored()
{
    styx_istream in(hexBytes("07 00 00 00 07 ff ee"));
    ping_packet ping;
    in >> ping;
    QCOMPARE(ping.value, 7);
    // The reader stops after its last field and leaves the surplus unread without an error, which
    // is why roundTrip has to check at_end itself.
    QCOMPARE(in.remaining(), std::size_t{2});
}

void TestPlatformProtocol::flagTakesAnyNonZeroByte()
{
    // The last byte is the flag, sent here as 02 instead of 01.
    styx_istream in(hexBytes("d2 00 00 00 37 00 00 04 d2 02"));
    mtt_picked_up_packet picked;
    in >> picked;
    QVERIFY(picked.keep_watching);
    styx_ostream out(mtt_picked_up_packet::class_id);
    out << picked;
    // Writing turns the flag into 01, so a frame read and written again need not match byte for
    // byte.
    QCOMPARE(toHex(out.finalize()), QStringLiteral("00 00 00 0e d2 00 00 00 37 00 00 04 d2 01"));
}

void TestPlatformProtocol::statusOutsideItsNamesIsKept()
{
    // The reply's converter rejects an unknown status; the reader passes it on unchanged.
    styx_istream in(hexBytes("ce 00 00 00 37 08"));
    mtt_register_response_packet response;
    in >> response;
    QCOMPARE(int{response.status}, 8);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
MAHJONG_TEST_MAIN_CORE(TestPlatformProtocol)
#include "tst_platform_protocol.moc"
