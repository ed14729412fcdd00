/*
 * Checks how ConnectionManager turns the server's game messages into Qt signals, and its action
 * calls into bytes on the wire. Most tests build a nested game frame with gameFrame, hand it to a
 * harness inside a transport packet through receiveGame, and compare the signals, log lines,
 * recorded exceptions and sent frames with what is expected. The action tests go the other way,
 * from a slot call to exact bytes. The last test runs both directions over a local socket, where
 * reading is asynchronous and each check has to wait for frames or byte counts.
 */
#include "connection_manager_harness.h"
#include "event_wait.h"
#include "fake_game_server.h"
#include "hex.h"
#include "log_capture.h"
#include "test_main.h"

#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::hexArray;
using mahjong::test::LogCapture;
using mahjong::test::toHex;
namespace gp = game_protocol;
namespace pp = platform_protocol;

using Action = std::function<void(ConnectionManager&)>;
// Lets a std::function travel in a QVariant, which QTest::addColumn and QFETCH need for the column
// of actions. The macro specialises a Qt template, so it has to stand at global scope, before the
// unnamed namespace opens.
Q_DECLARE_METATYPE(Action)

namespace {

// The table and player that receiveGame puts in the transport packet by default. The messages
// themselves name other players, mostly 12, so a signal that took its player from the envelope
// would carry 17 and fail the comparison.
constexpr qint32 table = 9;
constexpr qint32 transportPlayer = 17;
// Start and end in milliseconds since the epoch, 15,500 ms apart. The half second makes a
// conversion that rounds to whole seconds show up at the end time.
const gp::timeout_type timeout{1'700'000'000'000, 1'700'000'015'500};

// The client-side value that the wire's timeout must convert to. Both ends are built in UTC from
// the same two constants, so the expectation does not depend on the time zone of the machine.
TimeSpan span()
{
    return TimeSpan(QDateTime::fromMSecsSinceEpoch(timeout.start, Qt::UTC),
                    QDateTime::fromMSecsSinceEpoch(timeout.end, Qt::UTC));
}

// Serialises a message with its own header: four bytes of big-endian length, which count
// themselves, then one byte of class id. An are-you-alive style message without fields is thus 5
// bytes long. The QByteArray constructor copies the bytes, so the local vector may go away.
template<class M>
QByteArray gameFrame(const M& message)
{
    const std::vector<unsigned char> frame = finished_frame(message);
    return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
}

// Wraps a finished game frame as the byte list of a transport packet and feeds it to the harness
// as if the server had sent it. The nested bytes are passed on unchecked, which lets tests send
// truncated or malformed frames.
void receiveGame(ConnectionManagerHarness& h, const QByteArray& nested, qint32 tableId = table,
                 qint32 playerId = transportPlayer)
{
    h.receive(pp::game_transport_packet{tableId, playerId, {nested.begin(), nested.end()}});
}

// Gives the normalised signature, the same form in which AllSignals stores its names. Taking it
// from the member pointer makes a renamed signal a compile error instead of a string that no
// longer matches.
template<class Signal>
QByteArray signature(Signal signal)
{
    return QMetaMethod::fromSignal(signal).methodSignature();
}

// Custom types do not convert to QVariant by themselves; this keeps the expected argument lists
// short. The wrapped type must be exactly the one the signal declares, or the variants differ
// although the values look the same.
template<class T>
QVariant v(const T& value)
{
    return QVariant::fromValue(value);
}

// Codes are unsigned on the client side, so a face-down tile is written as 255 here.
tile_vector tiles(std::initializer_list<int> codes)
{
    tile_vector result;
    for (int code : codes)
        result.push_back(tile(static_cast<std::uint8_t>(code)));
    return result;
}

// The wire type is signed, so only codes up to 127 keep their value in the cast. A face-down tile
// is -1, the same byte 0xff that the client side holds as 255.
std::vector<gp::tile> protocolTiles(std::initializer_list<int> codes)
{
    std::vector<gp::tile> result;
    for (int code : codes)
        result.push_back(gp::tile{static_cast<std::int8_t>(code)});
    return result;
}

// Every signal of the connection manager, each with its own spy, so that a test sees what was
// emitted and that nothing else was.
class AllSignals
{
public:
    // Starting at methodOffset leaves out the signals inherited from QObject. Spies count only
    // from here on, so a test that prepares the manager, for example with update_player_name, does
    // so before creating this object.
    explicit AllSignals(const ConnectionManager& cm)
    {
        const QMetaObject* meta = cm.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.emplace_back(method.methodSignature(), std::make_unique<QSignalSpy>(&cm, method));
        }
    }

    // The signatures of the signals emitted, one entry per emission, grouped by signal.
    QList<QByteArray> emitted() const
    {
        // The order follows the declaration of the signals, not the time of emission. Tests that
        // care which of two signals came first connect their own lambdas.
        QList<QByteArray> result;
        for (const auto& [name, spy] : spies_)
            for (qsizetype i = 0; i < spy->count(); ++i)
                result << name;
        return result;
    }

    // Returns an empty list if the signal was emitted too few times or the name is unknown.
    // Reading an element with at() is therefore sound only after the emission has been
    // established.
    QVariantList arguments(const QByteArray& name, qsizetype emission = 0) const
    {
        for (const auto& [signalName, spy] : spies_)
            if (signalName == name && spy->count() > emission)
                return spy->at(emission);
        return {};
    }

private:
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // and may grow without disturbing the connections.
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies_;
};

// A record with the id set and no riichi discard, for which -1 stands because 0 is a valid
// position in the discards. The conversion test expects such a record to equal a PlayerData on
// which setDiscards was never called.
gp::player_data playerRecord(std::int32_t id)
{
    gp::player_data record;
    record.player_id = id;
    record.riichi_discard = -1;
    return record;
}

// Builds a table snapshot whose player records keep the given order. The turn list is independent
// of the players, so a test can name someone in it who has no record, as the row with no players
// does.
gp::game_data gameData(gp::game_state state, std::vector<std::int32_t> players, std::vector<std::int32_t> turn)
{
    gp::game_data data;
    data.hand_id = 5;
    for (std::int32_t id : players)
        data.players.push_back(playerRecord(id));
    data.state = state;
    data.current_turn = std::move(turn);
    data.time_to_act_start = timeout.start;
    data.time_to_act_end = timeout.end;
    return data;
}

