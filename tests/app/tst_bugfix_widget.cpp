/*
 * Checks that a background colour set in a parent window's style sheet is painted by BugfixWidget
 * but not by a bare QWidget subclass, comparing one pixel of each.
 */
#include "app/bugfix_widget.h"

#include "test_main.h"

#include <QApplication>

namespace {

class PlainWidget : public QWidget
{
};

} // namespace

class TestBugfixWidget : public QObject
{
    Q_OBJECT

private slots:
    void styleSheetBackgroundIsPainted()
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral("BugfixWidget, PlainWidget { background: rgb(200, 10, 20); }"));
        auto* styled = new BugfixWidget(&window);
        auto* plain = new PlainWidget;
        // Children parented before show() appear with the window, which also deletes them.
        plain->setParent(&window);
        styled->setGeometry(0, 0, 40, 40);
        plain->setGeometry(50, 0, 40, 40);
        window.resize(100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Pixel (20, 20) is mid-widget in the 40 by 40 geometry, clear of the edges.
        QCOMPARE(styled->grab().toImage().pixelColor(20, 20), QColor(200, 10, 20));
        QVERIFY(plain->grab().toImage().pixelColor(20, 20) != QColor(200, 10, 20));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestBugfixWidget)
#include "tst_bugfix_widget.moc"
