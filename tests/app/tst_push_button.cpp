/*
 * Checks how UPushButton announces clicks by id and how it builds its tool tip. Click tests put
 * one spy on the button's own signal and, where needed, another on the toolkit's, so a withheld id
 * can be told from a click that never happened. The tool tip test walks a single visible button
 * through a chain of changes, each step relying on the text, tip and shortcut left by the one
 * before.
 */
#include "app/push_button.h"

#include "test_main.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

namespace {

// Sends the help event straight to the button instead of hovering, so no wake-up delay is
// involved. Delivery is synchronous, and the tip can be read as soon as sendEvent returns. An
// empty result means that no tip is visible.
QString toolTipShownFor(UPushButton& button)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestPushButton : public QObject
{
    Q_OBJECT

private slots:
    void clickAnnouncesTheIdOnceSet_data()
    {
        QTest::addColumn<bool>("setId");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("announced");
        // The id of this row is not passed to the button; it only fills the column.
        QTest::newRow("never set") << false << -1 << 0;
        QTest::newRow("negative") << true << -5 << 0;
        // Zero is a valid id, so the limit lies between -1 and 0.
        QTest::newRow("zero") << true << 0 << 1;
        QTest::newRow("positive") << true << 17 << 1;
    }

    void clickAnnouncesTheIdOnceSet()
    {
        QFETCH(bool, setId);
        QFETCH(int, id);
        QFETCH(int, announced);
        UPushButton button(QStringLiteral("Join"));
        if (setId)
            button.setId(id);
        QSignalSpy withId(&button, &UPushButton::clicked);
        // The subclass signal carries the id and hides the inherited one of the same name, so the
        // base class is named to reach the plain click. That one must come once in every row, even
        // where no id is announced.
        QSignalSpy plain(&button, &QAbstractButton::clicked);
        button.click();
        QCOMPARE(plain.count(), 1);
        QCOMPARE(withId.count(), announced);
        if (announced)
            QCOMPARE(withId.at(0).at(0).toInt(), id);
    }

    void everyConstructorConnectsTheClick()
    {
        UPushButton plain;
        UPushButton iconic(QIcon(), QStringLiteral("Watch"));
        for (UPushButton* button : {&plain, &iconic}) {
            // Without an id a button announces nothing, which would look just like a missing
            // connection.
            button->setId(3);
            QSignalSpy spy(button, &UPushButton::clicked);
            button->click();
            QCOMPARE(spy.count(), 1);
        }
    }

    void toolTipNamesTheShortcut()
    {
        UPushButton button(QStringLiteral("Discard"));
        button.resize(80, 24);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QCOMPARE(toolTipShownFor(button), QStringLiteral("Discard"));

        button.setShortcut(QKeySequence(Qt::Key_D));
        QCOMPARE(toolTipShownFor(button), QStringLiteral("Discard (D)"));

        // A new text resets the shortcut to the text's mnemonic (none here).
        button.setText(QStringLiteral("Pass"));
        // Set again because the text change above dropped the D shortcut.
        button.setShortcut(QKeySequence(Qt::Key_P));
        QCOMPARE(toolTipShownFor(button), QStringLiteral("Pass (P)"));

        // An explicit tip takes the place of the button text but leaves the shortcut suffix, so
        // "Pass (P)" becomes "Throw the selected tile (P)".
        button.setToolTip(QStringLiteral("Throw the selected tile"));
        QCOMPARE(toolTipShownFor(button), QStringLiteral("Throw the selected tile (P)"));

        button.setToolTip(QStringLiteral("Throw it"));
        QCOMPARE(toolTipShownFor(button), QStringLiteral("Throw it (P)"));

        // An empty sequence must remove the brackets too, not leave an empty pair.
        button.setShortcut(QKeySequence());
        QCOMPARE(toolTipShownFor(button), QStringLiteral("Throw it"));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestPushButton)
#include "tst_push_button.moc"
