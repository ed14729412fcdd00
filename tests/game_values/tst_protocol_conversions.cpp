#include "test_main.h"

#include "game_values/hand_limits.h"
#include "game_values/protocol_conversions.h"
#include "game_values/scoring_names.h"
#include "protocol/styx.h"

#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <limits>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

using Converter = std::function<int(int)>;

// Each converter by name, taking the protocol value as an int and giving the client value as one.
Converter converterNamed(const QString& name)
{
    static const std::map<QString, Converter> converters{
        {"meld", [](int v) { return int(meld_from_protocol(unsigned(v))); }},
        {"visibility", [](int v) { return visibility_from_protocol(unsigned(v)); }},
        {"wind", [](int v) { return int(wind_from_protocol(v)); }},
        {"ruleset", [](int v) { return int(ruleset_from_protocol(v)); }},
        {"game type", [](int v) { return int(game_type_from_protocol(v)); }},
        {"settlement", [](int v) { return settlement_from_protocol(v); }},
        {"game state", [](int v) { return int(server_game_state_from_protocol(unsigned(v))); }},
        {"wait condition", [](int v) { return int(wait_condition_from_protocol(v)); }},
        {"coming event", [](int v) { return coming_event_type_from_protocol(v); }},
        {"scoring type", [](int v) { return scoring_type_from_protocol(unsigned(v)); }},
        {"non scoring type", [](int v) { return endhand_reason_from_protocol(unsigned(v)); }},
        {"web page", [](int v) { return int(web_page_request_from_protocol(unsigned(v))); }},
        {"web page out", [](int v) { return int(web_page_request_to_protocol(WebPageRequest::enum_t(v))); }},
        {"join failed", [](int v) { return int(join_failed_reason_from_protocol(v)); }},
        {"register status", [](int v) { return int(register_status_from_protocol(v)); }},
        {"kick reason", [](int v) { return int(kick_reason_from_protocol(v)); }},
        {"winner", [](int v) { return winner_from_protocol(v); }},
        {"tile", [](int v) { return int(tile_from_code(std::uint8_t(v)).code()); }},
    };
    return converters.at(name);
}

// A translator that tags every "Scores" text, to prove the names go through the translator.
class ScoresTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "Scores") != 0)
            return QString();
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
};

} // namespace

class TestProtocolConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void acceptedValues_data();
    void acceptedValues();
    void refusedValues_data();
    void refusedValues();
    void meldTypesMapOneToOne();
    void datetimes_data();
    void datetimes();
    void datetimesOutOfRangeTakeTheNearerEnd_data();
    void datetimesOutOfRangeTakeTheNearerEnd();
    void bonusTables_data();
    void bonusTables();
    void scoringNames_data();
    void scoringNames();
    void scoringNamesAreTranslated();
    void listsBeyondAHand_data();
    void listsBeyondAHand();
};

void TestProtocolConversions::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestProtocolConversions::acceptedValues_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QList<int>>("protocol");
    QTest::addColumn<QList<int>>("client");

    QTest::newRow("meld") << "meld" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                          << QList<int>{CHOW, PONG, KONG, MAHJONG, PONG_TO_KONG, PAIR, RIICHI, BONUS};
    QTest::newRow("visibility") << "visibility" << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("wind") << "wind" << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 2, 3};
    QTest::newRow("ruleset") << "ruleset" << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("game type") << "game type" << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("settlement") << "settlement" << QList<int>{0, 1, 2, 3} << QList<int>{1, 2, 3, 0};
    QTest::newRow("game state") << "game state" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 0};
    QTest::newRow("wait condition") << "wait condition" << QList<int>{0, 1} << QList<int>{0, 1};
    QTest::newRow("coming event") << "coming event" << QList<int>{0} << QList<int>{0};
    QTest::newRow("scoring type") << "scoring type" << QList<int>{0, 1, 2, 4} << QList<int>{1, 2, 3, 5};
    QTest::newRow("non scoring type") << "non scoring type" << QList<int>{3, 4, 5, 6, 7, 8}
                                      << QList<int>{4, 5, 6, 7, 8, 9};
    QList<int> pages;
    for (int page = 0; page <= 13; ++page)
        pages << page;
    QTest::newRow("web page") << "web page" << pages << pages;
    QTest::newRow("web page out") << "web page out" << pages << pages;
    QTest::newRow("join failed") << "join failed" << QList<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8}
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("register status") << "register status" << QList<int>{1, 2, 3, 4, 5, 6, 7}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("kick reason") << "kick reason" << QList<int>{0, 1, 2, 3, 4, 5, 65536 + 5}
                                 << QList<int>{0, 1, 2, 3, 4, 5, 5};
    QTest::newRow("winner") << "winner" << QList<int>{0, 1} << QList<int>{0, 1};
    QTest::newRow("tile") << "tile" << QList<int>{0, 26, 27, 33, 34, 41, 255} << QList<int>{0, 26, 27, 33, 34, 41, 255};
}

