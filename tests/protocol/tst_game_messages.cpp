// Golden encodings of game messages, both ways: the record writes exactly these bytes, and the
// bytes read back into the same record, on its own and as a variant.

#include "hex.h"
#include "test_main.h"

#include "protocol/game_any.h"
#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/styx.h"

#include <QtTest>

#include <functional>

using mahjong::test::hexBytes;
using mahjong::test::toHex;
using namespace game_protocol;

namespace {

// A golden case: the expected bytes of a message's own frame, and a check of both directions.
struct golden
{
    // Holds the record's type only inside `check`, so goldens of different record types fit in one
    // column of the test table. `check` returns an empty text on success, else what differed.
    QString frame;
    std::function<QString(const std::vector<unsigned char>&)> check;
};

// Builds the check for one record. It writes the record, compares the frame, then reads the
// expected bytes back twice: as a T and as a variant.
template<class T>
golden goldenFrame(const T& record, const char* hex)
{
    // The record is captured by value because the check runs later, when the temporary passed by
    // the data function is gone. The stated return type lets `return {}` mean an empty QString.
    return {QString::fromLatin1(hex), [record](const std::vector<unsigned char>& expected) -> QString {
                styx_ostream out(T::class_id);
                out << record;
                const auto written = out.finalize();
                if (written != expected)
                    return QStringLiteral("written as %1").arg(toHex(written));

                std::vector<unsigned char> nested = expected;
                // Works on a copy, as the length is removed in place. The class byte then comes
                // first, as in a received message.
                remove_length(nested);
                styx_istream in(nested);
                T decoded{};
                in >> decoded;
                if (!(decoded == record) || !in.at_end())
                    return QStringLiteral("read back differently");

                // The first stream has been read to its end, so the variant needs a fresh one.
                styx_istream again(nested);
                any_t variant;
                // Here the class id comes from the head of the frame and is passed in. With `in >>
                // variant` it would be taken from the fields instead, where this message has none.
                variant.read(again.class_id(), again);
                if (variant.get_if<T>() == nullptr || !(*variant.get_if<T>() == record))
                    return QStringLiteral("read back differently as a variant");
                return {};
            }};
}

// Puts the class byte 0 before the given fields, which is how the stream expects a received
// message to begin.
message_t messageOf(const char* fieldsHex)
{
    message_t message{0};
    const auto fields = hexBytes(fieldsHex);
    message.insert(message.end(), fields.begin(), fields.end());
    return message;
}

// Counts the bytes of the fields alone. The stream's size already includes the 4 length bytes and
// the class byte before finalize() is called, hence the 5.
template<class T>
std::size_t encodedSize(const T& record)
{
    styx_ostream out(0);
    out << record;
    return out.size() - 5;
}

} // namespace

// Lets QtTest store a golden in a table column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(golden)

class TestGameMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFrames_data();
    void goldenFrames();
    void sizesOfEmptyRecords();
    void faceDownTileAndNoRiichi();
    void comingEventOfAnyTypeIsReadInFull();
    void prizeConfiguration();
    void shortMessagesFail_data();
    void shortMessagesFail();
};

