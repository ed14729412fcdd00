/*
 * Checks how a table's record turns into the names, wall sizes, amounts and texts shown for it.
 * Most tests fill a TableInfo or a ValueColumnType by hand and compare what its methods derive;
 * the rest call the free text functions directly. Table-driven tests come in pairs: Qt Test runs
 * the slot ending in _data first, then the slot of the same name once per row. Money cases share
 * one worked example, so amounts and their texts can be checked against each other. Other tests
 * cover unknown enum values, updater order and extreme integers.
 */
#include "shipped_translation.h"
#include "test_main.h"

#include "game_values/money_texts.h"
#include "game_values/ruleset_info.h"
#include "game_values/table_info.h"
#include "game_values/table_texts.h"

#include <QLocale>
#include <QtTest>

#include <limits>
#include <stdexcept>

namespace {

// The worked money table: 4 seats, bet 100, fee 10, place bonuses 300, 100, -100, -300.
ValueColumnType workedValue(int kind)
{
    ValueColumnType value;
    // Kinds 1 to 3 are the money settlements: 1 adds a feeding penalty, 2 is a plain pot, 3 adds
    // place bonuses. Kind 0 means no money. The plain int lets a test pass an unknown kind such as
    // 4.
    value.setSettlement(kind);
    value.setSeats(4);
    value.setBet(100);
    value.setFee(10);
    value.setBonusTable({300, 100, -100, -300});
    // The rake is left at its default of 0 percent, which the afterRake() check in workedAmounts()
    // relies on.
    return value;
}

} // namespace

// Qt Test finds tests through the private slots, so a new test and its _data partner must both be
// declared there. The type in QFETCH has to match the type given to addColumn for that column,
// because the mismatch shows up only when the test runs.
class TestTableInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaultRecord();
    void lobbyGameType_data();
    void lobbyGameType();
    void names_data();
    void names();
    void rulesAndGameTypeText_data();
    void rulesAndGameTypeText();
    void gameLengthInEachLanguage_data();
    void gameLengthInEachLanguage();
    void fullGameWithoutItsRoundsHasTheNeutralName_data();
    void fullGameWithoutItsRoundsHasTheNeutralName();
    void speedText_data();
    void speedText();
    void wallSizes_data();
    void wallSizes();
    void unknownRulesetHasNoWall();
    void rulesetInfoIsOneInstancePerRuleset();
    void updatesApplyInOrder();
    void emptyUpdaterThrowsAfterEarlierOnesApplied();
    void workedAmounts_data();
    void workedAmounts();
    void workedTexts_data();
    void workedTexts();
    void placeBonuses();
    void freeTableTexts();
    void moneyTexts_data();
    void moneyTexts();
    void hugeServerValuesStayDefined();
    void capacityOrderAndTexts();
};

void TestTableInfo::initTestCase()
{
    // Expected texts such as "1,500 second(s)" use US English digit grouping. Qt Test calls this
    // slot once before the other tests, so the machine's own locale does not decide the result.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTableInfo::defaultRecord()
{
    const TableInfo info;
    QCOMPARE(info.id, -1);
    QCOMPARE(info.name, QStringLiteral("N/A"));
    QVERIFY(info.address.isEmpty());
    QCOMPARE(info.ruleset, Ruleset::Classic);
    QCOMPARE(info.capacity, TableCapacity(0, 0, 0));
    // Compared as int because -1 stands for "no game type yet" and lies outside the named game
    // types. The lobby name at the end of this block shows how that value reads to a user.
    QCOMPARE(int(info.gameType), -1);
    QCOMPARE(info.speed, -1);
    QCOMPARE(info.value, ValueColumnType());
    QCOMPARE(info.mttId, -1);
    QVERIFY(!info.aborted);
    QCOMPARE(info.windRounds, -1);
    QCOMPARE(lobbyGameTypeName(info.lobbyGameType()), QStringLiteral("<undefined>"));

    const ValueColumnType value;
    QCOMPARE(value.settlement(), 0);
    QCOMPARE(value.bet(), 0);
    QCOMPARE(value.fee(), 0);
    QCOMPARE(value.rakePercent(), 0);
    QCOMPARE(value.seats(), 0);
    for (int place = 0; place < 4; ++place)
        QCOMPARE(value.placeBonus(place), 0);
}

void TestTableInfo::lobbyGameType_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<int>("expected");

    // Game type 2 with exactly one wind round becomes lobby type 3, "East only". Two, four or
    // unknown (-1) rounds leave it at 2.
    QTest::newRow("full game of one round") << 2 << 1 << 3;
    QTest::newRow("full game of two rounds") << 2 << 2 << 2;
    QTest::newRow("full game of four rounds") << 2 << 4 << 2;
    QTest::newRow("full game, rounds unknown") << 2 << -1 << 2;
    // One wind round matters only for a full game: types 0, 1 and -1 come back unchanged even
    // though windRounds is 1 in these rows.
    QTest::newRow("single hand of one round") << 0 << 1 << 0;
    QTest::newRow("tournament") << 1 << 1 << 1;
    QTest::newRow("none yet") << -1 << 1 << -1;
}

