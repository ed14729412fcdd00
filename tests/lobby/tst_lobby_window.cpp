// The lobby page and its controller: the check boxes in the settings and what they filter, the
// order of the list, selection and activation, the rows kept still under a pointer that rests on them
// or a click, a press just after a sort acting on the row seen, and the table list wired to the connection.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "pointer_on_list.h"
#include "settable_clock.h"
#include "shipped_translation.h"
#include "test_main.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/lobby_tree_view.h"
#include "lobby/resting_pointer.h"
#include "lobby/lobby_window.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTreeView>
#include <QtTest>

#include <memory>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::doubleClickAt;
using mahjong::test::lobbyRequests;
using mahjong::test::mouseAt;
using mahjong::test::pointerEnters;
using mahjong::test::pointerLeaves;
using mahjong::test::TableSample;

namespace {

// Four regular tables, one of each kind that a box hides, and a practice table outside the page.
std::vector<TableSample> sampleTables()
{
    TableSample classicFree;
    classicFree.id = 1;
    classicFree.seated = 2;
    TableSample mcrSingle;
    mcrSingle.id = 2;
    mcrSingle.name = "Lotus";
    mcrSingle.ruleset = 1;
    mcrSingle.gameType = 0;
    mcrSingle.windRounds = 1;
    mcrSingle.seated = 1;
    mcrSingle.bet = 500;
    mcrSingle.fee = 25;
    TableSample riichiEastFull;
    riichiEastFull.id = 3;
    riichiEastFull.name = "Crane";
    riichiEastFull.ruleset = 2;
    riichiEastFull.windRounds = 1;
    riichiEastFull.seated = 4;
    riichiEastFull.bet = 2000;
    riichiEastFull.fee = 100;
    TableSample classicSingleHighEmpty;
    classicSingleHighEmpty.id = 4;
    classicSingleHighEmpty.name = "Pine";
    classicSingleHighEmpty.gameType = 0;
    classicSingleHighEmpty.windRounds = 1;
    classicSingleHighEmpty.seated = 0;
    classicSingleHighEmpty.bet = 10000;
    classicSingleHighEmpty.fee = 300;
    TableSample practice;
    practice.id = 5;
    practice.path = "101/Practice";
    return {classicFree, mcrSingle, riichiEastFull, classicSingleHighEmpty, practice};
}

// Lets the view lay out and paint what is pending.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The controller, its page and the tables, as the main window has them after login.
struct Page
{
    Page()
    {
        window.reset(controller.createLobbyWindow());
        window->resize(738, 595);
        tester = std::make_unique<QAbstractItemModelTester>(window->filter(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        viewTester = std::make_unique<QAbstractItemModelTester>(view()->model(),
                                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const TableSample& table : sampleTables())
            h.receive(table.snapshot());
    }

    template<class W>
    W* child(const char* name) const
    {
        auto* widget = window->findChild<W*>(QString::fromLatin1(name));
        Q_ASSERT(widget);
        return widget;
    }
    QTreeView* view() const { return child<QTreeView>("lobbyTreeView"); }
    // The page shown, with "View all available tables" as asked, its list timed by the clock.
    LobbyTreeView* show(SettableClock& clock, bool viewAll = true)
    {
        child<QCheckBox>("viewAllAvailableTablesCheckBox")->setChecked(viewAll);
        window->show();
        settle();
        auto* list = child<LobbyTreeView>("lobbyTreeView");
        list->setClock(clock);
        return list;
    }
    // The text of a cell of the table's row, wherever the row is.
    QString shownText(int table, int column) const
    {
        const QAbstractItemModel* rows = view()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, 0).data(TableIdRole).toInt() == table)
                return rows->index(row, column).data().toString();
        return {};
    }
    QList<int> shownIds() const { return mahjong::test::rowIds(*view()->model()); }
    QList<int> shownIdsAscending() const { return mahjong::test::rowIds(*view()->model(), true); }

