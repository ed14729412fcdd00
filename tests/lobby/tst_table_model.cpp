// The table list: rows from the connection's table frames, and the reference-counted lobby
// subscriptions as the server sees them.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "log_capture.h"
#include "shipped_translation.h"
#include "test_main.h"

#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "lobby/item_roles.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTextDocument>
#include <QSignalSpy>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::intParam;
using mahjong::test::lobbyRequests;
using mahjong::test::LogCapture;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

namespace {

// A table list wired to a connection that is fed frames, as the lobby controller wires it.
struct Lobby
{
    // Only the wiring is done here. Each test makes its own subscriptions, since the model ignores
    // tables outside them.
    Lobby() { mahjong::test::connectTableList(h.cm, model); }

    // Turns the frames sent so far into lines such as "subscribe 101/Regular", in sending order,
    // so that a test can compare the whole exchange at once.
    QStringList requests() const { return lobbyRequests(h.sent()); }
    void snapshot(const TableSample& table) { h.receive(table.snapshot()); }
    // Feeds an update frame to the connection, not to the model, so the tests cover the path from
    // the packet to the row. Parameters that are left out keep their old value in the row.
    void update(qint32 id, int seated, std::vector<pp::param> params = {})
    {
        h.receive(pp::table_update_packet{id, static_cast<std::int16_t>(seated), std::move(params), {}});
    }
    void remove(qint32 id) { h.receive(pp::table_removed_packet{id}); }
    // Row number of the table, or -1.
    int rowOf(qint32 id) const
    {
        // Searches through TableIdRole, as a view would, and not through the model's own lookup,
        // so it can reveal rows that have got out of step with it.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(TableIdRole).toInt() == id)
                return row;
        return -1;
    }
    // The row is looked up again at each call, so a test can go on using the table's id after
    // other rows were removed.
    QVariant cell(qint32 id, int column, int role = Qt::DisplayRole) const
    {
        return model.index(rowOf(id), column).data(role);
    }

    // The model keeps a pointer to the connection inside h, and the tester one to the model. This
    // order of declaration destroys them from the last to the first, while what they point to
    // still exists.
    ConnectionManagerHarness h;
    TableModel model{&h.cm};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Two players sit at the table unless the test says otherwise. The name is made from the id,
// "Table 9" for 9, and the tests rely on that form.
TableSample table(qint32 id, const char* path, int seated = 2)
{
    TableSample t;
    t.id = id;
    t.path = path;
    t.name = "Table " + std::to_string(id);
    t.seated = seated;
    return t;
}

// A table with a bet and a fee of 10. The fee is part of the buy-in, so a bet of 2000 gives 2010.
TableSample moneyTable(qint32 id, const char* path, int bet)
{
    TableSample t = table(id, path);
    t.bet = bet;
    t.fee = 10;
    return t;
}

} // namespace

class TestTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void subscriptions_data();
    void subscriptions();
    void refusedPathChangesNoCount();
    void lastUnsubscribeSweepsRowsBeforeTheRequest();
    void foldedPathsAreGivenBackWithTheWiderOne();
    void snapshotOutsideTheSubscriptionsIsIgnored();
    void snapshotListIsInsertedInOneBatch();
    void refusedSnapshotEndsTheBatch();
    void tableGoneBeforeItsAnnouncementIsNotAnnounced();
    void sweepRemovesInterleavedRows();
    void rowCarriesTypedValuesAndRoles();
    void tooltipEscapesServerText();
    void gameTypeNamesTheLengthInJapanese();
    void updateRefreshesTheRowWithOneDataChanged();
    void secondSnapshotRefreshesWithoutAdding();
    void removalAndUnknownIds();
    void linesAboutTablesNotHeldAreBounded();
    void monetarySignalOrder();
    void tableInfoAndFullness();
    void retranslateKeepsRows();
    void unbalancedSubscriptionsAreReportedAtExit();
};

