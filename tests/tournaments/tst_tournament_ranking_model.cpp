// The standings of one tournament: rows updated in place from ranking lists, their points texts,
// and the player list's order and search.
#include "log_capture.h"
#include "test_main.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "tournaments/tournament_player_filter.h"
#include "tournaments/tournament_ranking_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using mahjong::test::LogCapture;
using RM = TournamentRankingModel;

namespace {

// The id the model is built for. Lists that arrive under another id must leave its rows alone.
constexpr qint32 tournament = 9;

// Table points are passed doubled so that halves stay whole numbers: 7 is shown as 3.5. The payout
// is in cents, and 0 means unpaid.
TournamentRanking ranking(qint32 pid, const QString& name, int halfPoints, int competition, qint64 payout = 0)
{
    TournamentRanking r;
    r.pid = pid;
    r.name = name;
    r.halfTablePoints = halfPoints;
    r.competitionPoints = competition;
    r.payout = payout;
    return r;
}

// A final table with a tie for second place and two paid places.
TournamentRankings finalStandings()
{
    // Bo and Cy are equal in both kinds of points. Di has the same 7 half points but only 12
    // competition points, so Di is not part of the tie.
    return {ranking(11, "Ann", 9, 30, 50000), ranking(12, "Bo", 7, 20, 12050), ranking(13, "Cy", 7, 20),
            ranking(14, "Di", 7, 12), ranking(15, "Ed", 2, 3)};
}

// The model and the filter are watched by a tester each for as long as the fixture lives, so an
// inconsistent signal fails whichever test caused it. Members are built in declaration order: the
// testers exist before the constructor body attaches the filter to the model, and that step is
// therefore watched as well.
struct Standings
{
    Standings() { filter.setSourceModel(&model); }

    // Rows as the player list shows them: "position name points".
    QStringList shown() const
    {
        QStringList rows;
        for (int row = 0; row < filter.rowCount(); ++row)
            rows << QStringLiteral("%1 %2 %3")
                        .arg(filter.index(row, 0).data().toString(), filter.index(row, 1).data().toString(),
                             filter.index(row, 2).data().toString());
        return rows;
    }
    // Searches the unsorted model, not the filter, because some tests care about where a player is
    // stored rather than where he is shown. Returns -1 when the player has no row.
    int sourceRowOf(qint32 pid) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(TableIdRole).toInt() == pid)
                return row;
        return -1;
    }

    RM model{tournament};
    TournamentPlayerFilter filter;
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester filterTester{&filter, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestTournamentRankingModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pointsTexts_data();
    void pointsTexts();
    void positionsShareTiesAndPayoutsSwitchTheText();
    void newListUpdatesRowsInPlace();
    void playersLeavingAndReentering();
    void emptyListAndOtherTournaments();
    void playerListedTwiceGetsOneRow();
    void mapAndRowsStayInStepDuringAnUpdate();
    void lookups();
    void searchWords_data();
    void searchWords();
    void tiesOrderByName();
};

