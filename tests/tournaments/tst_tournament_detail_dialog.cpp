// The tournament detail dialog under a driven server clock: what each status shows, the
// count-downs, the standings and payouts it follows, its tables and their Watch buttons, the close
// that waits for the watch answers, and the tournament going away.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "rendered_text.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "app/mahjong_application.h"
#include "app/push_button.h"
#include "base/search_paths.h"
#include "base/utils.h"
#include "connection/time_to_start.h"
#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "lobby/table_model.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournament_ranking_model.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::lobbyRequests;
using mahjong::test::sampleTournament;
using mahjong::test::ServerClock;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

namespace {

// The paths spelled "101/mtt/5" in the tests end in this id, so both must change together. Tests
// that need a foreign tournament use tid + 1 or 55.
constexpr qint32 tid = 5;

// The fifth value is true for every row and the payout defaults to 0, so the tests name only what
// they vary.
TournamentRanking ranking(qint32 pid, const QString& name, int halfPoints, int competition, qint64 payout = 0)
{
    return TournamentRanking{pid, name, halfPoints, competition, true, payout};
}

// Payouts for 2 to 9 players and for 10 upwards.
tournament_prize_configuration_t prizeConfiguration()
{
    prize_structure_t small;
    // The key is a range of places and the share is in thousandths: 1000 is shown as "#1 100%",
    // and the 200 for places 2 to 3 below as "#2-#3 20%".
    small[{1, 1}] = pot_share_t{1000};
    prize_structure_t large;
    large[{1, 1}] = pot_share_t{600};
    large[{2, 3}] = pot_share_t{200};
    tournament_prize_configuration_t configuration;
    configuration[{2, 9}] = small;
    // The largest 32-bit value serves as an open upper end, so any count from 10 up finds the
    // large structure.
    configuration[{10, 2147483647}] = large;
    return configuration;
}

// Takes the tournament by value, so the caller's sample stays as it was and can be reused. Rounds
// count from zero, so 0 is shown as "Round 1"; the default -1 stands for no round set.
TournamentInfo withStatus(TournamentInfo info, TournamentInfo::status_t status, int currentRound = -1)
{
    info.status = status;
    info.currentRound = currentRound;
    return info;
}

// A dialog on a shown parent, with a table list fed by packets and a clock the test moves.
// Tournament news goes straight into the dialog's slots, while tables take the way through the
// connection manager and the table model.
struct Detail
{
    explicit Detail(const TournamentInfo& info = sampleTournament(tid))
    {
        h.receive(pp::login_response_packet{"me", 77, 0, 1, {}, {}});
        mahjong::test::connectTableList(h.cm, tables);
        parent.resize(900, 700);
        // A child widget counts as visible only when its ancestors are shown too. With the parent
        // hidden, shown() would be false for everything.
        parent.show();
        dialog = new TournamentDetailDialog(&parent, serverClock.clock);
        // Makes a close that goes through delete the dialog. The close tests see this as the
        // QPointer turning null, and can tell it from a dialog that is merely hidden.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The tournament and the table model are both set before the dialog is shown, so a Detail
        // built with a playing tournament is already subscribed to its tables when the constructor
        // returns.
        dialog->setTournament(info);
        dialog->setTableModel(&tables);
        dialog->showDialog(true);
    }

