#include "test_main.h"

#include "game_values/protocol_conversions.h"
#include "protocol/styx.h"

#include <QLocale>
#include <QtTest>

#include <limits>

namespace {

game_protocol::tile ptile(int code)
{
    return game_protocol::tile{static_cast<std::int8_t>(code)};
}

std::vector<game_protocol::tile> ptiles(std::initializer_list<int> codes)
{
    std::vector<game_protocol::tile> tiles;
    for (int code : codes)
        tiles.push_back(ptile(code));
    return tiles;
}

game_protocol::meld pmeld(int type, int visibility, int tileCode, std::int32_t from, int position)
{
    return game_protocol::meld{static_cast<game_protocol::meld_type>(type),
                               static_cast<game_protocol::meld_visibility>(visibility), ptile(tileCode), from,
                               static_cast<std::uint8_t>(position)};
}

// Runs the conversion and returns the server_error text, or an empty text when it was accepted.
template<class Convert>
QString errorOf(Convert convert)
{
    try {
        convert();
    } catch (const server_error& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

game_protocol::score sampleScore()
{
    game_protocol::score s;
    s.player_id = 42;
    s.hand_score = 64;
    s.round_score = 1064;
    s.unused = 99;
    s.points = {{1, 20}, {15, 2}, {157, 4}};
    s.points_total = 26;
    s.doubles = {{51, 1}, {200, 2}};
    s.doubles_total = 3;
    s.limits = {{27, -1}, {255, 7}};
    s.limits_total = 500;
    s.tile_groups = {{2, ptiles({0, 1, 2})}, {0, ptiles({31, 31})}};
    s.won = 1;
    s.settlement = -32;
    s.payment = std::int64_t(5) << 32;
    return s;
}

} // namespace

class TestProtocolRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tiles();
    void tileCodesOutsideTheSetAreRefused_data();
    void tileCodesOutsideTheSetAreRefused();
    void timeSpan();
    void melds();
    void meldErrors_data();
    void meldErrors();
    void meldOffers();
    void meldOfferErrors();
    void roundScores();
    void tileGroups_data();
    void tileGroups();
    void playerScore();
    void playerScoreErrors();
    void tournamentRankings();
    void prizeConfiguration();
    void prizeConfigurationOfOneStructure();
    void overlappingPlacesReplaceTheEarlierValue();
    void clientConfig();
    void lobbySummary();
    void comingEvents();
    void highscores();
    void tournamentStatus();
    void protocolEnumerations();
};

void TestProtocolRecords::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestProtocolRecords::tiles()
{
    QCOMPARE(tile_from_protocol(ptile(-1)), tile(255));
    QCOMPARE(tile_from_protocol(ptile(41)), tile(41));
    QCOMPARE(tile_to_protocol(tile(255)).code, std::int8_t(-1));
    QCOMPARE(tile_to_protocol(tile(22)).code, std::int8_t(22));
    QCOMPARE(tiles_from_protocol(ptiles({5, -1, 0, 33})), (tile_vector{tile(5), tile(255), tile(0), tile(33)}));
    QVERIFY(tiles_from_protocol({}).empty());
}

void TestProtocolRecords::tileCodesOutsideTheSetAreRefused_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    QTest::newRow("42") << 42 << "illegal tile 42";
    QTest::newRow("127") << 127 << "illegal tile 127";
    QTest::newRow("-2") << -2 << "illegal tile 254";
    QTest::newRow("-128") << -128 << "illegal tile 128";
}

void TestProtocolRecords::tileCodesOutsideTheSetAreRefused()
{
    QFETCH(int, code);
    QFETCH(QString, error);
    QCOMPARE(errorOf([&] { tile_from_protocol(ptile(code)); }), error);
    QCOMPARE(errorOf([&] { tiles_from_protocol(ptiles({1, code})); }), error);
}

void TestProtocolRecords::timeSpan()
{
    const TimeSpan span = timespan_from_protocol({1500, 1709647500123});
    QCOMPARE(span.start(), QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 500), Qt::UTC));
    QCOMPARE(span.end(), QDateTime(QDate(2024, 3, 5), QTime(14, 5, 0, 123), Qt::UTC));
}