void TestProtocolConversions::acceptedValues()
{
    QFETCH(QString, converter);
    QFETCH(QList<int>, protocol);
    QFETCH(QList<int>, client);
    const Converter convert = converterNamed(converter);
    for (qsizetype i = 0; i < protocol.size(); ++i)
        QCOMPARE(convert(protocol[i]), client[i]);
}

void TestProtocolConversions::refusedValues_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("meld 8") << "meld" << 8 << "illegal meld value 8";
    QTest::newRow("meld -1 is out of range") << "meld" << -1 << "illegal meld value 4294967295";
    QTest::newRow("visibility 3") << "visibility" << 3 << "illegal visibility 3";
    QTest::newRow("wind 4") << "wind" << 4 << "illegal wind 4";
    QTest::newRow("wind -1") << "wind" << -1 << "illegal wind -1";
    QTest::newRow("ruleset 3") << "ruleset" << 3 << "illegal ruleset value 3";
    QTest::newRow("ruleset -1") << "ruleset" << -1 << "illegal ruleset value -1";
    QTest::newRow("game type 7") << "game type" << 7 << "illegal game_type value 7";
    QTest::newRow("settlement 4") << "settlement" << 4 << "illegal settlement value 4";
    QTest::newRow("settlement -1") << "settlement" << -1 << "illegal settlement value -1";
    QTest::newRow("game state 9") << "game state" << 9 << "illegal game state 9";
    QTest::newRow("wait condition 2") << "wait condition" << 2 << "illegal wait condition";
    QTest::newRow("wait condition -1") << "wait condition" << -1 << "illegal wait condition";
    QTest::newRow("coming event 1") << "coming event" << 1 << "Unexpected coming event type";
    QTest::newRow("washout as scored") << "scoring type" << 3 << "Unexpected scoring type";
    QTest::newRow("scoring type 5") << "scoring type" << 5 << "Unexpected scoring type";
    QTest::newRow("scored as washout") << "non scoring type" << 2 << "Unexpected non scoring type";
    QTest::newRow("non scoring type 9") << "non scoring type" << 9 << "Unexpected non scoring type";
    QTest::newRow("web page 14") << "web page" << 14 << "Unexpected web page type type";
    QTest::newRow("web page out 14") << "web page out" << 14 << "Unexpected web page type type";
    QTest::newRow("web page out -1") << "web page out" << -1 << "Unexpected web page type type";
    QTest::newRow("join code 0") << "join failed" << 0 << "Unexpected join failed reason: 0";
    QTest::newRow("join code 9") << "join failed" << 9 << "Unexpected join failed reason: 9";
    QTest::newRow("join code -2") << "join failed" << -2 << "Unexpected join failed reason: -2";
    QTest::newRow("register status 0") << "register status" << 0 << "Unexpected join failed reason: 0";
    QTest::newRow("register status 8") << "register status" << 8 << "Unexpected join failed reason: 8";
    QTest::newRow("kick reason 6") << "kick reason" << 6 << "Unexpected kick reason: 6";
    QTest::newRow("kick reason as 16 bits") << "kick reason" << 65535 << "Unexpected kick reason: -1";
    QTest::newRow("winner 2") << "winner" << 2 << "Server error in score";
    QTest::newRow("tile 42") << "tile" << 42 << "illegal tile 42";
    QTest::newRow("tile 254") << "tile" << 254 << "illegal tile 254";
}