// Derives everything from the hand score so that the fields can be told apart: 8 gives a round
// score of 16 and a winner, -8 gives -16 and no winner. The payment is the same for everyone.
gp::score scoreOf(std::int32_t player, std::int32_t handScore)
{
    gp::score score;
    score.player_id = player;
    score.hand_score = handScore;
    score.round_score = handScore * 2;
    score.won = handScore > 0 ? 1 : 0;
    score.payment = 125;
    return score;
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name ending in _data. The pair has to be renamed together, since the test fetches its
// columns by name from the rows that the other slot made.
class TestCmGame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void messageGivesItsSignalOnce_data();
    void messageGivesItsSignalOnce();
    void declarationEchoClaimsThenDeclares_data();
    void declarationEchoClaimsThenDeclares();
    void messagesWithoutSignal_data();
    void messagesWithoutSignal();
    void gamePingIsAnsweredToItsTableAndPlayer();
    void startHandFillsSeatingTableAndWall();
    void gameDataConvertsEveryPlayerRecord();
    void gameDataNamesTheDiscardingPlayer_data();
    void gameDataNamesTheDiscardingPlayer();
    void claimedStateAsksTheOneClaimerToAct();
    void claimedStateWithTwoPlayersFailsAfterGameData();
    void handEndWithoutScores();
    void handEndWithScoresKeepsTheLastScoreOfAPlayer();
    void scoresOfStrangersAreDroppedUnread();
    void strangersScoresAreToldOnceATable();
    void badValueTakesTheProtocolErrorPath_data();
    void badValueTakesTheProtocolErrorPath();
    void actionSlotWritesItsFrame_data();
    void actionSlotWritesItsFrame();
    void gameMessagesOverTheSocket();
};

void TestCmGame::initTestCase()
{
    // Runs before the first test. The spies record arguments as variants by type name, so the game
    // value types have to be known to the meta-type system before any spy is attached.
    registerGameValueMetaTypes();
}

// The number that opens a row's name is the class id of the message, the fifth byte of its frame.
// The expected arguments begin with a table, and where the message and the signal order their
// fields differently, the list follows the signal.
void TestCmGame::messageGivesItsSignalOnce_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");
    using CM = ConnectionManager;

    QTest::newRow("30 tiles from wall") << gameFrame(gp::tiles_from_wall{protocolTiles({3, 4}), true})
                                        << signature(&CM::tilesFromWall)
                                        << QVariantList{table, v(tiles({3, 4})), true};
    // Classes 30 and 31 share one signal, so receivers handle a single tile as a list of length
    // one.
    QTest::newRow("31 one tile from wall is a list of one")
        << gameFrame(gp::tile_from_wall{{5}, false}) << signature(&CM::tilesFromWall)
        << QVariantList{table, v(tiles({5})), false};
    // A tile code of -1 is the byte 0xff and must arrive as 255. It has to pass the tile check
    // that turns away code 42.
    QTest::newRow("31 face-down tile") << gameFrame(gp::tile_from_wall{{-1}, true}) << signature(&CM::tilesFromWall)
                                       << QVariantList{table, v(tiles({255})), true};
    // The message carries the offers before the timeout, the signal carries the time span first.
    // The other suggestion messages are converted in the same way.
    QTest::newRow("32 concealed meld suggestions")
        << gameFrame(
               gp::concealed_meld_suggestions{{{gp::meld_type::kong, {7}}, {gp::meld_type::riichi, {8}}}, timeout})
        << signature(&CM::concealedMeldSuggestion)
        << QVariantList{table, v(span()), v(meld_offer_vector{{KONG, tile(7)}, {RIICHI, tile(8)}})};
    QTest::newRow("33 player should act") << gameFrame(gp::player_should_act{12, timeout})
                                          << signature(&CM::playerShouldAct) << QVariantList{table, v(span()), 12};
    // Condition 1 becomes WaitingForPlayer and the list of player ids is passed on in order.
    // Condition 2 is already out of range, as the error rows further down show.
    QTest::newRow("34 waiting for") << gameFrame(gp::waiting_for{1, timeout, {12, 13}}) << signature(&CM::waitingFor)
                                    << QVariantList{table, v(WaitCondition::WaitingForPlayer), v(span()),
                                                    v(std::vector<qint32>{12, 13})};
    QTest::newRow("35 waiting over") << gameFrame(gp::waiting_over{}) << signature(&CM::waitingOver)
                                     << QVariantList{table};
    // A negative count is kept as it is, sign included. The signal also moves the player, last in
    // the message, to the front of the count and the flag.
    QTest::newRow("36 hidden tiles, count 0xfe is -2") << gameFrame(gp::hidden_tiles_from_wall{-2, true, 12})
                                                       << signature(&CM::hiddenTilesFromWall)
                                                       << QVariantList{table, 12, -2, true};
    QTest::newRow("37 bonus tiles") << gameFrame(gp::declare_bonus_tiles{protocolTiles({34, 38}), 12})
                                    << signature(&CM::declareBonus) << QVariantList{table, 12, v(tiles({34, 38}))};
    QTest::newRow("41 tile discarded") << gameFrame(gp::tile_discarded{{20}, 12}) << signature(&CM::tileDiscarded)
                                       << QVariantList{table, 12, v(tile(20))};
    // Pong comes before chow here and must stay there; a conversion that sorted the offers by meld
    // or tile would fail this row.
    QTest::newRow("42 claim offers in server order")
        << gameFrame(gp::meld_suggestions{{{gp::meld_type::pong, {2}}, {gp::meld_type::chow, {0}}}, timeout})
        << signature(&CM::meldSuggestion)
        << QVariantList{table, v(span()), v(meld_offer_vector{{PONG, tile(2)}, {CHOW, tile(0)}})};
    // An empty list still gives the signal, because the player has a decision to make before the
    // time runs out even if passing is the only choice.
    QTest::newRow("42 no offer, only passing") << gameFrame(gp::meld_suggestions{{}, timeout})
                                               << signature(&CM::meldSuggestion)
                                               << QVariantList{table, v(span()), v(meld_offer_vector{})};
    QTest::newRow("43 rob the kong")
        << gameFrame(gp::rob_the_kong_meld_suggestions{{{gp::meld_type::mahjong, {9}}}, timeout})
        << signature(&CM::robTheKongSuggestion)
        << QVariantList{table, v(span()), v(meld_offer_vector{{MAHJONG, tile(9)}})};
    QTest::newRow("44 replacement")
        << gameFrame(gp::replacement_meld_suggestions{{{gp::meld_type::bonus, {35}}}, timeout})
        << signature(&CM::replacementMeldSuggestion)
        << QVariantList{table, v(span()), v(meld_offer_vector{{BONUS, tile(35)}})};
    QTest::newRow("45 timeout") << gameFrame(gp::timeout_occurred{}) << signature(&CM::timeoutOccured)
                                << QVariantList{table};
    QTest::newRow("47 private data") << gameFrame(gp::private_player_data{protocolTiles({1, 2}), true, false})
                                     << signature(&CM::privatePlayerData)
                                     << QVariantList{table, v(PrivatePlayerData{tiles({1, 2}), true, false})};
    QTest::newRow("48 furiten") << gameFrame(gp::furiten_changed{true}) << signature(&CM::furitenChanged)
                                << QVariantList{table, true};
    QTest::newRow("49 inactive") << gameFrame(gp::active_changed{false}) << signature(&CM::activeChanged)
                                 << QVariantList{table, false};
    QTest::newRow("50 are you ready") << gameFrame(gp::are_you_ready{timeout}) << signature(&CM::areYouReady)
                                      << QVariantList{table, v(span())};
    // The messages 51 to 53 carry only a tile and a player. The kind of meld in the shared signal
    // comes from the class id.
    QTest::newRow("51 someone's chow") << gameFrame(gp::someone_declared_chow{{4}, 12})
                                       << signature(&CM::someoneDeclaredMeld)
                                       << QVariantList{table, 12, v(CHOW), v(tile(4))};
    QTest::newRow("52 someone's pong") << gameFrame(gp::someone_declared_pong{{4}, 12})
                                       << signature(&CM::someoneDeclaredMeld)
                                       << QVariantList{table, 12, v(PONG), v(tile(4))};
    QTest::newRow("53 someone's kong") << gameFrame(gp::someone_declared_kong{{4}, 12})
                                       << signature(&CM::someoneDeclaredMeld)
                                       << QVariantList{table, 12, v(KONG), v(tile(4))};
    QTest::newRow("54 someone's mahjong") << gameFrame(gp::someone_declared_mahjong{12})
                                          << signature(&CM::someoneDeclaredMahjong) << QVariantList{table, 12};
    // The message carries table 7 while the envelope says 9. The signal must report 7, unlike the
    // other rows, where the table is taken from the envelope.
    QTest::newRow("55 kan dora names its own table") << gameFrame(gp::kan_dora{7, {5}}) << signature(&CM::kanDora)
                                                     << QVariantList{7, v(tile(5))};
    QTest::newRow("60 riichi") << gameFrame(gp::declare_riichi{{6}, 12}) << signature(&CM::riichiDeclared)
                               << QVariantList{table, 12, v(tile(6))};
    QTest::newRow("64 ready") << gameFrame(gp::i_am_ready{12}) << signature(&CM::playerIsReady)
                              << QVariantList{table, 12};
    // The three extra bytes make the frame 12 bytes long while its header still says 9. The test
    // corrects the length before sending, so the row checks leftover data and not a wrong length.
    QTest::newRow("bytes after the last field are ignored") << gameFrame(gp::i_am_ready{12}) + hexArray("01 02 03")
                                                            << signature(&CM::playerIsReady) << QVariantList{table, 12};
}

