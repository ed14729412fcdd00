// The tournament list: rows from the connection's tournament frames and the player's
// registration results.
#include "connection_manager_harness.h"
#include "lobby_wiring.h"
#include "log_capture.h"
#include "param_samples.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "base/utils.h"
#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_registered_info.h"
#include "lobby/item_roles.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QTextDocument>
#include <QSignalSpy>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::intParam;
using mahjong::test::LogCapture;
using mahjong::test::textParam;
namespace pp = platform_protocol;
using TM = TournamentsLobbyModel;

namespace {

// Protocol status values: 0 open, 1 closed, 3 playing.
std::vector<pp::param> tournamentParams(const std::string& name, int start, int bet, int registered, int status = 0)
{
    // Values the tests count on: ruleset 2 is shown as Riichi, there are 40 places, and the fee of
    // 50 makes the buy-in bet + 50.
    std::vector<pp::param> params = {textParam("NAME", name), intParam("START", start), intParam("STATUS", status),
                                     intParam("RULESET", 2), intParam("MAX_PLAYERS", 40), intParam("FEE", 50)};
    // A negative bet leaves the parameter out altogether, as if the server had not sent it. The
    // same goes for the number of players below.
    if (bet >= 0)
        params.push_back(intParam("BET", bet));
    if (registered >= 0)
        params.push_back(intParam("REGISTERED", registered));
    return params;
}

// The tournament list wired to a connection that is fed frames, as the tournaments controller wires it.
struct Tournaments
{
    // Wired in the body, when both the connection and the model exist.
    Tournaments() { mahjong::test::connectTournamentList(h.cm, model); }

    // Goes in as a frame, so the reading of the parameters is tested together with the list.
    void snapshot(qint32 id, std::vector<pp::param> params)
    {
        h.receive(pp::tournament_snapshot_packet{id, "101/mtt", std::move(params)});
    }
    // Carries just the values that change; the others keep what they had.
    void update(qint32 id, std::vector<pp::param> params)
    {
        h.receive(pp::tournament_update_packet{id, std::move(params), {}});
    }
    QVariant cell(qint32 id, int column, int role = Qt::DisplayRole) const
    {
        // The row is looked up by id at each call, because sorting moves rows and a remembered
        // number could point to another tournament.
        return model.index(model.indexOfTournament(id).row(), column).data(role);
    }
    // Reads the mark as a view would, through the cell's role. The record's is_registered and the
    // model's isRegistered() are separate answers, and some tests compare all three.
    bool marked(qint32 id) const { return cell(id, TM::RegisteredColumn, RegisteredRole).toBool(); }

