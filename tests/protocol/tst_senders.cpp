#include "hex.h"
#include "recording_frame_sink.h"
#include "test_main.h"

#include "protocol/request_handler.h"
#include "protocol/senders.h"

#include <QtTest>

#include <sstream>

using namespace platform_protocol;
using mahjong::test::readPacket;
using mahjong::test::RecordingFrameSink;
using mahjong::test::toHex;

namespace {

// Stand-ins for game_protocol messages: any record with a class id travels the same way.
struct time_query
{
    static constexpr std::uint8_t class_id = 83;
    STYX_FIELDS()
};

struct config_query
{
    static constexpr std::uint8_t class_id = 84;
    STYX_FIELDS()
};

struct high_score_query
{
    static constexpr std::uint8_t class_id = 82;
    std::int32_t count = 0;
    STYX_FIELDS(count)
};

struct web_page_query
{
    static constexpr std::uint8_t class_id = 85;
    std::uint8_t code = 0;
    std::int32_t partner_id = 0;
    STYX_FIELDS(code, partner_id)
};

struct tile_discard
{
    static constexpr std::uint8_t class_id = 66;
    std::uint8_t tile = 0;
    STYX_FIELDS(tile)
};

struct activity_notice
{
    static constexpr std::uint8_t class_id = 63;
    STYX_FIELDS()
};

struct tournament_leave
{
    static constexpr std::uint8_t class_id = 69;
    STYX_FIELDS()
};

} // namespace

class TestSenders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the counters are process-wide and start with the process.
    void firstRequestsAreNumberedFromOne();
    void registrationPrecedesTheSend();
    void highScoreRequestCarriesTheWantedPlayer();
    void platformPacketIsSentAsItIs();
    void transportFrames_data();
    void transportFrames();
    void serviceNames_data();
    void serviceNames();
    void cleanup();
};

void TestSenders::firstRequestsAreNumberedFromOne()
{
    RecordingFrameSink sink;
    QCOMPARE(send_service_transport_message(sink, 42, time_query{}), 1);
    QCOMPARE(send_service_transport_message(sink, 42, config_query{}), 2);
    send_local_service_transport_message(sink, web_page_query{2, 2});
    // The local request took a number of its own, not the next service number.
    QCOMPARE(send_service_transport_message(sink, 42, time_query{}), 3);
    send_local_service_transport_message(sink, web_page_query{10, 2});

    QCOMPARE(sink.frames.size(), std::size_t{5});
    QCOMPARE(toHex(sink.frames[0]),
             QStringLiteral("00 00 00 49 65 00 00 00 2a 00 00 00 01 00 30 63 6f 6d 2e 6f 72 76 65 6c 6c 65 2e 6d 61 68 "
                            "6a 6f 6e 67 2e 73 65 72 76 65 72 69 6e 66 6f 2e 53 65 72 76 65 72 49 6e 66 6f 53 65 72 76 "
                            "69 63 65 01 00 00 00 05 00 00 00 05 53"));
    QCOMPARE(toHex(sink.frames[2]), QStringLiteral("00 00 00 17 67 00 00 00 01 00 00 00 0a 00 00 00 0a 55 02 00 00 00 02"));
    QCOMPARE(readPacket<service_transport_packet>(sink.frames[1]).seq, 2);
    QCOMPARE(readPacket<local_service_transport_packet>(sink.frames[4]).seq, 2);

    // Each reply finds the class of the request it answers.
    QCOMPARE(service_requests().incoming_request(2), int{config_query::class_id});
    QCOMPARE(service_requests().incoming_request(1), int{time_query::class_id});
    QCOMPARE(service_requests().incoming_request(3), int{time_query::class_id});
    QCOMPARE(local_service_requests().incoming_request(1), int{web_page_query::class_id});
    QCOMPARE(local_service_requests().incoming_request(2), int{web_page_query::class_id});
}

void TestSenders::registrationPrecedesTheSend()
{
    RecordingFrameSink sink;
    int matchedClass = -1;
    sink.onSend = [&](const std::vector<unsigned char>& frame) {
        const auto packet = readPacket<service_transport_packet>(frame);
        matchedClass = service_requests().incoming_request(packet.seq);
    };
    const int seq = send_service_transport_message(sink, 42, config_query{});
    QCOMPARE(matchedClass, int{config_query::class_id});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, service_requests().incoming_request(seq));

    sink.onSend = [&](const std::vector<unsigned char>& frame) {
        const auto packet = readPacket<local_service_transport_packet>(frame);
        matchedClass = local_service_requests().incoming_request(packet.seq);
    };
    send_local_service_transport_message(sink, web_page_query{11, 2});
    QCOMPARE(matchedClass, int{web_page_query::class_id});
}