void TestCmGame::messageGivesItsSignalOnce()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    ConnectionManagerHarness h;
    AllSignals all(h.cm);

    // The nested frame's length field counts the trailing bytes too.
    message[3] = static_cast<char>(message.size());
    receiveGame(h, message);

    // Exceptions are compared first, since one thrown during conversion would also explain a
    // missing signal, and its text says more than an empty list does.
    QCOMPARE(h.exceptions, std::vector<std::string>{});
    QCOMPARE(all.emitted(), QList<QByteArray>{signal});
    QCOMPARE(all.arguments(signal), arguments);
    QVERIFY(h.sent().empty());
}

// The last two parts of the expected tuple are -1 and 255 throughout, because these messages say
// nothing about them. In a full table snapshot they are filled, as with the 11 and 1 in
// gameDataConvertsEveryPlayerRecord.
void TestCmGame::declarationEchoClaimsThenDeclares_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<meld_tuple>("declared");

    QTest::newRow("56 chow") << gameFrame(gp::declare_chow{{0}, 12}) << true << meld_tuple{CHOW, 0, tile(0), -1, 255};
    QTest::newRow("57 pong") << gameFrame(gp::declare_pong{{31}, 12}) << true << meld_tuple{PONG, 0, tile(31), -1, 255};
    // Of the three kongs only visibility 0 takes another player's discard, so only it announces a
    // claim before the declaration. Visibilities 1 and 2 give the declaration alone.
    QTest::newRow("58 exposed kong") << gameFrame(gp::declare_kong{{27}, gp::meld_visibility{0}, 12}) << true
                                     << meld_tuple{KONG, 0, tile(27), -1, 255};
    QTest::newRow("58 kong, visibility 1") << gameFrame(gp::declare_kong{{27}, gp::meld_visibility{1}, 12}) << false
                                           << meld_tuple{KONG, 1, tile(27), -1, 255};
    QTest::newRow("58 concealed kong") << gameFrame(gp::declare_kong{{27}, gp::meld_visibility{2}, 12}) << false
                                       << meld_tuple{KONG, 2, tile(27), -1, 255};
    // This message has no visibility field; the 1 in the tuple is supplied by the conversion, as
    // is the separate meld kind PONG_TO_KONG.
    QTest::newRow("59 added to pong") << gameFrame(gp::add_to_pong{{13}, 12}) << false
                                      << meld_tuple{PONG_TO_KONG, 1, tile(13), -1, 255};
}