void TestTournamentRankingModel::initTestCase()
{
    registerGameValueMetaTypes();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Half points are divided by two without losing the half, also below zero: -3 gives -1.5, where
// integer division would give -1. Payouts show cents only when there are some: 150000 is $1,500
// but 1234 is $12.34.
void TestTournamentRankingModel::pointsTexts_data()
{
    QTest::addColumn<int>("halfPoints");
    QTest::addColumn<int>("competition");
    QTest::addColumn<qint64>("payout");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("withPayout");
    QTest::newRow("half point") << 7 << 12 << qint64(0) << "3.5/12" << "3.5/12/$0";
    QTest::newRow("whole points") << 8 << 3 << qint64(150000) << "4/3" << "4/3/$1,500";
    QTest::newRow("cents") << 0 << 0 << qint64(1234) << "0/0" << "0/0/$12.34";
    QTest::newRow("negative") << -3 << -1 << qint64(0) << "-1.5/-1" << "-1.5/-1/$0";
}

void TestTournamentRankingModel::pointsTexts()
{
    QFETCH(int, halfPoints);
    QFETCH(int, competition);
    QFETCH(qint64, payout);
    const TournamentRanking r = ranking(1, "x", halfPoints, competition, payout);
    QTEST(rankingPointsText(r), "points");
    QTEST(rankingPointsAndPayoutText(r), "withPayout");
}

void TestTournamentRankingModel::positionsShareTiesAndPayoutsSwitchTheText()
{
    Standings s;
    // Positions run 1, 2, 2, 4, 5: the place after a tie is skipped. Two paid players are enough
    // to give every row a payout part, so the unpaid ones show $0.
    s.model.onTournamentRankings(tournament, finalStandings());
    // Equal in both points share the first one's position; equal table points alone do not.
    QCOMPARE(s.shown(), QStringList({"1 Ann 4.5/30/$500", "2 Bo 3.5/20/$120.50", "2 Cy 3.5/20/$0", "4 Di 3.5/12/$0",
                                     "5 Ed 1/3/$0"}));
    // Nobody paid yet: every row has two parts.
    TournamentRankings unpaid = finalStandings();
    // All payouts have to be cleared, since a single paid player would keep the third part in
    // every row.
    for (TournamentRanking& r : unpaid)
        r.payout = 0;
    s.model.onTournamentRankings(tournament, unpaid);
    QCOMPARE(s.shown(), QStringList({"1 Ann 4.5/30", "2 Bo 3.5/20", "2 Cy 3.5/20", "4 Di 3.5/12", "5 Ed 1/3"}));
    QCOMPARE(s.model.columnCount(), 3);
    QCOMPARE(s.model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    QVERIFY(!(s.model.flags(s.model.index(0, 1)) & Qt::ItemIsEditable));
}

void TestTournamentRankingModel::newListUpdatesRowsInPlace()
{
    Standings s;
    s.model.onTournamentRankings(tournament, finalStandings());
    // A persistent index survives only while its row does. If the update removed and reinserted
    // the row or reset the model, this index would become invalid.
    const QPersistentModelIndex bo = s.model.index(s.sourceRowOf(12), 1);
    // The spies are created after the first list, so its insertions are not counted.
    QSignalSpy inserted(&s.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&s.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&s.model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&s.model, &QAbstractItemModel::dataChanged);
    TournamentRankings next = finalStandings();
    // Bo now leads the list with 12 half points, shown as 6. Only the order in the filter changes;
    // in the model both players stay in their rows.
    std::swap(next[0], next[1]);
    next[0].halfTablePoints = 12;
    next[0].name = "Bo renamed";
    s.model.onTournamentRankings(tournament, next);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(reset.count(), 0);
    QVERIFY(bo.isValid());
    QCOMPARE(bo.data().toString(), QStringLiteral("Bo renamed"));
    QCOMPARE(s.shown().first(), QStringLiteral("1 Bo renamed 6/20/$120.50"));
    QCOMPARE(s.shown().at(1), QStringLiteral("2 Ann 4.5/30/$500"));
    // Only the renamed player's name cell changes; the others keep theirs untouched.
    for (const QList<QVariant>& change : changed) {
        // The first signal argument is the top-left changed cell. The player's id is read from
        // column 0 of the same row, and 12 is Bo.
        const auto index = change.at(0).value<QModelIndex>();
        if (index.column() == RM::NameColumn)
            QCOMPARE(index.siblingAtColumn(0).data(TableIdRole).toInt(), 12);
    }
}

void TestTournamentRankingModel::playersLeavingAndReentering()
{
    Standings s;
    s.model.onTournamentRankings(tournament, finalStandings());
    TournamentRankings without = finalStandings();
    // The second entry is Bo, id 12.
    without.erase(without.begin() + 1);
    s.model.onTournamentRankings(tournament, without);
    QCOMPARE(s.model.rowCount(), 4);
    QVERIFY(!s.model.hasRanking(12));
    QCOMPARE(s.sourceRowOf(12), -1);
    s.model.onTournamentRankings(tournament, finalStandings());
    // Back at the end of the model, in place by position in the list.
    QCOMPARE(s.sourceRowOf(12), 4);
    QCOMPARE(s.shown().at(1), QStringLiteral("2 Bo 3.5/20/$120.50"));
}

void TestTournamentRankingModel::emptyListAndOtherTournaments()
{
    Standings s;
    s.model.onTournamentRankings(tournament, finalStandings());
    // An empty list is a valid update that clears the standings, so the id has to be compared
    // first. Sent for tournament 10 it changes nothing; sent for 9 it removes all five rows.
    s.model.onTournamentRankings(tournament + 1, {});
    QCOMPARE(s.model.rowCount(), 5);
    s.model.onTournamentRankings(tournament, {});
    QCOMPARE(s.model.rowCount(), 0);
    QVERIFY(!s.model.hasRanking(11));
}

void TestTournamentRankingModel::playerListedTwiceGetsOneRow()
{
    Standings s;
    LogCapture log;
    TournamentRankings twice = {ranking(1, "Ann", 4, 4), ranking(2, "Bo", 2, 2), ranking(1, "Ann", 1, 1)};
    s.model.onTournamentRankings(tournament, twice);
    QCOMPARE(s.model.rowCount(), 2);
    // The first entry for a player wins: 4 half points are kept and the later 1 is ignored.
    QCOMPARE(s.model.ranking(1).halfTablePoints, 4);
    // The next list without the player takes the one row away.
    s.model.onTournamentRankings(tournament, {ranking(2, "Bo", 2, 2)});
    QCOMPARE(s.model.rowCount(), 1);
    QCOMPARE(s.shown(), QStringList({"1 Bo 1/2"}));
}

void TestTournamentRankingModel::mapAndRowsStayInStepDuringAnUpdate()
{
    Standings s;
    s.model.onTournamentRankings(tournament, finalStandings());
    // Whatever a view asks while the rows change, each row it sees belongs to a held player.
    int missing = 0;
    // The connection is direct, so the lambda runs in the middle of the update, at the moment a
    // view would ask for data. A row whose player was already dropped from the map, or not yet
    // entered, would be counted as missing.
    connect(&s.model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex& topLeft) {
        if (!s.model.rankingAt(topLeft))
            ++missing;
    });
    TournamentRankings next = finalStandings();
    // Reversing the list gives Ann, Bo, Cy, Di and Ed the positions 5, 3, 3, 2 and 1. Every
    // position number changes, so each row has something to signal.
    std::reverse(next.begin(), next.end());
    s.model.onTournamentRankings(tournament, next);
    QCOMPARE(missing, 0);
    QCOMPARE(s.shown().first(), QStringLiteral("1 Ed 1/3/$0"));
}

void TestTournamentRankingModel::lookups()
{
    Standings s;
    s.model.onTournamentRankings(tournament, finalStandings());
    // rankingAt() expects an index of the model, so the filter's index is mapped back first.
    // Filter row 2 is Cy, who follows Bo in the tie by name.
    const TournamentRanking* cy = s.model.rankingAt(s.filter.mapToSource(s.filter.index(2, 2)));
    QVERIFY(cy);
    QCOMPARE(cy->name, QStringLiteral("Cy"));
    // The two lookups fail differently: rankingAt() returns null for an invalid index, while
    // ranking() throws for a player who is not held.
    QVERIFY(!s.model.rankingAt(QModelIndex()));
    QCOMPARE(s.model.ranking(14).competitionPoints, 12);
    try {
        s.model.ranking(17);
        // Reached only if ranking() returned normally; without it a missing exception would go
        // unnoticed.
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("ranking for user 17 in tournament 9 unavailable"));
    }
}