    ConnectionManagerHarness h;
    LobbyController controller{&h.cm};
    std::unique_ptr<LobbyWindow> window;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QAbstractItemModelTester> viewTester;
};

// Counts the paint events of a widget.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

QList<int> without(QList<int> ids, const QList<int>& hidden)
{
    for (int id : hidden)
        ids.removeAll(id);
    return ids;
}

} // namespace

class TestLobbyWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void firstStartListsEveryRegularTableByPlayers();
    void boxRoundTripsThroughTheSettingsAndFilters_data();
    void boxRoundTripsThroughTheSettingsAndFilters();
    void gameTypeBoxesAloneEmptyTheList();
    void fullGameBoxNamesNoLengthInJapanese();
    void fullTableDisappearsWhenItFillsUp();
    void findNarrowsOnEveryKeystroke();
    void selectionAndActivationNameTheTable();
    void pressedRowsStayUntilTheClickIsOver_data();
    void pressedRowsStayUntilTheClickIsOver();
    void doubleClickWhoseTableLeftJoinsNothing_data();
    void doubleClickWhoseTableLeftJoinsNothing();
    void restingPointerKeepsTheRowsInPlace_data();
    void restingPointerKeepsTheRowsInPlace();
    void pressSoonAfterASortActsOnTheRowSeenBefore_data();
    void pressSoonAfterASortActsOnTheRowSeenBefore();
    void sortIndicatorRepaintsTheRows();
    void seatChangesRepaintOnlyWhatIsShown();
    void snapshotBeforeAnySubscriptionAddsNothing();
    void destroyingTheControllerLeavesThePageEmpty();
};

void TestLobbyWindow::initTestCase()
{
    registerGameValueMetaTypes();
    QCoreApplication::setApplicationName(QStringLiteral("tst_lobby_window"));
}

void TestLobbyWindow::init()
{
    QSettings().clear();
}

void TestLobbyWindow::firstStartListsEveryRegularTableByPlayers()
{
    Page p;
    for (QCheckBox* box : p.window->findChildren<QCheckBox*>())
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(lobbyRequests(p.h.sent()), QStringList{QStringLiteral("subscribe 101/Regular")});
    // Full and empty tables included, most players first.
    QCOMPARE(p.shownIds(), QList<int>({3, 1, 2, 4}));
    QCOMPARE(p.view()->header()->sortIndicatorSection(), int(TableModel::PlayersColumn));
    QCOMPARE(p.view()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(p.view()->columnWidth(0), 185);
    QCOMPARE(p.view()->columnWidth(5), 60);
}

void TestLobbyWindow::boxRoundTripsThroughTheSettingsAndFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("hidden");
    QTest::newRow("Classic") << "classicRules" << "lobby/classic" << QList<int>{1, 4};
    QTest::newRow("MCR") << "internationalRules" << "lobby/international" << QList<int>{2};
    QTest::newRow("EMA Riichi") << "riichiRules" << "lobby/riichi" << QList<int>{3};
    QTest::newRow("Single hand") << "expressGames" << "lobby/singlehand" << QList<int>{2, 4};
    QTest::newRow("Full game") << "sitNGoGames" << "lobby/fullgame" << QList<int>{1};
    QTest::newRow("East only") << "eastOnlyGames" << "lobby/eastonly" << QList<int>{3};
    QTest::newRow("$0-$10") << "level1BuyIn" << "lobby/level1buyin" << QList<int>{2};
    QTest::newRow("$11-$50") << "level2BuyIn" << "lobby/level2buyin" << QList<int>{3};
    QTest::newRow("$51-") << "level3BuyIn" << "lobby/level3buyin" << QList<int>{4};
    QTest::newRow("Practice") << "noBuyIn" << "lobby/playforfree" << QList<int>{1};
    QTest::newRow("View all") << "viewAllAvailableTablesCheckBox" << "lobby/viewallavailabletables" << QList<int>{3};
}