void TestCmGame::declarationEchoClaimsThenDeclares()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, claimed);
    QFETCH(meld_tuple, declared);
    ConnectionManagerHarness h;
    AllSignals all(h.cm);
    // AllSignals groups emissions by signal and cannot show which came first, so the order is
    // written down by lambdas. The claim must precede the meld that uses the claimed tile.
    QStringList order;
    QObject::connect(&h.cm, &ConnectionManager::tileClaimed, [&](qint32 tableId, qint32 player) {
        order << QStringLiteral("claimed %1 %2").arg(tableId).arg(player);
    });
    // A failing QCOMPARE returns from the lambda only, not from the test. The line is then not
    // added to the order either, and the comparison below fails as well.
    QObject::connect(&h.cm, &ConnectionManager::meldDeclared, [&](qint32 tableId, qint32 player, const meld_tuple& m) {
        QCOMPARE(m, declared);
        order << QStringLiteral("declared %1 %2").arg(tableId).arg(player);
    });

    receiveGame(h, message);

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const QStringList expected = claimed ? QStringList{"claimed 9 12", "declared 9 12"} : QStringList{"declared 9 12"};
    QCOMPARE(order, expected);
    // Counts emissions of all signals, so a third signal beside the two watched ones is noticed
    // even though no lambda listens for it.
    QCOMPARE(all.emitted().size(), expected.size());
}

// An empty warning stands for no warning at all. The texts are compared whole, including the three
// leading spaces, so a changed log line must be changed here too.
void TestCmGame::messagesWithoutSignal_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("warning");

    QTest::newRow("28 client error") << gameFrame(gp::client_error{"bad move"}) << "Client error from server: bad move";
    QTest::newRow("38 hand info") << gameFrame(gp::hand_info{}) << "   Game packet 38 was not handled";
    QTest::newRow("61 declare bonus") << gameFrame(gp::declare_bonus{{34}, 12}) << "   Game packet 61 was not handled";
    QTest::newRow("62 pass echo is dropped quietly") << gameFrame(gp::pass{12, true}) << QString();
    QTest::newRow("63 i am active") << gameFrame(gp::i_am_active{}) << "   Game packet 63 was not handled";
    QTest::newRow("66 discard request") << gameFrame(gp::discard_tile{{5}}) << "   Game packet 66 was not handled";
    QTest::newRow("27 value record") << gameFrame(gp::pot_share{5}) << "   Game packet 27 was not handled";
    // Written by hand because no message type has this class: length 5, then class id 0xc8, which
    // is 200. An unknown class is logged and passed over; it does not end the session.
    QTest::newRow("200 unknown class") << hexArray("00 00 00 05 c8") << "   Game packet 200 was not handled";
}

void TestCmGame::messagesWithoutSignal()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, warning);
    ConnectionManagerHarness h;
    AllSignals all(h.cm);
    // Created after the harness, so that warnings logged while that is set up do not count against
    // the row.
    LogCapture log;

    receiveGame(h, message);

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    QCOMPARE(all.emitted(), QList<QByteArray>{});
    QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList{} : QStringList{warning});
    QVERIFY(h.sent().empty());
}

void TestCmGame::gamePingIsAnsweredToItsTableAndPlayer()
{
    ConnectionManagerHarness h;
    // Table 4 differs from the default, so an answer that did not take its address from the
    // received packet would show.
    receiveGame(h, gameFrame(gp::game_ping{}), 4, 17);
    QCOMPARE(h.sent().size(), 1u);
    // The length 0x16 is 22 bytes: 4 for itself, 1 for class 100, 4 each for table 4, player 17
    // and the nested byte count, then the 5-byte nested frame of class 0x41. The value 5 appears
    // twice, once as that byte count and once as the nested frame's own length.
    QCOMPARE(toHex(h.sent().front()),
             QStringLiteral("00 00 00 16 64 00 00 00 04 00 00 00 11 00 00 00 05 00 00 00 05 41"));
}

void TestCmGame::startHandFillsSeatingTableAndWall()
{
    ConnectionManagerHarness h;
    AllSignals all(h.cm);
    // The hand id needs more than 32 bits, so a conversion that narrows it would turn 0x100000002
    // into 2. The wall position is negative to check its sign as well.
    gp::start_hand message{0x1'0000'0002, 1, 2, 3, 4, {{1, 100, 0}, {2, -100, 1}}, -3, protocolTiles({5, 30}), true,
                           77, gp::wind::south, 6, 2, 3};

    receiveGame(h, gameFrame(message));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const QByteArray startHand = signature(&ConnectionManager::startHand);
    QCOMPARE(all.emitted(), QList<QByteArray>{startHand});
    // Riichi sticks come last on the wire, counter sticks before them; the table state lists them the
    // other way round.
    const QVariantList expected{table,
                                v<qint64>(0x1'0000'0002),
                                v(Seating{{1, 2, 3, 4}}),
                                v(round_score_vector{{1, 100, 0}, {2, -100, 1}}),
                                true,
                                v(TableState{77, SOUTH, 6, -1, 3, 2}),
                                v(WallState{-3, tiles({5, 30}), 0, 0, 0})};
    QCOMPARE(all.arguments(startHand), expected);
}

