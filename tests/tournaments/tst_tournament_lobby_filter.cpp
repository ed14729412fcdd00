// The tournament lobby's filters and its sort order, over the tournament list fed by frames.
#include "connection_manager_harness.h"
#include "lobby_wiring.h"
#include "param_samples.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "tournaments/tournament_lobby_filter.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::intParam;
using mahjong::test::textParam;
namespace pp = platform_protocol;
using TF = TournamentLobbyFilter;
using TM = TournamentsLobbyModel;

using Setup = std::function<void(TF&)>;
// Lets a QVariant, and so a test data column, hold a Setup. It must stand outside any namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// The table below fills these fields by position, so a new or moved field changes every row.
struct Sample
{
    qint32 id;
    const char* name;
    int ruleset;
    int bet;
    // Bet and fee together make the buy-in that the levels are measured by: 1000 + 99 is 1099,
    // 1000 + 100 is 1100.
    int fee;
    int registered;
    int maxPlayers;
    int start;
};

// 1 free and full, 2 at 1099 cents, 3 at 1100 and full, 4 at 5099, 5 at 5100; starts in id order.
// The player is registered for 2 and 5.
const Sample samples[] = {
    {1, "Bamboo Open", 0, 0, 0, 8, 8, 1000},     {2, "Dragon Cup", 1, 1000, 99, 7, 8, 2000},
    {3, "East Wind Classic", 2, 1000, 100, 10, 10, 3000}, {4, "Lotus Riichi", 2, 5000, 99, 2, 16, 4000},
    {5, "Jade Masters", 1, 5000, 100, 0, 32, 5000},
};

// Frames received by the harness pass through the tournament list into the filter. Model and
// filter are wired before the first frame, so the filter is tested on rows that arrive one by one.
struct Stack
{
    Stack()
    {
        mahjong::test::connectTournamentList(h.cm, model);
        // Lets the full tournaments 1 and 3 through, so a test sees all five until it sets a mode
        // of its own.
        filter.setFullTournamentsMode(TF::AcceptAll);
        filter.setSourceModel(&model);
        // The registrations come before the tournaments they name, so the list has to remember ids
        // it does not hold yet.
        h.receive(pp::notify_registered_packet{{2, 5}});
        for (const Sample& s : samples)
            h.receive(pp::tournament_snapshot_packet{
                s.id, "101/mtt",
                {textParam("NAME", s.name), intParam("RULESET", s.ruleset), intParam("BET", s.bet),
                 intParam("FEE", s.fee), intParam("REGISTERED", s.registered), intParam("MAX_PLAYERS", s.maxPlayers),
                 intParam("START", s.start), intParam("STATUS", 0)}});
    }

    // shownIds() keeps the order of the rows; sortedIds() puts the ids in ascending order, for
    // tests where only the choice of rows matters.
    QList<int> shownIds() const { return mahjong::test::rowIds(filter); }
    QList<int> sortedIds() const { return mahjong::test::rowIds(filter, true); }