void TestTableModel::initTestCase()
{
    registerGameValueMetaTypes();
    // Amounts and numbers are formatted by locale, so it is fixed here to keep the expected texts
    // independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each step is "+path" (subscribe) or "-path" (unsubscribe); the column lists what reached the server.
void TestTableModel::subscriptions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("requests");
    // Two holders share one subscription. Only the step from 0 to 1 and the one from 1 to 0 reach
    // the server.
    QTest::newRow("first subscribe and last unsubscribe only")
        << QStringList{"+101/Regular", "+101/Regular", "-101/Regular", "-101/Regular"}
        << QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"};
    // Paths are compared by whole segments: "101/mtt/1" is a prefix of "101/mtt/12" as text but
    // does not cover it, so each has its own count and requests.
    QTest::newRow("tournament ids sharing leading digits are apart")
        << QStringList{"+101/mtt/1", "+101/mtt/12", "-101/mtt/1", "-101/mtt/12"}
        << QStringList{"subscribe 101/mtt/1", "subscribe 101/mtt/12", "unsubscribe 101/mtt/1",
                       "unsubscribe 101/mtt/12"};
    // The narrower path is counted on the wider one that covers it: Regular goes to 1, then 2,
    // back to 1 and to 0. The server hears only of the first and the last step.
    QTest::newRow("a covered path only counts")
        << QStringList{"+101/Regular", "+101/Regular/Classic", "-101/Regular/Classic", "-101/Regular"}
        << QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"};
    // The wider path takes over the count of the narrower: mtt/1 has 1, mtt makes it 2 and mtt/2
    // makes it 3. The three unsubscribes bring it to 0, and only then are both server
    // subscriptions ended, the wider one first.
    QTest::newRow("a wider path folds the narrower one")
        << QStringList{"+101/mtt/1", "+101/mtt", "+101/mtt/2", "-101/mtt/2", "-101/mtt/1", "-101/mtt"}
        << QStringList{"subscribe 101/mtt/1", "subscribe 101/mtt", "unsubscribe 101/mtt", "unsubscribe 101/mtt/1"};
    // Folding repeats on each level: a/b counts 1, a makes it 2 and R makes it 3. The holders may
    // give their paths back in any order. Nothing is sent until the last one, and then all three
    // requests go out from the widest to the narrowest.
    QTest::newRow("nested paths fold in turn")
        << QStringList{"+101/R/a/b", "+101/R/a", "+101/R", "-101/R", "-101/R/a/b", "-101/R/a"}
        << QStringList{"subscribe 101/R/a/b", "subscribe 101/R/a", "subscribe 101/R", "unsubscribe 101/R",
                       "unsubscribe 101/R/a", "unsubscribe 101/R/a/b"};
    // "101/mtt/1-x" sorts between "101/mtt/1" and "101/mtt/1/t", yet only "101/mtt/1" covers it.
    QTest::newRow("a sibling between a key and its extension")
        << QStringList{"+101/mtt/1", "+101/mtt/1-x", "+101/mtt/1/t", "-101/mtt/1/t", "-101/mtt/1"}
        << QStringList{"subscribe 101/mtt/1", "subscribe 101/mtt/1-x", "unsubscribe 101/mtt/1"};
    // The narrower subscription does not answer for the wider path, so the last step takes nothing
    // away from "101/Regular/a".
    QTest::newRow("unsubscribing what nobody subscribed sends nothing")
        << QStringList{"-101/Regular", "+101/Regular/a", "-101/Regular"} << QStringList{"subscribe 101/Regular/a"};
}

void TestTableModel::subscriptions()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, requests);
    Lobby lobby;
    // The sign picks the call and mid(1) cuts it off, leaving the path.
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('+')))
            lobby.model.subscribe(step.mid(1));
        else
            lobby.model.unsubscribe(step.mid(1));
    }
    // The whole list is compared, so a request too many fails the test just as a missing one does.
    QCOMPARE(lobby.requests(), requests);
}

// Subscribing a path the connection would refuse throws before any count changes; giving one back never
// throws (destructors give paths back) and changes nothing.
void TestTableModel::refusedPathChangesNoCount()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    // The refused forms lack a number before the slash or have no slash at all. Further down
    // "101/" is accepted, so the part after the slash may be empty.
    for (const char* path : {"Regular", "x/Regular", "", "101"}) {
        QVERIFY(!TableModel::isLobbyPath(QString::fromLatin1(path)));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, lobby.model.subscribe(QString::fromLatin1(path)));
        // The message has to be announced before the call. QtTest then keeps it out of the output
        // and fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("can't unsubscribe \"%1\": no subscription found")
                                                          .arg(QString::fromLatin1(path))));
        lobby.model.unsubscribe(QString::fromLatin1(path));
    }
    QVERIFY(TableModel::isLobbyPath(QStringLiteral("101/Regular")));
    QVERIFY(TableModel::isLobbyPath(QStringLiteral("101/")));
    lobby.model.unsubscribe(QStringLiteral("101/Regular"));
    // One subscribe and one unsubscribe: the refused paths neither sent anything nor moved the
    // count of the valid one.
    QCOMPARE(lobby.requests(), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"}));
}

