// The path filter proxy: which rows one view shows, and the subscriptions it holds for them.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "test_main.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/table_lobby_filter.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::lobbyRequests;
using mahjong::test::TableSample;

namespace {

// Drives the filter proxy above a table model and checks two results together: the rows it shows
// and the subscribe and unsubscribe requests that leave the connection. The stack wires a
// connection harness, a table model and a proxy; a test sets a path or filter, feeds in table
// snapshots, then compares the ids and the full request list. Order matters, since a table enters
// the model only while its path is subscribed. Tests that lend the proxy a local filter or source
// usually take it back before that object goes out of scope.
struct Stack
{
    Stack()
    {
        mahjong::test::connectTableList(h.cm, *model);
        proxy.setSourceModel(model.get());
    }

    // Snapshots of four tables; those under no subscribed path stay out.
    void announceTables()
    {
        // Tables 1 and 2 lie at and below one path, and 3 and 4 lie on two others, so a single
        // subscription separates them.
        for (auto [id, path] : {std::pair{1, "101/Regular"}, {2, "101/Regular/Riichi"}, {3, "101/Practice"},
                                {4, "101/mtt/7"}}) {
            TableSample t;
            t.id = id;
            t.path = path;
            h.receive(t.snapshot());
        }
    }

    QList<int> shownIds() const { return mahjong::test::rowIds(proxy, true); }
    // The requests accumulate from the start of the test, so the expected lists below spell out
    // the whole history, not just the latest step.
    QStringList requests() const { return lobbyRequests(h.sent()); }

    ConnectionManagerHarness h;
    // Held by pointer so that a test can destroy the source while the proxy is still alive.
    // Declared after the harness, the model is also destroyed before the connection it uses.
    std::unique_ptr<TableModel> model = std::make_unique<TableModel>(&h.cm);
    LobbyModel proxy;
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestLobbyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pathSubscribesWhileTheSourceIsATableModel();
    void samePathChangesNothing();
    void emptyPathGivesBackAndShowsNothing();
    void nullFilterGivesBackAndRejectsAll();
    void switchingFiltersBalancesThePaths();
    void tableFilterWithoutIdsShowsNothing();
    void newSourceTakesThePaths();
    void destroyedSourceIsDroppedWithoutRequests();
    void destructionGivesBack();
    void refusedPathIsLeftOut();
    void givesBackWhatWasTakenAfterARefill();
    void tableInfoNeedsATableModel();
    void flagsAreTheSourceCells();
};

void TestLobbyModel::initTestCase()
{
    registerGameValueMetaTypes();
}

void TestLobbyModel::pathSubscribesWhileTheSourceIsATableModel()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    s.announceTables();
    QCOMPARE(s.requests(), QStringList{"subscribe 101/Regular"});
    // Table 2 sits at "101/Regular/Riichi", so the path takes in what lies beneath it as well as
    // the exact match.
    QCOMPARE(s.shownIds(), (QList<int>{1, 2}));
}

void TestLobbyModel::samePathChangesNothing()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    s.proxy.setPath(QStringLiteral("101/Regular"));
    // Setting the same path again must not send an unsubscribe and subscribe pair, which would ask
    // for the same tables anew.
    QCOMPARE(s.requests(), QStringList{"subscribe 101/Regular"});
}

void TestLobbyModel::emptyPathGivesBackAndShowsNothing()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    // An empty path means no rows, not an unfiltered list, and the subscription held for the old
    // path is returned.
    s.proxy.setPath(QString());
    QCOMPARE(s.requests(), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"}));
    QCOMPARE(s.proxy.rowCount(), 0);
}

void TestLobbyModel::nullFilterGivesBackAndRejectsAll()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Practice"));
    s.proxy.setFilter(nullptr);
    QCOMPARE(s.requests(), (QStringList{"subscribe 101/Practice", "unsubscribe 101/Practice"}));
    QCOMPARE(s.proxy.rowCount(), 0);
}