    ConnectionManagerHarness h;
    TM model;
    TF filter;
    // The testers check the rules of the item model interface on every change and report a breach
    // as a test failure, so even tests that only compare ids cover the change signals.
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester filterTester{&filter, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestTournamentLobbyFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filters_data();
    void filters();
    void buyInLevels_data();
    void buyInLevels();
    void registeredHeadBothDirections_data();
    void registeredHeadBothDirections();
    void scriptedFramesKeepTheOrder();
    void largeListsTakenInOneBlock();
};

void TestTournamentLobbyFilter::initTestCase()
{
    registerGameValueMetaTypes();
    setupSearchPaths({});
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The first column holds a function that sets up the filter, the second the ids that must remain,
// in ascending order.
void TestTournamentLobbyFilter::filters_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("nothing set") << Setup([](TF&) {}) << QList<int>{1, 2, 3, 4, 5};
    // A mode that is on with nothing chosen accepts nothing; it does not mean "no restriction".
    // The next row is the reverse: a chosen ruleset has no effect while the mode is off.
    QTest::newRow("required rulesets, none named") << Setup([](TF& f) { f.setRulesetMode(true); }) << QList<int>{};
    QTest::newRow("rulesets ignored") << Setup([](TF& f) { f.addRuleset(Ruleset::Riichi); })
                                      << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("Riichi") << Setup([](TF& f) {
        f.setRulesetMode(true);
        f.addRuleset(Ruleset::Riichi);
    }) << QList<int>{3, 4};
    QTest::newRow("practice") << Setup([](TF& f) {
        f.setBuyInMode(true);
        f.addBuyIn(TF::NoBuyIn);
    }) << QList<int>{1};
    // Tournament 2 costs 1099 and is the last in level 1. One cent more, as for tournament 3,
    // belongs to level 2.
    QTest::newRow("level 1 ends at 1099") << Setup([](TF& f) {
        f.setBuyInMode(true);
        f.addBuyIn(TF::Level1BuyIn);
    }) << QList<int>{2};
    QTest::newRow("level 2 from 1100 to 5099") << Setup([](TF& f) {
        f.setBuyInMode(true);
        f.addBuyIn(TF::Level2BuyIn);
    }) << QList<int>{3, 4};
    // Removing the practice choice takes tournament 1 out again and leaves the 5100 of tournament
    // 5.
    QTest::newRow("level 3 and practice, one removed") << Setup([](TF& f) {
        f.setBuyInMode(true);
        f.addBuyIn(TF::Level3BuyIn);
        f.addBuyIn(TF::NoBuyIn);
        f.removeBuyIn(TF::NoBuyIn);
    }) << QList<int>{5};
    // Full means that the registered players have reached the maximum: 8 of 8 and 10 of 10 for
    // tournaments 1 and 3.
    QTest::newRow("full hidden") << Setup([](TF& f) { f.setFullTournamentsMode(TF::RequireNot); })
                                 << QList<int>{2, 4, 5};
    QTest::newRow("only full") << Setup([](TF& f) { f.setFullTournamentsMode(TF::Require); }) << QList<int>{1, 3};
    QTest::newRow("reject all") << Setup([](TF& f) { f.setFullTournamentsMode(TF::RejectAll); }) << QList<int>{};
    // Each word may be found in a different column, in any order and case. Tournament 3 also has
    // Riichi rules but no "lotus", so it drops out.
    QTest::newRow("words in two columns, blanks around")
        << Setup([](TF& f) { f.setSearchText(QStringLiteral("  riichi   LOTUS ")); }) << QList<int>{4};
    QTest::newRow("one word in rules, one in name")
        << Setup([](TF& f) { f.setSearchText(QStringLiteral("mcr jade")); }) << QList<int>{5};
    // Repeating a word asks for nothing more: the one "Cup" in the name satisfies both.
    QTest::newRow("a word typed twice in two cases")
        << Setup([](TF& f) { f.setSearchText(QStringLiteral("cup CUP")); }) << QList<int>{2};
    // All words must be found. "cup" alone would show tournament 2, but "zebra" rules it out.
    QTest::newRow("a word found nowhere") << Setup([](TF& f) { f.setSearchText(QStringLiteral("cup zebra")); })
                                          << QList<int>{};
}

void TestTournamentLobbyFilter::filters()
{
    QFETCH(Setup, setup);
    QFETCH(QList<int>, shown);
    Stack s;
    setup(s.filter);
    QCOMPARE(s.sortedIds(), shown);
}

// Values on both sides of each border, 0 to 1, 1099 to 1100 and 5099 to 5100; a negative amount
// counts as no buy-in.
void TestTournamentLobbyFilter::buyInLevels_data()
{
    QTest::addColumn<int>("cents");
    QTest::addColumn<int>("level");
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("1099") << 1099 << 1;
    QTest::newRow("1100") << 1100 << 2;
    QTest::newRow("5099") << 5099 << 2;
    QTest::newRow("5100") << 5100 << 3;
}

void TestTournamentLobbyFilter::buyInLevels()
{
    QFETCH(int, cents);
    QFETCH(int, level);
    QCOMPARE(int(TF::buyInLevel(cents)), level);
}

// The registered tournaments stay at the head in both directions, and only the order within the
// two groups turns round. The descending list is therefore not the ascending one read backwards.
void TestTournamentLobbyFilter::registeredHeadBothDirections_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ascending");
    QTest::addColumn<QList<int>>("descending");
    // Tournaments 2 and 5 are registered.
    QTest::newRow("Start") << int(TM::StartColumn) << QList<int>{2, 5, 1, 3, 4} << QList<int>{5, 2, 4, 3, 1};
    // Players registered: 0 for tournament 5 and 7 for 2 at the head, then 2, 8 and 10 for
    // tournaments 4, 1 and 3.
    QTest::newRow("Players") << int(TM::PlayersColumn) << QList<int>{5, 2, 4, 1, 3} << QList<int>{2, 5, 3, 1, 4};
    QTest::newRow("Buy-in") << int(TM::BuyInColumn) << QList<int>{2, 5, 1, 3, 4} << QList<int>{5, 2, 4, 3, 1};
    QTest::newRow("Name, no typed value") << int(TM::NameColumn) << QList<int>{2, 5, 1, 3, 4}
                                          << QList<int>{5, 2, 4, 3, 1};
}

void TestTournamentLobbyFilter::registeredHeadBothDirections()
{
    QFETCH(int, column);
    QFETCH(QList<int>, ascending);
    QFETCH(QList<int>, descending);
    Stack s;
    s.filter.sort(column, Qt::AscendingOrder);
    QCOMPARE(s.shownIds(), ascending);
    s.filter.sort(column, Qt::DescendingOrder);
    QCOMPARE(s.shownIds(), descending);
}