void TestTableInfo::lobbyGameType()
{
    QFETCH(int, gameType);
    QFETCH(int, windRounds);
    QFETCH(int, expected);
    TableInfo info;
    info.gameType = static_cast<GameType::enum_t>(gameType);
    info.windRounds = windRounds;
    QCOMPARE(int(info.lobbyGameType()), expected);
}

void TestTableInfo::names_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("ruleset");
    QTest::addColumn<QString>("gameType");

    QTest::newRow("0") << 0 << "Classic" << "Single hand";
    QTest::newRow("1") << 1 << "MCR" << "Tournament";
    QTest::newRow("2") << 2 << "EMA Riichi" << "Full game";
    // One number is read as three enums at once. 3 is no ruleset, yet both game type functions
    // name it "East only"; 4 and -1 are unknown to all three and must give the placeholder instead
    // of failing.
    QTest::newRow("3") << 3 << "<undefined>" << "East only";
    QTest::newRow("4") << 4 << "<undefined>" << "<undefined>";
    QTest::newRow("-1") << -1 << "<undefined>" << "<undefined>";
}

void TestTableInfo::names()
{
    QFETCH(int, value);
    QFETCH(QString, ruleset);
    QFETCH(QString, gameType);
    QCOMPARE(rulesetName(static_cast<Ruleset::enum_t>(value)), ruleset);
    QCOMPARE(gameTypeName(static_cast<GameType::enum_t>(value)), gameType);
    QCOMPARE(lobbyGameTypeName(static_cast<LobbyGameType::enum_t>(value)), gameType);
}

void TestTableInfo::rulesAndGameTypeText_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("expected");

    // The text uses the lobby game type, so full game (2) with one wind round reads "east only".
    // In English the game type starts in lower case here, unlike the standalone name "East only".
    QTest::newRow("riichi east only") << 2 << 2 << 1 << "EMA Riichi east only";
    QTest::newRow("classic full game") << 0 << 2 << 4 << "Classic full game";
    QTest::newRow("mcr single hand") << 1 << 0 << -1 << "MCR single hand";
    QTest::newRow("classic tournament") << 0 << 1 << -1 << "Classic tournament";
    // An undefined game type is appended without a space, while an undefined ruleset is still
    // followed by one, as the next row shows.
    QTest::newRow("no game type yet") << 0 << -1 << -1 << "Classic<undefined>";
    QTest::newRow("unknown ruleset") << 7 << 0 << -1 << "<undefined> single hand";
}

void TestTableInfo::rulesAndGameTypeText()
{
    QFETCH(int, ruleset);
    QFETCH(int, gameType);
    QFETCH(int, windRounds);
    QFETCH(QString, expected);
    TableInfo info;
    info.ruleset = static_cast<Ruleset::enum_t>(ruleset);
    info.gameType = static_cast<GameType::enum_t>(gameType);
    info.windRounds = windRounds;
    QCOMPARE(info.rulesAndGameTypeText(), expected);
}