    // Searches the whole tree under the dialog and gives null when no child has both that name and
    // that type. text() and shown() use the result directly, so they need a name that exists.
    template<class W = QWidget>
    W* child(const char* name) const
    {
        return dialog->findChild<W*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return child<QLabel>(name)->text(); }
    // False also for a child whose container is hidden, even if the child itself was never hidden.
    // Checks on single labels therefore cover their containers too.
    bool shown(const char* name) const { return child(name)->isVisible(); }
    void update(const TournamentInfo& info) { dialog->onTournamentUpdated(info); }
    // Sends a table snapshot through the harness. The path decides which tournament the table
    // belongs to, and an id sent a second time updates the table instead of adding another.
    void addTable(qint32 id, const std::string& path, const std::string& name = "Table")
    {
        TableSample table;
        table.id = id;
        table.path = path;
        table.name = name;
        h.receive(table.snapshot());
    }
    QStringList tableNames() const
    {
        QStringList names;
        // A grid layout does not shrink its row count when widgets are removed. Rows without a
        // widget in column 0 are therefore skipped, and the names come out in the order shown on
        // the page.
        const auto* layout = child("tableList")->findChild<QGridLayout*>(QStringLiteral("tableListLayout"));
        for (int row = 0; row < layout->rowCount(); ++row)
            if (QLayoutItem* item = layout->itemAtPosition(row, 0); item && item->widget())
                names << static_cast<QLabel*>(item->widget())->text();
        return names;
    }
    // Reads column 1, the name, from the view's own model, so the result has the search and the
    // sort order applied.
    QStringList players() const
    {
        QStringList rows;
        const auto* view = child<QTreeView>("playerList");
        for (int row = 0; row < view->model()->rowCount(); ++row)
            rows << view->model()->index(row, 1).data().toString();
        return rows;
    }

    // Destruction runs from the bottom up: the parent deletes a dialog that still exists before
    // the table model, the harness and the clock it uses are gone.
    ServerClock serverClock;
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    QWidget parent;
    // Not an owner. It turns null when the dialog deletes itself, which is what the close tests
    // wait for.
    QPointer<TournamentDetailDialog> dialog;
};

} // namespace

// A function ending in _data fills the rows for the test of the same name, which then runs once
// per row. Every test makes its own Detail, so no dialog or clock time carries over.
class TestTournamentDetailDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contentsByStatus_data();
    void contentsByStatus();
    void informationLabels();
    void startCountDownTicksOnTheServerClock();
    void roundCountDowns();
    void pausedInTheLastRoundKeepsItsText();
    void shortRoundListsShowNotAvailable_data();
    void shortRoundListsShowNotAvailable();
    void followsOnlyItsOwnTournament();
    void standingsAndSearch();
    void payoutsFollowTheRegisteredCount();
    void tablesArriveAndLeave();
    void tablesAlreadyListedWhenSubscribing();
    void closeWaitsForTheWatchAnswer();
    void reopenedBeforeTheAnswerStaysOpen();
    void removedTournament();
    void playerMenu();
    void readableAndScreenshot();
};

void TestTournamentDetailDialog::initTestCase()
{
    registerGameValueMetaTypes();
    setupSearchPaths({});
    // Fixes how numbers and amounts are written, so that expected texts do not depend on the
    // machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// One row per status. An empty lowerRight means the lower right part, header included, is hidden;
// otherwise it names the header and with it which of the two lists is shown.
void TestTournamentDetailDialog::contentsByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("rounds");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("points");
    QTest::addColumn<QString>("lowerRight");
    QTest::addColumn<bool>("ticking");
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<bool>("join");
    using T = TournamentInfo;
    // The one row with a join button: registration is offered only while the tournament is open.
    QTest::newRow("open") << int(T::Open) << true << false << "Players" << false << "Payout structure" << true << false << true;
    QTest::newRow("closed") << int(T::Closed) << true << false << "Players" << false << "Payout structure" << true << false
                            << false;
    // The clock and the table subscription are independent. Seating follows the tables but has
    // nothing to count down, while a paused tournament counts down without following the tables.
    QTest::newRow("seating") << int(T::Seating) << false << false << "Standings" << true << "Tables" << false << true << false;
    QTest::newRow("playing") << int(T::Playing) << false << true << "Standings" << true << "Tables" << true << true << false;
    QTest::newRow("paused") << int(T::Paused) << false << true << "Standings" << true << "" << true << false << false;
    QTest::newRow("done") << int(T::Done) << false << false << "Standings" << true << "" << false << false << false;
    QTest::newRow("cancelled") << int(T::Cancelled) << false << false << "Players" << false << "" << false << false << false;
    QTest::newRow("aborted") << int(T::Aborted) << false << false << "Players" << false << "" << false << false << false;
    // A value outside the named statuses still shows the standings with their points, but runs no
    // clock, subscribes to nothing and offers no button.
    QTest::newRow("unset") << -1 << false << false << "Standings" << true << "" << false << false << false;
}