void TestTableModel::lastUnsubscribeSweepsRowsBeforeTheRequest()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.model.subscribe(QStringLiteral("101/Practice"));
    lobby.snapshot(table(1, "101/Regular"));
    lobby.snapshot(table(2, "101/Regular/Classic"));
    lobby.snapshot(table(3, "101/Practice"));
    QCOMPARE(lobby.model.rowCount(), 3);

    QSignalSpy removed(&lobby.model, &TableModel::tableRemoved);
    // The first of two unsubscribes only lowers the count from 2 to 1, so the rows have to stay.
    lobby.model.unsubscribe(QStringLiteral("101/Regular"));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(lobby.model.rowCount(), 3);

    int rowsAtRequest = -1;
    // The hook runs while the request is being sent and notes how many rows the model has at that
    // moment.
    lobby.h.sink.onSend = [&](const std::vector<unsigned char>&) { rowsAtRequest = lobby.model.rowCount(); };
    lobby.model.unsubscribe(QStringLiteral("101/Regular"));
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(0).at(0).toInt(), 1);
    QCOMPARE(removed.at(1).at(0).toInt(), 2);
    // Only the practice table is left when the request goes out, so both rows under the path, the
    // one in the subpath included, were removed before it.
    QCOMPARE(rowsAtRequest, 1);
    QVERIFY(lobby.model.hasTable(3));
    QCOMPARE(lobby.requests().last(), QStringLiteral("unsubscribe 101/Regular"));
}

// Tables of the folded tournament path go with the wider key, and so does its subscription.
void TestTableModel::foldedPathsAreGivenBackWithTheWiderOne()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/mtt/1"));
    lobby.snapshot(table(5, "101/mtt/1"));
    // From here mtt/1 is counted under mtt, which stands at 2. Giving back mtt/1 leaves 1, so both
    // tables stay listed until mtt itself is given back.
    lobby.model.subscribe(QStringLiteral("101/mtt"));
    lobby.snapshot(table(6, "101/mtt/2"));
    lobby.model.unsubscribe(QStringLiteral("101/mtt/1"));
    QCOMPARE(lobby.model.rowCount(), 2);
    lobby.model.unsubscribe(QStringLiteral("101/mtt"));
    QCOMPARE(lobby.model.rowCount(), 0);
    QCOMPARE(lobby.requests(), (QStringList{"subscribe 101/mtt/1", "subscribe 101/mtt", "unsubscribe 101/mtt",
                                            "unsubscribe 101/mtt/1"}));
    // Nothing is left subscribed: a new table under either path is ignored.
    lobby.snapshot(table(7, "101/mtt/1"));
    QCOMPARE(lobby.model.rowCount(), 0);
}

void TestTableModel::snapshotOutsideTheSubscriptionsIsIgnored()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Practice"));
    lobby.model.subscribe(QStringLiteral("101/mtt/1"));
    QSignalSpy added(&lobby.model, &TableModel::tableAdded);
    QSignalSpy rows(&lobby.model, &QAbstractItemModel::rowsInserted);
    lobby.snapshot(table(1, "101/Regular"));
    // "mtt/12" and "Practiced" both begin with the text of a subscribed path but are other
    // segments, so they must not slip in. The table under exactly "101/mtt/1" is taken.
    lobby.snapshot(table(2, "101/mtt/12"));
    lobby.snapshot(table(3, "101/Practiced"));
    QCOMPARE(added.count(), 0);
    QCOMPARE(rows.count(), 0);
    lobby.snapshot(table(4, "101/mtt/1"));
    QCOMPARE(added.count(), 1);
}