void TestLobbyWindow::boxRoundTripsThroughTheSettingsAndFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(QList<int>, hidden);
    const QList<int> all{1, 2, 3, 4};
    {
        Page p;
        p.child<QCheckBox>(qPrintable(box))->setChecked(false);
        QCOMPARE(QSettings().value(key), QVariant(false));
        QCOMPARE(p.shownIdsAscending(), without(all, hidden));
        // Every other box still wrote its own key only.
        for (QCheckBox* other : p.window->findChildren<QCheckBox*>())
            if (other->objectName() != box)
                QVERIFY(other->isChecked());
    }
    {
        // After a restart the box is unchecked and the same tables stay hidden.
        Page p;
        QCheckBox* restored = p.child<QCheckBox>(qPrintable(box));
        QVERIFY(!restored->isChecked());
        QCOMPARE(p.shownIdsAscending(), without(all, hidden));
        restored->setChecked(true);
        QCOMPARE(QSettings().value(key), QVariant(true));
        QCOMPARE(p.shownIdsAscending(), all);
    }
}

void TestLobbyWindow::gameTypeBoxesAloneEmptyTheList()
{
    Page p;
    for (const char* box : {"expressGames", "sitNGoGames", "eastOnlyGames"})
        p.child<QCheckBox>(box)->setChecked(false);
    QVERIFY(p.shownIds().isEmpty());
    p.child<QCheckBox>("eastOnlyGames")->setChecked(true);
    QCOMPARE(p.shownIds(), QList<int>{3});
}

// The box covers full games of two and of four wind rounds; the rows name each table's own.
void TestLobbyWindow::fullGameBoxNamesNoLengthInJapanese()
{
    Page p;
    const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
    QVERIFY(japanese.isLoaded());
    const QCheckBox* fullGames = p.child<QCheckBox>("sitNGoGames");
    QCOMPARE(fullGames->text(), QStringLiteral("フルゲーム"));
    QVERIFY2(fullGames->toolTip().contains(QStringLiteral("東南戦（2場）")), qPrintable(fullGames->toolTip()));
    QVERIFY2(fullGames->toolTip().contains(QStringLiteral("一荘戦（4場）")), qPrintable(fullGames->toolTip()));
    QCOMPARE(p.child<QCheckBox>("eastOnlyGames")->text(), QStringLiteral("東風戦"));
    const QAbstractItemModel* shown = p.view()->model();
    QStringList gameTypes;
    for (int row = 0; row < shown->rowCount(); ++row)
        if (shown->index(row, 0).data(TableIdRole).toInt() == 1)
            gameTypes << shown->index(row, TableModel::GameTypeColumn).data().toString();
    QCOMPARE(gameTypes, QStringList{QStringLiteral("一荘戦")});
}

void TestLobbyWindow::fullTableDisappearsWhenItFillsUp()
{
    Page p;
    p.child<QCheckBox>("viewAllAvailableTablesCheckBox")->setChecked(false);
    QCOMPARE(p.shownIdsAscending(), QList<int>({1, 2, 4}));
    emit p.h.cm.tableInfoUpdate(1, 4, TableInfoUpdates{});
    QCOMPARE(p.shownIdsAscending(), QList<int>({2, 4}));
}

void TestLobbyWindow::findNarrowsOnEveryKeystroke()
{
    Page p;
    QLineEdit* find = p.child<QLineEdit>("freeTextSearch");
    QTest::keyClicks(find, QStringLiteral("Lo"));
    QCOMPARE(p.shownIds(), QList<int>{2});
    find->clear();
    QCOMPARE(p.shownIdsAscending(), QList<int>({1, 2, 3, 4}));
}

void TestLobbyWindow::selectionAndActivationNameTheTable()
{
    Page p;
    p.window->show();
    QSignalSpy selected(p.window.get(), &LobbyWindow::tableSelected);
    QSignalSpy activated(p.window.get(), &LobbyWindow::tableActivated);
    QTreeView* view = p.view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(selected.size(), 3);
    QCOMPARE(selected.at(0).at(0).toInt(), 3);
    QCOMPARE(selected.at(1).at(0).toInt(), 1);
    QCOMPARE(selected.at(2).at(0).toInt(), 2);
    emit view->activated(view->currentIndex());
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 2);
    p.window->onCurrentTableChanged(QModelIndex());
    p.window->onTableActivated(QModelIndex());
    QCOMPARE(selected.size(), 3);
    QCOMPARE(activated.size(), 1);
}