void TestProtocolRecords::melds()
{
    const std::vector<meld_tuple> melds = melds_from_protocol({
        pmeld(0, 0, 6, 17, 2),    // chow of Bamboo 7, its highest tile claimed
        pmeld(2, 2, 31, -1, 255), // concealed kong of Green dragons
        pmeld(4, 0, 22, 9, 0),    // pong to kong
        pmeld(5, 1, 27, -1, 1),   // pair
        pmeld(7, 0, 35, -1, 255), // bonus tile
        pmeld(6, 0, -1, -1, 0),   // riichi
        pmeld(1, 0, 40, 3, 2),    // pong
        pmeld(3, 0, 0, -1, 255),  // mahjong
    });
    const std::vector<meld_tuple> expected{
        {CHOW, 0, tile(6), 17, 2},  {KONG, 2, tile(31), -1, 255}, {PONG_TO_KONG, 0, tile(22), 9, 0},
        {PAIR, 1, tile(27), -1, 1}, {BONUS, 0, tile(35), -1, 255}, {RIICHI, 0, tile(255), -1, 0},
        {PONG, 0, tile(40), 3, 2},  {MAHJONG, 0, tile(0), -1, 255},
    };
    QCOMPARE(melds, expected);
}

void TestProtocolRecords::meldErrors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("visibility");
    QTest::addColumn<int>("tileCode");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("error");

    QTest::newRow("meld type 8") << 8 << 0 << 1 << 255 << "illegal meld value 8";
    QTest::newRow("visibility 3") << 1 << 3 << 1 << 255 << "illegal visibility 3";
    QTest::newRow("tile 42") << 1 << 0 << 42 << 255 << "illegal tile 42";
    QTest::newRow("chow of Bamboo 8") << 0 << 0 << 7 << 0 << "illegal chow tile 7";
    QTest::newRow("chow of Circle 9") << 0 << 0 << 26 << 0 << "illegal chow tile 26";
    QTest::newRow("chow of a wind") << 0 << 0 << 27 << 0 << "illegal chow tile 27";
    QTest::newRow("chow of a season") << 0 << 0 << 40 << 0 << "illegal chow tile 40";
    QTest::newRow("chow claimed at 3") << 0 << 0 << 0 << 3 << "illegal claimed position 3";
    QTest::newRow("pong claimed at 3") << 1 << 0 << 5 << 3 << "illegal claimed position 3";
    QTest::newRow("kong claimed at 4") << 2 << 0 << 5 << 4 << "illegal claimed position 4";
    QTest::newRow("pair claimed at 2") << 5 << 0 << 5 << 2 << "illegal claimed position 2";
    QTest::newRow("bonus claimed at 1") << 7 << 0 << 35 << 1 << "illegal claimed position 1";
    QTest::newRow("claimed at 254") << 1 << 0 << 5 << 254 << "illegal claimed position 254";
    QTest::newRow("chow of Bamboo 7 at 2") << 0 << 0 << 6 << 2 << "";
    QTest::newRow("chow of Character 1") << 0 << 0 << 9 << 0 << "";
    QTest::newRow("kong claimed at 3") << 2 << 0 << 5 << 3 << "";
    QTest::newRow("pong to kong claimed at 3") << 4 << 0 << 5 << 3 << "";
}

void TestProtocolRecords::meldErrors()
{
    QFETCH(int, type);
    QFETCH(int, visibility);
    QFETCH(int, tileCode);
    QFETCH(int, position);
    QFETCH(QString, error);
    QCOMPARE(errorOf([&] { melds_from_protocol({pmeld(type, visibility, tileCode, 5, position)}); }), error);
}

void TestProtocolRecords::meldOffers()
{
    using game_protocol::meld_type;
    const meld_offer_vector offers = meld_offers_from_protocol({
        {meld_type::chow, ptile(18)},
        {meld_type::pong, ptile(32)},
        {meld_type::riichi, ptile(3)},
        {meld_type::bonus, ptile(38)},
        {meld_type::mahjong, ptile(32)},
    });
    QCOMPARE(offers, (meld_offer_vector{{CHOW, tile(18)}, {PONG, tile(32)}, {RIICHI, tile(3)}, {BONUS, tile(38)},
                                        {MAHJONG, tile(32)}}));
}

void TestProtocolRecords::meldOfferErrors()
{
    using game_protocol::meld_type;
    QCOMPARE(errorOf([] { meld_offers_from_protocol({{static_cast<meld_type>(9), ptile(1)}}); }),
             QStringLiteral("illegal meld value 9"));
    QCOMPARE(errorOf([] { meld_offers_from_protocol({{meld_type::chow, ptile(25)}}); }),
             QStringLiteral("illegal chow tile 25"));
    QCOMPARE(errorOf([] { meld_offers_from_protocol({{meld_type::pong, ptile(60)}}); }),
             QStringLiteral("illegal tile 60"));
}