void TestTournamentDetailDialog::contentsByStatus()
{
    QFETCH(int, status);
    QFETCH(bool, starts);
    QFETCH(bool, rounds);
    QFETCH(QString, header);
    QFETCH(bool, points);
    QFETCH(QString, lowerRight);
    QFETCH(bool, ticking);
    QFETCH(bool, subscribed);
    QFETCH(bool, join);
    Detail d;
    // Payouts and standings are filled before the status changes. The dialog hides empty lists, so
    // without rows a hidden list would say nothing about the status.
    d.dialog->onTournamentPrizeConfiguration(tid, prizeConfiguration());
    d.dialog->onTournamentRankings(tid, {ranking(1, "Ann", 4, 4), ranking(2, "Bo", 2, 2)});
    // The dialog was built with the open sample, so every row tests a change of status on a dialog
    // already shown, not only the first display.
    d.update(withStatus(sampleTournament(tid), TournamentInfo::status_t(status), 0));
    QCOMPARE(d.shown("startsLabel"), starts);
    QCOMPARE(d.shown("tournamentInPlayContainer"), rounds);
    QCOMPARE(d.text("playersHeader"), header);
    QVERIFY(d.shown("playerList"));
    auto* players = d.child<QTreeView>("playerList");
    // The position column stays hidden whatever the status; only the points column depends on it.
    QVERIFY(players->isColumnHidden(TournamentRankingModel::PositionColumn));
    QCOMPARE(players->isColumnHidden(TournamentRankingModel::PointsColumn), !points);
    QCOMPARE(d.shown("payoutAndTablesHeaderFrame"), !lowerRight.isEmpty());
    // With the header hidden its text has no meaning, so it is compared only in the rows that
    // expect one.
    if (!lowerRight.isEmpty())
        QCOMPARE(d.text("payoutAndTablesHeader"), lowerRight);
    // Both lists are checked in every row, so showing the two together or the wrong one fails.
    QCOMPARE(d.shown("prizeList"), lowerRight == QStringLiteral("Payout structure"));
    QCOMPARE(d.shown("tableListScrollArea"), lowerRight == QStringLiteral("Tables"));
    QCOMPARE(d.dialog->isTicking(), ticking);
    QCOMPARE(d.dialog->isTablesSubscribed(), subscribed);
    QCOMPARE(d.shown("joinButton"), join);
    // The sample tournament is not registered for, so Unregister must stay away even where joining
    // is no longer offered.
    QVERIFY(!d.shown("leaveButton"));
    QVERIFY(!d.shown("removedContainer"));
    // Compares the whole list of lobby requests: a second subscribe, or a subscribe followed by an
    // unsubscribe, fails as well.
    QCOMPARE(lobbyRequests(d.h.sent()),
             subscribed ? QStringList{QStringLiteral("subscribe 101/mtt/5")} : QStringList());
}

void TestTournamentDetailDialog::informationLabels()
{
    Detail d;
    QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Spring Cup"));
    QCOMPARE(d.text("statusLabel"), QStringLiteral("Status: Open"));
    // The expected amounts go through the same text functions as the client's. The check is which
    // amount lands in which label, not how money is written.
    QCOMPARE(d.text("buyInLabel"), QStringLiteral("Buy-in: ") + costAmountText(1050));
    QCOMPARE(d.text("potLabel"), QStringLiteral("Pot: ") + prizeAmountText(12000));
    QCOMPARE(d.text("rulesLabel"), QStringLiteral("Rules: EMA Riichi"));
    QCOMPARE(d.text("durationLabel"), QStringLiteral("Duration: 3x20 min(s)"));
    QCOMPARE(d.text("registeredLabel"), QStringLiteral("Registered Players: 12/40"));
    // No standings yet: the list stays hidden.
    QVERIFY(!d.shown("playerList"));
    // The status is open, which would show the payout structure, but no prize configuration has
    // come yet and so its header is hidden too.
    QVERIFY(!d.shown("payoutAndTablesHeaderFrame"));
    // Registered: Unregister instead of Register.
    TournamentInfo registered = sampleTournament(tid);
    registered.is_registered = true;
    d.update(registered);
    QVERIFY(d.shown("leaveButton"));
    QVERIFY(!d.shown("joinButton"));
    // The click is reported as a signal carrying the tournament id; the test expects exactly one,
    // with id 5.
    QSignalSpy leave(d.dialog.data(), &TournamentDetailDialog::unregisterTournament);
    QTest::mouseClick(d.child<UPushButton>("leaveButton"), Qt::LeftButton);
    QCOMPARE(leave.count(), 1);
    QCOMPARE(leave.at(0).at(0).toInt(), tid);
}