void TestLobbyWindow::pressedRowsStayUntilTheClickIsOver_data()
{
    QTest::addColumn<bool>("viewAll");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("seated");
    QTest::addColumn<QList<int>>("afterTheClick");
    // Shown at first, most players first: 3 (4 seated), 1 (2), 2 (1), 4 (0).
    QTest::newRow("a seat change moves its table once the click is over") << true << 4 << 3 << QList<int>({3, 4, 1, 2});
    QTest::newRow("a table that fills up goes once the click is over") << false << 1 << 4 << QList<int>({2, 4});
}

// A press on the list keeps its rows where they are until the double-click time has passed since the
// release: a click aimed at a row stays on it. Then the list is sorted and filtered as the changes say.
void TestLobbyWindow::pressedRowsStayUntilTheClickIsOver()
{
    QFETCH(bool, viewAll);
    QFETCH(int, table);
    QFETCH(int, seated);
    QFETCH(QList<int>, afterTheClick);
    Page p;
    SettableClock clock;
    auto* view = p.show(clock, viewAll);
    const QList<int> before = p.shownIds();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    emit p.h.cm.tableInfoUpdate(table, seated, TableInfoUpdates{});
    QCOMPARE(p.shownIds(), before);
    clock.advance(QGuiApplication::styleHints()->mouseDoubleClickInterval() - 1);
    QCOMPARE(p.shownIds(), before);
    clock.advance(1);
    QCOMPARE(p.shownIds(), afterTheClick);
}

void TestLobbyWindow::doubleClickWhoseTableLeftJoinsNothing_data()
{
    QTest::addColumn<int>("leaving");
    // Pressed: table 1, the second row.
    QTest::newRow("the table pressed") << 1;
    QTest::newRow("the table above it") << 3;
}

// The table pressed first, or one above it, leaves the list before the second click, which then lands
// on another table: that table is not joined, and the press selects it as a new click would.
void TestLobbyWindow::doubleClickWhoseTableLeftJoinsNothing()
{
    QFETCH(int, leaving);
    Page p;
    SettableClock clock;
    auto* view = p.show(clock);
    QSignalSpy activated(p.window.get(), &LobbyWindow::tableActivated);
    QCOMPARE(p.shownIds(), QList<int>({3, 1, 2, 4}));
    const QPoint at = view->visualRect(view->model()->index(1, 0)).center();
    mahjong::test::clickAt(view->viewport(), at);
    emit p.h.cm.tableRemoved(leaving);
    mouseAt(view->viewport(), QEvent::MouseButtonPress, at);
    mouseAt(view->viewport(), QEvent::MouseButtonDblClick, at);
    mouseAt(view->viewport(), QEvent::MouseButtonRelease, at);
    QCOMPARE(activated.size(), 0);
    QCOMPARE(view->currentIndex().data(TableIdRole).toInt(), 2);
}

void TestLobbyWindow::restingPointerKeepsTheRowsInPlace_data()
{
    QTest::addColumn<bool>("viewAll");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("seated");
    QTest::addColumn<bool>("backWhileSettling");
    QTest::addColumn<QList<int>>("onceElsewhere");
    // Shown at first, most players first: 3 (4 seated), 1 (2), 2 (1), 4 (0).
    QTest::newRow("a seat change moves its table once the pointer is elsewhere")
        << true << 4 << 3 << false << QList<int>({3, 4, 1, 2});
    QTest::newRow("a table that fills up goes once the pointer is elsewhere")
        << false << 1 << 4 << false << QList<int>({2, 4});
    QTest::newRow("a pointer back before the list settled keeps the rows still")
        << true << 4 << 3 << true << QList<int>({3, 4, 1, 2});
}

