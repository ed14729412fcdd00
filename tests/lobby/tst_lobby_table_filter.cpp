// The player's lobby filters and the lobby's sort order, and the whole stack of lobby models
// under scripted frames.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "test_main.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

using Setup = std::function<void(LobbyTableFilter&)>;
// QTest keeps the cells of a data table as QVariants, so addColumn<Setup> and QFETCH need this
// type declared to the meta-type system, at global scope and before its first use there.
Q_DECLARE_METATYPE(Setup)

namespace {

// Counts the rows the filter looks at, to tell whether a change ran the filtering again.
class CountingFilter : public LobbyTableFilter
{
public:
    // Mutable because filterAcceptsRow() is const. Tests set it back to 0 just before the step
    // they measure.
    mutable int checks = 0;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Counted before the base class decides, so rejected rows count as well and the filter's
        // answer stays the same.
        ++checks;
        return LobbyTableFilter::filterAcceptsRow(row, parent);
    }
};

// Without a name the table is called "Table <id>", which the searches for "table" rely on. Fields
// not set here, such as bots, keep the defaults of TableSample.
TableSample sample(qint32 id, int ruleset, int gameType, int windRounds, int seated, int bets, const char* name = nullptr)
{
    TableSample t;
    t.id = id;
    t.name = name ? name : "Table " + std::to_string(id);
    t.ruleset = ruleset;
    t.gameType = gameType;
    t.windRounds = windRounds;
    t.seated = seated;
    t.bet = bets;
    return t;
}

// Six tables over the filters' edges: 1 empty and free, 2 full at buy-in 1099, 3 east only at
// 1100 with a bot, 4 at 5099, 5 at 5100, 6 full of bots and free.
std::vector<TableSample> samples()
{
    std::vector<TableSample> tables = {
        sample(1, Ruleset::Classic, 2, 4, 0, 0),
        sample(2, Ruleset::Classic, 0, 1, 4, 1099),
        sample(3, Ruleset::International, 2, 1, 2, 1100, "Mahjong Palace"),
        sample(4, Ruleset::Riichi, 2, 4, 3, 5099),
        sample(5, Ruleset::Riichi, 0, 1, 1, 5100),
        sample(6, Ruleset::International, 2, 4, 4, 0),
    };
    // Indexes run one behind the ids: tables[2] is table 3 and tables[5] is table 6. Bots count
    // among the seated, so table 3 has two players of whom one is a bot. Inserting a table above
    // would move the bots to another one.
    tables[2].bots = 1;
    tables[5].bots = 2;
    return tables;
}

// The connection, the table list, the lobby's path proxy and the user filter, each watched.
struct LobbyStack
{
    // The testers are members, so they already watch when this body runs. The chain is joined
    // first and the snapshots come last, so the rows reach the filter as insertions through both
    // models below it instead of being there from the start.
    LobbyStack()
    {
        mahjong::test::connectTableList(h.cm, tables);
        path.setPath(QStringLiteral("101/Regular"));
        path.setSourceModel(&tables);
        filter.setSourceModel(&path);
        for (const TableSample& t : samples())
            h.receive(t.snapshot());
    }

    QList<int> shownIds() const { return mahjong::test::rowIds(filter); }
    // Ids in ascending order, for tests that ask which tables are shown and not where.
    QList<int> sortedIds() const { return mahjong::test::rowIds(filter, true); }

