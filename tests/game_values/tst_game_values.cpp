/*
 * Pins down the texts, order and grouping of tiles, melds, meld offers, winds and table
 * orientations. A tile is built from an 8-bit code, and its debug text reappears inside the texts
 * of melds, offers and lists, so a change to one tile text shows up in several tests. Standard
 * stream output is captured as a string, and two tests follow the same values into QDebug. The
 * locale is set once, before the tests, and shared by them.
 */
#include "test_main.h"

#include "game_values/debug_stream.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/orientation.h"
#include "game_values/tile.h"
#include "game_values/wind.h"

#include <QLocale>
#include <QtTest>

#include <algorithm>
#include <sstream>

namespace {

// Needs a standard stream operator for T. The result is just what that operator wrote, without the
// blanks and quotes QDebug may add.
template<class T>
std::string streamed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

class TestGameValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void debugStreamTakesStandardStreamForms();
    void tileTexts_data();
    void tileTexts();
    void tileClasses();
    void tilesSortBySignedCode();
    void tileListText();
    void meldWords_data();
    void meldWords();
    void meldTupleText();
    void meldListText();
    void meldOfferText();
    void windAndOrientationNames();
    void windDisplayTexts();
    void meldTiles();
    void debugStreamWritesOneUnquotedItem();
};

void TestGameValues::initTestCase()
{
    // Qt Test runs this slot before the tests, so a QLocale made later without arguments is US
    // English whatever the machine is set to.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestGameValues::tileTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("debugText");
    QTest::addColumn<QString>("displayText");

    // Codes run in blocks: 0 to 8 bamboo, 9 to 17 characters, 18 to 26 circles, 27 to 30 winds, 31
    // to 33 dragons, 34 to 37 flowers, 38 to 41 seasons. Within a suit the number is the offset
    // plus one: code 22 lies 4 past 18 and reads as 5.
    QTest::newRow("first bamboo") << 0 << "BAMBOO 1" << "Bamboo 1";
    QTest::newRow("bamboo 4") << 3 << "BAMBOO 4" << "Bamboo 4";
    QTest::newRow("bamboo 7") << 6 << "BAMBOO 7" << "Bamboo 7";
    QTest::newRow("bamboo 9") << 8 << "BAMBOO 9" << "Bamboo 9";
    QTest::newRow("character 1") << 9 << "CHARACTER 1" << "Character 1";
    QTest::newRow("character 9") << 17 << "CHARACTER 9" << "Character 9";
    QTest::newRow("circle 1") << 18 << "CIRCLE 1" << "Circle 1";
    QTest::newRow("circle 5") << 22 << "CIRCLE 5" << "Circle 5";
    QTest::newRow("circle 9") << 26 << "CIRCLE 9" << "Circle 9";
    QTest::newRow("east") << 27 << "EAST WIND" << "East Wind";
    QTest::newRow("south") << 28 << "SOUTH WIND" << "South Wind";
    QTest::newRow("west") << 29 << "WEST WIND" << "West Wind";
    QTest::newRow("north") << 30 << "NORTH WIND" << "North Wind";
    QTest::newRow("green") << 31 << "GREEN DRAGON" << "Green Dragon";
    QTest::newRow("red") << 32 << "RED DRAGON" << "Red Dragon";
    QTest::newRow("white") << 33 << "WHITE DRAGON" << "White Dragon";
    QTest::newRow("plum blossom") << 34 << "PLUM BLOSSOM" << "Plum blossom 1";
    QTest::newRow("orchid") << 35 << "ORCHID" << "Orchid 2";
    QTest::newRow("chrysanthemum") << 36 << "CHRYSANTHEMUM" << "Chrysanthemum 3";
    // The display text is the same as that of code 3, so it cannot be turned back into a code. The
    // debug texts, BAMBOO and BAMBOO 4, do differ.
    QTest::newRow("fourth flower") << 37 << "BAMBOO" << "Bamboo 4";
    QTest::newRow("spring") << 38 << "SPRING" << "Spring 1";
    QTest::newRow("summer") << 39 << "SUMMER" << "Summer 2";
    QTest::newRow("autumn") << 40 << "AUTUMN" << "Autumn 3";
    QTest::newRow("winter") << 41 << "WINTER" << "Winter 4";
    QTest::newRow("face down") << 255 << "CONCEALED" << "Concealed";
    // 42 is the first code past the seasons. The debug text keeps the number, the display text
    // drops it.
    QTest::newRow("no tile") << 42 << "UNKNOWN TILE 42" << "<undefined>";
}