void TestCmGame::gameDataConvertsEveryPlayerRecord()
{
    ConnectionManagerHarness h;
    h.cm.update_player_name(10, QStringLiteral("Aki"));
    AllSignals all(h.cm);

    gp::game_data data = gameData(gp::game_state::tile_discarded, {10, 11}, {11});
    gp::player_data& aki = data.players[0];
    aki.hidden_tiles = 10;
    aki.melds = {{gp::meld_type::chow, gp::meld_visibility{0}, {0}, 11, 1}};
    aki.bonus_tiles = protocolTiles({34});
    aki.discards = protocolTiles({20, 21});
    aki.riichi_discard = 1;
    aki.seat_wind = gp::wind::west;
    aki.round_score = -300;
    aki.hands_won = 2;
    // Any value but zero counts as ready; 7 would expose a conversion that compares with 1.
    aki.ready = 7;
    data.players[1].seat_wind = gp::wind::north;
    data.live_wall_tiles = 60;
    data.dead_wall_tiles = 14;
    data.dead_wall_position = 4;
    data.dead_wall_tiles_dealt = 2;
    data.dora_tiles = protocolTiles({8});
    data.table_value = 99;
    data.prevalent_wind = gp::wind::east;
    data.table_byte = 1;
    data.counter_sticks = 1;
    data.riichi_sticks = 2;

    receiveGame(h, gameFrame(data));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const QByteArray gameDataSignal = signature(&ConnectionManager::gameData);
    QCOMPARE(all.emitted(), QList<QByteArray>{gameDataSignal});

    PlayerData first(10, QStringLiteral("Aki"));
    first.setMelds({meld_tuple{CHOW, 0, tile(0), 11, 1}});
    first.setBonusTiles(tiles({34}));
    first.setDiscards(tiles({20, 21}), 1);
    first.setHiddenTileCount(10);
    first.setWind(WEST);
    first.setRoundScore(-300);
    first.setWins(2);
    first.setReady(true);
    // Until the server answers, an unknown player is shown under a name made from the id.
    PlayerData second(11, QStringLiteral("player-11"));
    second.setWind(NORTH);
    const QVariantList expected{table,
                                v<qint64>(5),
                                v(server_game_state::TILE_DISCARDED_STATE),
                                v(std::vector<PlayerData>{first, second}),
                                v(TableState{99, EAST, 1, 10, 2, 1}),
                                v(WallState{4, tiles({8}), 60, 14, 2})};
    QCOMPARE(all.arguments(gameDataSignal), expected);
    // The unknown player's name is asked for once.
    QCOMPARE(h.sent().size(), 1u);
    // A frame of 9 bytes with class 0x10 and the id 0x0b, which is 11. Player 10 has a name and
    // causes no query.
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 09 10 00 00 00 0b"));
}

// The discarder is the seated player missing from the turn list. For players 13, 12, 11, 10 and
// turn 10, the candidates are 11, 12 and 13 and the lowest id wins, whatever the order of the
// records. Without a candidate the result is -1 with a warning; in states 2 and 5 nobody is looked
// for, so -1 comes without one.
void TestCmGame::gameDataNamesTheDiscardingPlayer_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<std::vector<std::int32_t>>("players");
    QTest::addColumn<std::vector<std::int32_t>>("turn");
    QTest::addColumn<qint32>("discarder");
    QTest::addColumn<bool>("warned");

    using ids = std::vector<std::int32_t>;
    QTest::newRow("the one not asked") << 4 << ids{10, 11, 12, 13} << ids{11, 12, 13} << 10 << false;
    QTest::newRow("lowest of several") << 4 << ids{13, 12, 11, 10} << ids{10} << 11 << false;
    QTest::newRow("everyone asked") << 4 << ids{10, 11} << ids{11, 10} << -1 << true;
    QTest::newRow("no players") << 4 << ids{} << ids{11} << -1 << true;
    QTest::newRow("other state") << 2 << ids{10, 11, 12, 13} << ids{11, 12, 13} << -1 << false;
    QTest::newRow("robbing the kong") << 5 << ids{10, 11} << ids{11} << -1 << false;
}

void TestCmGame::gameDataNamesTheDiscardingPlayer()
{
    QFETCH(int, state);
    QFETCH(std::vector<std::int32_t>, players);
    QFETCH(std::vector<std::int32_t>, turn);
    QFETCH(qint32, discarder);
    QFETCH(bool, warned);
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::gameData);
    LogCapture log;

    receiveGame(h, gameFrame(gameData(static_cast<gp::game_state>(state), players, turn)));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    QCOMPARE(spy.count(), 1);
    // The table state is the fifth argument of gameData, after table, hand id, state and players.
    QCOMPARE(spy.at(0).at(4).value<TableState>().pendingDiscarder, discarder);
    const QStringList warnings = log.texts(QtWarningMsg);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY(warnings.front().contains(QStringLiteral("no discarding player")));
}

// In the claimed state the snapshot leads to a second signal for the single player in the turn
// list. It must follow gameData, so that receivers hold the new table before they are told who
// acts on it. Its time span comes from the same snapshot.
void TestCmGame::claimedStateAsksTheOneClaimerToAct()
{
    ConnectionManagerHarness h;
    QStringList order;
    QObject::connect(&h.cm, &ConnectionManager::gameData, [&] { order << QStringLiteral("gameData"); });
    QObject::connect(&h.cm, &ConnectionManager::playerShouldAct, [&](qint32 tableId, const TimeSpan& ts, qint32 pid) {
        QCOMPARE(ts, span());
        order << QStringLiteral("playerShouldAct %1 %2").arg(tableId).arg(pid);
    });

    receiveGame(h, gameFrame(gameData(gp::game_state::tile_claimed, {10, 11}, {11})));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    QCOMPARE(order, (QStringList{"gameData", "playerShouldAct 9 11"}));
}

// The snapshot is delivered before the turn list is checked, so receivers have already seen
// gameData when the error is reported. A change that checks first would alter this and fail the
// count of one.
void TestCmGame::claimedStateWithTwoPlayersFailsAfterGameData()
{
    ConnectionManagerHarness h;
    QSignalSpy data(&h.cm, &ConnectionManager::gameData);
    QSignalSpy act(&h.cm, &ConnectionManager::playerShouldAct);

    receiveGame(h, gameFrame(gameData(gp::game_state::tile_claimed, {10, 11, 12}, {11, 12})));

    QCOMPARE(data.count(), 1);
    QCOMPARE(act.count(), 0);
    QCOMPARE(h.exceptions, std::vector<std::string>{"in TILE_CLAIMED_STATE and server sent 2 pids"});
}

void TestCmGame::handEndWithoutScores()
{
    ConnectionManagerHarness h;
    AllSignals all(h.cm);
    // Tiles of a hand without scores are not looked at.
    receiveGame(h, gameFrame(gp::end_hand{3, {}, protocolTiles({99}), {}, 5, true, 0}));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const QByteArray signal = signature(&ConnectionManager::handEndNonScoring);
    QCOMPARE(all.emitted(), QList<QByteArray>{signal});
    // The type on the wire counts from one less than the client's: 5 arrives as 6. The scoring
    // hand end shifts it likewise, from 2 to 3.
    QCOMPARE(all.arguments(signal), (QVariantList{table, 6, true}));
}