void TestGameMessages::goldenFrames_data()
{
    QTest::addColumn<golden>("g");

    // The length counts itself: 4 length bytes, the class byte 0x42 and one tile byte make 6.
    QTest::newRow("discard_tile 5") << goldenFrame(discard_tile{{5}}, "00 00 00 06 42 05");
    QTest::newRow("i_am_active") << goldenFrame(i_am_active{}, "00 00 00 05 3f");
    QTest::newRow("pass without autopass") << goldenFrame(pass{17, false}, "00 00 00 0a 3e 00 00 00 11 00");
    QTest::newRow("pass with autopass") << goldenFrame(pass{17, true}, "00 00 00 0a 3e 00 00 00 11 01");
    // After class 0x3a come the tile 09, the visibility 00 and the int 42 in 4 bytes: 4 + 1 + 1 +
    // 1 + 4 = 11 = 0x0b.
    QTest::newRow("declare_kong") << goldenFrame(declare_kong{{9}, meld_visibility{0}, 42},
                                                 "00 00 00 0b 3a 09 00 00 00 00 2a");
    QTest::newRow("query_current_time") << goldenFrame(query_current_time{}, "00 00 00 05 53");
    // Both fields are 2 but differ in width: the first takes one byte, the second four. Swapping
    // them in the record would change these bytes.
    QTest::newRow("query_web_page 2") << goldenFrame(query_web_page{2, 2}, "00 00 00 0a 55 02 00 00 00 02");
    // The empty second field still takes two bytes, its length 00 00. In all 4 + 1 + 4 + 2 + 5 + 4
    // + 5 = 25 = 0x19.
    QTest::newRow("register_new_player")
        << goldenFrame(register_new_player{2, "", "bob", "pw", "b@x"},
                       "00 00 00 19 57 00 00 00 02 00 00 00 03 62 6f 62 00 02 70 77 00 03 62 40 78");
    // The empty list in the middle is written as a 4-byte count of 0.
    QTest::newRow("lobby_summary 120, none, 7")
        << goldenFrame(lobby_summary{120, {}, 7}, "00 00 00 11 67 00 00 00 78 00 00 00 00 00 00 00 07");
    QTest::newRow("client_config, four empty strings")
        << goldenFrame(client_config{}, "00 00 00 0d 5e 00 00 00 00 00 00 00 00");
    QTest::newRow("query_localized_table_names")
        << goldenFrame(query_localized_table_names{"ja", {"101/a"}},
                       "00 00 00 14 64 00 02 6a 61 00 00 00 01 00 05 31 30 31 2f 61");
    // The first field takes 8 bytes and the next four ints 4 each. The two empty lists are counts
    // of 0 with the byte ff for -1 between them, and south is 01. That is 42 bytes of fields and a
    // length of 47 = 0x2f.
    QTest::newRow("minimal start_hand")
        << goldenFrame(start_hand{1, 10, 11, 12, 13, {}, -1, {}, true, 5, wind::south, 6, 7, 8},
                       "00 00 00 2f 27 00 00 00 00 00 00 00 01 00 00 00 0a 00 00 00 0b 00 00 00 0c 00 00 00 0d"
                       " 00 00 00 00 ff 00 00 00 00 01 00 00 00 05 01 06 07 08");
    // The count is a signed byte, so -2 is written as fe.
    QTest::newRow("hidden_tiles_from_wall count -2")
        << goldenFrame(hidden_tiles_from_wall{-2, true, 42}, "00 00 00 0b 24 fe 01 00 00 00 2a");
    QTest::newRow("error_response with an argument")
        << goldenFrame(error_response{3, {int_value{7}}}, "00 00 00 0f 59 03 00 00 00 01 02 00 00 00 07");
}

