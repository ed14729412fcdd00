// The screen-name dialog: the "Set" rule, one name per dialog, the server's reason above the field,
// and no way to dismiss it.
#include "test_main.h"

#include "main_window/set_screenname_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Builds a real SetScreennameDialog for each test and drives it with simulated key presses and
// clicks. The fixture opens it over a shown parent window and finds the field, the button and the
// error label by object name, so those names are part of what the tests rely on. What the dialog
// sends is caught by a QSignalSpy on setScreenname, while the state of the field and button is
// read straight from the widgets.
struct Dialog
{
    Dialog()
    {
        parent.resize(1000, 600);
        dialog = new SetScreennameDialog(&parent);
        // Shown before the dialog, because a child widget counts as visible only while its
        // ancestors are shown; the isVisible() checks rest on that.
        parent.show();
        dialog->showDialog(true);
    }
    QLineEdit* edit() const { return dialog->findChild<QLineEdit*>(QStringLiteral("screennameEdit")); }
    QPushButton* button() const { return dialog->findChild<QPushButton*>(QStringLiteral("setButton")); }
    QLabel* error() const { return dialog->findChild<QLabel*>(QStringLiteral("errorMessage")); }

    QWidget parent;
    // The fixture never deletes this pointer; the dialog is constructed with parent as its parent.
    SetScreennameDialog* dialog;
};

} // namespace

class TestSetScreennameDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheTitleAndTheFieldReady();
    void setButtonFollowsTheField_data();
    void setButtonFollowsTheField();
    void sendsOneNameAsTypedThenWaitsDisabled_data();
    void sendsOneNameAsTypedThenWaitsDisabled();
    void returnInAnEmptyFieldSendsNothing();
    void showsTheServersReasonAsPlainText();
    void cannotBeDismissed();
};

void TestSetScreennameDialog::opensWithTheTitleAndTheFieldReady()
{
    Dialog d;
    QCOMPARE(d.dialog->findChild<QLabel*>(QStringLiteral("titleText"))->text(), QStringLiteral("Set screen name"));
    QVERIFY(d.dialog->isVisible());
    QVERIFY(d.edit()->isEnabled());
    QVERIFY(!d.button()->isEnabled());
    QVERIFY(!d.error()->isVisible());
    // focusWidget() names the child that holds or would get the focus, so the check does not need
    // the window to be active.
    QCOMPARE(d.dialog->focusWidget(), d.edit());
}

void TestSetScreennameDialog::setButtonFollowsTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("name") << QStringLiteral("Ann") << true;
    // A blank counts as text: the rule is "not empty", without trimming.
    QTest::newRow("one blank") << QStringLiteral(" ") << true;
    // The \b is turned into a Backspace press, so the field goes from empty to "A" and back to
    // empty, and the button must switch off again.
    QTest::newRow("typed and erased") << QStringLiteral("A\b") << false;
}

void TestSetScreennameDialog::setButtonFollowsTheField()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    Dialog d;
    for (QChar c : typed) {
        if (c == u'\b')
            QTest::keyClick(d.edit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(d.edit(), QString(c));
    }
    QCOMPARE(d.button()->isEnabled(), enabled);
}

void TestSetScreennameDialog::sendsOneNameAsTypedThenWaitsDisabled_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("button") << false;
    QTest::newRow("return") << true;
}

void TestSetScreennameDialog::sendsOneNameAsTypedThenWaitsDisabled()
{
    QFETCH(bool, byReturn);
    Dialog d;
    QSignalSpy sent(d.dialog, &SetScreennameDialog::setScreenname);
    // The blanks at both ends are there to show that the name goes out untrimmed.
    QTest::keyClicks(d.edit(), QStringLiteral(" Ann Lee "));
    if (byReturn)
        QTest::keyClick(d.edit(), Qt::Key_Return);
    else
        QTest::mouseClick(d.button(), Qt::LeftButton);
    // The count is checked first, as a failed QCOMPARE returns from the test before sent[0] is
    // read.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0][0].toString(), QStringLiteral(" Ann Lee "));
    QVERIFY(!d.button()->isEnabled());
    QVERIFY(!d.edit()->isEnabled());
    // Further presses and calls send nothing more, and the dialog stays open.
    QTest::mouseClick(d.button(), Qt::LeftButton);
    // Called directly because a disabled button swallows the click above; the dialog itself must
    // also refuse a second name.
    d.dialog->setClicked();
    QCOMPARE(sent.size(), 1);
    QVERIFY(d.dialog->isVisible());
}

void TestSetScreennameDialog::returnInAnEmptyFieldSendsNothing()
{
    Dialog d;
    QSignalSpy sent(d.dialog, &SetScreennameDialog::setScreenname);
    // Return reaches the field even though the button is disabled, so the empty check cannot rest
    // on the button alone.
    QTest::keyClick(d.edit(), Qt::Key_Return);
    QCOMPARE(sent.size(), 0);
    QVERIFY(d.edit()->isEnabled());
}

void TestSetScreennameDialog::showsTheServersReasonAsPlainText()
{
    Dialog d;
    // Taken before any message is set, to show later that the dialog asks for more height once the
    // label appears.
    const int heightWithout = d.dialog->sizeHint().height();
    d.dialog->setErrorMessage(QStringLiteral("Name <b>taken</b>"));
    QVERIFY(d.error()->isVisible());
    QCOMPARE(d.error()->text(), QStringLiteral("Name <b>taken</b>"));
    QCOMPARE(d.error()->textFormat(), Qt::PlainText);
    QVERIFY(d.dialog->sizeHint().height() > heightWithout);
    // Above the field.
    QVERIFY(d.error()->mapTo(d.dialog, QPoint()).y() < d.edit()->mapTo(d.dialog, QPoint()).y());
    // An empty reason hides the label again.
    d.dialog->setErrorMessage(QString());
    QVERIFY(!d.error()->isVisible());
}

void TestSetScreennameDialog::cannotBeDismissed()
{
    Dialog d;
    for (QToolButton* button : d.dialog->findChildren<QToolButton*>())
        QVERIFY(!button->isVisible());
    // Any push button other than "Set", such as a cancel button, would fail the comparison.
    for (QPushButton* button : d.dialog->findChildren<QPushButton*>())
        QCOMPARE(button, d.button());
}

MAHJONG_TEST_MAIN_WIDGETS(TestSetScreennameDialog)
#include "tst_set_screenname_dialog.moc"