void TestProtocolRecords::roundScores()
{
    QCOMPARE(round_scores_from_protocol({{7, 1500, 2}, {9, -300, 0}}),
             (round_score_vector{{7, 1500, 2}, {9, -300, 0}}));
    QCOMPARE(tournament_round_score_from_protocol({7, 24, 5}), (TournamentRoundScore{7, 24, 5}));
    QCOMPARE(TournamentRoundScore(), (TournamentRoundScore{-1, 0, 0}));
}

void TestProtocolRecords::tileGroups_data()
{
    QTest::addColumn<int>("tileCount");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QString>("error");

    QTest::newRow("last tile marked") << 3 << 3 << "";
    QTest::newRow("none marked") << 3 << 0 << "";
    QTest::newRow("one past the end") << 3 << 4 << "illegal highlight index 4";
    QTest::newRow("empty group") << 0 << 0 << "";
    QTest::newRow("empty group marked") << 0 << 1 << "illegal highlight index 1";
    QTest::newRow("largest byte") << 4 << 255 << "illegal highlight index 255";
}

void TestProtocolRecords::tileGroups()
{
    QFETCH(int, tileCount);
    QFETCH(int, highlight);
    QFETCH(QString, error);
    game_protocol::tile_group group;
    group.highlight = static_cast<std::uint8_t>(highlight);
    for (int i = 0; i < tileCount; ++i)
        group.tiles.push_back(ptile(i));
    QCOMPARE(errorOf([&] {
                 const tile_group converted = tile_group_from_protocol(group);
                 QCOMPARE(converted.highlightIndex, highlight);
                 QCOMPARE(converted.tiles.size(), std::size_t(tileCount));
             }),
             error);
    QCOMPARE(errorOf([&] { tile_groups_from_protocol({{}, group}); }), error);
}

void TestProtocolRecords::playerScore()
{
    const player_score score = player_score_from_protocol(sampleScore());
    QCOMPARE(score.pid, 42);
    QVERIFY(score.name.isEmpty());
    QCOMPARE(end_hand_scoring_from_protocol(sampleScore()), score);
    QCOMPARE(score.winner, 1);
    QCOMPARE(score.points, (std::vector<score_tuple>{{"Going mahjong", 20}, {"Pair", 2}, {"UNKNOWN SCORE NAME", 4}}));
    QCOMPARE(score.doubles, (std::vector<score_tuple>{{"Dragon pong", 1}, {"UNKNOWN DOUBLE NAME", 2}}));
    QCOMPARE(score.limits, (std::vector<score_tuple>{{"Thirteen unique wonders", -1}, {"UNKNOWN DOUBLE NAME", 7}}));
    QCOMPARE(score.pointsTotal, 26);
    QCOMPARE(score.doublesTotal, 3);
    QCOMPARE(score.limitsTotal, 500);
    QCOMPARE(score.handScore, 64);
    QCOMPARE(score.settlement, -32);
    QCOMPARE(score.roundScore, 1064);
    // The payment keeps its 64 bits: amounts above 2^31 cents show as they are.
    QCOMPARE(score.payment, qint64(5) << 32);
    QCOMPARE(score.tileGroups,
             (std::vector<tile_group>{{{tile(0), tile(1), tile(2)}, 2}, {{tile(31), tile(31)}, 0}}));

    game_protocol::score loser = sampleScore();
    loser.won = 0;
    loser.payment = -(std::int64_t(3) << 31);
    const player_score lost = player_score_from_protocol(loser);
    QCOMPARE(lost.winner, 0);
    QCOMPARE(lost.payment, -(qint64(3) << 31));
}

void TestProtocolRecords::playerScoreErrors()
{
    game_protocol::score s = sampleScore();
    s.won = 2;
    QCOMPARE(errorOf([&] { player_score_from_protocol(s); }), QStringLiteral("Server error in score"));
    s = sampleScore();
    s.tile_groups[1].highlight = 3;
    QCOMPARE(errorOf([&] { player_score_from_protocol(s); }), QStringLiteral("illegal highlight index 3"));
    s = sampleScore();
    s.tile_groups[0].tiles[1] = ptile(99);
    QCOMPARE(errorOf([&] { player_score_from_protocol(s); }), QStringLiteral("illegal tile 99"));
}