void TestTournamentLobbyFilter::scriptedFramesKeepTheOrder()
{
    Stack s;
    s.filter.setFullTournamentsMode(TF::RequireNot);
    s.filter.sort(TM::StartColumn, Qt::DescendingOrder);
    // 5 and 2 are registered and lead, the later start first. 4 follows, and 1 and 3 are full.
    QCOMPARE(s.shownIds(), (QList<int>{5, 2, 4}));
    // Tournament 2 fills up; tournament 3 gets a free seat; 4 is registered for.
    s.h.receive(pp::tournament_update_packet{2, {intParam("REGISTERED", 8)}, {}});
    s.h.receive(pp::tournament_update_packet{3, {intParam("REGISTERED", 6)}, {}});
    // The signal stands in for a server answer. It moves tournament 4 up among the registered
    // ones, behind 5, which starts later.
    emit s.h.cm.tournamentRegisterSuccess(4);
    QCOMPARE(s.shownIds(), (QList<int>{5, 4, 3}));
    s.h.receive(pp::tournament_removed_packet{5});
    s.filter.setSearchText(QStringLiteral("e"));
    // The name "Lotus Riichi" has no "e", so tournament 4 is found through another of its columns.
    QCOMPARE(s.shownIds(), (QList<int>{4, 3}));
    QVERIFY(s.h.exceptions.empty());
}

// A list of many tournaments is appended to the page in one block and sorted once, instead of
// placed row by row (each placement renumbering every row after it); a short one is placed.
void TestTournamentLobbyFilter::largeListsTakenInOneBlock()
{
    Stack s;
    s.filter.setFullTournamentsMode(TF::RequireNot);
    s.filter.sort(TM::StartColumn, Qt::AscendingOrder);
    // The page's order of the tournaments not full: registered first, then by start.
    struct Row
    {
        // The defaulted comparison goes through the fields in this order. false sorts before true,
        // which puts the registered rows first; then the start decides, and the id if two starts
        // were equal.
        bool notRegistered;
        int start;
        qint32 id;
        std::size_t list;
        auto operator<=>(const Row&) const = default;
    };
    // The samples that are not full, with list 0 because they are there before the first packet.
    std::vector<Row> notFull{{false, 2000, 2, 0}, {false, 5000, 5, 0}, {true, 4000, 4, 0}};
    pp::notify_registered_packet registered{{2, 5}};
    std::vector<pp::tournament_snapshot_list_packet> lists(3);
    for (qint32 id = 100; id < 2110; ++id) {
        // Ids 100 to 1099 go into the first list, 1100 to 2099 into the second and the last ten
        // into the third.
        const std::size_t list = id < 1100 ? 1 : id < 2100 ? 2 : 3;
        // Scatters the starts so that arrival order is not sort order: ids 100, 101 and 102 start
        // at 191900, 199819 and 107738. All of them lie after the samples' starts, so the samples
        // lead their groups.
        const int start = 100000 + int((qint64(id) * 7919) % 100000);
        // Every seventh is full, every tenth registered for.
        const bool full = id % 7 == 0, isRegistered = id % 10 == 0;
        lists[list - 1].snapshots.push_back(pp::tournament_snapshot_packet{
            id, "101/mtt",
            {textParam("NAME", "Cup"), intParam("RULESET", 0), intParam("REGISTERED", full ? 8 : 1),
             intParam("MAX_PLAYERS", 8), intParam("START", start), intParam("STATUS", 0)}});
        if (isRegistered)
            registered.tournament_ids.push_back(id);
        // Full tournaments are sent as well but are not expected on the page, so filtering and
        // block insertion are tested together.
        if (!full)
            notFull.push_back({!isRegistered, start, id, list});
    }
    std::sort(notFull.begin(), notFull.end());
    // The expected page after that many lists. The parameter hides the vector of the same name,
    // and list 0, the samples, is included each time.
    const auto shownAfter = [&](std::size_t lists) {
        QList<int> ids;
        for (const Row& row : notFull)
            if (row.list <= lists)
                ids << row.id;
        return ids;
    };
    // Sent before the lists, so new rows already count as registered when they arrive and do not
    // have to move afterwards.
    s.h.receive(registered);
    QSignalSpy inserted(&s.filter, &QAbstractItemModel::rowsInserted);
    QSignalSpy sorted(&s.filter, &QAbstractItemModel::layoutChanged);
    // A thousand into three rows: placed, one block among the registered and one after the rest.
    s.h.receive(lists[0]);
    QCOMPARE(s.shownIds(), shownAfter(1));
    // The new registered rows stand after 2 and 5 but before 4, the others after 4. Tournament 4
    // parts them into two blocks.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(sorted.count(), 0);
    // A thousand more into a thousand: one block, one sort.
    s.h.receive(lists[1]);
    QCOMPARE(s.shownIds(), shownAfter(2));
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(sorted.count(), 1);
    // Ten into two thousand: placed, without a sort of the whole list.
    s.h.receive(lists[2]);
    QCOMPARE(s.shownIds(), shownAfter(3));
    // The number of insertions is left open here, since ten scattered starts may fall into up to
    // ten places. What matters is that the count of sorts stays at 1.
    QCOMPARE(sorted.count(), 1);
    QVERIFY(s.h.exceptions.empty());
}

MAHJONG_TEST_MAIN_GUI(TestTournamentLobbyFilter)
#include "tst_tournament_lobby_filter.moc"