void TestCmGame::handEndWithScoresKeepsTheLastScoreOfAPlayer()
{
    ConnectionManagerHarness h;
    h.cm.update_player_name(10, QStringLiteral("Aki"));
    h.cm.update_player_name(11, QStringLiteral("Ben"));
    AllSignals all(h.cm);

    // Player 10 appears twice, with 8 and then 16. The scores are kept by player id and the later
    // record replaces the earlier, so two entries remain and the hand score 16 brings the round
    // score 32.
    receiveGame(h, gameFrame(gp::end_hand{3, {scoreOf(10, 8), scoreOf(11, -8), scoreOf(10, 16)}, protocolTiles({1}),
                                          protocolTiles({2, 3}), 2, false, 0}));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const QByteArray signal = signature(&ConnectionManager::handEndScoring);
    QCOMPARE(all.emitted(), QList<QByteArray>{signal});
    const QVariantList arguments = all.arguments(signal);
    QCOMPARE(arguments.at(0), QVariant(table));
    const auto endHand = arguments.at(1).value<EndHandScoring>();
    QCOMPARE(endHand.endOfGame, false);
    QCOMPARE(endHand.type, 3);
    QCOMPARE(endHand.doraTiles, tiles({1}));
    QCOMPARE(endHand.uraDoraTiles, tiles({2, 3}));
    QCOMPARE(endHand.scores.size(), 2u);
    const player_score& aki = endHand.scores.at(10);
    QCOMPARE(aki.pid, 10);
    QCOMPARE(aki.name, QStringLiteral("Aki"));
    QCOMPARE(aki.handScore, 16);
    QCOMPARE(aki.roundScore, 32);
    QCOMPARE(aki.winner, 1);
    QCOMPARE(aki.payment, 125);
    const player_score& ben = endHand.scores.at(11);
    QCOMPARE(ben.name, QStringLiteral("Ben"));
    QCOMPARE(ben.handScore, -8);
    QCOMPARE(ben.winner, 0);
    // Both names were set beforehand, so converting the scores has no reason to ask the server for
    // one.
    QVERIFY(h.sent().empty());
}

// With the game side telling who sits at the table, a board naming thousands of others converts and
// names only the table's players: no stranger's name is asked of the server, and a stranger's score
// that no converter would take is never read.
void TestCmGame::scoresOfStrangersAreDroppedUnread()
{
    ConnectionManagerHarness h;
    h.cm.update_player_name(10, QStringLiteral("Aki"));
    const std::set<qint32> seated{10, 11};
    // The callback decides for each table and player whether a score is kept. Tests that set none,
    // such as the one above, get the scores of everyone in the message.
    h.cm.setTablePlayers([&](qint32 tableId, qint32 playerId) { return tableId == table && seated.count(playerId); });
    AllSignals all(h.cm);
    std::vector<gp::score> scores{scoreOf(10, 8)};
    // The ids 5000 to 14999 are 10,000 strangers; with 4999 added below they make the 10,001 of
    // the log line. Player 11 comes after all of them, so the reading has to go on to the end of
    // the list.
    for (std::int32_t pid = 5000; pid < 15000; ++pid)
        scores.push_back(scoreOf(pid, 4));
    gp::score unreadable = scoreOf(4999, 1);
    unreadable.points.assign(1000, gp::score_tuple{1, 1});
    scores.push_back(unreadable);
    scores.push_back(scoreOf(11, -8));

    LogCapture log;
    receiveGame(h, gameFrame(gp::end_hand{3, scores, {}, {}, 2, false, 0}));

    QCOMPARE(h.exceptions, std::vector<std::string>{});
    const auto endHand = all.arguments(signature(&ConnectionManager::handEndScoring)).at(1).value<EndHandScoring>();
    QCOMPARE(endHand.scores.size(), 2u);
    QCOMPARE(endHand.scores.at(10).name, QStringLiteral("Aki"));
    QCOMPARE(endHand.scores.at(11).handScore, -8);
    // The one name unknown among the table's players is asked for; nobody else's.
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(h.sent().front(), finished_frame(pp::player_query_packet{11}));
    QVERIFY(log.contains(QStringLiteral("hand end: 10001 scores of players not at table %1 dropped").arg(table)));
}

// Mended: every hand end naming strangers wrote its line, so that a server could grow the log without
// bound. A table is told once; a flood over ever new tables, for the first few, then in one line.
void TestCmGame::strangersScoresAreToldOnceATable()
{
    ConnectionManagerHarness h;
    h.cm.setTablePlayers([](qint32, qint32 playerId) { return playerId == 10; });
    const QByteArray end = gameFrame(gp::end_hand{3, {scoreOf(10, 8), scoreOf(5000, 4)}, {}, {}, 2, false, 0});
    LogCapture log;
    // A hundred hand ends at the same table produce a single line, which then keeps its place in
    // the budget for the tables that follow.
    for (int k = 0; k < 100; ++k)
        receiveGame(h, end);
    QCOMPARE(log.texts(QtWarningMsg),
             QStringList{QStringLiteral("hand end: 1 scores of players not at table %1 dropped").arg(table)});
    // A thousand further tables, each ending ten hands. Table 9 has used one line already, so
    // fewer than the maximum are left for these, and the repeated hands at one table must not use
    // up more.
    for (qint32 id = 1000; id < 2000; ++id)
        for (int k = 0; k < 10; ++k)
            receiveGame(h, end, id);
    QCOMPARE(h.exceptions, std::vector<std::string>{});
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("scores of players not at table")).size(),
             qsizetype(TableLogBudget::maxTables));
    // The one line beyond the budget is the closing notice. It does not contain the phrase
    // filtered for above, which is why the two counts differ by one.
    QCOMPARE(log.texts(QtWarningMsg).size(), qsizetype(TableLogBudget::maxTables) + 1);
}