    // Declaration order matters: the table list takes the address of the harness's connection
    // manager, so the harness comes first. The testers come last and are destroyed before the
    // models they watch.
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    LobbyModel path;
    CountingFilter filter;
    QAbstractItemModelTester tablesTester{&tables, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester pathTester{&path, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester filterTester{&filter, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// QTest runs a slot once for each row of the slot with the same name plus _data. Tests that need
// the models build their own LobbyStack, so no filter setting or row carries over from one to the
// next.
class TestLobbyTableFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filters_data();
    void filters();
    void buyInLevels_data();
    void buyInLevels();
    void setsRefilterOnlyWhenTheirModeLooks();
    void sortsPlayersByTheirTypedValue();
    void sortsUntypedColumnsByText();
    void scriptedFramesThroughTheWholeStack();
};

void TestLobbyTableFilter::initTestCase()
{
    registerGameValueMetaTypes();
    // Fixes the default locale, so that text formatted with it does not depend on the machine
    // running the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each row pairs a change to a fresh filter with the ids left afterwards, written in ascending
// order because filters() compares sorted ids. Unless a row changes the empty tables mode, table 1
// is missing for having nobody seated.
void TestLobbyTableFilter::filters_data()
{
    using F = LobbyTableFilter;
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("defaults hide empty tables") << Setup([](F&) {}) << QList<int>{2, 3, 4, 5, 6};
    QTest::newRow("empty tables accepted") << Setup([](F& f) { f.setEmptyTablesMode(F::AcceptAll); })
                                           << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("only empty tables") << Setup([](F& f) { f.setEmptyTablesMode(F::Require); }) << QList<int>{1};
    QTest::newRow("reject all") << Setup([](F& f) { f.setEmptyTablesMode(F::RejectAll); }) << QList<int>{};
    QTest::newRow("an unknown mode accepts") << Setup([](F& f) { f.setEmptyTablesMode(F::Mode(7)); })
                                             << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("full tables hidden") << Setup([](F& f) { f.setFullTablesMode(F::RequireNot); })
                                        << QList<int>{3, 4, 5};
    QTest::newRow("only full tables") << Setup([](F& f) { f.setFullTablesMode(F::Require); }) << QList<int>{2, 6};
    // A mode switched on with an empty set rejects every table; it does not mean "no restriction".
    QTest::newRow("required rulesets, none named") << Setup([](F& f) { f.setRulesetMode(true); }) << QList<int>{};
    QTest::newRow("required Riichi") << Setup([](F& f) {
        f.addRuleset(Ruleset::Riichi);
        f.setRulesetMode(true);
    }) << QList<int>{4, 5};
    QTest::newRow("rulesets ignored") << Setup([](F& f) { f.addRuleset(Ruleset::Riichi); })
                                      << QList<int>{2, 3, 4, 5, 6};
    // Here the mode comes before the set, the reverse of "required Riichi", so both orders are
    // covered. Classic remains, which is tables 1 and 2, and table 1 is hidden as empty.
    QTest::newRow("removed ruleset") << Setup([](F& f) {
        f.setRulesetMode(true);
        f.addRuleset(Ruleset::Riichi);
        f.addRuleset(Ruleset::Classic);
        f.removeRuleset(Ruleset::Riichi);
    }) << QList<int>{2};
    QTest::newRow("east only") << Setup([](F& f) {
        f.setGameTypeMode(true);
        f.addGameType(LobbyGameType::EastOnly);
    }) << QList<int>{3};
    // Game type 0 gives the single hands 2 and 5. Game type 2 is a full game with four wind
    // rounds, tables 4 and 6, but east only with one, which leaves out table 3.
    QTest::newRow("single hand or full game") << Setup([](F& f) {
        f.setGameTypeMode(true);
        f.addGameType(LobbyGameType::SingleHand);
        f.addGameType(LobbyGameType::FullGame);
    }) << QList<int>{2, 4, 5, 6};
    // Empty tables must be accepted here, or free table 1 would be hidden for its empty seats and
    // not judged by its buy-in.
    QTest::newRow("practice") << Setup([](F& f) {
        f.setEmptyTablesMode(F::AcceptAll);
        f.setBuyInMode(true);
        f.addBuyIn(F::NoBuyIn);
    }) << QList<int>{1, 6};
    QTest::newRow("level 1 ends at 1099") << Setup([](F& f) {
        f.setBuyInMode(true);
        f.addBuyIn(F::Level1BuyIn);
    }) << QList<int>{2};
    QTest::newRow("level 2 from 1100 to 5099") << Setup([](F& f) {
        f.setBuyInMode(true);
        f.addBuyIn(F::Level2BuyIn);
    }) << QList<int>{3, 4};
    QTest::newRow("level 3 from 5100") << Setup([](F& f) {
        f.setBuyInMode(true);
        f.addBuyIn(F::Level3BuyIn);
    }) << QList<int>{5};
    QTest::newRow("words in different columns, any case")
        << Setup([](F& f) { f.setSearchText(QStringLiteral("ma east")); }) << QList<int>{3};
    QTest::newRow("two blanks make two words, not three")
        << Setup([](F& f) { f.setSearchText(QStringLiteral("mahjong  PALACE")); }) << QList<int>{3};
    QTest::newRow("a word found nowhere") << Setup([](F& f) { f.setSearchText(QStringLiteral("palace nowhere")); })
                                          << QList<int>{};
    QTest::newRow("blank search text") << Setup([](F& f) { f.setSearchText(QStringLiteral("   ")); })
                                       << QList<int>{2, 3, 4, 5, 6};
    // The criteria narrow one another: not full leaves 3, 4 and 5, the two rulesets keep these,
    // level 2 drops 5 at 5100, and the search drops 3, which is named "Mahjong Palace".
    QTest::newRow("criteria together") << Setup([](F& f) {
        f.setFullTablesMode(F::RequireNot);
        f.setRulesetMode(true);
        f.addRuleset(Ruleset::International);
        f.addRuleset(Ruleset::Riichi);
        f.setBuyInMode(true);
        f.addBuyIn(F::Level2BuyIn);
        f.setSearchText(QStringLiteral("table"));
    }) << QList<int>{4};
}

void TestLobbyTableFilter::filters()
{
    QFETCH(Setup, setup);
    QFETCH(QList<int>, shown);
    LobbyStack s;
    // The tables are already in the models, so a setter has to filter the present rows again for
    // its change to show.
    setup(s.filter);
    QCOMPARE(s.sortedIds(), shown);
}

// The level goes by bet plus fee: 1000 + 99 = 1099 is still level 1, and 1000 + 100 = 1100 starts
// level 2. A table without money is level 0 even with a bet of 2000, and so is a negative sum.
void TestLobbyTableFilter::buyInLevels_data()
{
    QTest::addColumn<int>("settlement");
    QTest::addColumn<int>("bet");
    QTest::addColumn<int>("fee");
    QTest::addColumn<int>("level");
    QTest::newRow("free whatever the bet") << int(ValueColumnType::NoMoney) << 2000 << 0 << 0;
    QTest::newRow("1099") << int(ValueColumnType::PlainPot) << 1000 << 99 << 1;
    QTest::newRow("1100") << int(ValueColumnType::PlainPot) << 1000 << 100 << 2;
    QTest::newRow("5099") << int(ValueColumnType::PlainPot) << 5000 << 99 << 2;
    QTest::newRow("5100") << int(ValueColumnType::PlainPot) << 5000 << 100 << 3;
    QTest::newRow("negative") << int(ValueColumnType::PlainPot) << -500 << 0 << 0;
}

void TestLobbyTableFilter::buyInLevels()
{
    QFETCH(int, settlement);
    QFETCH(int, bet);
    QFETCH(int, fee);
    QFETCH(int, level);
    ValueColumnType value;
    value.setSettlement(settlement);
    value.setBet(bet);
    value.setFee(fee);
    value.setSeats(4);
    QCOMPARE(int(LobbyTableFilter::buyInLevel(value)), level);
}

void TestLobbyTableFilter::setsRefilterOnlyWhenTheirModeLooks()
{
    LobbyStack s;
    // Filling the stack has already run the filter, so the count starts again here.
    s.filter.checks = 0;
    // The game type, buy-in and ruleset modes are still off, so changes to their sets cannot alter
    // the result and must not cost a pass over the rows.
    s.filter.addGameType(LobbyGameType::EastOnly);
    s.filter.addBuyIn(LobbyTableFilter::Level1BuyIn);
    s.filter.removeRuleset(Ruleset::Riichi);
    QCOMPARE(s.filter.checks, 0);
    // Switching the mode on makes the set filled earlier count, so the rows have to be looked at
    // again.
    s.filter.setGameTypeMode(true);
    QVERIFY(s.filter.checks > 0);
    s.filter.checks = 0;
    s.filter.addGameType(LobbyGameType::FullGame);
    QVERIFY(s.filter.checks > 0);
    s.filter.checks = 0;
    // Adding what is there changes nothing.
    s.filter.addGameType(LobbyGameType::FullGame);
    QCOMPARE(s.filter.checks, 0);
}

void TestLobbyTableFilter::sortsPlayersByTheirTypedValue()
{
    LobbyStack s;
    // Lets table 1 in, so that the order starts from a table with nobody seated.
    s.filter.setEmptyTablesMode(LobbyTableFilter::AcceptAll);
    s.filter.sort(TableModel::PlayersColumn, Qt::AscendingOrder);
    // Seated 0, 1, 2, 3, then the two full tables with more bots first.
    QCOMPARE(s.shownIds(), (QList<int>{1, 5, 3, 4, 6, 2}));
    // The exact reverse, full tables included: the number of bots separates tables 2 and 6, so no
    // tie is left to the order in which they arrived.
    s.filter.sort(TableModel::PlayersColumn, Qt::DescendingOrder);
    QCOMPARE(s.shownIds(), (QList<int>{2, 6, 4, 3, 5, 1}));
}

void TestLobbyTableFilter::sortsUntypedColumnsByText()
{
    LobbyStack s;
    s.filter.sort(TableModel::NameColumn, Qt::AscendingOrder);
    // "Mahjong Palace" comes before the "Table" names. Table 1 is absent because the default still
    // hides empty tables.
    QCOMPARE(s.shownIds(), (QList<int>{3, 2, 4, 5, 6}));
}

// Rows come, change and go while the filters change; the testers check every signal of each model.
void TestLobbyTableFilter::scriptedFramesThroughTheWholeStack()
{
    LobbyStack s;
    s.filter.sort(TableModel::PlayersColumn, Qt::AscendingOrder);
    s.filter.setFullTablesMode(LobbyTableFilter::RequireNot);
    // Tables 2 and 6 are hidden as full and table 1 as empty; the rest stand by players seated: 1,
    // 2, 3.
    QCOMPARE(s.shownIds(), (QList<int>{5, 3, 4}));

    // Table 5 fills up and leaves the list; table 1 gets two players and enters it after table 3,
    // which has as many but one of them a bot.
    s.h.receive(pp::table_update_list_packet{{pp::table_update_packet{5, 4, {}, {}}, pp::table_update_packet{1, 2, {}, {}}}});
    QCOMPARE(s.shownIds(), (QList<int>{3, 1, 4}));
    // Takes out table 3, the one shown whose name lacks the word, while sort order and full tables
    // mode stay in force.
    s.filter.setSearchText(QStringLiteral("table"));
    QCOMPARE(s.shownIds(), (QList<int>{1, 4}));
    // One player seated puts the new table ahead of table 1 with two, so the row has to be
    // inserted at the front and not appended.
    TableSample added = sample(7, Ruleset::Riichi, 2, 4, 1, 0);
    s.h.receive(added.snapshot());
    QCOMPARE(s.shownIds(), (QList<int>{7, 1, 4}));
    s.h.receive(pp::table_removed_packet{1});
    QCOMPARE(s.shownIds(), (QList<int>{7, 4}));
    // Cleared first, so that the empty list below is due to the new path and not to the search.
    s.filter.setSearchText(QString());
    s.path.setPath(QStringLiteral("101/Practice"));
    QCOMPARE(s.shownIds(), QList<int>{});
    // The source list is empty too: the old path's rows are gone from it, not merely hidden by the
    // proxies.
    QCOMPARE(s.tables.rowCount(), 0);
    QVERIFY(s.h.exceptions.empty());
}

MAHJONG_TEST_MAIN_GUI(TestLobbyTableFilter)
#include "tst_lobby_table_filter.moc"