void TestLobbyModel::switchingFiltersBalancesThePaths()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    TableLobbyFilter friends;
    // The two lists do different work: the paths decide what is subscribed, the ids decide which
    // of the arriving rows are shown.
    friends.paths() << QStringLiteral("101/Practice") << QStringLiteral("101/mtt/7");
    friends.tableIds() << 3 << 4;
    s.proxy.setFilter(&friends);
    s.announceTables();
    QCOMPARE(s.shownIds(), (QList<int>{3, 4}));
    s.proxy.setPath(QStringLiteral("101/Regular"));
    // The tables are announced again because 1 and 2 were ignored the first time, when their path
    // was not subscribed.
    s.announceTables();
    QCOMPARE(s.shownIds(), (QList<int>{1, 2}));
    // Old paths are given back before new ones are taken at each switch, and each subscribe that
    // is replaced has one matching unsubscribe.
    QCOMPARE(s.requests(), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular", "subscribe 101/Practice",
                                        "subscribe 101/mtt/7", "unsubscribe 101/Practice", "unsubscribe 101/mtt/7",
                                        "subscribe 101/Regular"}));
}

void TestLobbyModel::tableFilterWithoutIdsShowsNothing()
{
    Stack s;
    TableLobbyFilter empty;
    empty.paths() << QStringLiteral("101/Practice");
    s.proxy.setFilter(&empty);
    s.announceTables();
    // Table 3 did reach the model through the subscribed path, so the empty proxy is the work of
    // the filter and not of missing data.
    QCOMPARE(s.model->rowCount(), 1);
    QCOMPARE(s.requests(), QStringList{"subscribe 101/Practice"});
    QCOMPARE(s.proxy.rowCount(), 0);
    // The filter is a local that is destroyed before the stack, so the proxy lets go of it while
    // it still exists.
    s.proxy.setFilter(nullptr);
}

void TestLobbyModel::newSourceTakesThePaths()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    TableModel other(&s.h.cm);
    // The new source takes over the same path: it is given back through the old model and
    // subscribed through the new one. The plain model set next has no subscriptions, so only the
    // unsubscribe follows.
    s.proxy.setSourceModel(&other);
    QStandardItemModel plain;
    s.proxy.setSourceModel(&plain);
    QCOMPARE(s.requests(), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular", "subscribe 101/Regular",
                                        "unsubscribe 101/Regular"}));
    // The two other sources are destroyed before the stack, so the proxy returns to its own model
    // first.
    s.proxy.setSourceModel(s.model.get());
    s.proxy.setPath(QString());
}

void TestLobbyModel::destroyedSourceIsDroppedWithoutRequests()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    // Destroys the source under the proxy. Nothing can be given back through a model that is gone,
    // and the path set afterwards has no table model to go through, so the request list stays at
    // one entry.
    s.model.reset();
    QCOMPARE(s.proxy.sourceModel(), nullptr);
    QCOMPARE(s.proxy.rowCount(), 0);
    s.proxy.setPath(QStringLiteral("101/Practice"));
    QCOMPARE(s.requests(), QStringList{"subscribe 101/Regular"});
}

void TestLobbyModel::destructionGivesBack()
{
    ConnectionManagerHarness h;
    TableModel model(&h.cm);
    {
        LobbyModel proxy;
        // The path is set before there is a source, the reverse of the stack's order; the
        // subscription goes out when the source arrives.
        proxy.setPath(QStringLiteral("101/Regular"));
        proxy.setSourceModel(&model);
    }
    QCOMPARE(lobbyRequests(h.sent()), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"}));
}

// A path the table list refuses is logged and skipped; the rest are subscribed and given back once each,
// and the lobby page's own subscription of the same lobby outlives the proxy.
void TestLobbyModel::refusedPathIsLeftOut()
{
    ConnectionManagerHarness h;
    TableModel model(&h.cm);
    LobbyModel page;
    page.setSourceModel(&model);
    // The page holds one subscription of this path for the whole test, so the details proxy is its
    // second holder.
    page.setPath(QStringLiteral("101/Regular"));
    TableLobbyFilter filter;
    filter.paths() << QStringLiteral("101/Regular") << QStringLiteral("evil") << QStringLiteral("x/y")
                   << QStringLiteral("101/Practice");
    filter.tableIds() << 5;
    {
        LobbyModel details;
        details.setSourceModel(&model);
        // The filter is applied twice below and has two refused paths, so four warnings are
        // expected. Each ignoreMessage call covers one message, and one that does not appear fails
        // the test.
        for (int pass = 0; pass < 2; ++pass) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lobby path \"evil\" refused:")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lobby path \"x/y\" refused:")));
        }
        details.setFilter(&filter);
        details.setFilter(nullptr);
        details.setFilter(&filter);
    }
    // "101/Regular" is requested just once, because the page still holds it whenever the details
    // proxy takes or returns it. "101/Practice" has no other holder and goes out and back with
    // each pass; the last unsubscribe comes from the end of the scope.
    QCOMPARE(lobbyRequests(h.sent()), (QStringList{"subscribe 101/Regular", "subscribe 101/Practice",
                                                   "unsubscribe 101/Practice", "subscribe 101/Practice",
                                                   "unsubscribe 101/Practice"}));
    // Only when the page lets go as well does the shared path leave the connection.
    page.setPath(QString());
    QCOMPARE(lobbyRequests(h.sent()).constLast(), QStringLiteral("unsubscribe 101/Regular"));
}