    ConnectionManagerHarness h;
    TM model;
    // Checks the model's structure whenever it signals a change and reports a broken rule as a
    // failure of the running test. It comes after the model because it takes its address.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// Each test builds its own Tournaments, so registrations and rows do not pass from one to the
// next. Slots ending in _data supply the rows for the test of the same name.
class TestTournamentsLobbyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowCarriesTypedValues();
    void valuesNotSentShowNotAvailable();
    void tooltipEscapesServerText();
    void markFollowsTheNotificationAtCreation();
    void secondSnapshotKeepsTheMark();
    void registrationResults_data();
    void registrationResults();
    void endedRegistrationIsNotRestoredByANewSnapshot();
    void aTournamentOverEndsTheRegistration_data();
    void aTournamentOverEndsTheRegistration();
    void statusChangesOnlyFromUpdates();
    void updateRewritesTheRowOnce();
    void rowsKeepStartOrder();
    void aListIsInsertedAtOnceAndSortedOnce();
    void removalAndUnknownIds();
    void lookups();
};

void TestTournamentsLobbyModel::initTestCase()
{
    registerGameValueMetaTypes();
    // Set before the first list is made, since one test compares the pictures drawn for the
    // registration mark.
    setupSearchPaths({});
    // Dates and amounts are compared as texts, so they must not follow the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTournamentsLobbyModel::rowCarriesTypedValues()
{
    Tournaments t;
    t.snapshot(5, tournamentParams("Spring Cup", 100000, 1000, 12));
    const TournamentInfo& info = t.model.tournament(5);
    QCOMPARE(t.model.columnCount(), 8);
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Start"));
    QCOMPARE(t.model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Pot"));
    // ValueRole gives the typed value and the display role its text. The columns are checked for
    // both, so that neither is derived from a wrong field.
    QCOMPARE(t.cell(5, TM::StartColumn, ValueRole).toDateTime(), info.start);
    QCOMPARE(t.cell(5, TM::StartColumn).toString(), localDateTimeString(info.start));
    QCOMPARE(t.cell(5, TM::StatusColumn, ValueRole).toInt(), int(TournamentInfo::Open));
    QCOMPARE(t.cell(5, TM::StatusColumn).toString(), tournamentStatusName(TournamentInfo::Open));
    QCOMPARE(t.cell(5, TM::NameColumn).toString(), QStringLiteral("Spring Cup"));
    QCOMPARE(t.cell(5, TM::RulesColumn, ValueRole).toInt(), int(Ruleset::Riichi));
    QCOMPARE(t.cell(5, TM::RulesColumn).toString(), rulesetName(Ruleset::Riichi));
    // The outer parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    QCOMPARE(t.cell(5, TM::PlayersColumn, ValueRole).value<TournamentRegisteredInfo>(), (TournamentRegisteredInfo{12, 40}));
    QCOMPARE(t.cell(5, TM::PlayersColumn).toString(), QStringLiteral("12/40"));
    // Bet and fee together: 1000 + 50.
    QCOMPARE(t.cell(5, TM::BuyInColumn, ValueRole).toInt(), 1050);
    QCOMPARE(t.cell(5, TM::BuyInColumn).toString(), costAmountText(1050));
    // The bets of the 12 players, 12 * 1000. The fee is no part of the pot.
    QCOMPARE(t.cell(5, TM::PotColumn, ValueRole).toInt(), 12000);
    QCOMPARE(t.cell(5, TM::PotColumn).toString(), prizeAmountText(12000));
    QVERIFY(!t.marked(5));
    // The mark is drawn from the list's art, one picture for each state.
    const auto markPicture = [&] {
        // Turned into an image because icons cannot be compared with ==, while images are compared
        // by their pixels.
        return t.cell(5, TM::RegisteredColumn, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    const QImage empty = markPicture();
    // A missing picture would be null in both states, so this check tells lost art from a mark
    // that does not change.
    QVERIFY(!empty.isNull());
    emit t.h.cm.tournamentRegisterSuccess(5);
    QVERIFY(!markPicture().isNull());
    QVERIFY(markPicture() != empty);
    // The id, the tooltip and the ban on editing hold in each column, so a view may ask whichever
    // cell was clicked.
    for (int column = 0; column < TM::ColumnCount; ++column) {
        QCOMPARE(t.cell(5, column, TableIdRole).toInt(), 5);
        QVERIFY(!(t.model.flags(t.model.index(0, column)) & Qt::ItemIsEditable));
        QVERIFY(t.cell(5, column, Qt::ToolTipRole).toString().contains(QStringLiteral("Spring Cup")));
    }
}

void TestTournamentsLobbyModel::valuesNotSentShowNotAvailable()
{
    Tournaments t;
    t.snapshot(1, tournamentParams("No bet", 0, -1, 4));
    t.snapshot(2, tournamentParams("No count", 0, 500, -1));
    // Without a bet both figures are unknown, although the fee and the 4 players were sent.
    QCOMPARE(t.cell(1, TM::BuyInColumn).toString(), notAvailableText());
    QCOMPARE(t.cell(1, TM::PotColumn).toString(), notAvailableText());
    // Here the bet is known, 500 + 50 = 550, and only the pot lacks its number of players.
    QCOMPARE(t.cell(2, TM::BuyInColumn).toString(), costAmountText(550));
    QCOMPARE(t.cell(2, TM::PotColumn).toString(), notAvailableText());
    // The bet arrives later and the figures follow.
    t.update(1, {intParam("BET", 200)});
    // 200 + 50 = 250, and the pot is 4 * 200 = 800 with the number of players from the first
    // frame: the update added the bet and kept the rest.
    QCOMPARE(t.cell(1, TM::BuyInColumn).toString(), costAmountText(250));
    QCOMPARE(t.cell(1, TM::PotColumn).toString(), prizeAmountText(800));
}

void TestTournamentsLobbyModel::tooltipEscapesServerText()
{
    Tournaments t;
    t.snapshot(1, tournamentParams("<i>Cup</i> & co", 0, 100, 1));
    const QString tip = t.cell(1, TM::NameColumn, Qt::ToolTipRole).toString();
    // Makes sure the tooltip is taken as rich text at all; in plain text a tag in the name would
    // do nothing and escaping would spoil the name.
    QVERIFY(Qt::mightBeRichText(tip));
    // The name is escaped once: the ampersand becomes &amp; and the new entities are not escaped
    // again.
    QVERIFY(tip.contains(QStringLiteral("&lt;i&gt;Cup&lt;/i&gt; &amp; co")));
    QVERIFY(!tip.contains(QStringLiteral("<i>")));
}

void TestTournamentsLobbyModel::markFollowsTheNotificationAtCreation()
{
    Tournaments t;
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    // Names one tournament that already has a row and one that does not yet.
    t.h.receive(pp::notify_registered_packet{{1, 2}});
    // The row made before the notification keeps its state, while the model remembers the id. The
    // mark is taken from the remembered ids when a row is created, as for 2 below.
    QVERIFY(!t.marked(1));
    QVERIFY(t.model.isRegistered(1));
    t.snapshot(2, tournamentParams("B", 0, 100, 1));
    QVERIFY(t.marked(2));
    QVERIFY(t.model.tournament(2).is_registered);
}

void TestTournamentsLobbyModel::secondSnapshotKeepsTheMark()
{
    Tournaments t;
    t.h.receive(pp::notify_registered_packet{{1}});
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    QSignalSpy updated(&t.model, &TM::tournamentUpdated);
    // A snapshot of a held tournament replaces its values and is told as an update. The parameters
    // say nothing about the registration, so the mark has to be carried over from the old record.
    t.snapshot(1, tournamentParams("A renamed", 0, 100, 2));
    QVERIFY(t.marked(1));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(t.cell(1, TM::NameColumn).toString(), QStringLiteral("A renamed"));
}

void TestTournamentsLobbyModel::registrationResults_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("marked");
    QTest::newRow("register") << QByteArray("register") << true;
    QTest::newRow("unregister") << QByteArray("unregister") << false;
    QTest::newRow("leave") << QByteArray("leave") << false;
    QTest::newRow("discard") << QByteArray("discard") << false;
}

void TestTournamentsLobbyModel::registrationResults()
{
    QFETCH(QByteArray, result);
    QFETCH(bool, marked);
    Tournaments t;
    t.h.receive(pp::notify_registered_packet{{1}});
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    t.snapshot(2, tournamentParams("B", 0, 100, 1));
    // Registering is tried on the unmarked tournament and the three ways of ending on the marked
    // one, so that each result has something to change.
    const qint32 id = result == "register" ? 2 : 1;
    QSignalSpy updated(&t.model, &TM::tournamentUpdated);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    if (result == "register")
        emit t.h.cm.tournamentRegisterSuccess(id);
    else if (result == "unregister")
        emit t.h.cm.tournamentUnregisterSuccess(id);
    else if (result == "leave")
        emit t.h.cm.tournamentLeaveSuccess(id);
    else
        emit t.h.cm.playerDiscardedFromTournament(id);
    // The cell, the remembered ids and the record must agree after each result.
    QCOMPARE(t.marked(id), marked);
    QCOMPARE(t.model.isRegistered(id), marked);
    QCOMPARE(t.model.tournament(id).is_registered, marked);
    // One result, one piece of news and one repaint, even though it changes both the ids and the
    // row.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(changed.count(), 1);

    // Results for a tournament that is not held only log.
    LogCapture log;
    emit t.h.cm.tournamentUnregisterSuccess(9);
    emit t.h.cm.tournamentRegisterSuccess(9);
    QVERIFY(log.contains(QStringLiteral("No tournament found with id 9, cannot leave")));
    QVERIFY(!t.model.hasTournament(9));
    // A success for an unknown tournament is not remembered either, so a later row with this id
    // would not start out marked because of it.
    QVERIFY(!t.model.isRegistered(9));
}

void TestTournamentsLobbyModel::endedRegistrationIsNotRestoredByANewSnapshot()
{
    Tournaments t;
    t.h.receive(pp::notify_registered_packet{{1}});
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    // Has to take the id out of the remembered ones, not just clear the row's mark. Otherwise the
    // row made after the removal would be marked again from the notification.
    emit t.h.cm.tournamentUnregisterSuccess(1);
    t.h.receive(pp::tournament_removed_packet{1});
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    QVERIFY(!t.marked(1));
}

void TestTournamentsLobbyModel::aTournamentOverEndsTheRegistration_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("registered");
    // The removal has no status of its own, so -1 selects the removal frame in the test.
    QTest::newRow("removed") << -1 << false;
    QTest::newRow("done") << int(TournamentInfo::Done) << false;
    QTest::newRow("cancelled") << int(TournamentInfo::Cancelled) << false;
    QTest::newRow("aborted") << int(TournamentInfo::Aborted) << false;
    // The counterpart: a pause is not an end, and the registration must outlive it.
    QTest::newRow("paused between rounds") << int(TournamentInfo::Paused) << true;
}

// Mended: a tournament removed, done or cancelled kept the player "registered" for the session. Its end
// ends his registration; an abort is still told as one of his tournaments'.
void TestTournamentsLobbyModel::aTournamentOverEndsTheRegistration()
{
    QFETCH(int, status);
    QFETCH(bool, registered);
    Tournaments t;
    t.h.receive(pp::notify_registered_packet{{1}});
    // Starts as playing, so each status of the rows is a real change.
    t.snapshot(1, tournamentParams("A", 0, 100, 1, 3));
    bool markedWhenChanged = false;
    // Reads the mark while the change is being told. It must still be set at that moment, or a
    // listener could not tell that the ended tournament was one of the player's; it is cleared
    // afterwards.
    QObject::connect(&t.model, &TM::tournamentStatusChanged,
                     [&](qint32 id) { markedWhenChanged = t.model.tournament(id).is_registered; });
    if (status == -1)
        t.h.receive(pp::tournament_removed_packet{1});
    else
        t.update(1, {intParam("STATUS", status)});
    QCOMPARE(t.model.isRegistered(1), registered);
    QCOMPARE(t.model.hasRegistrations(), registered);
    // After a removal there is no row to ask and no status change was told.
    if (status != -1) {
        QVERIFY(markedWhenChanged);
        QCOMPARE(t.marked(1), registered);
    }
}

void TestTournamentsLobbyModel::statusChangesOnlyFromUpdates()
{
    Tournaments t;
    QStringList events;
    QObject::connect(&t.model, &TM::tournamentUpdated,
                     [&](const TournamentInfo& info) { events << QStringLiteral("updated %1").arg(info.status); });
    QObject::connect(&t.model, &TM::tournamentStatusChanged,
                     [&](qint32, TournamentInfo::status_t from, TournamentInfo::status_t to) {
                         events << QStringLiteral("status %1 to %2").arg(from).arg(to);
                     });
    // No STATUS at all, so the first status in the next update is no change from a known one and
    // is told as an update only.
    t.snapshot(1, {textParam("NAME", "no status yet")});
    t.update(1, {intParam("STATUS", 0)});
    t.update(1, {intParam("STATUS", 1)});
    t.update(1, {intParam("REGISTERED", 3)});
    t.snapshot(1, tournamentParams("A", 0, 100, 1, 3));
    // The first update gives "updated 0". The second gives "updated 1" and then the change from 0
    // to 1, in that order. The number of players gives "updated 1" alone, and the snapshot with
    // status 3 gives "updated 3" without a status change.
    QCOMPARE(events, (QStringList{"updated 0", "updated 1", "status 0 to 1", "updated 1", "updated 3"}));
}

void TestTournamentsLobbyModel::updateRewritesTheRowOnce()
{
    Tournaments t;
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    t.snapshot(2, tournamentParams("B", 1000, 100, 1));
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    QSignalSpy added(&t.model, &TM::tournamentAdded);
    // Two values in one frame, still one change signal, which spans the row from its first to its
    // last column.
    t.update(2, {intParam("REGISTERED", 40), textParam("NAME", "B2")});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().column(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), TM::ColumnCount - 1);
    QCOMPARE(added.count(), 0);
    QCOMPARE(t.cell(2, TM::PlayersColumn).toString(), QStringLiteral("40/40"));
    QCOMPARE(t.cell(2, TM::NameColumn).toString(), QStringLiteral("B2"));
    {
        LogCapture log;
        // An update cannot create a row: for an unknown id it only leaves a line in the log.
        t.update(9, {intParam("REGISTERED", 1)});
        QVERIFY(log.contains(QStringLiteral("No tournament with id 9 to update")));
    }
}

void TestTournamentsLobbyModel::rowsKeepStartOrder()
{
    Tournaments t;
    // Start times whose texts would sort the other way ("1/10/..." before "1/2/...").
    const int jan2 = 1577923200, jan10 = 1578614400;
    // The later start comes first, so the order of arrival is the wrong one and a sort is needed.
    t.snapshot(1, tournamentParams("late", jan10, 100, 1));
    t.snapshot(2, tournamentParams("early", jan2, 100, 1));
    t.update(1, {intParam("REGISTERED", 2)});
    // Sorted when the event loop's pass ends.
    QTRY_COMPARE(t.model.index(0, TM::NameColumn).data().toString(), QStringLiteral("early"));
    QCOMPARE(t.model.index(1, TM::NameColumn).data().toString(), QStringLiteral("late"));
    // The lookup by id follows the row to its new place.
    QCOMPARE(t.model.indexOfTournament(1).row(), 1);
}

// A list frame of the server is one batch: its new rows come as one insertion, the rows are sorted
// once for all its updates, and the batch's news follow in arrival order before its end.
void TestTournamentsLobbyModel::aListIsInsertedAtOnceAndSortedOnce()
{
    Tournaments t;
    QSignalSpy inserted(&t.model, &QAbstractItemModel::rowsInserted);
    // Sorting announces itself as a change of layout, so this counts the sorts a view would see,
    // next to the model's own sortCount().
    QSignalSpy reordered(&t.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy updated(&t.model, &TM::tournamentUpdated);
    QStringList events;
    QObject::connect(&t.model, &TM::tournamentBatchStarted, [&] { events << QStringLiteral("started"); });
    QObject::connect(&t.model, &TM::tournamentAdded, [&](const TournamentInfo& info) {
        // Keeps the start and the first two additions, which is enough to show the order without
        // 200 entries.
        if (events.size() < 3)
            events << QStringLiteral("added %1").arg(info.id);
    });
    QObject::connect(&t.model, &TM::tournamentBatchFinished, [&] { events << QStringLiteral("finished"); });

    pp::tournament_snapshot_list_packet list;
    // Ids run downwards while the start times rise with the id, so the list arrives in exactly the
    // reverse of its start order.
    for (qint32 id = 200; id >= 1; --id)
        list.snapshots.push_back({id, "101/mtt", tournamentParams("T" + std::to_string(id), 1600000000 + id, 100, 1)});
    // The same tournament twice in one list: one row, with the later record.
    list.snapshots.push_back({7, "101/mtt", tournamentParams("seven", 1600000007, 100, 3)});
    t.h.receive(list);
    // The harness collects exceptions thrown while a frame is handled; without this check one
    // would show up only as missing rows.
    QVERIFY(t.h.exceptions.empty());
    // 201 records, but 7 came twice, so there are 200 rows.
    QCOMPARE(t.model.rowCount(), 200);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 199);
    QCOMPARE(events, (QStringList{QStringLiteral("started"), QStringLiteral("added 200"), QStringLiteral("added 199"),
                                  QStringLiteral("finished")}));
    QCOMPARE(t.cell(7, TM::NameColumn).toString(), QStringLiteral("seven"));
    QCOMPARE(t.cell(7, TM::PlayersColumn).toString(), QStringLiteral("3/40"));
    // The second record of 7 was merged before the row was inserted, so it is not told as an
    // update.
    QCOMPARE(updated.count(), 0);
    // New rows are not sorted by themselves.
    QCOMPARE(t.model.sortCount(), 0);

    pp::tournament_update_list_packet updates;
    for (qint32 id = 1; id <= 200; ++id)
        updates.updates.push_back({id, {intParam("REGISTERED", 5)}, {}});
    t.h.receive(updates);
    // The news is not merged: each of the 200 updates is told, while the sort happens once.
    QCOMPARE(updated.count(), 200);
    QCOMPARE(t.model.sortCount(), 1);
    QCOMPARE(reordered.count(), 1);
    // T1 has the earliest start, 1600000001, and T200 the latest.
    QCOMPARE(t.model.index(0, TM::NameColumn).data().toString(), QStringLiteral("T1"));
    QCOMPARE(t.model.index(199, TM::NameColumn).data().toString(), QStringLiteral("T200"));

    // Outside a list, an update that keeps its row in place sorts nothing, and a flood of updates
    // that move rows sorts once, when the event loop's pass ends.
    t.update(5, {intParam("REGISTERED", 6)});
    QCOMPARE(t.model.sortCount(), 1);
    QCOMPARE(reordered.count(), 1);
    // Moves 1 to 100 behind the others and turns them round: 1 now starts at 1699999999 and 100 at
    // 1699999900, both later than the 1600000200 of T200.
    for (qint32 id = 1; id <= 100; ++id)
        t.update(id, {intParam("START", 1700000000 - id)});
    // The rows are already out of order, but the sort waits for the event loop, which has not run
    // yet.
    QCOMPARE(t.model.sortCount(), 1);
    QTRY_COMPARE(t.model.sortCount(), 2);
    QCOMPARE(reordered.count(), 2);
    // The untouched 101 to 200 fill rows 0 to 99, then come 100 down to 1 in rows 100 to 199.
    QCOMPARE(t.model.index(0, TM::NameColumn).data().toString(), QStringLiteral("T101"));
    QCOMPARE(t.model.index(100, TM::NameColumn).data().toString(), QStringLiteral("T100"));
    QCOMPARE(t.model.index(199, TM::NameColumn).data().toString(), QStringLiteral("T1"));
}

void TestTournamentsLobbyModel::removalAndUnknownIds()
{
    Tournaments t;
    t.snapshot(1, tournamentParams("A", 0, 100, 1));
    t.snapshot(2, tournamentParams("B", 0, 100, 1));
    QSignalSpy removed(&t.model, &TM::tournamentRemoved);
    {
        LogCapture log;
        t.h.receive(pp::tournament_removed_packet{7});
        // Removing an unknown id is logged and tells the listeners nothing.
        QVERIFY(log.contains(QStringLiteral("No tournament to remove with id 7")));
    }
    QCOMPARE(removed.count(), 0);
    t.h.receive(pp::tournament_removed_packet{1});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(t.model.rowCount(), 1);
    QVERIFY(!t.model.hasTournament(1));
    QVERIFY(!t.model.indexOfTournament(1).isValid());
    // Neither the unknown id nor the lookups made during the removal may throw.
    QVERIFY(t.h.exceptions.empty());
}

void TestTournamentsLobbyModel::lookups()
{
    Tournaments t;
    t.snapshot(8, tournamentParams("A", 0, 100, 1));
    t.snapshot(3, {intParam("PERSISTENT_ID", 77)});
    t.snapshot(5, {intParam("PERSISTENT_ID", 77)});
    // The ids come in rising order, not in the order of arrival 8, 3, 5.
    QCOMPARE(t.model.tournamentIds(), (QList<int>{3, 5, 8}));
    // Two tournaments share this persistent id. The answer is 3, the lower id and also the first
    // to arrive; without a match it is -1.
    QCOMPARE(t.model.tournamentIdByPersistentId(77), 3);
    QCOMPARE(t.model.tournamentIdByPersistentId(78), -1);
    QCOMPARE(t.model.indexOfTournament(8).column(), 0);
    // Caught by hand because the message is checked too, not just the type of the exception.
    try {
        t.model.tournament(4);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("info for tournament 4 unavailable"));
    }
}

// The mark's pictures are pixmaps, which need a GUI application, but no widget is created here.
MAHJONG_TEST_MAIN_GUI(TestTournamentsLobbyModel)
#include "tst_tournaments_lobby_model.moc"
