/*
 * Checks that findMainWindow picks the QMainWindow out of the application's top-level widgets,
 * with a plain widget and a dialog beside it, and gives null where no QMainWindow exists.
 */
#include "test_main.h"

#include "app/find_main_window.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QtTest>

class TestFindMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noMainWindow();
    void findsTheMainWindowAmongTopLevels();
};

void TestFindMainWindow::noMainWindow()
{
    QWidget plain;
    QDialog dialog;
    QCOMPARE(findMainWindow(), nullptr);
}

void TestFindMainWindow::findsTheMainWindowAmongTopLevels()
{
    QWidget plain;
    QMainWindow main;
    QDialog dialog;
    QCOMPARE(findMainWindow(), &main);
}

MAHJONG_TEST_MAIN_WIDGETS(TestFindMainWindow)
#include "tst_find_main_window.moc"