// The text is split at blanks, and a row stays if each word occurs, in any case, somewhere in its
// columns. Words may match in different columns, and no words at all means no filtering.
void TestTournamentRankingModel::searchWords_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << "" << QStringList({"Joanna", "Bo", "Anne"});
    QTest::newRow("blanks only") << "   " << QStringList({"Joanna", "Bo", "Anne"});
    QTest::newRow("any case") << "ANN" << QStringList({"Joanna", "Anne"});
    // Joanna's 84 half points are shown as "42/3", so both words match her row. Anne matches
    // "ann", but her "4/41" does not contain 42.
    QTest::newRow("words in different columns") << "  ann   42 " << QStringList({"Joanna"});
    QTest::newRow("position counts") << "2 bo" << QStringList({"Bo"});
    QTest::newRow("every word must be found") << "ann zed" << QStringList();
    QTest::newRow("repeated word") << "bo bo" << QStringList({"Bo"});
}

void TestTournamentRankingModel::searchWords()
{
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    Standings s;
    // The names are out of alphabetical order on purpose of the expectation: without ties,
    // matching rows keep the order of the standings.
    s.model.onTournamentRankings(tournament, {ranking(1, "Joanna", 84, 3), ranking(2, "Bo", 10, 3), ranking(3, "Anne", 8, 41)});
    s.filter.setSearchText(search);
    QStringList shown;
    for (int row = 0; row < s.filter.rowCount(); ++row)
        shown << s.filter.index(row, 1).data().toString();
    QCOMPARE(shown, names);
}

void TestTournamentRankingModel::tiesOrderByName()
{
    Standings s;
    // The three tied players arrive as zed, Yan, Al and are shown by name within their shared
    // position 1. Bea comes after three players and so gets position 4.
    s.model.onTournamentRankings(tournament, {ranking(1, "zed", 5, 5), ranking(2, "Yan", 5, 5), ranking(3, "Al", 5, 5),
                                              ranking(4, "Bea", 1, 1)});
    // Code-unit order: capitals before small letters.
    QCOMPARE(s.shown(), QStringList({"1 Al 2.5/5", "1 Yan 2.5/5", "1 zed 2.5/5", "4 Bea 0.5/1"}));
}

MAHJONG_TEST_MAIN_CORE(TestTournamentRankingModel)
#include "tst_tournament_ranking_model.moc"