void TestTableInfo::gameLengthInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("gameTypeText");
    QTest::addColumn<QString>("rulesAndGameType");

    // English uses "Full game" for four, two and unknown rounds, so these rows differ only in the
    // ruleset part.
    QTest::newRow("en, four rounds") << "en" << 0 << 2 << 4 << "Full game" << "Classic full game";
    QTest::newRow("en, two rounds") << "en" << 2 << 2 << 2 << "Full game" << "EMA Riichi full game";
    QTest::newRow("en, rounds unknown") << "en" << 0 << 2 << -1 << "Full game" << "Classic full game";
    // Japanese tells the game of four wind rounds from the one of two.
    QTest::newRow("ja, four rounds") << "ja" << 0 << 2 << 4 << "一荘戦" << "クラシック 一荘戦";
    QTest::newRow("ja, two rounds") << "ja" << 2 << 2 << 2 << "東南戦" << "EMA リーチ麻雀 東南戦";
    QTest::newRow("ja, one round") << "ja" << 2 << 2 << 1 << "東風戦" << "EMA リーチ麻雀 東風戦";
    // Only 4, 2 and 1 rounds have a Japanese name of their own. Unknown (-1) and unusual (3)
    // counts fall back to the neutral word for a full game.
    QTest::newRow("ja, rounds unknown") << "ja" << 1 << 2 << -1 << "フルゲーム" << "国標麻将 フルゲーム";
    QTest::newRow("ja, three rounds") << "ja" << 1 << 2 << 3 << "フルゲーム" << "国標麻将 フルゲーム";
    // The four wind rounds must not influence a single hand; its name stays the same.
    QTest::newRow("ja, single hand") << "ja" << 0 << 0 << 4 << "一局勝負" << "クラシック 一局勝負";
    // Chinese has one word for a full game of any length.
    QTest::newRow("zh, four rounds") << "zh" << 0 << 2 << 4 << "全场" << "经典麻将 全场";
    QTest::newRow("zh, two rounds") << "zh" << 0 << 2 << 2 << "全场" << "经典麻将 全场";
    QTest::newRow("zh_TW, four rounds") << "zh_TW" << 0 << 2 << 4 << "完整對局" << "經典麻將 完整對局";
    QTest::newRow("zh_TW, two rounds") << "zh_TW" << 0 << 2 << 2 << "完整對局" << "經典麻將 完整對局";
}

void TestTableInfo::gameLengthInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, ruleset);
    QFETCH(int, gameType);
    QFETCH(int, windRounds);
    const mahjong::test::ShippedTranslation translation(language);
    // Checked before the texts, so a translation that did not load is reported as such and not as
    // a list of wrong names.
    QVERIFY(translation.isLoaded());
    TableInfo info;
    info.ruleset = static_cast<Ruleset::enum_t>(ruleset);
    info.gameType = static_cast<GameType::enum_t>(gameType);
    info.windRounds = windRounds;
    // QTEST compares the value with the named column of the current row, which is why these
    // expected texts have no QFETCH of their own.
    QTEST(info.gameTypeText(), "gameTypeText");
    QTEST(info.rulesAndGameTypeText(), "rulesAndGameType");
}

void TestTableInfo::fullGameWithoutItsRoundsHasTheNeutralName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << "en" << "Full game";
    QTest::newRow("ja") << "ja" << "フルゲーム";
    QTest::newRow("zh") << "zh" << "全场";
    QTest::newRow("zh_TW") << "zh_TW" << "完整對局";
}

// Where only the game type is known, no length is claimed.
void TestTableInfo::fullGameWithoutItsRoundsHasTheNeutralName()
{
    QFETCH(QString, language);
    const mahjong::test::ShippedTranslation translation(language);
    QVERIFY(translation.isLoaded());
    // These functions receive only the enum value, with no round count, so even Japanese has to
    // use the neutral word that gameLengthInEachLanguage() expects for unknown rounds.
    QTEST(gameTypeName(GameType::FullGame), "name");
    QTEST(lobbyGameTypeName(LobbyGameType::FullGame), "name");
}

void TestTableInfo::speedText_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("expected");

    // Milliseconds are cut to whole seconds towards zero, not rounded: 1999 gives 1, and the
    // default speed of -1 gives 0 rather than -1.
    QTest::newRow("just under two seconds") << 1999 << "1 second(s)";
    QTest::newRow("default") << -1 << "0 second(s)";
    QTest::newRow("five seconds") << 5000 << "5 second(s)";
    QTest::newRow("grouped") << 1500000 << "1,500 second(s)";
    QTest::newRow("negative") << -5000 << "-5 second(s)";
}

