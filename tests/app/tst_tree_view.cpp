/*
 * Checks the tool tips of a tree view, which come from a function of the row when one is set and
 * otherwise from the model's items. Tool tip events are sent straight to the viewport, and the
 * result is read from the global QToolTip. Model and view are shared and a row function stays set,
 * so the test without a function has to come first.
 */
#include "app/tree_view.h"

#include "test_main.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QToolTip>

class TestTreeView : public QObject
{
    Q_OBJECT

    QStandardItemModel model;
    // Declared after the model, so it is destroyed before the model it shows.
    UTreeView view;

    // Takes viewport coordinates, as rowCentre() gives them, and returns an empty string when no
    // tip is on screen.
    QString toolTipAt(QPoint inViewport)
    {
        QHelpEvent event(QEvent::ToolTip, inViewport, view.viewport()->mapToGlobal(inViewport));
        QApplication::sendEvent(view.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QPoint rowCentre(int row) { return view.visualRect(model.index(row, 0)).center(); }

private slots:
    void initTestCase()
    {
        for (const char* name : {"East table", "South table", "West table"}) {
            auto* item = new QStandardItem(QString::fromLatin1(name));
            item->setToolTip(QStringLiteral("item tip"));
            model.appendRow(item);
        }
        view.setModel(&model);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    void withoutAFunctionTheViewsOwnTipsShow()
    {
        QCOMPARE(toolTipAt(rowCentre(1)), QStringLiteral("item tip"));
    }

    void rowFunctionGivesTheTip()
    {
        QAbstractItemModel* seen = nullptr;
        view.setRowToolTip([&seen](QAbstractItemModel* m, int row) {
            seen = m;
            return QStringLiteral("row %1").arg(row);
        });
        QCOMPARE(toolTipAt(rowCentre(2)), QStringLiteral("row 2"));
        QCOMPARE(seen, &model);
        QCOMPARE(toolTipAt(rowCentre(0)), QStringLiteral("row 0"));
    }

    void noRowUnderThePointerHidesTheTip()
    {
        view.setRowToolTip([](QAbstractItemModel*, int row) { return QStringLiteral("row %1").arg(row); });
        QCOMPARE(toolTipAt(rowCentre(1)), QStringLiteral("row 1"));
        // The three rows end above y = 280 in the 300 pixel high view, so this point lies over
        // empty space.
        QHelpEvent event(QEvent::ToolTip, QPoint(10, 280), view.viewport()->mapToGlobal(QPoint(10, 280)));
        QApplication::sendEvent(view.viewport(), &event);
        QVERIFY(event.isAccepted());
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000); // the tip fades out on its own timer
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestTreeView)
#include "tst_tree_view.moc"