// The owner refills its filter while it is current (a friend's new presence): what goes back is what the
// table list took, never the new contents, so no count drops below what others hold.
void TestLobbyModel::givesBackWhatWasTakenAfterARefill()
{
    Stack s;
    LobbyModel page;
    page.setSourceModel(s.model.get());
    page.setPath(QStringLiteral("101/Regular"));
    TableLobbyFilter filter;
    filter.paths() << QStringLiteral("101/Practice");
    filter.tableIds() << 3;
    s.proxy.setFilter(&filter);
    // The contents change behind the proxy's back. Returning these two entries would take
    // "101/Regular" down twice while the page holds it once, and would leave "101/Practice"
    // subscribed.
    filter.paths() = QStringList{QStringLiteral("101/Regular"), QStringLiteral("101/Regular")};
    s.proxy.setFilter(nullptr);
    QCOMPARE(s.requests(), (QStringList{"subscribe 101/Regular", "subscribe 101/Practice", "unsubscribe 101/Practice"}));
    // Tables 1 and 2 still arrive for the page, which shows that its subscription survived the
    // other proxy's release.
    s.announceTables();
    QCOMPARE(mahjong::test::rowIds(page, true), (QList<int>{1, 2}));
}

void TestLobbyModel::tableInfoNeedsATableModel()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    s.announceTables();
    QCOMPARE(s.proxy.tableInfo(2).address, QStringLiteral("101/Regular/Riichi"));
    QStandardItemModel plain;
    s.proxy.setSourceModel(&plain);
    try {
        s.proxy.tableInfo(2);
        // Reached only if the call returns normally; it ends the test as failed at once.
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Source model not set to table model"));
    }
    s.proxy.setSourceModel(s.model.get());
    s.proxy.setPath(QString());
}

// Over the table list the proxies answer its cell flags without mapping; over another model, the
// model's own flags.
void TestLobbyModel::flagsAreTheSourceCells()
{
    Stack s;
    s.proxy.setPath(QStringLiteral("101/Regular"));
    s.announceTables();
    LobbyTableFilter filter;
    // Stacks a second proxy on the first, so the flags are checked through one level and through
    // two.
    filter.setSourceModel(&s.proxy);
    for (const QAbstractItemModel* model : {static_cast<const QAbstractItemModel*>(&s.proxy),
                                            static_cast<const QAbstractItemModel*>(&filter)}) {
        QVERIFY(model->rowCount() > 0);
        QCOMPARE(model->flags(model->index(0, 3)), s.model->flags(s.model->index(0, 3)));
        // An invalid index must give no flags at all, not those of some default cell.
        QCOMPARE(model->flags(QModelIndex()), Qt::ItemFlags());
    }
    // The upper proxy is detached before the source beneath it is swapped.
    filter.setSourceModel(nullptr);
    QStandardItemModel plain;
    // A standard item is editable unless told otherwise, so its flags reveal whether the proxy
    // really asks this model.
    auto* editable = new QStandardItem(QStringLiteral("x"));
    // The id makes the row pass the id filter below; without it the proxy would be empty and have
    // no cell to ask.
    editable->setData(1, TableIdRole);
    plain.appendRow(editable);
    TableLobbyFilter ids;
    ids.tableIds() << 1;
    s.proxy.setSourceModel(&plain);
    s.proxy.setFilter(&ids);
    QCOMPARE(s.proxy.rowCount(), 1);
    QCOMPARE(s.proxy.flags(s.proxy.index(0, 0)), plain.flags(plain.index(0, 0)));
    QVERIFY(s.proxy.flags(s.proxy.index(0, 0)) & Qt::ItemIsEditable);
    // The filter and the plain model are locals that go before the stack, so both are released
    // here.
    s.proxy.setFilter(nullptr);
    s.proxy.setSourceModel(s.model.get());
    s.proxy.setPath(QString());
}

MAHJONG_TEST_MAIN_GUI(TestLobbyModel)
#include "tst_lobby_model.moc"