void TestGameValues::tileTexts()
{
    QFETCH(int, code);
    QFETCH(QString, debugText);
    QFETCH(QString, displayText);
    const tile t(static_cast<std::uint8_t>(code));
    QCOMPARE(QString::fromStdString(tile_to_string(t)), debugText);
    QCOMPARE(QString::fromStdString(streamed(t)), debugText);
    QCOMPARE(tile_text(t), displayText);
}

void TestGameValues::tileClasses()
{
    // The checks meet at the block edges: 26 is the last suit tile and 27 the first wind, so a
    // limit that is off by one fails here.
    QVERIFY(tile(26).isSuit() && !tile(27).isSuit());
    QVERIFY(tile(27).isWind() && tile(30).isWind() && !tile(31).isWind());
    QVERIFY(tile(31).isDragon() && tile(33).isDragon() && !tile(34).isDragon());
    QVERIFY(tile(34).isFlower() && tile(37).isFlower() && !tile(38).isFlower());
    QVERIFY(tile(38).isSeason() && tile(41).isSeason() && !tile(42).isSeason());
    // The valid codes have a gap: 0 to 41 and 255 pass, while 42 and 254 do not. An upper limit of
    // 41 alone would turn away the concealed tile.
    QVERIFY(tile(0).isValid() && tile(41).isValid() && tile(255).isValid());
    QVERIFY(!tile(42).isValid() && !tile(254).isValid());
    QVERIFY(tile().isConcealed());
    // 22 / 9 gives suit 2, and 22 % 9 gives 4, which is number 5 when counted from one.
    QCOMPARE(tile(22).suit(), 2);
    QCOMPARE(tile(22).number(), 5);
}

void TestGameValues::tilesSortBySignedCode()
{
    // The order reads the code as a signed byte, so 255 counts as -1 and a concealed tile comes
    // before code 0. Unsigned order would put it last.
    tile_vector tiles{tile(20), tile(255), tile(3), tile(41), tile(0)};
    std::sort(tiles.begin(), tiles.end());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(tiles, (tile_vector{tile(255), tile(0), tile(3), tile(20), tile(41)}));
}

void TestGameValues::tileListText()
{
    QCOMPARE(streamed(tile_vector{}), std::string());
    QCOMPARE(streamed(tile_vector{tile(0), tile(27), tile(255)}), std::string("BAMBOO 1,EAST WIND,CONCEALED"));
}

void TestGameValues::meldWords_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("word");

    QTest::newRow("chow") << int(CHOW) << "CHOW";
    QTest::newRow("pong") << int(PONG) << "PONG";
    QTest::newRow("pong to kong") << int(PONG_TO_KONG) << "PONG TO KONG";
    QTest::newRow("kong") << int(KONG) << "KONG";
    QTest::newRow("mahjong") << int(MAHJONG) << "MAHJONG";
    QTest::newRow("pair") << int(PAIR) << "PAIR";
    // BONUS and RIICHI are named constants but have no word of their own; they share the fallback
    // with zero.
    QTest::newRow("bonus") << int(BONUS) << "UNKNOWN";
    QTest::newRow("riichi") << int(RIICHI) << "UNKNOWN";
    // A word belongs to one whole value, not to single bits, so two melds combined have none.
    QTest::newRow("combined") << int(CHOW | PONG) << "UNKNOWN";
    QTest::newRow("zero") << 0 << "UNKNOWN";
}

void TestGameValues::meldWords()
{
    QFETCH(int, value);
    QFETCH(QString, word);
    QCOMPARE(QString::fromLatin1(meld_name(value)), word);
}

void TestGameValues::meldTupleText()
{
    // The text is made from the first three fields. The last two, here -1 and 255, leave no trace
    // in it.
    const meld_tuple m{PONG_TO_KONG, 0, tile(22), -1, 255};
    QCOMPARE(meld_tuple_to_string(m), std::string("Meld<PONG TO KONG CIRCLE 5 concealed:0>"));
    // The second field is printed as a number, so 2 stays 2 and is not reduced to a yes or no.
    const meld_tuple hidden{KONG, 2, tile(31), 7, 0};
    QCOMPARE(meld_tuple_to_string(hidden), std::string("Meld<KONG GREEN DRAGON concealed:2>"));
}