// While the pointer rests on the list, a table whose seats change keeps its place and shows the new
// count there, however long the player stays; once the pointer has been elsewhere for the settling time,
// the list is sorted and filtered as the changes say.
void TestLobbyWindow::restingPointerKeepsTheRowsInPlace()
{
    QFETCH(bool, viewAll);
    QFETCH(int, table);
    QFETCH(int, seated);
    QFETCH(bool, backWhileSettling);
    QFETCH(QList<int>, onceElsewhere);
    Page p;
    SettableClock clock;
    auto* view = p.show(clock, viewAll);
    const QList<int> before = p.shownIds();
    pointerEnters(view->viewport());
    emit p.h.cm.tableInfoUpdate(table, seated, TableInfoUpdates{});
    QCOMPARE(p.shownIds(), before);
    QCOMPARE(p.shownText(table, TableModel::PlayersColumn), QStringLiteral("%1/4").arg(seated));
    clock.advance(10 * 60 * 1000);
    QCOMPARE(p.shownIds(), before);

    pointerLeaves(view->viewport());
    clock.advance(RestingPointer::settleMs - 1);
    QCOMPARE(p.shownIds(), before);
    if (backWhileSettling) {
        pointerEnters(view->viewport());
        clock.advance(10 * 60 * 1000);
        QCOMPARE(p.shownIds(), before);
        pointerLeaves(view->viewport());
        clock.advance(RestingPointer::settleMs - 1);
        QCOMPARE(p.shownIds(), before);
    }
    clock.advance(1);
    QCOMPARE(p.shownIds(), onceElsewhere);
}

void TestLobbyWindow::pressSoonAfterASortActsOnTheRowSeenBefore_data()
{
    QTest::addColumn<int>("pressAfterMs");
    QTest::addColumn<int>("secondSortAfterMs");
    QTest::addColumn<bool>("aimedTableLeaves");
    QTest::addColumn<int>("joined");
    // Shown at first: 3, 1, 2, 4; the player aims at the second row, table 1. Table 4 takes a seat and
    // moves there: 3, 4, 1, 2.
    QTest::newRow("at once: the table seen") << 0 << -1 << false << 1;
    QTest::newRow("30 ms after: the table seen") << 30 << -1 << false << 1;
    QTest::newRow("just inside the reaction time: the table seen")
        << RestingPointer::reactionMs - 1 << -1 << false << 1;
    QTest::newRow("after the reaction time: the table there now") << RestingPointer::reactionMs << -1 << false << 4;
    QTest::newRow("the table seen left: nothing") << 30 << -1 << true << -1;
    // Table 2 fills up 100 ms after the first move; the press comes 250 ms after that.
    QTest::newRow("sorts in a burst: the table seen before the first") << 250 << 100 << false << 1;
}

// A press that comes sooner after the list was sorted than a player reacts (the pointer came onto the
// list from elsewhere) was aimed at the table that lay under it before: the double click joins that one,
// or nothing when it has gone.
void TestLobbyWindow::pressSoonAfterASortActsOnTheRowSeenBefore()
{
    QFETCH(int, pressAfterMs);
    QFETCH(int, secondSortAfterMs);
    QFETCH(bool, aimedTableLeaves);
    QFETCH(int, joined);
    Page p;
    SettableClock clock;
    auto* view = p.show(clock);
    QSignalSpy activated(p.window.get(), &LobbyWindow::tableActivated);
    QCOMPARE(p.shownIds(), QList<int>({3, 1, 2, 4}));
    const QPoint at = view->visualRect(view->model()->index(1, 0)).center();

    emit p.h.cm.tableInfoUpdate(4, 3, TableInfoUpdates{});
    QCOMPARE(p.shownIds(), QList<int>({3, 4, 1, 2}));
    if (secondSortAfterMs >= 0) {
        clock.advance(secondSortAfterMs);
        emit p.h.cm.tableInfoUpdate(2, 4, TableInfoUpdates{});
    }
    if (aimedTableLeaves)
        emit p.h.cm.tableRemoved(1);
    clock.advance(pressAfterMs);
    pointerEnters(view->viewport(), at);
    doubleClickAt(view->viewport(), at);

    QCOMPARE(activated.size(), joined > 0 ? 1 : 0);
    if (joined > 0) {
        QCOMPARE(activated.at(0).at(0).toInt(), joined);
        QCOMPARE(view->currentIndex().data(TableIdRole).toInt(), joined);
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    }
}