void TestSenders::highScoreRequestCarriesTheWantedPlayer()
{
    RecordingFrameSink sink;
    const int seq = send_service_transport_message(sink, 7, high_score_query{10});
    const auto packet = readPacket<service_transport_packet>(sink.frames.at(0));
    QCOMPARE(packet.player_id, 7);
    QCOMPARE(packet.seq, seq);
    QCOMPARE(packet.service, std::string("com.orvelle.mahjong.highscore.HighScoreService"));
    QCOMPARE(packet.flag, std::uint8_t{1});
    QCOMPARE(toHex(packet.message), QStringLiteral("00 00 00 09 52 00 00 00 0a"));
    QCOMPARE(service_requests().incoming_request(seq), int{high_score_query::class_id});
}

void TestSenders::platformPacketIsSentAsItIs()
{
    RecordingFrameSink sink;
    send_message(sink, logout_packet{1});
    send_message(sink, version_packet{101, 2, 6523});
    QCOMPARE(sink.frames.size(), std::size_t{2});
    QCOMPARE(toHex(sink.frames[0]), QStringLiteral("00 00 00 06 0c 01"));
    QCOMPARE(toHex(sink.frames[1]), QStringLiteral("00 00 00 11 00 00 00 00 65 00 00 00 02 00 00 19 7b"));
}

void TestSenders::transportFrames_data()
{
    QTest::addColumn<std::vector<unsigned char>>("frame");
    QTest::addColumn<QString>("expected");

    RecordingFrameSink sink;
    send_game_message(sink, 1234, 42, tile_discard{5});
    QTest::newRow("discard to table 1234 by 42")
        << sink.frames.back() << "00 00 00 17 64 00 00 04 d2 00 00 00 2a 00 00 00 06 00 00 00 06 42 05";
    send_game_message(sink, 17, -1, activity_notice{});
    QTest::newRow("empty message, player -1")
        << sink.frames.back() << "00 00 00 16 64 00 00 00 11 ff ff ff ff 00 00 00 05 00 00 00 05 3f";
    send_mtt_transport_message(sink, 300, 42, tournament_leave{});
    QTest::newRow("tournament 300 by 42")
        << sink.frames.back() << "00 00 00 16 68 00 00 01 2c 00 00 00 2a 00 00 00 05 00 00 00 05 45";
}

void TestSenders::transportFrames()
{
    QFETCH(std::vector<unsigned char>, frame);
    QFETCH(QString, expected);
    QCOMPARE(toHex(frame), expected);
}

void TestSenders::serviceNames_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QString>("service");

    const QString backend = QStringLiteral("com.orvelle.backend.BackendService");
    const QString players = QStringLiteral("com.orvelle.mahjong.login.PlayerDB");
    const QString serverInfo = QStringLiteral("com.orvelle.mahjong.serverinfo.ServerInfoService");
    QTest::newRow("query_account_balance") << 76 << backend;
    QTest::newRow("log_client_uuid") << 77 << backend;
    QTest::newRow("change_password") << 78 << players;
    QTest::newRow("set_screenname") << 79 << players;
    QTest::newRow("query_screenname_info") << 80 << players;
    QTest::newRow("get_high_score_list") << 82 << "com.orvelle.mahjong.highscore.HighScoreService";
    QTest::newRow("query_current_time") << 83 << serverInfo;
    QTest::newRow("query_client_config") << 84 << serverInfo;
    QTest::newRow("query_web_page") << 85 << players;
    QTest::newRow("query_allowed_tournaments") << 86 << players;
    QTest::newRow("query_coming_events") << 97 << serverInfo;
    QTest::newRow("query_localized_table_names") << 100 << "com.orvelle.mahjong.localization.LocalizationService";
    QTest::newRow("query_lobby_summary") << 102 << "com.orvelle.mahjong.lobbysummary.LobbySummaryService";
    QTest::newRow("register_new_player has none") << 87 << QString();
    QTest::newRow("a table message has none") << 66 << QString();
}

void TestSenders::serviceNames()
{
    QFETCH(int, classId);
    QFETCH(QString, service);
    const std::string_view name = service_name(classId);
    QCOMPARE(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), service);
}

void TestSenders::cleanup()
{
    // Nothing may stay pending: the handlers would report it at exit.
    std::ostringstream service, local;
    service_requests().write_report(service);
    local_service_requests().write_report(local);
    QCOMPARE(QString::fromStdString(service.str() + local.str()), QString());
}

MAHJONG_TEST_MAIN_CORE(TestSenders)
#include "tst_senders.moc"
