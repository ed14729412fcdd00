// Game messages on their carriers: the player's game actions in game transport packets, service
// requests numbered in service transport packets, local-service and tournament requests. Golden
// frames for the documented cases; every request type the client sends goes through its carrier
// and reads back from the nested frame.

#include "hex.h"
#include "recording_frame_sink.h"
#include "test_main.h"

#include "game_message_samples.h"

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"
#include "protocol/senders.h"

#include <QtTest>

using mahjong::test::game_message_samples;
using mahjong::test::readPacket;
using mahjong::test::RecordingFrameSink;
using mahjong::test::toHex;
using namespace game_protocol;

namespace {

// Reads the nested frame of a transport packet by its own class id.
any_t readNested(std::vector<unsigned char> nested)
{
    // The nested bytes still begin with their own 4-byte length. The vector is taken by value, so
    // it can be shortened here and then moved into the stream.
    remove_length(nested);
    styx_istream in(std::move(nested));
    any_t message;
    message.read(in.class_id(), in);
    return message;
}

// The requests the client sends, by carrier.
using table_actions = type_list<declare_chow, declare_pong, declare_kong, add_to_pong, declare_riichi, declare_bonus,
                                pass, i_am_active, i_am_ready, ping_response, discard_tile, declare_mahjong>;
using service_requests_sent =
    type_list<query_account_balance, log_client_uuid, change_password, set_screenname, query_screenname_info,
              get_high_score_list, query_current_time, query_client_config, query_web_page,
              query_allowed_tournaments, query_coming_events, query_localized_table_names, query_lobby_summary>;
using local_service_requests_sent = type_list<query_web_page, register_new_player>;
using tournament_requests = type_list<get_tournament_ranking_list, leave_tournament,
                                      query_tournament_prize_configuration>;

} // namespace

// The frame tests compare whole packets with literal bytes. The later slots go through lists of
// request types and check that each comes back unchanged, or with its class, from the packet that
// carries it.
class TestGameSenders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the service numbering of this process starts here.
    void firstServiceRequestCarriesOne();
    void gameActionFrames_data();
    void gameActionFrames();
    void localWebPageRequest();
    void everyTableActionOnItsCarrier();
    void everyServiceRequestOnItsCarrier();
    void everyLocalServiceRequestOnItsCarrier();
    void everyTournamentRequestOnItsCarrier();
};

void TestGameSenders::firstServiceRequestCarriesOne()
{
    RecordingFrameSink sink;
    // The number is 1 only if no earlier test in this process has sent a service request, so new
    // slots that do so belong after this one.
    QCOMPARE(send_service_transport_message(sink, 42, query_current_time{}), 1);
    QCOMPARE(sink.frames.size(), std::size_t{1});
    // 101 {player 42, seq 1, "com.orvelle.mahjong.serverinfo.ServerInfoService", 1, inner 00 00 00 05 53}
    QCOMPARE(toHex(sink.frames[0]),
             QStringLiteral("00 00 00 49 65 00 00 00 2a 00 00 00 01 00 30 ") +
                 QString::fromLatin1(QByteArray("com.orvelle.mahjong.serverinfo.ServerInfoService").toHex(' ')) +
                 QStringLiteral(" 01 00 00 00 05 00 00 00 05 53"));
    // The number is kept together with the class of the request, so a reply carrying only the
    // number can be matched to what was asked.
    QCOMPARE(service_requests().incoming_request(1), int(query_current_time::class_id));
}

void TestGameSenders::gameActionFrames_data()
{
    QTest::addColumn<std::vector<unsigned char>>("frame");
    QTest::addColumn<QString>("expected");

    // Runs one send into a fresh sink and returns its frame. If there is not exactly one frame it
    // returns an empty vector, so the row fails in the comparison and not by indexing an empty
    // list.
    auto sent = [](auto send) {
        RecordingFrameSink sink;
        send(sink);
        return sink.frames.size() == 1 ? sink.frames[0] : std::vector<unsigned char>{};
    };
    // Carrier class 0x64, table 1234 = 0x04d2, player 42, then the nested frame with its size
    // twice: once as the list's count, once as the frame's own length. In all 4 + 1 + 4 + 4 + 4 +
    // 6 = 23 = 0x17.
    QTest::newRow("discard_tile 5, table 1234, player 42")
        << sent([](frame_sink& s) { send_game_message(s, 1234, 42, discard_tile{{5}}); })
        << QStringLiteral("00 00 00 17 64 00 00 04 d2 00 00 00 2a 00 00 00 06 00 00 00 06 42 05");
    // The player id is signed, so -1 is sent as ff ff ff ff.
    QTest::newRow("reactivate table 4")
        << sent([](frame_sink& s) { send_game_message(s, 4, -1, i_am_active{}); })
        << QStringLiteral("00 00 00 16 64 00 00 00 04 ff ff ff ff 00 00 00 05 00 00 00 05 3f");
    // Player 17 appears twice: once in the carrier and once as a field of the pass itself.
    QTest::newRow("pass without autopass, table 4, player 17")
        << sent([](frame_sink& s) { send_game_message(s, 4, 17, pass{17, false}); })
        << QStringLiteral("00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3e 00 00 00 11 00");
    QTest::newRow("ping answer, table 7, player 42")
        << sent([](frame_sink& s) { send_game_message(s, 7, 42, ping_response{}); })
        << QStringLiteral("00 00 00 16 64 00 00 00 07 00 00 00 2a 00 00 00 05 00 00 00 05 41");
    QTest::newRow("declare_kong always concealed 0")
        << sent([](frame_sink& s) { send_game_message(s, 4, 17, declare_kong{{3}, meld_visibility{0}, 17}); })
        << QStringLiteral("00 00 00 1c 64 00 00 00 04 00 00 00 11 00 00 00 0b 00 00 00 0b 3a 03 00 00 00 00 11");
    // Tournament messages have the same layout under carrier class 0x68, with the tournament id
    // where a game packet has the table id.
    QTest::newRow("leave tournament 7")
        << sent([](frame_sink& s) { send_mtt_transport_message(s, 7, 42, leave_tournament{}); })
        << QStringLiteral("00 00 00 16 68 00 00 00 07 00 00 00 2a 00 00 00 05 00 00 00 05 45");
}