void TestProtocolRecords::tournamentRankings()
{
    const TournamentRankings rankings =
        tournament_rankings_from_protocol({{7, "Zo\xC3\xAB", 13, 4, 250000, true}, {8, "b", -1, 0, 0, false}});
    QCOMPARE(rankings.size(), std::size_t(2));
    QCOMPARE(rankings[0].pid, 7);
    QCOMPARE(rankings[0].name, QStringLiteral("Zo\u00EB"));
    QCOMPARE(rankings[0].halfTablePoints, 13);
    QCOMPARE(rankings[0].competitionPoints, 4);
    QCOMPARE(rankings[0].payout, qint64(250000));
    QVERIFY(rankings[0].trailingFlag);
    QVERIFY(!rankings[1].trailingFlag);

    const TournamentRanking defaults;
    QCOMPARE(defaults.pid, -1);
    QVERIFY(defaults.name.isEmpty());
    QCOMPARE(defaults.halfTablePoints, -1);
    QCOMPARE(defaults.competitionPoints, -1);
    QVERIFY(defaults.trailingFlag);
}

void TestProtocolRecords::prizeConfiguration()
{
    game_protocol::prize_structure small;
    small.min_players = 2;
    small.elements = {{1, game_protocol::pot_share{700}}, {2, game_protocol::pot_share{300}}};
    small.last_paid_place = 3;
    game_protocol::prize_structure large;
    large.min_players = 10;
    large.elements = {{1, game_protocol::pot_share{500}}, {2, game_protocol::int_value{300}}, {4, {}}};
    large.last_paid_place = 10;

    const tournament_prize_configuration_t configuration = prize_configuration_from_protocol({small, large});
    QCOMPARE(configuration.size(), std::size_t(2));
    auto it = configuration.begin();
    QCOMPARE(it->first, (Range<int>{2, 9}));
    const prize_structure_t& first = it->second;
    QCOMPARE(first.size(), std::size_t(2));
    QCOMPARE(first.begin()->first, (Range<int>{1, 1}));
    QCOMPARE(std::any_cast<pot_share_t>(first.begin()->second).share, 700);
    QCOMPARE(std::next(first.begin())->first, (Range<int>{2, 3}));
    QCOMPARE(std::any_cast<pot_share_t>(std::next(first.begin())->second).share, 300);

    ++it;
    QCOMPARE(it->first, (Range<int>{10, std::numeric_limits<int>::max()}));
    const prize_structure_t& second = it->second;
    QCOMPARE(second.size(), std::size_t(3));
    auto place = second.begin();
    QCOMPARE(place->first, (Range<int>{1, 1}));
    QCOMPARE(std::any_cast<pot_share_t>(place->second).share, 500);
    ++place;
    QCOMPARE(place->first, (Range<int>{2, 3}));
    QVERIFY(!place->second.has_value()); // a prize of another kind
    ++place;
    QCOMPARE(place->first, (Range<int>{4, 10}));
    QVERIFY(!place->second.has_value()); // no prize at all

    // Looking up a player count or a place finds the range that contains it.
    QCOMPARE(configuration.find(Range<int>{5, 5})->first, (Range<int>{2, 9}));
    QCOMPARE(configuration.find(Range<int>{1000, 1000})->first, (Range<int>{10, std::numeric_limits<int>::max()}));
    QVERIFY(configuration.find(Range<int>{1, 1}) == configuration.end());
    QCOMPARE(second.find(Range<int>{7, 7})->first, (Range<int>{4, 10}));
}

void TestProtocolRecords::prizeConfigurationOfOneStructure()
{
    game_protocol::prize_structure structure;
    structure.min_players = 2;
    structure.elements = {{1, game_protocol::pot_share{500}}, {2, game_protocol::pot_share{300}}};
    structure.last_paid_place = 3;
    const tournament_prize_configuration_t configuration = prize_configuration_from_protocol({structure});
    const prize_structure_t& places = configuration.find(Range<int>{40, 40})->second;
    QCOMPARE(std::any_cast<pot_share_t>(places.find(Range<int>{1, 1})->second).share, 500);
    QCOMPARE(std::any_cast<pot_share_t>(places.find(Range<int>{2, 2})->second).share, 300);
    QCOMPARE(std::any_cast<pot_share_t>(places.find(Range<int>{3, 3})->second).share, 300);
    QVERIFY(places.find(Range<int>{4, 4}) == places.end());
    QVERIFY(prize_configuration_from_protocol({}).empty());
}

