/*
 * Checks a tab widget that pairs a QTabBar with a UStackedWidget of pages. The tests drive it
 * through its public calls and then look at the two parts, found as children by type or object
 * name, so that tab order, page order and current index must agree on both sides. Each test builds
 * its own widget, so no state passes between them.
 */
#include "app/stacked_widget.h"
#include "app/tab_widget.h"

#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>

class TestTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void formParts()
    {
        UTabWidget tabs;
        QCOMPARE(tabs.objectName(), QStringLiteral("UTabWidget"));
        QCOMPARE(tabs.size(), QSize(407, 374));
        auto* bar = tabs.findChild<QTabBar*>(QStringLiteral("tabBar"));
        QVERIFY(bar);
        QVERIFY(!bar->drawBase());
        QVERIFY(tabs.findChild<UStackedWidget*>(QStringLiteral("tabPane")));
        auto* container = tabs.findChild<QFrame*>(QStringLiteral("tabBarContainer"));
        QCOMPARE(container->frameShape(), QFrame::NoFrame);
        QCOMPARE(bar->parentWidget(), container);
        QCOMPARE(tabs.findChild<QFrame*>(QStringLiteral("bottomFrame"))->lineWidth(), 0);

        // The name set during construction is only a default; one given later replaces it.
        UTabWidget named;
        named.setObjectName(QStringLiteral("mainTabs"));
        QCOMPARE(named.objectName(), QStringLiteral("mainTabs"));
    }

    void pagesFollowTheTabs()
    {
        UTabWidget tabs;
        QSignalSpy changed(&tabs, &UTabWidget::currentChanged);
        auto* lobby = new QLabel(QStringLiteral("lobby"));
        auto* friends = new QLabel(QStringLiteral("friends"));
        auto* help = new QLabel(QStringLiteral("help"));
        QCOMPARE(tabs.addTab(lobby, QStringLiteral("Lobby")), 0);
        QCOMPARE(tabs.addTab(help, QStringLiteral("Help")), 1);
        // Inserting at 1 pushes help from 1 to 2, which gives the order lobby, friends, help. An
        // index past the end then yields nullptr, and a page that is not there yields -1.
        QCOMPARE(tabs.insertTab(1, friends, QStringLiteral("Friends")), 1);
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.widget(1), friends);
        QCOMPARE(tabs.widget(3), nullptr);
        QCOMPARE(tabs.indexOf(help), 2);
        QCOMPARE(tabs.indexOf(nullptr), -1);
        auto* bar = tabs.findChild<QTabBar*>(QStringLiteral("tabBar"));
        QCOMPARE(bar->tabText(1), QStringLiteral("Friends"));

        // Adding the first tabs may already have changed the current index, so the count starts
        // afresh here.
        changed.clear();
        tabs.setCurrentIndex(2);
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(tabs.findChild<UStackedWidget*>()->currentWidget(), help);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

        bar->setCurrentIndex(1); // a click on the tab does the same
        QCOMPARE(tabs.findChild<UStackedWidget*>()->currentWidget(), friends);

        tabs.setTabText(0, QStringLiteral("Tables"));
        QCOMPARE(bar->tabText(0), QStringLiteral("Tables"));
        QPixmap icon(8, 8);
        icon.fill(Qt::red);
        tabs.setTabIcon(0, QIcon(icon));
        QVERIFY(!bar->tabIcon(0).isNull());
    }

    void removeTab()
    {
        UTabWidget tabs;
        auto* first = new QLabel;
        auto* second = new QLabel;
        tabs.addTab(first, QStringLiteral("One"));
        tabs.addTab(second, QStringLiteral("Two"));
        // Indexes outside 0 to 1 must leave both the pages and the bar as they are.
        tabs.removeTab(2);
        tabs.removeTab(-1);
        QCOMPARE(tabs.count(), 2);
        QCOMPARE(tabs.findChild<QTabBar*>()->count(), 2);

        // Removing the tab in front of the current one moves second from index 1 to 0; it must
        // stay the current page under its new index.
        tabs.setCurrentIndex(1);
        tabs.removeTab(0);
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.findChild<QTabBar*>()->count(), 1);
        QCOMPARE(tabs.widget(0), second);
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(tabs.findChild<UStackedWidget*>()->currentWidget(), second);
        // removeTab() takes the page out without deleting it, so the test still has to.
        delete first;
    }

    void addTabOnAVisibleWidgetLaysOutTheBarAtOnce()
    {
        UTabWidget tabs;
        tabs.resize(600, 300);
        tabs.addTab(new QLabel, QStringLiteral("Lobby"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        auto* bar = tabs.findChild<QTabBar*>();
        // Measured only once the window is exposed, since a hidden widget would not show whether a
        // new tab is laid out late.
        const int before = bar->width();
        tabs.addTab(new QLabel, QStringLiteral("A tab with a long caption"));
        // Read straight after addTab(), with no return to the event loop where Qt would handle a
        // posted layout request. The bar must already have its full width, with the second tab
        // inside it.
        QVERIFY(bar->width() > before);
        QCOMPARE(bar->width(), bar->sizeHint().width());
        QVERIFY(bar->tabRect(1).right() < bar->width());
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestTabWidget)
#include "tst_tab_widget.moc"