void TestTableInfo::speedText()
{
    QFETCH(int, milliseconds);
    QFETCH(QString, expected);
    // The leading :: is required. Inside the class, plain speedText names this test slot, which
    // takes no arguments and hides the free function.
    QCOMPARE(::speedText(milliseconds), expected);
}

void TestTableInfo::wallSizes_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("dead");
    QTest::addColumn<int>("live");

    // Dead and live wall together make the full tile set: 14 + 130 = 144 for classic, 0 + 144 =
    // 144 for international and 14 + 122 = 136 for riichi.
    QTest::newRow("classic") << 0 << 14 << 130;
    QTest::newRow("international") << 1 << 0 << 144;
    QTest::newRow("riichi") << 2 << 14 << 122;
}

void TestTableInfo::wallSizes()
{
    QFETCH(int, ruleset);
    QFETCH(int, dead);
    QFETCH(int, live);
    TableInfo info;
    info.ruleset = static_cast<Ruleset::enum_t>(ruleset);
    QCOMPARE(info.deadWallSize(), dead);
    QCOMPARE(info.liveWallSize(), live);
}

void TestTableInfo::unknownRulesetHasNoWall()
{
    TableInfo info;
    // 3 is the first value past the known rulesets 0 to 2. Names fall back to a placeholder for
    // it, but wall sizes have no sensible fallback and throw.
    info.ruleset = static_cast<Ruleset::enum_t>(3);
    try {
        info.liveWallSize();
        // Reached only if liveWallSize() returned normally; without this line a missing exception
        // would go unnoticed here.
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(e.what(), "Ruleset not supported");
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, info.deadWallSize());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, RulesetInfo::instance(static_cast<Ruleset::enum_t>(-1)));
}

void TestTableInfo::rulesetInfoIsOneInstancePerRuleset()
{
    QCOMPARE(RulesetInfo::instance(Ruleset::Riichi), RulesetInfo::instance(Ruleset::Riichi));
    // Needed beside the first check, because an instance() that ignored its argument would pass
    // that one.
    QVERIFY(RulesetInfo::instance(Ruleset::Classic) != RulesetInfo::instance(Ruleset::Riichi));
}

void TestTableInfo::updatesApplyInOrder()
{
    TableInfo info;
    const TableInfo defaults;
    // Traced in order: speed goes to 5000 and then 7000, so the later updater wins; the bonus
    // table is filled and then cleared; mttId returns to its default. Swapping the setter and the
    // reset of the bonus table would leave 10, 0, 0, -10.
    const TableInfoUpdates updates{
        [](TableInfo& t) { t.speed = 5000; },
        [](TableInfo& t) { t.value.setBonusTable({10, 0, 0, -10}); },
        [](TableInfo& t) { t.speed = 7000; },
        // Resets follow setters: a bonus table reset after its setter leaves zeros.
        [](TableInfo& t) { t.value.clearBonusTable(); },
        [defaults](TableInfo& t) { t.mttId = defaults.mttId; },
    };
    // Set away from the default of -1 first, otherwise the last updater's reset could not be seen.
    info.mttId = 12;
    applyTableInfoUpdates(info, updates);
    QCOMPARE(info.speed, 7000);
    QCOMPARE(info.value.bonusTable(), (BonusTable{0, 0, 0, 0}));
    QCOMPARE(info.mttId, -1);
}

void TestTableInfo::emptyUpdaterThrowsAfterEarlierOnesApplied()
{
    TableInfo info;
    // The {} in the middle is an empty function, and calling it throws std::bad_function_call.
    const TableInfoUpdates updates{[](TableInfo& t) { t.speed = 3000; }, {}, [](TableInfo& t) { t.speed = 1; }};
    QVERIFY_THROWS_EXCEPTION(std::bad_function_call, applyTableInfoUpdates(info, updates));
    // 3000 proves two things: the first updater's change is not rolled back, and the third, which
    // would set 1, never ran. A caller that catches the exception therefore holds a partly updated
    // record.
    QCOMPARE(info.speed, 3000);
}