void TestGameValues::meldListText()
{
    QCOMPARE(streamed(std::vector<meld_tuple>{}), std::string("Melds<>"));
    const std::vector<meld_tuple> melds{{CHOW, 0, tile(6), 3, 1}, {RIICHI, 1, tile(255), -1, 255}};
    QCOMPARE(streamed(melds),
             std::string("Melds<Meld<CHOW BAMBOO 7 concealed:0>,Meld<UNKNOWN CONCEALED concealed:1>>"));
}

void TestGameValues::meldOfferText()
{
    QCOMPARE(streamed(meld_offer{RIICHI, tile(0)}), std::string("MeldOffer<UNKNOWN,BAMBOO 1>"));
    QCOMPARE(streamed(meld_offer_vector{{CHOW, tile(9)}, {PONG, tile(33)}}),
             std::string("MeldOffer<CHOW,CHARACTER 1>,MeldOffer<PONG,WHITE DRAGON>"));
    QCOMPARE(streamed(meld_offer_vector{}), std::string());
}

void TestGameValues::windAndOrientationNames()
{
    // The position in each array is the numeric value being named, so the order of the entries
    // matters.
    const char* const winds[] = {"EAST", "SOUTH", "WEST", "NORTH"};
    const char* const orientations[] = {"BOTTOM", "RIGHT", "TOP", "LEFT"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(wind_name(i), winds[i]);
        QCOMPARE(orientation_name(i), orientations[i]);
    }
    // Both sides just outside 0 to 3 give the fallback, so a lookup has to turn away negative
    // values as well as large ones.
    QCOMPARE(wind_name(4), "<undefined>");
    QCOMPARE(wind_name(-1), "<undefined>");
    QCOMPARE(orientation_name(-1), "<undefined>");
    QCOMPARE(orientation_name(4), "<undefined>");
}

void TestGameValues::windDisplayTexts()
{
    const QStringList names{"East", "South", "West", "North"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(wind_text(wind(i)), names[i]);
        QCOMPARE(prevalent_wind_text(wind(i)), QStringLiteral("Prevalent wind: ") + names[i]);
    }
}

void TestGameValues::meldTiles()
{
    // The given tile is the lowest of the run: code 6 yields 6, 7 and 8, the last run that fits
    // within bamboo.
    QCOMPARE(chow_tiles(tile(6)), (tile_vector{tile(6), tile(7), tile(8)}));
    QCOMPARE(pair_tiles(tile(31)), (tile_vector{tile(31), tile(31)}));
    // Parentheses pick the vector constructor that takes a count and a value, here three copies of
    // one tile.
    QCOMPARE(pong_tiles(tile(5)), (tile_vector(3, tile(5))));
    QCOMPARE(kong_tiles(tile(28)), (tile_vector(4, tile(28))));
}

void TestGameValues::debugStreamWritesOneUnquotedItem()
{
    QString line;
    // The temporary QDebug ends with the statement, so the line is complete when compared. A blank
    // follows each item, even the last. PONG comes out as its number 2, not as its word.
    QDebug(&line) << tile(27) << tile_vector{tile(0), tile(1)} << std::vector<meld_tuple>{} << PONG;
    QCOMPARE(line, QStringLiteral("EAST WIND BAMBOO 1,BAMBOO 2 Melds<> 2 "));
}

void TestGameValues::debugStreamTakesStandardStreamForms()
{
    // The plain strings on either side make a missing or doubled blank around the value visible.
    const auto written = [](auto&& value) {
        QString line;
        QDebug(&line) << "a" << value << "b";
        return line;
    };
    // A value known only to standard streams is one unquoted item between blanks.
    const meld_offer offer{PONG, tile(9)};
    // The operator writes MeldOffer<PONG,CHARACTER 1> for this offer, and that text must arrive in
    // the QDebug line unchanged.
    std::ostringstream expected;
    expected << offer;
    QCOMPARE(written(offer), QStringLiteral("a %1 b ").arg(QString::fromStdString(expected.str())));
    // QDebug's own forms and a type's own QDebug operator are left as they are.
    QCOMPARE(written(5), QStringLiteral("a 5 b "));
    QCOMPARE(written(QStringLiteral("x y")), QStringLiteral("a \"x y\" b "));
    QString own;
    // Writing the tile directly gives the reference line, so the check does not depend on the
    // exact form its own operator uses.
    QDebug(&own) << "a" << tile(9) << "b";
    QCOMPARE(written(tile(9)), own);
}

MAHJONG_TEST_MAIN_CORE(TestGameValues)
#include "tst_game_values.moc"