// A list frame reaches the views as one insertion; each tableAdded comes once every new row is
// in, and a table already listed is refreshed in place.
void TestTableModel::snapshotListIsInsertedInOneBatch()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular", 1));
    QSignalSpy inserted(&lobby.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&lobby.model, &QAbstractItemModel::dataChanged);
    // Collects the row count seen by each tableAdded. Had the rows come in one by one, the numbers
    // would climb from 2 to 4.
    QList<int> rowsAtAdded;
    QObject::connect(&lobby.model, &TableModel::tableAdded, [&](qint32 id) {
        rowsAtAdded << lobby.model.rowCount();
        QVERIFY(lobby.rowOf(id) >= 0);
    });
    // The list mixes three cases: tables 2, 4 and 5 are new, table 3 lies outside the subscription
    // and is dropped, and table 1 is already listed and only has its seats changed.
    pp::table_snapshot_list_packet list;
    for (const TableSample& t : {table(2, "101/Regular"), table(3, "101/Practice"), table(1, "101/Regular", 4),
                                 table(4, "101/Regular/Classic"), table(5, "101/Regular")})
        list.snapshots.push_back(t.snapshot());
    lobby.h.receive(list);

    QCOMPARE(inserted.count(), 1);
    // The arguments after the parent are the first and last new row. Table 1 keeps row 0, so the
    // three new tables take rows 1 to 3.
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(rowsAtAdded, (QList<int>{4, 4, 4}));
    // The one dataChanged belongs to table 1, whose seats went from 1 to 4.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lobby.cell(1, 3).toString(), QStringLiteral("4/4"));
    QCOMPARE(mahjong::test::rowIds(lobby.model), (QList<int>{1, 2, 4, 5}));
    QVERIFY(lobby.h.exceptions.empty());
}

// A snapshot the connection refuses ends its list; the tables before it are shown, and the list
// is not left waiting for the end of a batch.
void TestTableModel::refusedSnapshotEndsTheBatch()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    TableSample bad = table(3, "101/Regular");
    // This seat count makes the connection refuse the snapshot. Tables 1 and 2 stand before it in
    // the list and table 4 after it.
    bad.capacity = 32767;
    pp::table_snapshot_list_packet list;
    for (const TableSample& t : {table(1, "101/Regular"), table(2, "101/Regular"), bad, table(4, "101/Regular")})
        list.snapshots.push_back(t.snapshot());
    lobby.h.receive(list);
    // One exception is reported, and table 4 is missing because handling of the list stopped at
    // the refused entry.
    QCOMPARE(lobby.h.exceptions.size(), std::size_t(1));
    QCOMPARE(mahjong::test::rowIds(lobby.model), (QList<int>{1, 2}));

    // A further table is added directly, under a new id. It shows up at once, as the third row,
    // which would not happen if the model were still collecting a batch.
    TableInfo info = lobby.model.tableInfo(1);
    info.id = 5;
    lobby.model.addOrUpdateTable(info);
    QCOMPARE(lobby.model.rowCount(), 3);
}

// A receiver of the first tableAdded of a batch removes a later table of it: that one is never
// announced as added.
void TestTableModel::tableGoneBeforeItsAnnouncementIsNotAnnounced()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    QList<int> added;
    QObject::connect(&lobby.model, &TableModel::tableAdded, [&](qint32 id) {
        added << id;
        if (id == 1)
            lobby.model.onTableRemoved(3);
    });
    pp::table_snapshot_list_packet list;
    for (const TableSample& t : {table(1, "101/Regular"), table(2, "101/Regular"), table(3, "101/Regular")})
        list.snapshots.push_back(t.snapshot());
    lobby.h.receive(list);
    QCOMPARE(added, (QList<int>{1, 2}));
    QCOMPARE(mahjong::test::rowIds(lobby.model), (QList<int>{1, 2}));
}