void TestTournamentDetailDialog::startCountDownTicksOnTheServerClock()
{
    Detail d;
    const QDateTime start = sampleTournament(tid).start;
    // The expected text is worked out again at each comparison, so it moves with the clock just as
    // the label should.
    QCOMPARE(d.text("startsLabel"), QStringLiteral("Starts in: ") + formatTimeToStart(start));
    const QString before = d.text("startsLabel");
    d.serverClock.clock.advance(60 * 1000);
    QCOMPARE(d.text("startsLabel"), QStringLiteral("Starts in: ") + formatTimeToStart(start));
    // Needed beside the comparison above: if label and expected text both stood still, they would
    // still be equal.
    QVERIFY(d.text("startsLabel") != before);
    // The clock jumps without ticks in between: the next tick reads the time, not a count of ticks.
    d.serverClock.clock.setNow(start.addSecs(5));
    // One tick after the jump it is six seconds past the start. A label that counted its ticks
    // would still show about a minute less than the first time; reading the clock gives "now".
    d.serverClock.clock.advance(1000);
    QCOMPARE(d.text("startsLabel"), QStringLiteral("Starts in: now"));
}

void TestTournamentDetailDialog::roundCountDowns()
{
    Detail d;
    const TournamentInfo info = sampleTournament(tid);
    // The clock is set before the update, so the texts below are made for a moment five minutes
    // after the tournament's start.
    d.serverClock.clock.setNow(info.start.addSecs(5 * 60));
    d.update(withStatus(info, TournamentInfo::Playing, 0));
    QCOMPARE(d.text("currentRoundLabel"), QStringLiteral("Round 1"));
    // Round lengths are in seconds. A round's end is its start plus its length, both taken at the
    // same index.
    const QDateTime firstEnd = info.roundStarts[0].addSecs(info.roundLengths[0]);
    QCOMPARE(d.text("nextBreakLabel"), QStringLiteral("Next break in: ") + formatTimeToStart(firstEnd));
    d.serverClock.clock.advance(3000);
    QCOMPARE(d.text("nextBreakLabel"), QStringLiteral("Next break in: ") + formatTimeToStart(firstEnd));

    // In a pause the target moves to the start of the following round: current round 0 counts down
    // to roundStarts[1].
    d.update(withStatus(info, TournamentInfo::Paused, 0));
    QCOMPARE(d.text("nextBreakLabel"), QStringLiteral("Next round in: ") + formatTimeToStart(info.roundStarts[1]));

    // Index 2 is the last of three rounds. No break follows it, so the label changes to the end of
    // the tournament: the start of round 3 plus its length.
    d.update(withStatus(info, TournamentInfo::Playing, 2));
    QCOMPARE(d.text("currentRoundLabel"), QStringLiteral("Round 3"));
    QCOMPARE(d.text("nextBreakLabel"),
             QStringLiteral("Ends in: ") + formatTimeToStart(info.roundStarts[2].addSecs(info.roundLengths[2])));
}