void TestGameMessages::goldenFrames()
{
    QFETCH(golden, g);
    // The same literal serves both directions, as the bytes expected from the writer and as the
    // input for the reader.
    const QString failure = g.check(hexBytes(g.frame.toLatin1().constData()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestGameMessages::sizesOfEmptyRecords()
{
    // An empty player_data is 37 bytes: id 4, hidden tiles 1, three list counts 12, riichi discard
    // 2, seat wind 1, round score 4, hands won 4, ready 1, and 8 more.
    QCOMPARE(encodedSize(player_data{}), std::size_t{37});
    QCOMPARE(encodedSize(score{}), std::size_t{57});
    QCOMPARE(encodedSize(start_hand{}), std::size_t{42});
    // The declared minimum must agree with what an empty record is really written as, so adding a
    // field changes both numbers.
    QCOMPARE(styx::min_wire_size<player_data>(), std::size_t{37});
    QCOMPARE(styx::min_wire_size<score>(), std::size_t{57});
}

void TestGameMessages::faceDownTileAndNoRiichi()
{
    // Player 7 with 2 hidden tiles, no melds, two bonus tiles 04 and ff, no discards, riichi
    // discard ff ff, wind 03, score 5, one hand won, ready 01, then 8 zero bytes.
    styx_istream in(messageOf("00 00 00 07 02 00 00 00 00 00 00 00 02 04 ff 00 00 00 00"
                              "ff ff 03 00 00 00 05 00 00 00 01 01 00 00 00 00 00 00 00 00"));
    player_data player;
    in >> player;
    QVERIFY(in.at_end());
    QCOMPARE(player.player_id, 7);
    QCOMPARE(player.hidden_tiles, std::uint8_t{2});
    QCOMPARE(player.bonus_tiles.size(), std::size_t{2});
    QCOMPARE(player.bonus_tiles[0].code, std::int8_t{4});
    // Tile codes are signed: the byte ff must read as -1 and not as 255. The riichi discard below
    // does the same with two bytes.
    QCOMPARE(player.bonus_tiles[1].code, std::int8_t{-1});
    QCOMPARE(player.riichi_discard, std::int16_t{-1});
    QCOMPARE(player.seat_wind, wind::north);
    QCOMPARE(player.round_score, 5);
    QCOMPARE(player.hands_won, 1);
    QCOMPARE(player.ready, std::uint8_t{1});
}

void TestGameMessages::comingEventOfAnyTypeIsReadInFull()
{
    // One event of 9 bytes, type 01 and an 8-byte time, where 00 00 01 8b cf e5 68 00 is
    // 1700000000000. The int 42 after it comes out right only if the event took exactly those
    // bytes.
    styx_istream in(messageOf("00 00 00 01 01 00 00 01 8b cf e5 68 00 00 00 00 2a"));
    coming_events events;
    std::int32_t after = 0;
    in >> events >> after;
    QCOMPARE(events.events.size(), std::size_t{1});
    QCOMPARE(events.events[0].type, std::uint8_t{1});
    QCOMPARE(events.events[0].time, std::int64_t{1700000000000});
    QCOMPARE(after, 42);
}

void TestGameMessages::prizeConfiguration()
{
    // One structure from 2 players: place 1 gets 500 thousandths, places 2 to 3 get 300 each.
    styx_istream in(messageOf("00 00 00 01 00 00 00 02 00 00 00 02"
                              " 00 00 00 01 1b 00 00 01 f4"
                              " 00 00 00 02 1b 00 00 01 2c"
                              " 00 00 00 03"));
    // Each element is a first place and a prize variant: 1b 00 00 01 f4 is a pot_share of 500, and
    // 1b 00 00 01 2c one of 300.
    tournament_prize_configuration configuration;
    in >> configuration;
    QVERIFY(in.at_end());
    QCOMPARE(configuration.structures.size(), std::size_t{1});
    const prize_structure& structure = configuration.structures[0];
    QCOMPARE(structure.min_players, 2);
    // An element stores only its first place. The last one's range ends at this field, which
    // follows the elements on the wire: places 2 to 3.
    QCOMPARE(structure.last_paid_place, 3);
    QCOMPARE(structure.elements.size(), std::size_t{2});
    QCOMPARE(structure.elements[0].first_place, 1);
    QCOMPARE(structure.elements[0].prize.get_if<pot_share>()->thousandths, 500);
    QCOMPARE(structure.elements[1].first_place, 2);
    QCOMPARE(structure.elements[1].prize.get_if<pot_share>()->thousandths, 300);
}

void TestGameMessages::shortMessagesFail_data()
{
    QTest::addColumn<QString>("fields");
    // Only 1 of the last 8 bytes is there, 30 of the 37 that an empty record needs.
    QTest::newRow("player_data cut in the trailing ints")
        << QStringLiteral("00 00 00 07 02 00 00 00 00 00 00 00 00 00 00 00 00 ff ff 03 00 00 00 05 00 00 00 01 01 00");
    // The first count after the hidden tiles claims 2147483647 melds, and the message ends there.
    QTest::newRow("player_data with a hostile meld count") << QStringLiteral("00 00 00 07 02 7f ff ff ff");
    // The counts of melds and bonus tiles are 0, so the third count is reached. ff ff ff ff is -1
    // and must not be taken as a huge unsigned size.
    QTest::newRow("player_data with a negative discard count")
        << QStringLiteral("00 00 00 07 02 00 00 00 00 00 00 00 00 ff ff ff ff");
}

void TestGameMessages::shortMessagesFail()
{
    QFETCH(QString, fields);
    styx_istream in(messageOf(fields.toLatin1().constData()));
    player_data player;
    // The type matters: malformed input has to surface as server_error, not as a failed allocation
    // or another library exception.
    QVERIFY_THROWS_EXCEPTION(server_error, in >> player);
}

MAHJONG_TEST_MAIN_CORE(TestGameMessages)
#include "tst_game_messages.moc"