void TestTableInfo::workedAmounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buyIn");
    QTest::addColumn<int>("pot");
    QTest::addColumn<int>("maxWin");
    QTest::addColumn<int>("feedingPenalty");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<bool>("free");

    // Buy-in is bet plus fee, 100 + 10 = 110, and the pot is 4 seats times 100 = 400. The feeding
    // penalty equals one bet, and it is reserved on top of the buy-in: 110 + 100 = 210.
    QTest::newRow("pot with feeding penalty") << 1 << 110 << 400 << 400 << 100 << 210 << false;
    QTest::newRow("plain pot") << 2 << 110 << 400 << 400 << 0 << 110 << false;
    // The best place bonus raises the maximum win, 400 + 300 = 700. The worst one has to be
    // covered in advance, so the reserve is 110 + 300 = 410.
    QTest::newRow("pot with place bonuses") << 3 << 110 << 400 << 700 << 0 << 410 << false;
    // Without money the buy-in, pot and reserve are 0 although bet and fee are set, but maxWin()
    // still gives seats times bet, 400. An unknown kind behaves the same way.
    QTest::newRow("no money") << 0 << 0 << 0 << 400 << 0 << 0 << true;
    QTest::newRow("unknown kind") << 4 << 0 << 0 << 400 << 0 << 0 << true;
}

void TestTableInfo::workedAmounts()
{
    QFETCH(int, kind);
    const ValueColumnType value = workedValue(kind);
    QTEST(value.settlement(), "kind");
    QTEST(value.buyIn(), "buyIn");
    QTEST(value.pot(), "pot");
    QTEST(value.maxWin(), "maxWin");
    QTEST(value.feedingPenalty(), "feedingPenalty");
    QTEST(value.reservedAmount(), "reserved");
    QTEST(value.isFree(), "free");
    QCOMPARE(value.afterRake(1234), 1234);
    // True for all five kinds, since it looks at the bonus table and not at the settlement. The
    // feeding penalty below does depend on the kind.
    QCOMPARE(value.hasPlaceBonus(), true);
    QCOMPARE(value.hasFeedingPenalty(), kind == 1);
}

void TestTableInfo::workedTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("buyInWithReserve");
    QTest::addColumn<QString>("betAndFee");
    QTest::addColumn<QString>("buyInDetail");
    QTest::addColumn<QString>("buyInAndMaxWin");
    QTest::addColumn<QString>("potAndMaxWin");
    QTest::addColumn<QString>("buyIn");
    QTest::addColumn<QString>("feedingPenalty");

    // Amounts are in hundredths, so 110 reads "$1.10". The detail text takes the fee out of the
    // reserve, 210 - 10 = 200, hence "$1 ($2) + $0.10".
    QTest::newRow("pot with feeding penalty") << 1 << "$1.10 ($2.10 reserved)" << "$1 + $0.10" << "$1 ($2) + $0.10"
                                              << "buy-in: $1 + $0.10 max win: $4" << "$4" << "$1.10" << "$1";
    QTest::newRow("plain pot") << 2 << "$1.10" << "$1 + $0.10" << "$1 + $0.10" << "buy-in: $1 + $0.10 max win: $4"
                               << "$4" << "$1.10" << "-";
    // Here the reserve without the fee is 410 - 10 = 400, shown as "($4)". The pot text adds the
    // maximum win in brackets because 700 differs from the pot of 400; the other two kinds show
    // "$4" alone.
    QTest::newRow("pot with place bonuses") << 3 << "$1.10 ($4.10 reserved)" << "$1 + $0.10" << "$1 ($4) + $0.10"
                                            << "buy-in: $1 + $0.10 max win: $7" << "$4 ($7)" << "$1.10" << "-";
}

void TestTableInfo::workedTexts()
{
    QFETCH(int, kind);
    const ValueColumnType value = workedValue(kind);
    QTEST(value.buyInWithReserveText(), "buyInWithReserve");
    QTEST(value.betAndFeeText(), "betAndFee");
    QTEST(value.buyInDetailText(), "buyInDetail");
    QTEST(value.buyInAndMaxWinText(), "buyInAndMaxWin");
    QTEST(value.potAndMaxWinText(), "potAndMaxWin");
    QTEST(value.toString(), "buyIn");
    QTEST(value.feedingPenaltyText(), "feedingPenalty");
    QCOMPARE(value.potText(), QStringLiteral("$4"));

    TableInfo info;
    info.value = value;
    // The record must give the same text as the value it holds, so the two cannot drift apart.
    QCOMPARE(info.buyInAndMaxWinText(), value.buyInAndMaxWinText());
}