void TestProtocolConversions::refusedValues()
{
    QFETCH(QString, converter);
    QFETCH(int, value);
    QFETCH(QString, error);
    try {
        converterNamed(converter)(value);
        QFAIL("the value was accepted");
    } catch (const server_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
}

void TestProtocolConversions::meldTypesMapOneToOne()
{
    QCOMPARE(meld_from_protocol(6), RIICHI);
    QCOMPARE(meld_from_protocol(7), BONUS);
}

void TestProtocolConversions::datetimes_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("epoch") << qint64(0) << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("1500 ms") << qint64(1500) << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 500), Qt::UTC);
    QTest::newRow("2024") << qint64(1709647500123) << QDateTime(QDate(2024, 3, 5), QTime(14, 5, 0, 123), Qt::UTC);
    QTest::newRow("before the epoch") << qint64(-1500)
                                      << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 58, 500), Qt::UTC);
    QTest::newRow("first millisecond of year 1")
        << earliestProtocolTime << QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("last millisecond of year 9999")
        << latestProtocolTime << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
}

void TestProtocolConversions::datetimesOutOfRangeTakeTheNearerEnd_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("smallest 64-bit") << std::numeric_limits<qint64>::min() << earliestProtocolTime;
    QTest::newRow("just before year 1") << earliestProtocolTime - 1 << earliestProtocolTime;
    QTest::newRow("just after year 9999") << latestProtocolTime + 1 << latestProtocolTime;
    QTest::newRow("largest 64-bit") << std::numeric_limits<qint64>::max() << latestProtocolTime;
}

void TestProtocolConversions::datetimesOutOfRangeTakeTheNearerEnd()
{
    QFETCH(qint64, milliseconds);
    QFETCH(qint64, expected);
    const QDateTime converted = datetime_from_protocol(milliseconds);
    QVERIFY(converted.isValid());
    QCOMPARE(converted.toMSecsSinceEpoch(), expected);
    // A span between the two ends is still a plain 64-bit number of milliseconds.
    const TimeSpan span = timespan_from_protocol({std::numeric_limits<qint64>::min(), milliseconds});
    QCOMPARE(span.start().msecsTo(span.end()), expected - earliestProtocolTime);
}

void TestProtocolConversions::datetimes()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QDateTime, expected);
    const QDateTime converted = datetime_from_protocol(milliseconds);
    QCOMPARE(converted, expected);
    QCOMPARE(converted.timeSpec(), Qt::UTC);
    QCOMPARE(converted.toMSecsSinceEpoch(), milliseconds);
}

void TestProtocolConversions::bonusTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("bonuses");
    QTest::addColumn<QString>("error");

    const QString invalid = QStringLiteral("Invalid bonus table format");
    QTest::newRow("blanks everywhere allowed") << "[ 100, 0 , 0,-100]" << QList<int>{100, 0, 0, -100} << "";
    QTest::newRow("leading blanks") << "   [300,100,-100,-300]" << QList<int>{300, 100, -100, -300} << "";
    QTest::newRow("blank before the closing bracket") << "[1,2,3,-6 ]" << QList<int>{1, 2, 3, -6} << "";
    QTest::newRow("text after the bracket") << "[10,0,0,-10] and more" << QList<int>{10, 0, 0, -10} << "";
    QTest::newRow("all zero") << "[0,0,0,0]" << QList<int>{0, 0, 0, 0} << "";
    QTest::newRow("unbalanced") << "[10,0,0,-5]" << QList<int>{} << "Unbalanced bonus table from server";
    QTest::newRow("three values") << "[10,0,0]" << QList<int>{} << invalid;
    QTest::newRow("no brackets") << "10,0,0,-10" << QList<int>{} << invalid;
    QTest::newRow("no closing bracket") << "[10,0,0,-10" << QList<int>{} << invalid;
    QTest::newRow("tab before the bracket") << "\t[10,0,0,-10]" << QList<int>{} << invalid;
    QTest::newRow("empty") << "" << QList<int>{} << invalid;
    QTest::newRow("not a number") << "[a,0,0,0]" << QList<int>{} << invalid;
    QTest::newRow("semicolons") << "[10;0;0;-10]" << QList<int>{} << invalid;
    QTest::newRow("too large for an int") << "[9999999999,0,0,-9999999999]" << QList<int>{} << invalid;
    QTest::newRow("sum overflowing an int") << "[2147483647,2147483647,2,0]" << QList<int>{}
                                            << "Unbalanced bonus table from server";
}