void TestProtocolRecords::overlappingPlacesReplaceTheEarlierValue()
{
    // Elements out of order overlap an earlier range; the later value replaces the earlier one.
    game_protocol::prize_structure structure;
    structure.min_players = std::numeric_limits<std::int32_t>::min();
    structure.elements = {{1, game_protocol::pot_share{600}}, {1, game_protocol::pot_share{400}}};
    structure.last_paid_place = 2;
    game_protocol::prize_structure next = structure;
    next.min_players = std::numeric_limits<std::int32_t>::min();
    const tournament_prize_configuration_t configuration = prize_configuration_from_protocol({structure, next});
    QCOMPARE(configuration.size(), std::size_t(1));
    const prize_structure_t& places = configuration.begin()->second;
    QCOMPARE(places.size(), std::size_t(1));
    QCOMPARE(std::any_cast<pot_share_t>(places.begin()->second).share, 400);
}

void TestProtocolRecords::clientConfig()
{
    const ClientConfig full = client_config_from_protocol({"chat.example.org:5223", "conference.example.org",
                                                           "lobby@conference.example.org", "search.example.org"});
    QCOMPARE(full.xmppServer(), QStringLiteral("chat.example.org:5223"));
    QCOMPARE(full.conferenceService(), QStringLiteral("conference.example.org"));
    QCOMPARE(full.lobbyRoom(), QStringLiteral("lobby@conference.example.org"));
    QCOMPARE(full.searchService(), QStringLiteral("search.example.org"));

    const ClientConfig partial = client_config_from_protocol({"h\xC3\xA9.example", "", "room", ""});
    QCOMPARE(partial.xmppServer(), QStringLiteral("h\u00E9.example"));
    QVERIFY(partial.conferenceService().isNull());
    QVERIFY(!partial.hasConferenceService());
    QCOMPARE(partial.lobbyRoom(), QStringLiteral("room"));
    QVERIFY(partial.searchService().isNull());
    QCOMPARE(client_config_from_protocol({}), ClientConfig());
}

void TestProtocolRecords::lobbySummary()
{
    const lobby_summary_t summary = lobby_summary_from_protocol({120, {5, 9, 2}, 17});
    QCOMPARE(summary.playersOnline, 120);
    QCOMPARE(summary.tablesInPlay, 17);
    QCOMPARE(summary.latestLogins, (std::vector<qint32>{5, 9, 2}));
}

void TestProtocolRecords::comingEvents()
{
    game_protocol::coming_events events;
    events.events = {{0, 1500}, {0, 1709647500123}};
    QCOMPARE(coming_events_from_protocol(events),
             (ComingEvents{{0, QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 500), Qt::UTC)},
                           {0, QDateTime(QDate(2024, 3, 5), QTime(14, 5, 0, 123), Qt::UTC)}}));
    events.events.push_back({1, 0});
    QCOMPARE(errorOf([&] { coming_events_from_protocol(events); }), QStringLiteral("Unexpected coming event type"));
}

void TestProtocolRecords::highscores()
{
    QCOMPARE(highscore_list_from_protocol({{77, "Ann", 123456789012}, {78, "\xE6\x9D\x8E", -5}}),
             (HighscoreList{{"Ann", 123456789012}, {QStringLiteral("\u674E"), -5}}));
}

void TestProtocolRecords::tournamentStatus()
{
    for (unsigned status = 0; status <= 7; ++status)
        QCOMPARE(unsigned(tournament_status_from_protocol(status)), status);
    QCOMPARE(errorOf([] { tournament_status_from_protocol(8); }), QStringLiteral("illegal tournament status 8"));
}

void TestProtocolRecords::protocolEnumerations()
{
    QCOMPARE(wind_from_protocol(game_protocol::wind::north), NORTH);
    QCOMPARE(errorOf([] { wind_from_protocol(static_cast<game_protocol::wind>(4)); }), QStringLiteral("illegal wind 4"));
    QCOMPARE(meld_from_protocol(game_protocol::meld_type::pong_to_kong), PONG_TO_KONG);
    QCOMPARE(visibility_from_protocol(static_cast<game_protocol::meld_visibility>(2)), 2);
    QCOMPARE(server_game_state_from_protocol(static_cast<game_protocol::game_state>(8)),
             server_game_state::INITIAL_STATE);
    QCOMPARE(errorOf([] { server_game_state_from_protocol(static_cast<game_protocol::game_state>(255)); }),
             QStringLiteral("illegal game state 255"));
}

MAHJONG_TEST_MAIN_CORE(TestProtocolRecords)
#include "tst_protocol_records.moc"