// The rows of one path lie between the rows of another: each run goes, the rest keep their order.
void TestTableModel::sweepRemovesInterleavedRows()
{
    // The rows stand in order of arrival: 7, 2, 5, 3, 4, 1. Giving up Regular therefore takes
    // three separate runs, 7, then 5 with 3, then 1, out of the list.
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.model.subscribe(QStringLiteral("101/Practice"));
    for (const TableSample& t : {table(7, "101/Regular"), table(2, "101/Practice"), table(5, "101/Regular"),
                                 table(3, "101/Regular"), table(4, "101/Practice"), table(1, "101/Regular")})
        lobby.snapshot(t);
    QSignalSpy removed(&lobby.model, &TableModel::tableRemoved);
    lobby.model.unsubscribe(QStringLiteral("101/Regular"));
    QCOMPARE(mahjong::test::rowIds(lobby.model), (QList<int>{2, 4}));
    QList<int> removedIds;
    for (const QList<QVariant>& signal : removed)
        removedIds << signal.at(0).toInt();
    // The removals are announced by ascending id, not in row order.
    QCOMPARE(removedIds, (QList<int>{1, 3, 5, 7}));
    for (int id : {1, 3, 5, 7})
        QVERIFY(!lobby.model.hasTable(id));
    QCOMPARE(lobby.model.tableInfo(4).id, 4);
    // Updates still find the rows that moved up.
    lobby.update(4, 3);
    // Table 4 went from row 4 to row 1. The update reaches it only if the model adjusted its
    // stored row numbers after the sweep.
    QCOMPARE(lobby.cell(4, 3).toString(), QStringLiteral("3/4"));
    QCOMPARE(lobby.rowOf(4), 1);
}

void TestTableModel::rowCarriesTypedValuesAndRoles()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    // Each property gets a value of its own, 3 of 4 seats with 1 robot and a single wind round, so
    // that a mix-up of two columns would show.
    TableSample t = moneyTable(9, "101/Regular/Riichi", 500);
    t.ruleset = Ruleset::Riichi;
    t.windRounds = 1;
    t.seated = 3;
    t.bots = 1;
    lobby.snapshot(t);
    const TableInfo& info = lobby.model.tableInfo(9);

    QCOMPARE(lobby.model.columnCount(), 6);
    QCOMPARE(lobby.cell(9, 0).toString(), QStringLiteral("Table 9"));
    QCOMPARE(lobby.cell(9, 0, LobbyPathRole).toString(), QStringLiteral("101/Regular/Riichi"));
    QCOMPARE(lobby.cell(9, 0, TableAbortedRole).toBool(), false);
    // The name column has no typed value. The other columns offer under ValueRole what they show
    // as text, in a form that can be compared.
    QVERIFY(!lobby.cell(9, 0, ValueRole).isValid());
    QCOMPARE(lobby.cell(9, 1, ValueRole).toInt(), int(Ruleset::Riichi));
    QCOMPARE(lobby.cell(9, 1).toString(), rulesetName(Ruleset::Riichi));
    QCOMPARE(lobby.cell(9, 2, ValueRole).toInt(), int(LobbyGameType::EastOnly));
    QCOMPARE(lobby.cell(9, 2).toString(), lobbyGameTypeName(LobbyGameType::EastOnly));
    QCOMPARE(lobby.cell(9, 3, ValueRole).value<TableCapacity>(), TableCapacity(4, 3, 1));
    QCOMPARE(lobby.cell(9, 3).toString(), QStringLiteral("3/4"));
    QCOMPARE(lobby.cell(9, 4, ValueRole).value<ValueColumnType>(), info.value);
    QCOMPARE(lobby.cell(9, 4).toString(), info.value.toString());
    QCOMPARE(lobby.cell(9, 5, ValueRole).toInt(), info.value.maxWin());
    QCOMPARE(lobby.cell(9, 5).toString(), prizeAmountText(info.value.maxWin()));
    for (int column = 0; column < 6; ++column) {
        // The id and the tooltip are the same in every column, so a caller may use whichever cell
        // was clicked.
        QCOMPARE(lobby.cell(9, column, TableIdRole).toInt(), 9);
        QCOMPARE(lobby.cell(9, column, Qt::ToolTipRole), lobby.cell(9, 0, Qt::ToolTipRole));
        QVERIFY(!(lobby.model.flags(lobby.model.index(0, column)) & Qt::ItemIsEditable));
        // A flat list: views need not look for children.
        QVERIFY(lobby.model.flags(lobby.model.index(0, column)) & Qt::ItemNeverHasChildren);
    }
    const QString tip = lobby.cell(9, 0, Qt::ToolTipRole).toString();
    QVERIFY(tip.contains(QStringLiteral("3 of 4 players seated")));
    QVERIFY(tip.contains(QStringLiteral("Max win: ")));
    QVERIFY(tip.contains(rulesetName(Ruleset::Riichi) + QStringLiteral(" - ")));
}