void TestProtocolConversions::bonusTables()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, bonuses);
    QFETCH(QString, error);
    try {
        const BonusTable table = parse_bonus_table(text.toStdString());
        QVERIFY2(error.isEmpty(), "the text was accepted");
        QCOMPARE((QList<int>{table[0], table[1], table[2], table[3]}), bonuses);
    } catch (const server_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
}

void TestProtocolConversions::scoringNames_data()
{
    QTest::addColumn<unsigned>("element");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("doubles");

    // Every name by its element number, as the server numbers them.
    const char* const names[] = {
        "Bonus", "Going mahjong", "Kong of simples", "Kong of terminals", "Kong of honors",
        "Concealed kong of simples", "Concealed kong of terminals", "Concealed kong of honors", "Pong of simples",
        "Pong of terminals", "Pong of honors", "Concealed pong of simples", "Concealed pong of terminals",
        "Concealed pong of honors", "Chow", "Pair", "Pair of dragons", "Pair in own and prevailing wind",
        "Pair in own wind", "Pair in prevailing wind", "Filling only place", "Last tile from wall",
        "Heavens blessing", "Earths blessing", "Catching the moon from the bottom of the sea",
        "Gathering plum blossom from the roof", "Kong on kong", "Thirteen unique wonders", "Wriggly snake",
        "Imperial jade", "All honors", "Fourfold plenty", "Heads and tails", "Four large blessings special",
        "Three great scholars special", "Gates of heaven", "Buried treasure", "Chicken hand", "Pure double chow",
        "Mixed double chow", "Short straight", "Two terminal chows", "Pong of terminals or honors", "Melded kong",
        "One voided suit", "No honors", "Flower tiles", "Edge wait", "Closed wait", "Single wait", "Self drawn",
        "Dragon pong", "Tile hog", "Seat wind", "Prevalent wind", "Concealed hand", "Double pong",
        "Two concealed pongs", "Concealed kong", "All simples", "Outside hand", "Fully concealed hand",
        "Two melded kongs", "Last tile", "One melded one concealed kong", "Two dragons", "Melded hand", "All types",
        "Mixed shifted chows", "Half flush", "All pongs", "Two concealed kongs", "Mixed triple chow",
        "Mixed shifted pungs", "Last tile draw", "Last tile claim", "Out with replacement tile", "Reversible tiles",
        "Mixed straight", "Big three winds", "Lower four", "Upper four", "Knitted straight",
        "Lesser honors and knitted tiles", "Pure straight", "Three suited terminal chows", "Pure shifted chows",
        "All fives", "Triple pung", "Three concealed pungs", "Seven pairs", "Greater honors and knitted tiles",
        "All even pungs", "Full flush", "Pure triple chow", "Pure shifted pungs", "Upper tiles", "Middle tiles",
        "Lower tiles", "Four pure shifted chows", "Three kongs", "All terminals and honors", "Quadruple chow",
        "Four pure shifted pungs", "All terminals", "Little four winds", "Little three dragons",
        "Four concealed pungs", "Pure terminal chows", "Big four winds", "Big three dragons", "All green",
        "Nine gates", "Four kongs", "Seven shifted pairs", "Thirteen orphans", "Blessing of heaven",
        "Blessing of earth", "Blessing of man", "Pong of dragons", "Kong of dragons", "Pong in own wind",
        "Kong in own wind", "Pong in prevaling wind", "Kong in prevaling wind", "Three lesser scholars",
        "Three great scholars", "Four little joys", "Four large blessings", "Bouqet of flowers", "Bouqet of seasons",
        "Bouqet of flowers and seasons", "Pair of bonus tiles", "Three concealed pongs", "Bottom of the sea",
        "Winning on the roof", "Bottom of the river", "Opening a flower", "All chows", "No chows", "One suit only",
        "Major tiles any pair", "Major tiles only", "Clear suit", "Robbing the kong", "Closed ron", "Pinfu",
        "After kong", "Riichi", "Ippatsu", "Terminals in all sets", "Twice pure double chows", "Yakuman",
        "Daburu riichi", "Dora", "Ura dora", "Open pinfu"
    };
    QCOMPARE(std::size(names), scoringElementCount);
    for (unsigned element = 0; element < std::size(names); ++element)
        QTest::addRow("%u", element) << element << QString::fromUtf8(names[element]) << QString::fromUtf8(names[element]);
    QTest::newRow("first without name") << 157u << "UNKNOWN SCORE NAME" << "UNKNOWN DOUBLE NAME";
    QTest::newRow("largest byte") << 255u << "UNKNOWN SCORE NAME" << "UNKNOWN DOUBLE NAME";
    QTest::newRow("beyond a byte") << 100000u << "UNKNOWN SCORE NAME" << "UNKNOWN DOUBLE NAME";
}