// After the last round there is no next start to count down to. The dialog then leaves the earlier
// text in place and must not read beyond the end of the round list.
void TestTournamentDetailDialog::pausedInTheLastRoundKeepsItsText()
{
    Detail d;
    const TournamentInfo info = sampleTournament(tid);
    d.update(withStatus(info, TournamentInfo::Playing, 2));
    // The clock does not move between the two updates, so any difference in the text would come
    // from the pause.
    const QString before = d.text("nextBreakLabel");
    d.update(withStatus(info, TournamentInfo::Paused, 2));
    QCOMPARE(d.text("currentRoundLabel"), QStringLiteral("Round 3"));
    QCOMPARE(d.text("nextBreakLabel"), before);
}

// The column "listed" tells how many rounds keep their start and length. The rows cover a current
// round that is unset, one beyond the lists, and a next round beyond them.
void TestTournamentDetailDialog::shortRoundListsShowNotAvailable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("currentRound");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("next");
    const QString na = notAvailableText();
    // Round -1 has no number to show, so the round label is not available either, although all
    // three rounds are listed.
    QTest::newRow("playing, round unset") << int(TournamentInfo::Playing) << -1 << 3 << "Round " + na
                                          << "Next break in: " + na;
    // One round listed leaves only index 0, and the current round is 1. The number needs no list,
    // so "Round 2" still appears; only the end of the round is unknown.
    QTest::newRow("playing past the lists") << int(TournamentInfo::Playing) << 1 << 1 << "Round 2"
                                            << "Next break in: " + na;
    // Round 0 is listed, but the pause counts down to index 1, which is not.
    QTest::newRow("paused, next round not listed") << int(TournamentInfo::Paused) << 0 << 1 << "Round 1"
                                                   << "Next round in: " + na;
    QTest::newRow("paused, round unset") << int(TournamentInfo::Paused) << -1 << 3 << "Round " + na
                                         << "Next round in: " + na;
}

void TestTournamentDetailDialog::shortRoundListsShowNotAvailable()
{
    QFETCH(int, status);
    QFETCH(int, currentRound);
    QFETCH(int, listed);
    Detail d;
    TournamentInfo info = withStatus(sampleTournament(tid), TournamentInfo::status_t(status), currentRound);
    // mid(0, listed) keeps the first entries. Starts and lengths are cut alike, so the two lists
    // stay equally long.
    info.roundStarts = info.roundStarts.mid(0, listed);
    info.roundLengths = info.roundLengths.mid(0, listed);
    d.update(info);
    // Lets the clock tick with the short lists in place: a tick works the text out again and has
    // to respect their length just as the update does.
    d.serverClock.clock.advance(2000);
    // QTEST compares with the current row's value in the named column.
    QTEST(d.text("currentRoundLabel"), "round");
    QTEST(d.text("nextBreakLabel"), "next");
}

// News about other tournaments reaches the dialog too, so each slot has to compare the id. Title,
// standings and payouts of tid + 1 must leave no trace.
void TestTournamentDetailDialog::followsOnlyItsOwnTournament()
{
    Detail d;
    d.update(sampleTournament(tid + 1, QStringLiteral("Other")));
    d.dialog->onTournamentRankings(tid + 1, {ranking(1, "Ann", 4, 4)});
    d.dialog->onTournamentPrizeConfiguration(tid + 1, prizeConfiguration());
    QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Spring Cup"));
    QVERIFY(!d.shown("playerList"));
    QVERIFY(!d.shown("prizeList"));
    // The counterpart: news with the dialog's own id is taken, so the checks above do not pass
    // merely because the dialog ignores everything.
    TournamentInfo more = sampleTournament(tid);
    more.registered = 13;
    more.status = TournamentInfo::Closed;
    d.update(more);
    QCOMPARE(d.text("registeredLabel"), QStringLiteral("Registered Players: 13/40"));
    QCOMPARE(d.text("statusLabel"), QStringLiteral("Status: Closed"));
    QVERIFY(!d.shown("joinButton"));
}

