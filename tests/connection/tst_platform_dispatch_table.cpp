/*
 * Checks a table that maps a packet's class id to a row, a callable that reads the packet from a
 * stream and hands it to a member function of an owner object. The tests register handlers of
 * Owner with add, look a row up by id and call it on bytes written as hex text. Owner only records
 * what its handlers receive, so the outcome is read from its two vectors.
 */
#include "hex.h"
#include "test_main.h"

#include "connection/platform_dispatch_table.h"
#include "protocol/platform_protocol.h"

#include <QtTest>

#include <stdexcept>

using mahjong::test::hexBytes;
namespace pp = platform_protocol;

namespace {

struct Owner
{
    void onPing(const pp::ping_packet& packet) { pings.push_back(packet.value); }
    void onOtherPing(const pp::ping_packet& packet) { pings.push_back(-packet.value); }
    void onBadPacket(const pp::bad_packet& packet) { bad.push_back(packet); }

    std::vector<std::int32_t> pings;
    std::vector<pp::bad_packet> bad;
};

} // namespace

class TestPlatformDispatchTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowReadsThePacketAndCallsItsHandler();
    void classIdsWithoutARowHaveNone();
    void packetIsReadCompletelyBeforeTheHandler();
    void secondHandlerForAClassIdIsRefused();
};

void TestPlatformDispatchTable::rowReadsThePacketAndCallsItsHandler()
{
    PlatformDispatchTable<Owner> table;
    table.add<&Owner::onPing>();
    table.add<&Owner::onBadPacket>();
    Owner owner;
    // The first byte is the class id and the other four are the value, high byte first: 00 00 01
    // 00 is 256.
    styx_istream ping(hexBytes("07 00 00 01 00"));
    table.row(ping.class_id())(owner, ping);
    styx_istream bad(hexBytes("03 0a ff"));
    table.row(bad.class_id())(owner, bad);
    QCOMPARE(owner.pings, std::vector<std::int32_t>{256});
    QCOMPARE(owner.bad.size(), 1u);
    QVERIFY((owner.bad.front() == pp::bad_packet{10, 255}));
}

void TestPlatformDispatchTable::classIdsWithoutARowHaveNone()
{
    PlatformDispatchTable<Owner> table;
    table.add<&Owner::onPing>();
    for (int id = 0; id < 256; ++id)
        QCOMPARE(table.row(static_cast<std::uint8_t>(id)) != nullptr, id == pp::ping_packet::class_id);
}

void TestPlatformDispatchTable::packetIsReadCompletelyBeforeTheHandler()
{
    PlatformDispatchTable<Owner> table;
    table.add<&Owner::onBadPacket>();
    Owner owner;
    styx_istream truncated(hexBytes("03 0a"));
    // The packet needs two bytes after its id and only 0a is there, so reading throws before the
    // handler could see a half-filled packet.
    QVERIFY_THROWS_EXCEPTION(server_error, table.row(3)(owner, truncated));
    QVERIFY(owner.bad.empty());
}

void TestPlatformDispatchTable::secondHandlerForAClassIdIsRefused()
{
    PlatformDispatchTable<Owner> table;
    table.add<&Owner::onPing>();
    // Both handlers take a ping_packet and so claim the same class id; the second add throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add<&Owner::onOtherPing>());
}

MAHJONG_TEST_MAIN_CORE(TestPlatformDispatchTable)
#include "tst_platform_dispatch_table.moc"