void TestProtocolConversions::scoringNames()
{
    QFETCH(unsigned, element);
    QFETCH(QString, points);
    QFETCH(QString, doubles);
    QCOMPARE(pointsElementName(element), points);
    QCOMPARE(doublesElementName(element), doubles);
}

void TestProtocolConversions::scoringNamesAreTranslated()
{
    ScoresTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString known = pointsElementName(156);
    const QString unknown = doublesElementName(157);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(known, QStringLiteral("[Open pinfu]"));
    QCOMPARE(unknown, QStringLiteral("[UNKNOWN DOUBLE NAME]"));
}

void TestProtocolConversions::listsBeyondAHand_data()
{
    using Convert = std::function<void()>;
    QTest::addColumn<Convert>("largest");
    QTest::addColumn<Convert>("oneMore");
    QTest::addColumn<QString>("error");

    const auto offers = [](int count) {
        return [count] {
            meld_offers_from_protocol(std::vector<game_protocol::meld_suggestion>(
                static_cast<std::size_t>(count), {game_protocol::meld_type::pong, {5}}));
        };
    };
    QTest::newRow("claim offers") << Convert(offers(maxMeldOffers)) << Convert(offers(maxMeldOffers + 1))
                                  << QStringLiteral("illegal offer count %1").arg(maxMeldOffers + 1);
    const auto doras = [](int count) {
        return [count] { dora_tiles_from_protocol(std::vector<game_protocol::tile>(static_cast<std::size_t>(count), {5})); };
    };
    QTest::newRow("dora indicators") << Convert(doras(maxDoraTiles)) << Convert(doras(maxDoraTiles + 1))
                                     << QStringLiteral("illegal dora count 6");
    const auto points = [](int count) {
        return [count] {
            game_protocol::score score;
            score.points.assign(static_cast<std::size_t>(count), {1, 2});
            player_score_from_protocol(score);
        };
    };
    QTest::newRow("points lines") << Convert(points(maxScoreLines)) << Convert(points(maxScoreLines + 1))
                                  << QStringLiteral("illegal score line count 158");
    const auto limits = [](int count) {
        return [count] {
            game_protocol::score score;
            score.limits.assign(static_cast<std::size_t>(count), {1, 2});
            player_score_from_protocol(score);
        };
    };
    QTest::newRow("limit hand lines") << Convert(limits(maxScoreLines)) << Convert(limits(maxScoreLines + 1))
                                      << QStringLiteral("illegal score line count 158");
    const auto groups = [](int count) {
        return [count] {
            game_protocol::score score;
            score.tile_groups.assign(static_cast<std::size_t>(count), {0, {{5}}});
            player_score_from_protocol(score);
        };
    };
    QTest::newRow("tile groups") << Convert(groups(maxHandTiles)) << Convert(groups(maxHandTiles + 1))
                                 << QStringLiteral("illegal tile group count 27");
    const auto tiles = [](int count) {
        return [count] {
            game_protocol::score score;
            const std::vector<game_protocol::tile> half(static_cast<std::size_t>(count / 2), {5});
            score.tile_groups = {{0, half}, {0, std::vector<game_protocol::tile>(static_cast<std::size_t>(count - count / 2), {6})}};
            player_score_from_protocol(score);
        };
    };
    QTest::newRow("tiles of the groups") << Convert(tiles(maxHandTiles)) << Convert(tiles(maxHandTiles + 1))
                                         << QStringLiteral("illegal hand size 27");
}

void TestProtocolConversions::listsBeyondAHand()
{
    using Convert = std::function<void()>;
    QFETCH(Convert, largest);
    QFETCH(Convert, oneMore);
    QFETCH(QString, error);
    largest();
    try {
        oneMore();
        QFAIL("no exception");
    } catch (const server_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
}

MAHJONG_TEST_MAIN_CORE(TestProtocolConversions)
#include "tst_protocol_conversions.moc"