void TestTableInfo::placeBonuses()
{
    ValueColumnType value = workedValue(3);
    QCOMPARE(value.placeBonus(0), 300);
    QCOMPARE(value.placeBonus(3), -300);
    // Places run from 0 to 3; an index outside that range on either side gives 0 instead of
    // reading past the table.
    QCOMPARE(value.placeBonus(4), 0);
    QCOMPARE(value.placeBonus(-1), 0);
    QCOMPARE(worstPlaceBonus(value.bonusTable()), -300);
    QCOMPARE(value.placeBonusTexts(), (QStringList{"1st $3", "2nd $1", "3rd -$1", "4th -$3"}));
    value.setSeats(3);
    QCOMPARE(value.placeBonusTexts(), (QStringList{"1st $3", "2nd $1", "3rd -$1"}));
    // The number of texts is the smaller of the seat count and the four table entries: 3 seats
    // gave three texts, 6 seats give four.
    value.setSeats(6);
    QCOMPARE(value.placeBonusTexts().size(), 4);
    value.clearBonusTable();
    QVERIFY(!value.hasPlaceBonus());
    // With the bonuses cleared only the pot counts: the 6 seats set above times 100.
    QCOMPARE(value.maxWin(), 600);
}

void TestTableInfo::freeTableTexts()
{
    ValueColumnType value;
    value.setSeats(4);
    QCOMPARE(value.betAndFeeText(), QStringLiteral("-"));
    QCOMPARE(value.buyInDetailText(), QStringLiteral("-"));
    QCOMPARE(value.buyInAndMaxWinText(), QString());
    QCOMPARE(value.toString(), QStringLiteral("-"));
    QCOMPARE(value.potText(), QStringLiteral("-"));
    QVERIFY(value.isFree());

    // A money kind whose stake, fee and bonuses add up to nothing is free as well.
    value.setSettlement(2);
    QVERIFY(value.isFree());
    // Kind 2 still prints the buy-in label with a dash for zero, while kind 0 above gave no text.
    // The maximum win is left out because it is 0 as well.
    QCOMPARE(value.buyInAndMaxWinText(), QStringLiteral("buy-in: -"));
}

void TestTableInfo::moneyTexts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("expected");

    // Parameters a function does not take are 0 in its rows. Whole amounts drop the decimals, so
    // 400 is "$4" but 150050 is "$1,500.50".
    QTest::newRow("prize of zero") << "prize" << 0 << 0 << 0 << "-";
    QTest::newRow("prize") << "prize" << 150050 << 0 << 0 << "$1,500.50";
    QTest::newRow("cost of zero") << "cost" << 0 << 0 << 0 << "-";
    QTest::newRow("cost") << "cost" << -250 << 0 << 0 << "-$2.50";
    QTest::newRow("pair equal") << "pair" << 400 << 400 << 0 << "$4";
    // In a pair a zero is kept as a dash, because the second amount needs something to stand
    // beside. In a sum, further down, a zero part is dropped: 0 and 500 give just "$5".
    QTest::newRow("pair of zero and more") << "pair" << 0 << 1500 << 0 << "- ($15)";
    QTest::newRow("pair differs") << "pair" << 400 << 700 << 0 << "$4 ($7)";
    QTest::newRow("reserved equal") << "reserved" << 110 << 110 << 0 << "$1.10";
    QTest::newRow("reserved differs") << "reserved" << 110 << 210 << 0 << "$1.10 ($2.10 reserved)";
    QTest::newRow("reserved of zero") << "reserved" << 0 << 210 << 0 << "- ($2.10 reserved)";
    QTest::newRow("sum of zeros") << "sum" << 0 << 0 << 0 << "-";
    QTest::newRow("sum, first zero") << "sum" << 0 << 500 << 0 << "$5";
    QTest::newRow("sum, second zero") << "sum" << 500 << 0 << 0 << "$5";
    QTest::newRow("sum") << "sum" << 100 << 10 << 0 << "$1 + $0.10";
    // The word "reserved" appears only when no fee follows. A reserve equal to the stake, as in
    // the next row, is not shown at all.
    QTest::newRow("detail without fee") << "detail" << 100 << 200 << 0 << "$1 ($2 reserved)";
    QTest::newRow("detail, stake reserves itself") << "detail" << 100 << 100 << 10 << "$1 + $0.10";
    QTest::newRow("detail") << "detail" << 100 << 200 << 10 << "$1 ($2) + $0.10";
}

