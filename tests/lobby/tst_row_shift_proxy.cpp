// The rows of a sorted lobby list as a view above it gets them: one row's move announced as the
// rows in between changed, every other re-order as a layout change, persistent indexes following
// their rows, and the rest of the list's changes passed on.
#include "test_main.h"

#include "lobby/item_roles.h"
#include "lobby/lobby_filter_proxy.h"
#include "lobby/row_shift_proxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Column 0 holds the name and column 1 the number that the rows are sorted by.
constexpr int valueColumn = 1;

// Rows named A, B, C ... with the values given, sorted by value (ascending) above.
struct Sorted
{
    // Builds the chain source, sorted, rows. Each value is stored as text for display and as an
    // int under ValueRole, and the sort must follow the int: as text, "5" would come after "10"
    // and "40". The tester is created last, when rows already has its source, and is declared last
    // so that it goes first.
    explicit Sorted(const QList<int>& values)
    {
        for (int i = 0; i < values.size(); ++i) {
            auto* name = new QStandardItem(QString(QChar(u'A' + i)));
            auto* value = new QStandardItem(QString::number(values.at(i)));
            value->setData(values.at(i), ValueRole);
            source.appendRow({name, value});
        }
        sorted.setSourceModel(&source);
        sorted.sort(valueColumn);
        rows.setSourceModel(&sorted);
        tester = std::make_unique<QAbstractItemModelTester>(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Finds the row by its name in column 0, so callers need not know where the item stands in the
    // source. The names must be unique. A failing QVERIFY leaves only this function, and the
    // calling test goes on to its own checks.
    void setValue(const QString& name, int value)
    {
        const QList<QStandardItem*> found = source.findItems(name);
        QVERIFY(found.size() == 1);
        QStandardItem* cell = source.item(found.front()->row(), valueColumn);
        // Text and value in one announcement, as the table list makes them.
        cell->setData(QString::number(value), Qt::DisplayRole);
        cell->setData(value, ValueRole);
    }
    // Reads the name column from top to bottom. It takes any model, so the same call can compare
    // the top proxy with the sorted one below it.
    static QStringList names(const QAbstractItemModel& model)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString();
        return names;
    }

    QStandardItemModel source;
    LobbyFilterProxy sorted;
    RowShiftProxy rows;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestRowShiftProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneRowsMoveChangesTheRowsBetween_data();
    void oneRowsMoveChangesTheRowsBetween();
    void anotherSortIsALayoutChange();
    void rowsComeAndGoAsTheyDoBelow();
    void destroyedSourceEmptiesTheList();
};

void TestRowShiftProxy::oneRowsMoveChangesTheRowsBetween_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("firstChanged");
    QTest::addColumn<int>("lastChanged");
    // Values A 10, B 20, C 30, D 40, E 50.
    QTest::newRow("down") << "B" << 45 << QStringList{"A", "C", "D", "B", "E"} << 1 << 3;
    // D drops from 40 to 5 and moves from row 3 to row 0. A, B and C each shift down by one, so
    // rows 0 to 3 change while E in row 4 stays untouched.
    QTest::newRow("up") << "D" << 5 << QStringList{"D", "A", "B", "C", "E"} << 0 << 3;
    // A goes from the first row to the last, so the changed range is the whole list.
    QTest::newRow("to the end") << "A" << 99 << QStringList{"B", "C", "D", "E", "A"} << 0 << 4;
    // 31 still lies between 20 and 40, so no row shifts and only row 2 has anything new to show.
    QTest::newRow("in place") << "C" << 31 << QStringList{"A", "B", "C", "D", "E"} << 2 << 2;
}

void TestRowShiftProxy::oneRowsMoveChangesTheRowsBetween()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(QStringList, order);
    QFETCH(int, firstChanged);
    QFETCH(int, lastChanged);
    Sorted list({10, 20, 30, 40, 50});
    // Persistent indexes on every row, as a view's selection and current row hold them.
    QList<QPersistentModelIndex> held;
    // The held indexes alternate between columns 0 and 1, so that the checks at the end notice an
    // index that keeps its row but loses its column.
    for (int row = 0; row < list.rows.rowCount(); ++row)
        held << list.rows.index(row, row % 2);
    QSignalSpy layouts(&list.rows, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changes(&list.rows, &QAbstractItemModel::dataChanged);

    list.setValue(name, value);

    // A single row's move must not appear as a layout change. The order is then compared with the
    // expected one and with the proxy below.
    QCOMPARE(layouts.size(), 0);
    QCOMPARE(Sorted::names(list.rows), order);
    QCOMPARE(Sorted::names(list.rows), Sorted::names(list.sorted));
    // One announcement covers the rows between the old place and the new (every column when
    // rows shifted), and none reaches beyond them.
    const int firstColumn = firstChanged == lastChanged ? valueColumn : 0;
    // When the row stays in place only the value column has to be announced. After a shift each
    // row in the range shows another table's data, so all columns must be covered.
    const int lastColumn = firstChanged == lastChanged ? valueColumn : list.rows.columnCount() - 1;
    bool covered = false;
    for (const QList<QVariant>& change : changes) {
        const auto topLeft = change.at(0).value<QModelIndex>(), bottomRight = change.at(1).value<QModelIndex>();
        // There may be several announcements. Each has to stay inside the expected rows, and at
        // least one has to span them completely.
        QVERIFY(topLeft.row() >= firstChanged && bottomRight.row() <= lastChanged);
        covered |= topLeft.row() == firstChanged && bottomRight.row() == lastChanged && topLeft.column() <= firstColumn
                   && bottomRight.column() >= lastColumn;
    }
    QVERIFY(covered);
    // Index i was taken on row i, whose name is the letter i places after A. Wherever it points
    // now, that name must be found there: for "down", the index on B goes from row 1 to row 3.
    for (int i = 0; i < held.size(); ++i) {
        QVERIFY(held.at(i).isValid());
        QCOMPARE(held.at(i).column(), i % 2);
        QCOMPARE(list.rows.index(held.at(i).row(), 0).data().toString(), QString(QChar(u'A' + i)));
    }
}