void TestTournamentDetailDialog::standingsAndSearch()
{
    Detail d(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    // Joanna leads with 9. Bo and Anne are equal in both numbers, so the name decides and Anne
    // comes first, although Bo was sent before her.
    d.dialog->onTournamentRankings(tid, {ranking(1, "Joanna", 9, 30), ranking(2, "Bo", 7, 20), ranking(3, "Anne", 7, 20)});
    QCOMPARE(d.players(), QStringList({"Joanna", "Anne", "Bo"}));
    d.child<QLineEdit>("freeTextSearch")->setText(QStringLiteral("ann"));
    // The search ignores case and matches inside a name: "ann" is found in "Joanna" as well as in
    // "Anne".
    QCOMPARE(d.players(), QStringList({"Joanna", "Anne"}));
    d.child<QLineEdit>("freeTextSearch")->clear();
    // A later list moves the rows it already has.
    d.dialog->onTournamentRankings(tid, {ranking(2, "Bo", 12, 20), ranking(1, "Joanna", 9, 30)});
    // Bo's 12 beats Joanna's 9 even though her second number, 30, is higher than his 20. Anne is
    // missing from the later list and is gone from the view.
    QCOMPARE(d.players(), QStringList({"Bo", "Joanna"}));
}

void TestTournamentDetailDialog::payoutsFollowTheRegisteredCount()
{
    Detail d;
    // Reads the rows through the view's model, place range and share joined by a blank, so one
    // comparison covers order, ranges and shares.
    const auto payouts = [&] {
        QStringList rows;
        const auto* view = d.child<QTreeView>("prizeList");
        for (int row = 0; row < view->model()->rowCount(); ++row)
            rows << view->model()->index(row, 0).data().toString() + " " + view->model()->index(row, 1).data().toString();
        return rows;
    };
    d.dialog->onTournamentPrizeConfiguration(tid, prizeConfiguration());
    // 12 registered: the structure for 10 upwards.
    QCOMPARE(payouts(), QStringList({"#1 60%", "#2-#3 20%"}));
    QVERIFY(d.shown("prizeList"));
    TournamentInfo fewer = sampleTournament(tid);
    // 5 falls into the range 2 to 9. The structure must change with the registered count alone,
    // without a new configuration.
    fewer.registered = 5;
    d.update(fewer);
    QCOMPARE(payouts(), QStringList({"#1 100%"}));
    // Below the first range: the first structure.
    fewer.registered = 0;
    d.update(fewer);
    QCOMPARE(payouts(), QStringList({"#1 100%"}));
    // An empty configuration takes the payouts away again, list and header both, although the
    // tournament is still open.
    d.dialog->onTournamentPrizeConfiguration(tid, {});
    QVERIFY(payouts().isEmpty());
    QVERIFY(!d.shown("prizeList"));
    QVERIFY(!d.shown("payoutAndTablesHeaderFrame"));
}

void TestTournamentDetailDialog::tablesArriveAndLeave()
{
    Detail d;
    d.update(withStatus(sampleTournament(tid), TournamentInfo::Seating));
    QVERIFY(d.dialog->isTablesSubscribed());
    d.addTable(501, "101/mtt/5", "Final <b>1</b>");
    d.addTable(502, "101/mtt/5", "Final 2");
    // Table 501 comes a second time. It must neither get a second row nor change its place.
    d.addTable(501, "101/mtt/5", "Final <b>1</b>");
    QCOMPARE(d.dialog->listedTables(), QList<qint32>({501, 502}));
    QCOMPARE(d.tableNames(), QStringList({"Final <b>1</b>", "Final 2"}));
    // Names come from the server and may hold markup. A label left to detect the format itself
    // would show the 1 in bold and drop the tags.
    QCOMPARE(d.child("tableList")->findChildren<QLabel*>().first()->textFormat(), Qt::PlainText);
    // Another tournament's tables reach the shared list through its own subscription.
    d.tables.subscribe(tournamentTablesPath(55));
    // The path "101/mtt/55" begins with "101/mtt/5", so comparing only the beginning of the path
    // would let this table in.
    d.addTable(601, "101/mtt/55");
    QCOMPARE(d.dialog->listedTables(), QList<qint32>({501, 502}));
    d.h.receive(pp::table_removed_packet{501});
    QCOMPARE(d.dialog->listedTables(), QList<qint32>({502}));
    QCOMPARE(d.tableNames(), QStringList({"Final 2"}));

    QSignalSpy watch(d.dialog.data(), &TournamentDetailDialog::watchTable);
    // Taken after table 501 was removed: a single button shows that its row left the page together
    // with its Watch button.
    const auto buttons = d.child("tableList")->findChildren<UPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("Watch"));
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QCOMPARE(watch.count(), 1);
    // The signal carries the table's id, 502, not its row, which a removal may shift.
    QCOMPARE(watch.at(0).at(0).toInt(), 502);

    // Done: the subscription goes and its tables with it.
    d.update(withStatus(sampleTournament(tid), TournamentInfo::Done));
    QVERIFY(!d.dialog->isTablesSubscribed());
    QVERIFY(lobbyRequests(d.h.sent()).contains(QStringLiteral("unsubscribe 101/mtt/5")));
    // The list is emptied with the subscription, without a removal packet for table 502.
    QVERIFY(d.dialog->listedTables().isEmpty());
}