void TestTableModel::tooltipEscapesServerText()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    TableSample t = table(1, "101/Regular");
    // The name comes from the server and holds markup and a bare ampersand, which the tooltip must
    // show as plain characters.
    t.name = "<b>bold</b> & <img src=x>";
    lobby.snapshot(t);
    const QString tip = lobby.cell(1, 0, Qt::ToolTipRole).toString();
    // Qt shows this tooltip as rich text, which is why the name inside it must be escaped. The
    // cell is compared unescaped at the end, since it holds plain text.
    QVERIFY(Qt::mightBeRichText(tip));
    QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; &lt;img src=x&gt;")));
    QVERIFY(!tip.contains(QStringLiteral("<b>")));
    QVERIFY(!tip.contains(QStringLiteral("<img")));
    // The cell itself shows the name as it stands.
    QCOMPARE(lobby.cell(1, 0).toString(), QString::fromStdString(t.name));
}

void TestTableModel::gameTypeNamesTheLengthInJapanese()
{
    // The translation is loaded before the lobby exists, so the rows are filled with Japanese
    // texts from the start.
    const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
    QVERIFY(japanese.isLoaded());
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    TableSample fourRounds = table(1, "101/Regular");
    fourRounds.windRounds = 4;
    TableSample twoRounds = table(2, "101/Regular");
    twoRounds.windRounds = 2;
    lobby.snapshot(fourRounds);
    lobby.snapshot(twoRounds);
    // Both tables count as full games, but Japanese has separate names for four and for two wind
    // rounds, so the text depends on the round count and not on the game type alone.
    QCOMPARE(lobby.cell(1, 2).toString(), QStringLiteral("一荘戦"));
    QCOMPARE(lobby.cell(2, 2).toString(), QStringLiteral("東南戦"));
    QVERIFY(lobby.cell(1, 0, Qt::ToolTipRole).toString().contains(QStringLiteral("クラシック - 一荘戦")));
    QVERIFY(lobby.cell(2, 0, Qt::ToolTipRole).toString().contains(QStringLiteral("クラシック - 東南戦")));
    // The length follows the table's updates; both still sort and filter as full games.
    lobby.update(1, 2, {intParam("WIND_ROUNDS", 2)});
    QCOMPARE(lobby.cell(1, 2).toString(), QStringLiteral("東南戦"));
    QVERIFY(lobby.cell(1, 0, Qt::ToolTipRole).toString().contains(QStringLiteral("クラシック - 東南戦")));
    // The typed value ignores the difference, so sorting and filtering treat the two lengths
    // alike.
    QCOMPARE(lobby.cell(1, 2, ValueRole).toInt(), int(LobbyGameType::FullGame));
    QCOMPARE(lobby.cell(2, 2, ValueRole).toInt(), int(LobbyGameType::FullGame));
}

void TestTableModel::updateRefreshesTheRowWithOneDataChanged()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular", 1));
    lobby.snapshot(table(2, "101/Regular", 1));
    QSignalSpy changed(&lobby.model, &QAbstractItemModel::dataChanged);
    QSignalSpy added(&lobby.model, &TableModel::tableAdded);
    // The seat count is a field of the frame, while robots and ruleset come as parameters. All
    // three have to end up in one announcement.
    lobby.update(2, 4, {intParam("NUMBER_OF_BOTS", 2), intParam("RULESET", Ruleset::International)});
    QCOMPARE(changed.count(), 1);
    const QModelIndex from = changed.at(0).at(0).toModelIndex(), to = changed.at(0).at(1).toModelIndex();
    // The range runs from column 0 to column 5 of the one row, so a view repaints it whole,
    // tooltip included.
    QCOMPARE(from, lobby.model.index(lobby.rowOf(2), 0));
    QCOMPARE(to, lobby.model.index(lobby.rowOf(2), 5));
    QCOMPARE(added.count(), 0);
    QCOMPARE(lobby.cell(2, 3).toString(), QStringLiteral("4/4"));
    QCOMPARE(lobby.cell(2, 3, ValueRole).value<TableCapacity>(), TableCapacity(4, 4, 2));
    QCOMPARE(lobby.cell(2, 1, ValueRole).toInt(), int(Ruleset::International));
    QVERIFY(lobby.cell(2, 4, Qt::ToolTipRole).toString().contains(QStringLiteral("4 of 4 players seated")));
    // The update carries no path, so the old one must survive, and the neighbouring table must not
    // change.
    QCOMPARE(lobby.cell(2, 0, LobbyPathRole).toString(), QStringLiteral("101/Regular"));
    QCOMPARE(lobby.model.tableInfo(1).capacity.seated(), 1);
}

