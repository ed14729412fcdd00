// The high-score list: rows in order with ranks, 64-bit points kept whole for display and sorting,
// escaped tool tips with the locale's digit grouping, and a second list replacing the first.
#include "test_main.h"

#include "lobby/highscore_model.h"
#include "lobby/highscore_window.h"
#include "lobby/item_roles.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QtTest>

// Fills the high-score model with short literal lists and reads ranks, names, points and tool tips
// back through its indexes. Each test builds its own model, so no rows carry over from one to the
// next. The row tests attach Qt's model tester, which checks the model's signals and structure
// during the updates. Sorting is tried through a proxy above the model, and the last test puts the
// model in the window and looks at its tree view. The locale is fixed first because the expected
// tool tip contains grouped digits.
class TestHighscoreModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void emptyListKeepsTheHeaders();
    void rowsCarryPositionNameAndPoints();
    void pointsBeyond32BitsStayWholeAndSort();
    void secondListReplacesTheFirst();
    void toolTipIsEscapedAndGrouped();
    void windowShowsAnyModel();
};

void TestHighscoreModel::emptyListKeepsTheHeaders()
{
    HighscoreModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateHighscoreList({});
    QCOMPARE(model.rowCount(), 0);
    // The column count must not depend on there being rows, and it includes a fourth column whose
    // header is empty.
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("User"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Score"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString());
}

void TestHighscoreModel::rowsCarryPositionNameAndPoints()
{
    HighscoreModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateHighscoreList({{QStringLiteral("Mei"), 900}, {QStringLiteral("Hiro"), 800}});
    QCOMPARE(model.rowCount(), 2);
    // Ranks count from 1, so the entry in row 1 shows 2.
    QCOMPARE(model.index(1, 0).data().toInt(), 2);
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Hiro"));
    QCOMPARE(model.index(1, 2).data().toLongLong(), 800);
    for (int column = 0; column < 3; ++column) {
        // The position is stored under this role in the first three columns, so it can be read
        // from whichever of those cells is at hand.
        QCOMPARE(model.index(1, column).data(TableIdRole).toInt(), 2);
        QVERIFY(!(model.itemFromIndex(model.index(1, column))->flags() & Qt::ItemIsEditable));
    }
    // The mask picks out the horizontal flag, so vertical alignment bits may be set without
    // failing the test.
    QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, int(Qt::AlignLeft));
}

void TestHighscoreModel::pointsBeyond32BitsStayWholeAndSort()
{
    HighscoreModel model;
    // Both large scores exceed a signed 32-bit int, whose top is 2,147,483,647. Cut to 32 bits,
    // 5,000,000,000 becomes 705,032,704 and 3,000,000,000 becomes -1,294,967,296, which would sort
    // below -5.
    const qint64 big = 5'000'000'000LL;
    model.updateHighscoreList({{QStringLiteral("Small"), 3'000'000'000LL}, {QStringLiteral("Big"), big},
                               {QStringLiteral("Negative"), -5}});
    // "Big" was given second and is still in row 1: the model keeps the order it receives and
    // leaves sorting to the proxy.
    QCOMPARE(model.index(1, 2).data().toLongLong(), big);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(2, Qt::DescendingOrder);
    QCOMPARE(sorted.index(0, 1).data().toString(), QStringLiteral("Big"));
    QCOMPARE(sorted.index(1, 1).data().toString(), QStringLiteral("Small"));
    QCOMPARE(sorted.index(2, 1).data().toString(), QStringLiteral("Negative"));
}

void TestHighscoreModel::secondListReplacesTheFirst()
{
    HighscoreModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateHighscoreList({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 1}});
    // Going from three rows to one shows that old rows are removed and not just overwritten, and
    // that ranks start at 1 again.
    model.updateHighscoreList({{QStringLiteral("D"), 9}});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("D"));
    QCOMPARE(model.index(0, 0).data(TableIdRole).toInt(), 1);
    QCOMPARE(model.index(0, 0).data().toInt(), 1);
}

void TestHighscoreModel::toolTipIsEscapedAndGrouped()
{
    HighscoreModel model;
    model.updateHighscoreList({{QStringLiteral("<img src=x>&co"), 1234567}});
    const QString tip = model.index(0, 2).data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QLatin1String("&lt;img src=x&gt;&amp;co - 1,234,567 pts")), qPrintable(tip));
    QVERIFY(!tip.contains(QLatin1String("<img")));
    // Reading the tip back as rich text proves the escaping is undone exactly once: the user sees
    // the name as typed.
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), QStringLiteral("<img src=x>&co - 1,234,567 pts"));
    model.retranslateUi();
    // The tip was taken from column 2 and is compared with column 0 after the texts are rebuilt,
    // so both columns must carry the same one and a retranslation must not escape it twice.
    QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), tip);
}

void TestHighscoreModel::windowShowsAnyModel()
{
    HighscoreWindow window;
    HighscoreModel model;
    window.setModel(&model);
    auto* view = window.findChild<QTreeView*>(QStringLiteral("highscoreTreeView"));
    QCOMPARE(view->model(), &model);
    // The widths are read after setModel because the header has no sections to size until the view
    // has a model with columns.
    QCOMPARE(view->columnWidth(0), 25);
    QCOMPARE(view->columnWidth(1), 199);
    QCOMPARE(view->columnWidth(2), 56);
}

MAHJONG_TEST_MAIN_WIDGETS(TestHighscoreModel)
#include "tst_highscore_model.moc"