// Each row breaks one rule and leaves the rest of the message valid, so that the expected text can
// come only from the check it is meant for. The texts are compared exactly.
void TestCmGame::badValueTakesTheProtocolErrorPath_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("error");

    gp::game_data badWind = gameData(gp::game_state::start_hand, {10}, {});
    badWind.players[0].seat_wind = static_cast<gp::wind>(4);
    gp::game_data badMeld = gameData(gp::game_state::start_hand, {10}, {});
    // A chow is named by its lowest tile, and 8 is the nine of the first suit, so no run of three
    // can start there. The same meld with tile 0 is accepted elsewhere in these tests.
    badMeld.players[0].melds = {{gp::meld_type::chow, gp::meld_visibility{0}, {8}, -1, 255}};

    QTest::newRow("tile 42") << gameFrame(gp::tile_discarded{{42}, 12}) << "illegal tile 42";
    QTest::newRow("tile in a list") << gameFrame(gp::tiles_from_wall{protocolTiles({3, 100}), false})
                                    << "illegal tile 100";
    QTest::newRow("meld value 8") << gameFrame(gp::meld_suggestions{{{static_cast<gp::meld_type>(8), {1}}}, timeout})
                                  << "illegal meld value 8";
    QTest::newRow("wait condition 2") << gameFrame(gp::waiting_for{2, timeout, {}}) << "illegal wait condition";
    QTest::newRow("kong visibility 3") << gameFrame(gp::declare_kong{{27}, gp::meld_visibility{3}, 12})
                                       << "illegal visibility 3";
    QTest::newRow("prevalent wind 4") << gameFrame(gp::start_hand{1, 1, 2, 3, 4, {}, 0, {}, false, 0,
                                                                  static_cast<gp::wind>(4), 0, 0, 0})
                                      << "illegal wind 4";
    QTest::newRow("seat wind 4") << gameFrame(badWind) << "illegal wind 4";
    QTest::newRow("chow from a nine") << gameFrame(badMeld) << "illegal chow tile 8";
    QTest::newRow("game state 9") << gameFrame(gameData(static_cast<gp::game_state>(9), {}, {}))
                                  << "illegal game state 9";
    QTest::newRow("scored hand of type 3") << gameFrame(gp::end_hand{1, {scoreOf(10, 8)}, {}, {}, 3, false, 0})
                                           << "Unexpected scoring type";
    QTest::newRow("washout of type 0") << gameFrame(gp::end_hand{1, {}, {}, {}, 0, false, 0})
                                       << "Unexpected non scoring type";
    // A field has to be changed after scoreOf has filled the record, hence the lambda that is
    // called on the spot.
    QTest::newRow("won flag 2") << [] {
        gp::score score = scoreOf(10, 8);
        score.won = 2;
        return gameFrame(gp::end_hand{1, {score}, {}, {}, 0, false, 0});
    }() << "Server error in score";
    QTest::newRow("waiting for five players") << gameFrame(gp::waiting_for{0, timeout, {1, 2, 3, 4, 5}})
                                              << "illegal player count 5";
    QTest::newRow("six dora indicators at the hand's end")
        << gameFrame(gp::end_hand{1, {scoreOf(10, 8)}, std::vector<gp::tile>(6, {5}), {}, 0, false, 0})
        << "illegal dora count 6";
    QTest::newRow("six ura dora indicators at the hand's end")
        << gameFrame(gp::end_hand{1, {scoreOf(10, 8)}, {}, std::vector<gp::tile>(6, {5}), 0, false, 0})
        << "illegal dora count 6";
    // Class 0x29 is 41, a discarded tile. The tile 5 is there but the four bytes of the player id
    // are missing, so the second field runs past the end.
    QTest::newRow("truncated message") << hexArray("00 00 00 06 29 05")
                                       << "read past the end of message with class id 41";
    // The count claims 2,147,483,647 tiles with two bytes left in the message. It has to be
    // compared with the remaining data before any memory is reserved for the list.
    QTest::newRow("hostile list count") << hexArray("00 00 00 0b 1e 7f ff ff ff 05 01")
                                        << "count 2147483647 exceeds the data of message with class id 30";
    // Three bytes cannot hold the length and the class id, so there is no class to name in the
    // error text.
    QTest::newRow("nested message too short") << hexArray("00 00 00") << "nested message shorter than 5 bytes";
}

void TestCmGame::badValueTakesTheProtocolErrorPath()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    h.cm.update_player_name(10, QStringLiteral("Aki"));
    AllSignals all(h.cm);

    receiveGame(h, message);

    QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
    QCOMPARE(all.emitted(), QList<QByteArray>{});
    // The session is over: a later game message is not dispatched.
    receiveGame(h, gameFrame(gp::waiting_over{}));
    QCOMPARE(all.emitted(), QList<QByteArray>{});
}

// Every frame begins with its length, class 0x64, the table and the player, then the nested byte
// count and the nested frame. For ready the length is 0x1a, 26 bytes, of which the last 9 are
// nested: length 9, class 0x40 and player 17. Some nested messages repeat the player, others, such
// as mahjong and discard, leave that to the envelope.
void TestCmGame::actionSlotWritesItsFrame_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("frame");
    using CM = ConnectionManager;
    // Captured by value in the lambdas, because the actions run after this function has returned.
    const tile five(5);

    QTest::newRow("ready") << Action([](CM& cm) { cm.ready(4, 17); })
                           << "00 00 00 1a 64 00 00 00 04 00 00 00 11 00 00 00 09 00 00 00 09 40 00 00 00 11";
    QTest::newRow("mahjong") << Action([](CM& cm) { cm.call_mahjong(4, 17); })
                             << "00 00 00 16 64 00 00 00 04 00 00 00 11 00 00 00 05 00 00 00 05 43";
    QTest::newRow("bonus") << Action([](CM& cm) { cm.call_bonus(4, 17, tile(34)); })
                           << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3d 22 00 00 00 11";
    QTest::newRow("riichi") << Action([five](CM& cm) { cm.call_riichi(4, 17, five); })
                            << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3c 05 00 00 00 11";
    // The zero byte between tile 3 and the player id is the visibility; the caller of call_kong
    // does not choose it.
    QTest::newRow("kong asks for visibility 0") << Action([](CM& cm) { cm.call_kong(4, 17, tile(3)); })
                                                << "00 00 00 1c 64 00 00 00 04 00 00 00 11 00 00 00 0b 00 00 00 0b "
                                                   "3a 03 00 00 00 00 11";
    QTest::newRow("pong to kong") << Action([five](CM& cm) { cm.call_pong_to_kong(4, 17, five); })
                                  << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3b 05 00 00 00 11";
    QTest::newRow("pong") << Action([five](CM& cm) { cm.call_pong(4, 17, five); })
                          << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 39 05 00 00 00 11";
    QTest::newRow("chow") << Action([five](CM& cm) { cm.call_chow(4, 17, five); })
                          << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 38 05 00 00 00 11";
    QTest::newRow("autopass") << Action([](CM& cm) { cm.call_pass(4, 17, true); })
                              << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3e 00 00 00 11 01";
    // Leaving out the last argument means an ordinary pass: the final byte is 0, where the
    // autopass above sends 1.
    QTest::newRow("pass") << Action([](CM& cm) { cm.call_pass(4, 17); })
                          << "00 00 00 1b 64 00 00 00 04 00 00 00 11 00 00 00 0a 00 00 00 0a 3e 00 00 00 11 00";
    QTest::newRow("discard") << Action([five](CM& cm) { cm.discard_tile(4, 17, five); })
                             << "00 00 00 17 64 00 00 00 04 00 00 00 11 00 00 00 06 00 00 00 06 42 05";
    // Four different bytes in the table id and a player above 255 make a wrong byte order visible,
    // which the small ids of the other rows would show less clearly. Player 300 is 0x12c.
    QTest::newRow("discard of another table and player")
        << Action([](CM& cm) { cm.discard_tile(0x01020304, 300, tile(41)); })
        << "00 00 00 17 64 01 02 03 04 00 00 01 2c 00 00 00 06 00 00 00 06 42 29";
    // There is no player to name, so the envelope carries -1, written as four bytes of 0xff.
    QTest::newRow("reactivate without a player") << Action([](CM& cm) { cm.reactivate_table(4); })
                                                 << "00 00 00 16 64 00 00 00 04 ff ff ff ff 00 00 00 05 00 00 00 05 3f";
}