void TestTableModel::secondSnapshotRefreshesWithoutAdding()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular", 1));
    QSignalSpy added(&lobby.model, &TableModel::tableAdded);
    QSignalSpy changed(&lobby.model, &QAbstractItemModel::dataChanged);
    // The same id comes again with another name, bet and seat count. The row must take on all of
    // it without a second tableAdded.
    TableSample again = moneyTable(1, "101/Regular", 2000);
    again.name = "Renamed";
    again.seated = 4;
    lobby.snapshot(again);
    QCOMPARE(added.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lobby.model.rowCount(), 1);
    QCOMPARE(lobby.cell(1, 0).toString(), QStringLiteral("Renamed"));
    QCOMPARE(lobby.cell(1, 3).toString(), QStringLiteral("4/4"));
    // The buy-in is the bet of 2000 and the fee of 10.
    QCOMPARE(lobby.cell(1, 4, ValueRole).value<ValueColumnType>().buyIn(), 2010);
    QVERIFY(lobby.cell(1, 2, Qt::ToolTipRole).toString().contains(QStringLiteral("Renamed")));
}

void TestTableModel::removalAndUnknownIds()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular"));
    lobby.snapshot(table(2, "101/Regular"));
    QSignalSpy removed(&lobby.model, &TableModel::tableRemoved);
    QSignalSpy changed(&lobby.model, &QAbstractItemModel::dataChanged);
    {
        // The capture lives only as long as this block, which covers the two calls that are
        // expected to write a warning.
        LogCapture log;
        lobby.remove(7);
        lobby.update(8, 1);
        QVERIFY(log.contains(QStringLiteral("No table to remove with id 7")));
        QVERIFY(log.contains(QStringLiteral("No table with id 8 to update")));
    }
    QCOMPARE(removed.count(), 0);
    QCOMPARE(changed.count(), 0);
    // The map is already in step when the signal comes.
    bool heldAtSignal = true;
    // The flag starts as true, so it can turn false only if the signal came and the table was
    // already gone from the lookup.
    QObject::connect(&lobby.model, &TableModel::tableRemoved, [&](qint32 id) { heldAtSignal = lobby.model.hasTable(id); });
    lobby.remove(1);
    QCOMPARE(removed.count(), 1);
    QVERIFY(!heldAtSignal);
    QCOMPARE(lobby.model.rowCount(), 1);
    // Table 2 moves up into the freed row.
    QCOMPARE(lobby.rowOf(2), 0);
    QVERIFY(lobby.h.exceptions.empty());
}

// Mended: every removal (and update) of a table not held wrote its line. Each table is told once, a
// flood over ever new tables for the first few, then in one line.
void TestTableModel::linesAboutTablesNotHeldAreBounded()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    LogCapture log;
    // A hundred rounds give only two lines: removals and updates are told separately, each once
    // for this table.
    for (int k = 0; k < 100; ++k) {
        lobby.remove(7);
        lobby.update(7, 1);
    }
    QCOMPARE(log.texts(QtWarningMsg), (QStringList{QStringLiteral("No table to remove with id 7"),
                                                   QStringLiteral("No table with id 7 to update")}));
    for (qint32 id = 1000; id < 2000; ++id)
        for (int k = 0; k < 10; ++k)
            lobby.remove(id);
    // Table 7 already used one of the allowed tables, so only maxTables - 1 of the thousand new
    // ones get a line of their own.
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("No table to remove")).size(),
             qsizetype(TableLogBudget::maxTables));
    // The total is the maxTables removal lines, the one update line for table 7 and the single
    // line that closes the flood.
    QCOMPARE(log.texts(QtWarningMsg).size(), qsizetype(TableLogBudget::maxTables) + 2);
}