void TestTableInfo::moneyTexts()
{
    QFETCH(QString, function);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QString text;
    // The name in the first column picks the function under test. The final else serves the
    // "detail" rows, the only ones that use all three numbers.
    if (function == QLatin1String("prize"))
        text = prizeAmountText(a);
    else if (function == QLatin1String("cost"))
        text = costAmountText(a);
    else if (function == QLatin1String("pair"))
        text = amountPairText(a, b);
    else if (function == QLatin1String("reserved"))
        text = reservedPairText(a, b);
    else if (function == QLatin1String("sum"))
        text = amountSumText(a, b);
    else
        text = amountDetailText(a, b, c);
    QTEST(text, "expected");
}

void TestTableInfo::hugeServerValuesStayDefined()
{
    // Stakes and seat counts come from the server; their products must not be undefined
    // behaviour (the sanitizers of the test build would stop the process).
    ValueColumnType value;
    value.setSettlement(1);
    value.setBet(std::numeric_limits<int>::max());
    value.setFee(std::numeric_limits<int>::max());
    value.setSeats(std::numeric_limits<int>::min());
    // The smallest int has no positive counterpart, which makes it the hardest case for kind 3,
    // where the worst bonus turns into a reserve.
    value.setBonusTable({std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 0});
    // Each kind combines the numbers differently, so all four are run. Bet plus fee alone is
    // already twice the largest int. The results are discarded: the test asks only that the calls
    // complete, not which amounts they give.
    for (int kind = 0; kind < 4; ++kind) {
        value.setSettlement(kind);
        (void)value.buyIn();
        (void)value.pot();
        (void)value.maxWin();
        (void)value.feedingPenalty();
        (void)value.reservedAmount();
        (void)value.buyInAndMaxWinText();
        (void)value.buyInDetailText();
    }
}

void TestTableInfo::capacityOrderAndTexts()
{
    // The arguments are capacity, seated and bots. Two seated sorts before three even at a larger
    // table; with equal seated the smaller table comes first; and with both equal, the table with
    // a bot precedes the one without.
    QVERIFY(TableCapacity(4, 2, 0) < TableCapacity(3, 3, 0));
    QVERIFY(TableCapacity(3, 2, 0) < TableCapacity(4, 2, 0));
    QVERIFY(TableCapacity(4, 2, 1) < TableCapacity(4, 2, 0));
    QVERIFY(!(TableCapacity(4, 2, 0) < TableCapacity(4, 2, 0)));
    // More players than seats are reported as they are, not cut down to the capacity.
    QCOMPARE(TableCapacity(3, 4, 0).toolTipText(), QStringLiteral("4 of 3 players seated"));
    QCOMPARE(TableCapacity(4, 3, 0).toolTipText(), QStringLiteral("3 of 4 players seated"));
    // Both widths fit 15 per seat minus 1: 0 - 1 = -1 and 60 - 1 = 59. An empty capacity therefore
    // yields a negative width, which QSize treats as invalid.
    QCOMPARE(TableCapacity(0, 0, 0).sizeHint(), QSize(-1, 14));
    QCOMPARE(TableCapacity(4, 0, 0).sizeHint(), QSize(59, 14));
    TableCapacity capacity;
    capacity.setCapacity(4);
    capacity.setSeated(2);
    capacity.setBots(1);
    QCOMPARE(capacity, TableCapacity(4, 2, 1));
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it, at the very end.
MAHJONG_TEST_MAIN_CORE(TestTableInfo)
#include "tst_table_info.moc"
