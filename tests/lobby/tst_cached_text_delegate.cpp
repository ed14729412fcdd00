// The lobby list's delegate draws what the standard delegate draws: the same pixels for plain,
// elided, aligned, selected and focused cells, from its cache as on the first paint, and cells it
// does not lay out itself (a check box) the standard way.
#include "test_main.h"

#include "lobby/cached_text_delegate.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtTest>

namespace {

// Renders one tree view through two delegates and compares the grabbed images, then compares the
// size hints cell by cell. The list fills a six-row model and shows it in a view with fixed column
// widths, so the delegate is the one thing that differs between two pictures. Five rows come from
// a small helper; the sixth carries a check box. The tests build a list, make the standard picture
// first as the reference, and hold the caching delegate to it.
struct List
{
    List()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Table"), QStringLiteral("Rules"), QStringLiteral("Players")});
        const auto row = [this](const QString& name, const QString& rules, const QString& players, int alignment) {
            QList<QStandardItem*> cells;
            for (const QString& text : {name, rules, players}) {
                auto* cell = new QStandardItem(text);
                cell->setData(alignment, Qt::TextAlignmentRole);
                cell->setEditable(false);
                cells << cell;
            }
            model.appendRow(cells);
        };
        row(QStringLiteral("Lotus"), QStringLiteral("Classic"), QStringLiteral("3/4"), Qt::AlignLeft);
        // At a column width of 150 this name has to be elided.
        row(QStringLiteral("A table whose name is far too long for its column"), QStringLiteral("Riichi"),
            QStringLiteral("4/4"), Qt::AlignLeft | Qt::AlignVCenter);
        row(QStringLiteral("Crane"), QStringLiteral("International"), QStringLiteral("0/4"), Qt::AlignRight | Qt::AlignVCenter);
        // The empty middle cell covers painting and measuring a cell with no text.
        row(QStringLiteral("Pine"), QString(), QStringLiteral("1/4"), Qt::AlignCenter);
        row(QStringLiteral("Selected"), QStringLiteral("Classic"), QStringLiteral("2/4"), Qt::AlignLeft);
        auto* checked = new QStandardItem(QStringLiteral("With a box"));
        checked->setCheckable(true);
        checked->setCheckState(Qt::Checked);
        model.appendRow({checked, new QStandardItem(QStringLiteral("Classic")), new QStandardItem(QStringLiteral("2/4"))});

        view.setModel(&model);
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setAllColumnsShowFocus(true);
        view.resize(360, 200);
        view.setColumnWidth(0, 150);
        view.setColumnWidth(1, 70);
        // Row 4 becomes both current and selected across its columns, which brings the selected
        // and focused drawing into the same picture.
        view.selectionModel()->setCurrentIndex(model.index(4, 0), QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
        view.show();
    }
    // Swaps the delegate in, lets the event loop deliver the pending repaint, then grabs the
    // viewport. The grab leaves out the header, which the item delegate does not draw.
    QImage picture(QAbstractItemDelegate* delegate)
    {
        view.setItemDelegate(delegate);
        view.viewport()->update();
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }

    QStandardItemModel model;
    QTreeView view;
};

} // namespace

class TestCachedTextDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsWhatTheStandardDelegateDraws();
    void sizesAreTheStandardDelegates();
};

void TestCachedTextDelegate::drawsWhatTheStandardDelegateDraws()
{
    List list;
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    QStyledItemDelegate standard;
    CachedTextDelegate cached;
    const QImage expected = list.picture(&standard);
    QCOMPARE(list.picture(&cached), expected);
    // Again from the cache, and after the texts changed.
    QCOMPARE(list.picture(&cached), expected);
    // A new text and a narrower column (150 to 120) arrive together, so a layout kept from the
    // earlier paints fits neither the words nor the width.
    list.model.item(0, 0)->setText(QStringLiteral("Lotus Pond"));
    list.view.setColumnWidth(0, 120);
    const QImage changed = list.picture(&standard);
    // Without this check the last comparison could pass on a stale picture, because an unchanged
    // reference would match it too.
    QVERIFY(changed != expected);
    QCOMPARE(list.picture(&cached), changed);
}

void TestCachedTextDelegate::sizesAreTheStandardDelegates()
{
    List list;
    QStyledItemDelegate standard;
    CachedTextDelegate cached;
    QStyleOptionViewItem option;
    option.initFrom(&list.view);
    // The style option's initFrom does not fill in the widget, and the standard delegate takes its
    // style from that field.
    option.widget = &list.view;
    for (int row = 0; row < list.model.rowCount(); ++row) {
        for (int column = 0; column < list.model.columnCount(); ++column) {
            const QModelIndex cell = list.model.index(row, column);
            QCOMPARE(cached.sizeHint(option, cell), standard.sizeHint(option, cell));
            // The same question is put twice so that an answer remembered from the first call is
            // compared as well.
            QCOMPARE(cached.sizeHint(option, cell), standard.sizeHint(option, cell));
        }
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestCachedTextDelegate)
#include "tst_cached_text_delegate.moc"