void TestCmGame::actionSlotWritesItsFrame()
{
    QFETCH(Action, action);
    QFETCH(QString, frame);
    ConnectionManagerHarness h;
    action(h.cm);
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), frame);
}

void TestCmGame::gameMessagesOverTheSocket()
{
    FakeGameServer server;
    QVERIFY(server.start());
    // The replies are set up before the client connects, since it starts the version check by
    // itself and the server must have an answer for each class id.
    server.replyTo(pp::version_packet::class_id, {finished_frame(pp::version_packet{101, 2, 6523})});
    server.replyTo(pp::game_version_packet::class_id, {finished_frame(pp::game_version_packet{101, 2, "2758"})});
    ConnectionManager cm(false);
    // The game's frames come without a login here.
    cm.setHoldsUntilLogin(false);
    std::vector<std::string> exceptions;
    QObject::connect(&cm, &ConnectionManager::exceptionCaught,
                     [&](const std::string& what) { exceptions.push_back(what); });
    QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
    QSignalSpy discarded(&cm, &ConnectionManager::tileDiscarded);
    QSignalSpy over(&cm, &ConnectionManager::waitingOver);
    // Has to come before connect_to. Qt Test also fails the test if the announced message never
    // appears, so this checks the warning as well as keeping it out of the output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^plain connection"));
    cm.connect_to(QStringLiteral("localhost"), server.port());
    QTRY_COMPARE(complete.count(), 1);
    // The client's two version requests are frames 0 and 1 at the server; the ping's answer and
    // the discard further down are therefore frames 2 and 3.
    QVERIFY(server.waitForFrames(2));

    // Counts what the server sends, so that the test knows when the client has read it all.
    std::uint64_t sentBytes =
        finished_frame(pp::version_packet{}).size() + finished_frame(pp::game_version_packet{101, 2, "2758"}).size();
    // Frames sent by this lambda are added to sentBytes. Anything written to the server directly
    // must be counted by hand, or the wait for the byte total at the end could finish too early.
    auto send = [&](qint32 tableId, qint32 playerId, const QByteArray& nested) {
        const std::vector<unsigned char> frame =
            finished_frame(pp::game_transport_packet{tableId, playerId, {nested.begin(), nested.end()}});
        sentBytes += frame.size();
        server.sendFrame(frame);
    };
    send(9, 17, gameFrame(gp::tile_discarded{{20}, 12}));
    send(4, 17, gameFrame(gp::game_ping{}));
    // The ping was sent after the discarded tile on the same stream. Once its answer is here, the
    // earlier message has been handled too, so the spy can be checked without a wait of its own.
    QVERIFY(server.waitForFrames(3));
    QCOMPARE(discarded.count(), 1);
    QCOMPARE(discarded.at(0), (QVariantList{9, 12, v(tile(20))}));
    // The server hands out received frames without their length, so these bytes begin with the
    // class id 0x64.
    QCOMPARE(toHex(server.receivedFrames()[2]),
             QStringLiteral("64 00 00 00 04 00 00 00 11 00 00 00 05 00 00 00 05 41"));

    cm.discard_tile(9, 17, tile(5));
    QVERIFY(server.waitForFrames(4));
    QCOMPARE(toHex(server.receivedFrames()[3]),
             QStringLiteral("64 00 00 00 09 00 00 00 11 00 00 00 06 00 00 00 06 42 05"));

    // A tile the client does not know ends the session; what follows is not dispatched, though it
    // is read: both frames go in one write, so no further notification would fetch the second.
    QByteArray both;
    for (const QByteArray& nested : {gameFrame(gp::tile_discarded{{42}, 12}), gameFrame(gp::waiting_over{})}) {
        const std::vector<unsigned char> frame =
            finished_frame(pp::game_transport_packet{9, 17, {nested.begin(), nested.end()}});
        sentBytes += frame.size();
        both.append(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    }
    server.sendRaw(both);
    // No signal tells that the second frame was dropped, so the test waits until the client has
    // read as many bytes as the server sent. Checking the count of waitingOver earlier would pass
    // even if the message were still under way.
    QVERIFY(mahjong::test::waitFor([&] { return cm.connection().bytesReceived() >= sentBytes; }, 5000));
    QCOMPARE(exceptions, std::vector<std::string>{"illegal tile 42"});
    QCOMPARE(over.count(), 0);
    // Still the one tile from the start of the test: the illegal tile 42 was refused before any
    // signal was emitted.
    QCOMPARE(discarded.count(), 1);
}

// The class with Q_OBJECT is defined in a source file, so the meta-object code that moc generates
// for it has to be included here, after the class definition.
MAHJONG_TEST_MAIN_CORE(TestCmGame)
#include "tst_cm_game.moc"