void TestGameSenders::gameActionFrames()
{
    QFETCH(std::vector<unsigned char>, frame);
    QFETCH(QString, expected);
    QCOMPARE(toHex(frame), expected);
}

void TestGameSenders::localWebPageRequest()
{
    RecordingFrameSink sink;
    // This carrier takes no player id from the caller. The number it gives the request is read
    // from the packet below.
    send_local_service_transport_message(sink, query_web_page{2, 2});
    const auto packet = readPacket<platform_protocol::local_service_transport_packet>(sink.frames.at(0));
    QCOMPARE(toHex(packet.message), QStringLiteral("00 00 00 0a 55 02 00 00 00 02"));
    // Local requests are looked up in a registry of their own, apart from service_requests().
    QCOMPARE(local_service_requests().incoming_request(packet.seq), int(query_web_page::class_id));
}

void TestGameSenders::everyTableActionOnItsCarrier()
{
    // The outer lambda deduces the types from the list, and the fold calls the inner one once per
    // type. A failed QVERIFY returns from the inner lambda only, so the remaining types are still
    // tested.
    []<class... T>(type_list<T...>) {
        ([] {
            const T action = game_message_samples().make<T>();
            RecordingFrameSink sink;
            send_game_message(sink, 9, 17, action);
            const auto packet = readPacket<platform_protocol::game_transport_packet>(sink.frames.at(0));
            QVERIFY(packet.table_id == 9 && packet.player_id == 17);
            // The nested frame is read by its own class id, with no hint of T, so a message sent
            // under the wrong class is caught here.
            const any_t nested = readNested(packet.message);
            // The null test comes first, as *get_if is valid only when the class matches. The
            // class id is the failure text, because one slot covers many types.
            QVERIFY2(nested.get_if<T>() != nullptr && *nested.get_if<T>() == action,
                     qPrintable(QString::number(T::class_id)));
        }(), ...);
    }(table_actions{});
}

void TestGameSenders::everyServiceRequestOnItsCarrier()
{
    []<class... T>(type_list<T...>) {
        ([] {
            const T request = game_message_samples().make<T>();
            RecordingFrameSink sink;
            // The returned number is compared with the one in the packet and not with a constant,
            // because it depends on how many service requests were sent before.
            const int seq = send_service_transport_message(sink, 42, request);
            const auto packet = readPacket<platform_protocol::service_transport_packet>(sink.frames.at(0));
            QVERIFY(packet.player_id == 42 && packet.seq == seq && packet.flag == 1);
            QCOMPARE(packet.service, std::string(service_name(T::class_id)));
            // The comparison above would also pass if both names were empty, so a class without a
            // service name has to be caught separately.
            QVERIFY(!packet.service.empty());
            const any_t nested = readNested(packet.message);
            QVERIFY2(nested.get_if<T>() != nullptr && *nested.get_if<T>() == request,
                     qPrintable(QString::number(T::class_id)));
            // Each request must be recorded under its own number, not merely sent.
            QCOMPARE(service_requests().incoming_request(seq), int(T::class_id));
        }(), ...);
    }(service_requests_sent{});
}

// query_web_page is also among the service requests. Here it must travel in the local packet and
// be recorded with the local requests.
void TestGameSenders::everyLocalServiceRequestOnItsCarrier()
{
    []<class... T>(type_list<T...>) {
        ([] {
            const T request = game_message_samples().make<T>();
            RecordingFrameSink sink;
            send_local_service_transport_message(sink, request);
            const auto packet = readPacket<platform_protocol::local_service_transport_packet>(sink.frames.at(0));
            const any_t nested = readNested(packet.message);
            QVERIFY(nested.get_if<T>() != nullptr && *nested.get_if<T>() == request);
            QCOMPARE(local_service_requests().incoming_request(packet.seq), int(T::class_id));
        }(), ...);
    }(local_service_requests_sent{});
}

void TestGameSenders::everyTournamentRequestOnItsCarrier()
{
    []<class... T>(type_list<T...>) {
        ([] {
            RecordingFrameSink sink;
            // Sends a default-constructed request and not a sample, so the check below compares
            // the class and not the field values.
            send_mtt_transport_message(sink, 7, 42, T{});
            const auto packet = readPacket<platform_protocol::mtt_transport_packet>(sink.frames.at(0));
            // Two different ids, 7 and 42, would reveal a swap of tournament and player.
            QVERIFY(packet.tournament_id == 7 && packet.player_id == 42);
            QCOMPARE(readNested(packet.message).type(), int(T::class_id));
        }(), ...);
    }(tournament_requests{});
}

MAHJONG_TEST_MAIN_CORE(TestGameSenders)
#include "tst_game_senders.moc"