void TestTournamentDetailDialog::tablesAlreadyListedWhenSubscribing()
{
    Detail d;
    // Another holder of the path brought the tables in before the dialog needed them.
    d.tables.subscribe(tournamentTablesPath(tid));
    d.addTable(501, "101/mtt/5", "Final 1");
    d.tables.subscribe(tournamentTablesPath(55));
    d.addTable(601, "101/mtt/55");
    // No arrival will be reported for tables already in the model, so on subscribing the dialog
    // has to read through the existing ones, with the same comparison of paths: 501 is taken, 601
    // is not.
    d.update(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    QCOMPARE(d.dialog->listedTables(), QList<qint32>({501}));
}

void TestTournamentDetailDialog::closeWaitsForTheWatchAnswer()
{
    Detail d(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    d.addTable(501, "101/mtt/5");
    d.addTable(502, "101/mtt/5");
    const auto buttons = d.child("tableList")->findChildren<UPushButton*>();
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    // Two watch requests are still unanswered, so close() only hides the dialog. The object stays
    // alive to receive the answers.
    d.dialog->close();
    QVERIFY(d.dialog);
    QVERIFY(!d.dialog->isVisible());
    // Table 999 was never asked for, so its answer must not count. If the dialog merely counted
    // answers, 999 and 501 would make two and close it too early.
    d.dialog->onTableWatched(999);
    d.dialog->onTableWatched(501);
    QVERIFY(d.dialog);
    // The last answer (here a refusal the main window reports the same way) closes it for good.
    d.dialog->onTableWatched(502);
    // Deletion on close happens later in the event loop, so the pointer is awaited instead of
    // checked at once.
    QTRY_VERIFY(d.dialog.isNull());
    QVERIFY(lobbyRequests(d.h.sent()).contains(QStringLiteral("unsubscribe 101/mtt/5")));
}

void TestTournamentDetailDialog::reopenedBeforeTheAnswerStaysOpen()
{
    Detail d(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    d.addTable(501, "101/mtt/5");
    QTest::mouseClick(d.child("tableList")->findChildren<UPushButton*>().first(), Qt::LeftButton);
    d.dialog->close();
    // Showing the dialog again calls off the waiting close, so the answer for 501 below must not
    // take the dialog away.
    d.dialog->showDialog(true);
    d.dialog->onTableWatched(501);
    // Runs what is queued first, so that a close put off to the event loop would show in the two
    // checks that follow.
    QCoreApplication::processEvents();
    QVERIFY(d.dialog);
    QVERIFY(d.dialog->isVisible());
    // Without pending watches a close is immediate.
    d.dialog->close();
    QTRY_VERIFY(d.dialog.isNull());
}

void TestTournamentDetailDialog::removedTournament()
{
    Detail d(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    QVERIFY(d.dialog->isTablesSubscribed());
    // The removal of another tournament must leave the contents in place.
    d.dialog->onTournamentRemoved(tid + 1);
    QVERIFY(d.shown("contentContainer"));
    d.dialog->onTournamentRemoved(tid);
    QVERIFY(d.shown("removedContainer"));
    QCOMPARE(d.text("removedLabel"), QStringLiteral("Tournament is removed"));
    QVERIFY(!d.shown("contentContainer"));
    // A removed tournament has no tables or times to follow, so the subscription and the clock
    // both stop while the dialog stays open with its notice.
    QVERIFY(!d.dialog->isTablesSubscribed());
    QVERIFY(!d.dialog->isTicking());
    // Later news of the old id changes nothing.
    d.update(withStatus(sampleTournament(tid), TournamentInfo::Playing, 0));
    QVERIFY(!d.shown("contentContainer"));
    QVERIFY(!d.dialog->isTablesSubscribed());
}

void TestTournamentDetailDialog::playerMenu()
{
    Detail d(withStatus(sampleTournament(tid), TournamentInfo::Done));
    d.dialog->onTournamentRankings(tid, {ranking(1, "Ann", 4, 4), ranking(2, "Bo", 2, 2)});
    auto* view = d.child<QTreeView>("playerList");
    QSignalSpy menu(d.dialog.data(), &TournamentDetailDialog::userMenuRequested);
    // Row 1, column 1 is the second player's name: Ann leads with 4, Bo follows with 2.
    const QRect second = view->visualRect(view->model()->index(1, 1));
    // A row that is not laid out has no valid rectangle, and its centre would point at nothing.
    QVERIFY(second.isValid());
    // The signal is emitted by hand with a position in viewport coordinates, as the view itself
    // gives it. The dialog has to turn it into the global position a menu needs, which is compared
    // below.
    emit view->customContextMenuRequested(second.center());
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.at(0).at(0).toString(), QStringLiteral("Bo"));
    QCOMPARE(menu.at(0).at(1).toPoint(), view->viewport()->mapToGlobal(second.center()));
    // A point near the lower edge, below the two rows, hits no player. The count staying at 1
    // shows that no menu is asked for.
    emit view->customContextMenuRequested(QPoint(1, view->viewport()->height() - 2));
    QCOMPARE(menu.count(), 1);
}

void TestTournamentDetailDialog::readableAndScreenshot()
{
    // The cast holds because main() at the end creates this application class. The style sheet is
    // loaded before the dialog is built, so the picture shows the styled look.
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    TournamentInfo info = withStatus(sampleTournament(tid), TournamentInfo::Playing, 1);
    info.registered = 24;
    info.activePlayers = 16;
    Detail d(info);
    d.parent.setObjectName(QStringLiteral("MainView"));
    // Seven minutes into round 2, which has index 1, as set in the status above. Setting the time
    // alone makes no tick, so the labels follow only with the advance further down.
    d.serverClock.clock.setNow(info.roundStarts[1].addSecs(7 * 60));
    d.dialog->onTournamentRankings(tid, {ranking(11, "Ann", 19, 30, 0), ranking(12, "Bo", 15, 20), ranking(13, "Cy", 15, 20),
                                         ranking(14, "Di", 14, 12), ranking(15, "Ed", 9, 8), ranking(16, "Flo", 4, 3)});
    for (int table = 1; table <= 4; ++table)
        d.addTable(500 + table, "101/mtt/5", "Spring Cup #" + std::to_string(table));
    d.serverClock.clock.advance(1000);
    QCoreApplication::processEvents();
    const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
    // save() does not create directories, so the path has to exist before the picture is written.
    QDir().mkpath(dir);
    QVERIFY(d.dialog->grab().save(dir + QStringLiteral("/tournament_detail_dialog.png"), "PNG"));
    // The name is passed as the message, so a failure tells which of the labels could not be read.
    for (const char* name : {"statusLabel", "currentRoundLabel", "nextBreakLabel", "playersHeader", "payoutAndTablesHeader"})
        QVERIFY2(mahjong::test::showsReadableText(d.child(name)), name);
}

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestTournamentDetailDialog>(argc, argv);
}

#include "tst_tournament_detail_dialog.moc"