void TestTableModel::monetarySignalOrder()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    QStringList events;
    QObject::connect(&lobby.model, &TableModel::hasMoneraryTablesChanged,
                     [&](bool money) { events << QStringLiteral("money %1").arg(money); });
    QObject::connect(&lobby.model, &TableModel::tableAdded, [&](qint32 id) { events << QStringLiteral("added %1").arg(id); });
    QObject::connect(&lobby.model, &TableModel::tableRemoved,
                     [&](qint32 id) { events << QStringLiteral("removed %1").arg(id); });
    // This table is free, so only its adding is told. The first money table switches the flag on
    // just before its own tableAdded, and the second changes nothing about it.
    lobby.snapshot(table(1, "101/Regular"));
    lobby.snapshot(moneyTable(2, "101/Regular", 500));
    lobby.snapshot(moneyTable(3, "101/Regular", 500));
    // Table 3 still costs money, so removing table 2 leaves the flag alone.
    lobby.remove(2);
    // The last money table turns free by an update.
    lobby.update(3, 2, {intParam("SETTLEMENT", 3)});
    // Table 1 is already listed, so this refresh turns the flag on without a tableAdded. Removing
    // it switches the flag off before tableRemoved is sent.
    lobby.snapshot(moneyTable(1, "101/Regular", 100));
    lobby.remove(1);
    QCOMPARE(events, (QStringList{"added 1", "money 1", "added 2", "added 3", "removed 2", "money 0", "money 1",
                                  "money 0", "removed 1"}));
}

void TestTableModel::tableInfoAndFullness()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular", 4));
    lobby.snapshot(table(2, "101/Regular", 3));
    QVERIFY(lobby.model.isTableFull(1));
    QVERIFY(!lobby.model.isTableFull(2));
    // An unknown id is simply not full, while tableInfo() throws for it. Callers that can't be
    // sure of an id ask hasTable() first.
    QVERIFY(!lobby.model.isTableFull(7));
    QVERIFY(lobby.model.hasTable(2));
    QVERIFY(!lobby.model.hasTable(7));
    QCOMPARE(lobby.model.tableInfo(2).name, QStringLiteral("Table 2"));
    try {
        lobby.model.tableInfo(7);
        // Reached only if tableInfo() returned. QFAIL then ends the test, so a missing exception
        // can't go unnoticed.
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("info for table 7 unavailable"));
    }
    // Without a name source there is no localized name; the row shows the server's.
    QVERIFY(lobby.model.tableNameForId(2).isNull());
    QVERIFY(lobby.model.tableNameForId(7).isNull());
}

void TestTableModel::retranslateKeepsRows()
{
    Lobby lobby;
    lobby.model.subscribe(QStringLiteral("101/Regular"));
    lobby.snapshot(table(1, "101/Regular"));
    lobby.snapshot(table(2, "101/Regular"));
    QSignalSpy changed(&lobby.model, &QAbstractItemModel::dataChanged);
    lobby.model.retranslate();
    // One announcement for the whole list, so that the proxies above sort it once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), lobby.model.index(0, 0));
    // The range ends at row 1, column 5, so it takes in both rows and all six columns.
    QCOMPARE(changed.at(0).at(1).toModelIndex(), lobby.model.index(1, 5));
    QCOMPARE(lobby.model.rowCount(), 2);
    // The headers are read after retranslate() to show that they still give their texts in the
    // current language.
    QCOMPARE(lobby.model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Players"));
    QCOMPARE(lobby.model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Max win"));
}

void TestTableModel::unbalancedSubscriptionsAreReportedAtExit()
{
    // The capture stands outside the inner block because the warnings are written when the lobby
    // is destroyed at that block's end.
    LogCapture log;
    {
        Lobby lobby;
        lobby.model.subscribe(QStringLiteral("101/Regular"));
        lobby.model.subscribe(QStringLiteral("101/Regular"));
        lobby.model.subscribe(QStringLiteral("101/Practice"));
    }
    const QStringList warnings = log.texts(QtWarningMsg);
    QVERIFY(warnings.contains(QStringLiteral("Table subscriptions could be unbalanced")));
    // Each path still held gets a line with its open count in brackets: one for Practice, and two
    // for Regular, which was subscribed twice.
    QVERIFY(warnings.contains(QStringLiteral("\t\"101/Practice\" (1)")));
    QVERIFY(warnings.contains(QStringLiteral("\t\"101/Regular\" (2)")));
}

MAHJONG_TEST_MAIN_GUI(TestTableModel)
#include "tst_table_model.moc"