void TestLobbyWindow::sortIndicatorRepaintsTheRows()
{
    Page p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    // The viewport, not only the header, gets a paint event when the indicator moves.
    PaintCounter counter;
    p.view()->viewport()->installEventFilter(&counter);
    QTRY_COMPARE(counter.paints, 0);
    emit p.view()->header()->sortIndicatorChanged(TableModel::NameColumn, Qt::AscendingOrder);
    QTRY_VERIFY(counter.paints > 0);
}

void TestLobbyWindow::seatChangesRepaintOnlyWhatIsShown()
{
    Page p;
    // Many more tables than the page shows: 100 with three players, then the sample with two,
    // 100 with one, and the empty one last.
    for (int i = 0; i < 200; ++i) {
        TableSample table;
        table.id = 100 + i;
        table.name = "Table " + std::to_string(i);
        table.seated = i < 100 ? 3 : 1;
        p.h.receive(table.snapshot());
    }
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QTreeView* view = p.view();
    const int shownRows = view->viewport()->height() / view->sizeHintForRow(0) + 1;
    QVERIFY(shownRows < 100);
    settle();
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    QSignalSpy layouts(view->model(), &QAbstractItemModel::layoutChanged);

    // A table far below the page empties: it moves within the rows nobody sees.
    const int farRow = 150;
    const int far = view->model()->index(farRow, 0).data(TableIdRole).toInt();
    emit p.h.cm.tableInfoUpdate(far, 0, TableInfoUpdates{});
    settle();
    QCOMPARE(counter.paints, 0);
    QCOMPARE(layouts.size(), 0);
    QCOMPARE(p.shownIds(), mahjong::test::rowIds(*p.window->filter()));
    QVERIFY(p.shownIds().indexOf(far) > shownRows);

    // A table shown near the top empties: the rows below it move up, the current one with them.
    view->setCurrentIndex(view->model()->index(5, 0));
    const int current = view->currentIndex().data(TableIdRole).toInt();
    settle();
    counter.paints = 0;
    const int leaving = view->model()->index(2, 0).data(TableIdRole).toInt();
    emit p.h.cm.tableInfoUpdate(leaving, 0, TableInfoUpdates{});
    settle();
    QVERIFY(counter.paints > 0);
    QCOMPARE(layouts.size(), 0);
    QCOMPARE(p.shownIds(), mahjong::test::rowIds(*p.window->filter()));
    QCOMPARE(view->currentIndex().row(), 4);
    QCOMPARE(view->currentIndex().data(TableIdRole).toInt(), current);
    QVERIFY(view->selectionModel()->isRowSelected(4));
}

void TestLobbyWindow::snapshotBeforeAnySubscriptionAddsNothing()
{
    ConnectionManagerHarness h;
    LobbyController controller(&h.cm);
    h.receive(sampleTables().front().snapshot());
    QCOMPARE(controller.tableModel()->rowCount(), 0);
    controller.tableModel()->subscribe(QStringLiteral("101/Practice"));
    h.receive(sampleTables().back().snapshot());
    QVERIFY(controller.tableModel()->hasTable(5));
    h.receive(platform_protocol::table_removed_packet{5});
    QVERIFY(!controller.tableModel()->hasTable(5));
}

void TestLobbyWindow::destroyingTheControllerLeavesThePageEmpty()
{
    ConnectionManagerHarness h;
    auto controller = std::make_unique<LobbyController>(&h.cm);
    QPointer<TableModel> tables = controller->tableModel();
    std::unique_ptr<LobbyWindow> window(controller->createLobbyWindow());
    h.receive(sampleTables().front().snapshot());
    QCOMPARE(window->filter()->rowCount(), 1);
    controller.reset();
    QVERIFY(tables.isNull());
    QCOMPARE(window->filter()->rowCount(), 0);
}

MAHJONG_TEST_MAIN_WIDGETS(TestLobbyWindow)
#include "tst_lobby_window.moc"