void TestRowShiftProxy::anotherSortIsALayoutChange()
{
    Sorted list({30, 10, 20});
    // The values 30, 10, 20 sort to B, C, A, so row 2 is A. This index is followed through each
    // re-order below.
    const QPersistentModelIndex c = list.rows.index(2, 0);
    QCOMPARE(c.data().toString(), QStringLiteral("A"));
    QSignalSpy before(&list.rows, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy after(&list.rows, &QAbstractItemModel::layoutChanged);
    // The sort is asked of the top proxy and must come back as exactly one pair of layout signals.
    // By name descending the order is C, B, A, which leaves A in row 2.
    list.rows.sort(0, Qt::DescendingOrder);
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    QCOMPARE(Sorted::names(list.rows), QStringList({"C", "B", "A"}));
    QCOMPARE(c.row(), 2);
    QCOMPARE(c.data().toString(), QStringLiteral("A"));
    // By value descending the order is A 30, C 20, B 10, so the held index has to move from row 2
    // to row 0.
    list.rows.sort(valueColumn, Qt::DescendingOrder);
    QCOMPARE(Sorted::names(list.rows), QStringList({"A", "C", "B"}));
    QCOMPARE(c.row(), 0);
    QCOMPARE(c.data().toString(), QStringLiteral("A"));
    // A change of two rows' values in one announcement is a layout change too.
    {
        // With the source's signals blocked, the proxies learn nothing of the two edits until the
        // single dataChanged below names both rows. Unblocked, each edit would be announced alone
        // and could pass as one row's move.
        const QSignalBlocker quiet(list.source);
        list.source.item(0, valueColumn)->setData(1, ValueRole);
        list.source.item(1, valueColumn)->setData(25, ValueRole);
    }
    emit list.source.dataChanged(list.source.index(0, valueColumn), list.source.index(1, valueColumn));
    // Three pairs so far: two sorts and this change. The values are now A 1, B 25, C 20, which
    // gives B, C, A in the descending order still in force.
    QCOMPARE(before.size(), 3);
    QCOMPARE(after.size(), 3);
    QCOMPARE(Sorted::names(list.rows), QStringList({"B", "C", "A"}));
    QCOMPARE(c.row(), 2);
    QCOMPARE(c.data().toString(), QStringLiteral("A"));
}

void TestRowShiftProxy::rowsComeAndGoAsTheyDoBelow()
{
    Sorted list({10, 20, 30});
    QSignalSpy inserted(&list.rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list.rows, &QAbstractItemModel::rowsRemoved);
    auto* value = new QStandardItem(QStringLiteral("15"));
    value->setData(15, ValueRole);
    // The row is appended at the end of the source but has to appear in second place above, since
    // 15 lies between A's 10 and B's 20. It must arrive as one insertion.
    list.source.appendRow({new QStandardItem(QStringLiteral("D")), value});
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(Sorted::names(list.rows), QStringList({"A", "D", "B", "C"}));
    // The filter is set on the proxy in the middle, and its removals must pass through. With the
    // order A, D, B, C the rows to go lie on both sides of B, so the number of removal signals is
    // left open.
    list.sorted.setFilterFixedString(QStringLiteral("B"));
    QCOMPARE(Sorted::names(list.rows), QStringList{"B"});
    QVERIFY(removed.size() > 0);
    QCOMPARE(list.rows.headerData(valueColumn, Qt::Horizontal), list.source.headerData(valueColumn, Qt::Horizontal));
    // An empty filter string lets every row back in, and they must return in sorted order.
    list.sorted.setFilterFixedString(QString());
    QCOMPARE(Sorted::names(list.rows), QStringList({"A", "D", "B", "C"}));
}

void TestRowShiftProxy::destroyedSourceEmptiesTheList()
{
    // The source is held by a unique_ptr so that the test can destroy it while the proxy is still
    // attached to it.
    auto source = std::make_unique<QStandardItemModel>(3, 2);
    RowShiftProxy rows;
    rows.setSourceModel(source.get());
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rows.rowCount(), 3);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    source.reset();
    // The proxy has to announce the loss with exactly one reset and report no rows or columns from
    // then on, so that a view above it asks for nothing from the destroyed model.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(rows.columnCount(), 0);
}

MAHJONG_TEST_MAIN_GUI(TestRowShiftProxy)
#include "tst_row_shift_proxy.moc"
