// The account-creation form on its own: the rules of each field as a table of inputs, when the
// messages show, when "Create User" may be pressed, what a registration sends, and the two answers.
#include "test_main.h"

#include "log_capture.h"
#include "marking_translator.h"
#include "next_modal.h"
#include "rendered_text.h"

#include "app/mahjong_application.h"
#include "base/search_paths.h"

#include "main_window/create_user_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using mahjong::test::LogCapture;
using mahjong::test::onNextModal;

namespace {

// A validation label with nothing to report holds one space, not an empty text. The language
// change test tells the two apart.
const QString blank = QStringLiteral(" ");
// These are the source texts, valid as long as no translator is installed; messagesAreTranslated()
// expects them with marks around them.
const QString userNameMessage = QStringLiteral("User name must contain between 3 and 16 characters");
const QString emailMessage = QStringLiteral("Email address is invalid");
const QString passwordMessage = QStringLiteral("Password must contain between 6 and 20 characters");
const QString repeatMessage = QStringLiteral("Repeated password doesn't match");

// A shown form together with the helpers that work it as a user would. The members are constructed
// before the constructor's body runs, so both windows exist when it shows them.
struct Form
{
    Form()
    {
        // The name the style sheets know it by.
        form.setObjectName(QStringLiteral("createUserWindow"));
        form.show();
        // Somewhere for the focus to go when a field is left.
        other.show();
    }

    template<class T>
    T* child(const char* name)
    {
        // Gives null when the form has no child of that type and name. The helpers below use the
        // result unchecked, so renaming a widget in the form means changing the names here too.
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QString message(const char* name) { return child<QLabel>(name)->text(); }
    QPushButton* createButton() { return child<QPushButton>("createButton"); }
    QPushButton* cancelButton() { return child<QPushButton>("cancelButton"); }

    // Types into the field and leaves it, which finishes its editing.
    void enter(const char* name, const QString& text)
    {
        QLineEdit* field = edit(name);
        field->setFocus();
        // With the old text selected, the first key typed replaces it, so a field can be entered
        // again with a new value.
        field->selectAll();
        // Typing an empty text would send no key and leave the old one standing, so the selection
        // is deleted instead.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        // Emitted directly, so that finishing the field does not depend on the window system
        // really moving the focus.
        emit field->editingFinished();
    }

    // Meets every condition for registering. The blanks around the name and the address let the
    // registration test see them trimmed, and the one inside the password shows that it is sent as
    // typed.
    void fillValid()
    {
        enter("loginEdit", QStringLiteral(" newbie "));
        enter("emailEdit", QStringLiteral(" new@player.example "));
        enter("passwordEdit", QStringLiteral("pass word"));
        enter("repeatPasswordEdit", QStringLiteral("pass word"));
        child<QCheckBox>("ageCheckBox")->setChecked(true);
        child<QCheckBox>("tcCheckBox")->setChecked(true);
    }

    // Has no parent and is owned by this struct, so each test starts with a fresh form on which no
    // field has been finished.
    CreateUserWindow form{nullptr};
    QWidget other;
};

} // namespace

class TestCreateUserWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fieldRules_data();
    void fieldRules();
    void emailPatternIsAnchoredAndCaseSensitive_data();
    void emailPatternIsAnchoredAndCaseSensitive();
    void messagesShowOnlyAfterAFieldWasFirstLeftWithText();
    void passwordAndRepetitionMessagesFollowEachOther();
    void createButtonNeedsBothBoxes_data();
    void createButtonNeedsBothBoxes();
    void registrationSendsOnceTrimmedAndWaits();
    void activeAccountLogsInWithTheNewAccount();
    void inactiveAccountHidesTheForm();
    void refusalShowsTheReasonAndReenables();
    void cancelAndTermsSignal();
    void languageChangeEmptiesTheMessagesUntilTheNextEdit();
    void messagesAreTranslated();
    void textsAreReadableWithTheStyleSheets();
};

void TestCreateUserWindow::init()
{
    // Override cursors form a stack shared by the whole application, and each restore takes off
    // one. A test that ends while the form waits for an answer leaves its cursor behind, so the
    // stack is emptied before the next test.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestCreateUserWindow::fieldRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("messageLabel");
    QTest::addColumn<QString>("message");
    // The name is measured without its outer blanks and needs 3 to 16 characters: "  ab  " has six
    // characters but counts as two. The rows stand on both sides of each limit.
    const QString user = QStringLiteral("loginEdit");
    const QString userLabel = QStringLiteral("userNameValidationLabel");
    QTest::newRow("user: 2 letters") << user << "ab" << false << userLabel << userNameMessage;
    QTest::newRow("user: 2 letters in blanks") << user << "  ab  " << false << userLabel << userNameMessage;
    QTest::newRow("user: 3 letters in blanks") << user << "  abc  " << true << userLabel << blank;
    QTest::newRow("user: 16") << user << QString(16, u'x') << true << userLabel << blank;
    QTest::newRow("user: 17") << user << QString(17, u'x') << false << userLabel << userNameMessage;
    // Seven blanks would be long enough if they counted; trimmed, nothing is left.
    QTest::newRow("user: blanks only") << user << "       " << false << userLabel << userNameMessage;
    // Outer blanks are ignored here too. The ending needs at least two small letters, so "ex"
    // passes while "e" and "EXAMPLE" fail.
    const QString email = QStringLiteral("emailEdit");
    const QString emailLabel = QStringLiteral("emailValidationLabel");
    QTest::newRow("email: plain") << email << "ann@mail.example" << true << emailLabel << blank;
    QTest::newRow("email: in blanks") << email << "  ann@mail.ex  " << true << emailLabel << blank;
    QTest::newRow("email: one-letter ending") << email << "ann@mail.e" << false << emailLabel << emailMessage;
    QTest::newRow("email: dot after @") << email << "ann@.mail.example" << false << emailLabel << emailMessage;
    QTest::newRow("email: capital ending") << email << "ann@mail.EXAMPLE" << false << emailLabel << emailMessage;
    QTest::newRow("email: nothing before @") << email << "@mail.example" << false << emailLabel << emailMessage;
    QTest::newRow("email: no @") << email << "ann.mail.example" << false << emailLabel << emailMessage;
    const QString password = QStringLiteral("passwordEdit");
    const QString passwordLabel = QStringLiteral("passwordValidationLabel");
    QTest::newRow("password: 5") << password << "abcde" << false << passwordLabel << passwordMessage;
    QTest::newRow("password: 6") << password << "abcdef" << true << passwordLabel << blank;
    QTest::newRow("password: 20") << password << QString(20, u'p') << true << passwordLabel << blank;
    QTest::newRow("password: 21") << password << QString(21, u'p') << false << passwordLabel << passwordMessage;
    // Unlike the name, the password is not trimmed: two letters and four blanks make six
    // characters, the smallest number accepted.
    QTest::newRow("password: blanks count") << password << "  ab  " << true << passwordLabel << blank;
}

void TestCreateUserWindow::fieldRules()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QFETCH(QString, messageLabel);
    QFETCH(QString, message);
    Form f;
    // enter() also finishes the field, which is what makes its message appear for the comparison
    // below.
    f.enter(qPrintable(field), text);
    // A field name other than the first two falls through to the password check, so rows for a
    // further field would need a branch of their own.
    const bool valid = field == QStringLiteral("loginEdit")   ? f.form.isUserNameValid()
                       : field == QStringLiteral("emailEdit") ? f.form.isEmailValid()
                                                              : f.form.isPasswordValid();
    QCOMPARE(valid, acceptable);
    QCOMPARE(f.message(qPrintable(messageLabel)), message);
}

void TestCreateUserWindow::emailPatternIsAnchoredAndCaseSensitive_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("acceptable");
    // A match inside the text is not enough.
    QTest::newRow("line break before") << "x\nann@mail.example" << false;
    // The first line alone would be a valid address, so a pattern that merely searches the text
    // would accept it.
    QTest::newRow("line break after") << "ann@mail.example\nx" << false;
    // Fails on two counts if the pattern is loosened: ignoring case would accept the X, and
    // without an anchor at the end the match could stop just before it.
    QTest::newRow("trailing capital") << "ann@mail.exampleX" << false;
    // The shortest form accepted here: one character on each side of the @, then a dot and two
    // small letters.
    QTest::newRow("two small letters") << "a@b.cd" << true;
}

void TestCreateUserWindow::emailPatternIsAnchoredAndCaseSensitive()
{
    QFETCH(QString, address);
    QFETCH(bool, acceptable);
    Form f;
    // The text is put in at once, line breaks included, instead of key by key as enter() does.
    // Nothing is finished, because isEmailValid() judges the current text whether or not a message
    // is due.
    f.edit("emailEdit")->setText(address);
    QCOMPARE(f.form.isEmailValid(), acceptable);
}

void TestCreateUserWindow::messagesShowOnlyAfterAFieldWasFirstLeftWithText()
{
    Form f;
    for (const char* label : {"userNameValidationLabel", "emailValidationLabel", "passwordValidationLabel",
                              "repeatPasswordValidationLabel"})
        QCOMPARE(f.message(label), blank);
    // Leaving an empty field writes nothing; typing before the first finish writes nothing.
    f.enter("loginEdit", QString());
    // The empty field is not valid, yet finishing it does not count as the first finish: the
    // letters typed next still bring up no message.
    QCOMPARE(f.message("userNameValidationLabel"), blank);
    QTest::keyClicks(f.edit("loginEdit"), QStringLiteral("ab"));
    QCOMPARE(f.message("userNameValidationLabel"), blank);
    emit f.edit("loginEdit")->editingFinished();
    // Two letters are one short of the minimum, and this is the first finish with text in the
    // field.
    QCOMPARE(f.message("userNameValidationLabel"), userNameMessage);
    // From now on every change updates it, also back to empty.
    QTest::keyClicks(f.edit("loginEdit"), QStringLiteral("c"));
    // The key is added to the "ab" already there, and "abc" is long enough, so the message goes
    // without another finish.
    QCOMPARE(f.message("userNameValidationLabel"), blank);
    f.edit("loginEdit")->clear();
    // Empty again, the field now reports its message, in contrast to the untouched field at the
    // start.
    QCOMPARE(f.message("userNameValidationLabel"), userNameMessage);
    // The e-mail field likewise.
    QTest::keyClicks(f.edit("emailEdit"), QStringLiteral("x@y"));
    QCOMPARE(f.message("emailValidationLabel"), blank);
    emit f.edit("emailEdit")->editingFinished();
    QCOMPARE(f.message("emailValidationLabel"), emailMessage);
    QTest::keyClicks(f.edit("emailEdit"), QStringLiteral(".org"));
    QCOMPARE(f.message("emailValidationLabel"), blank);
}

void TestCreateUserWindow::passwordAndRepetitionMessagesFollowEachOther()
{
    Form f;
    // The password field is still empty, so the repetition differs from it.
    f.enter("repeatPasswordEdit", QStringLiteral("secret1"));
    QCOMPARE(f.message("repeatPasswordValidationLabel"), repeatMessage);
    // The password field was never finished: correcting it leaves the repetition's message.
    f.edit("passwordEdit")->setText(QStringLiteral("secret1"));
    // The two texts are now equal, but the label still shows the outcome of the earlier check.
    // Whether a message is refreshed depends on the field that changed having been finished
    // before.
    QCOMPARE(f.message("repeatPasswordValidationLabel"), repeatMessage);
    QCOMPARE(f.message("passwordValidationLabel"), blank);
    // Finished once, each field's change updates both messages.
    emit f.edit("passwordEdit")->editingFinished();
    f.edit("passwordEdit")->setText(QStringLiteral("abc"));
    // "abc" is both too short and different from "secret1", so this one change brings up both
    // messages.
    QCOMPARE(f.message("passwordValidationLabel"), passwordMessage);
    QCOMPARE(f.message("repeatPasswordValidationLabel"), repeatMessage);
    f.edit("passwordEdit")->setText(QStringLiteral("secret1"));
    QCOMPARE(f.message("passwordValidationLabel"), blank);
    QCOMPARE(f.message("repeatPasswordValidationLabel"), blank);
    f.edit("repeatPasswordEdit")->setText(QStringLiteral("secret"));
    QCOMPARE(f.message("repeatPasswordValidationLabel"), repeatMessage);
    // passwordsMatch() compares the current texts, here "secret1" and "secret".
    QVERIFY(!f.form.passwordsMatch());
}

void TestCreateUserWindow::createButtonNeedsBothBoxes_data()
{
    QTest::addColumn<bool>("age");
    QTest::addColumn<bool>("terms");
    QTest::addColumn<bool>("validFields");
    QTest::addColumn<bool>("enabled");
    // Two values for each of three conditions make eight rows, of which one expects an enabled
    // button.
    for (bool fields : {true, false})
        for (bool age : {true, false})
            for (bool terms : {true, false})
                QTest::addRow("fields %s, age %s, terms %s", fields ? "valid" : "invalid", age ? "ticked" : "not ticked",
                              terms ? "ticked" : "not ticked")
                    << age << terms << fields << (fields && age && terms);
}

void TestCreateUserWindow::createButtonNeedsBothBoxes()
{
    QFETCH(bool, age);
    QFETCH(bool, terms);
    QFETCH(bool, validFields);
    QFETCH(bool, enabled);
    Form f;
    // A new form has empty fields and unticked boxes, so the button starts disabled.
    QVERIFY(!f.createButton()->isEnabled());
    f.fillValid();
    // One letter differs from the password, which leaves the repetition as the single invalid
    // field.
    if (!validFields)
        f.enter("repeatPasswordEdit", QStringLiteral("pass wort"));
    // fillValid() has ticked both boxes, so they are set again to what the row asks for.
    f.child<QCheckBox>("ageCheckBox")->setChecked(age);
    f.child<QCheckBox>("tcCheckBox")->setChecked(terms);
    QCOMPARE(f.createButton()->isEnabled(), enabled);
    QCOMPARE(f.form.isFormValid(), enabled);
    QSignalSpy registrations(&f.form, &CreateUserWindow::registerUser);
    // The slot is called directly, past the button, which would swallow a click while disabled. It
    // shows that the slot checks the form itself and does not rely on the button's state.
    f.form.on_createButton_clicked();
    QCOMPARE(registrations.size(), enabled ? 1 : 0);
}

void TestCreateUserWindow::registrationSendsOnceTrimmedAndWaits()
{
    Form f;
    f.fillValid();
    QSignalSpy registrations(&f.form, &CreateUserWindow::registerUser);
    QTest::mouseClick(f.createButton(), Qt::LeftButton);
    QCOMPARE(registrations.size(), 1);
    // The order is name, password, address. The name and the address have lost their outer blanks;
    // the password keeps its inner one.
    QCOMPARE(registrations[0], (QVariantList{QStringLiteral("newbie"), QStringLiteral("pass word"),
                                             QStringLiteral("new@player.example")}));
    // overrideCursor() is null when none is set, so this has to be checked before the shape is
    // read.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    for (const char* name : {"loginEdit", "emailEdit", "passwordEdit", "repeatPasswordEdit"})
        QVERIFY2(!f.edit(name)->isEnabled(), name);
    QVERIFY(!f.createButton()->isEnabled());
    QVERIFY(!f.cancelButton()->isEnabled());
    // The button is disabled while the answer is awaited, so a second click sends no second
    // registration.
    QTest::mouseClick(f.createButton(), Qt::LeftButton);
    QCOMPARE(registrations.size(), 1);
}

void TestCreateUserWindow::activeAccountLogsInWithTheNewAccount()
{
    Form f;
    f.fillValid();
    QSignalSpy logins(&f.form, &CreateUserWindow::doLogin);
    QTest::mouseClick(f.createButton(), Qt::LeftButton);
    // Sending the request does not count as being registered; only the answer changes that.
    QVERIFY(!f.form.isRegistered());
    // Created after the click, so that messages from filling in and sending the form are not in
    // the comparison.
    LogCapture log;
    f.form.onRegisterSucceeded(true);
    QCOMPARE(log.texts(QtDebugMsg), QStringList{QStringLiteral("new user successfully registered!")});
    QCOMPARE(logins.size(), 1);
    // The login repeats what was registered: the trimmed name and the password as typed.
    QCOMPARE(logins[0], (QVariantList{QStringLiteral("newbie"), QStringLiteral("pass word")}));
    QVERIFY(f.form.isRegistered());
    QVERIFY(!QApplication::overrideCursor());
    // The form stays open with its fields locked after asking for the login; it hides itself only
    // in the inactive case tested next.
    QVERIFY(f.form.isVisible());
    QVERIFY(!f.edit("loginEdit")->isEnabled());
}

void TestCreateUserWindow::inactiveAccountHidesTheForm()
{
    Form f;
    f.fillValid();
    QSignalSpy logins(&f.form, &CreateUserWindow::doLogin);
    QSignalSpy cancels(&f.form, &CreateUserWindow::cancelPressed);
    QTest::mouseClick(f.createButton(), Qt::LeftButton);
    // The argument says whether the new account is active. Without an active account there is
    // nothing to log in with, so the form closes without asking for a login and without reporting
    // a cancel.
    f.form.onRegisterSucceeded(false);
    QVERIFY(!f.form.isVisible());
    QVERIFY(!f.form.isRegistered());
    QCOMPARE(logins.size(), 0);
    QCOMPARE(cancels.size(), 0);
    QVERIFY(!QApplication::overrideCursor());
    // Unlike a refusal, this answer does not unlock the fields or the button.
    QVERIFY(!f.edit("loginEdit")->isEnabled());
    QVERIFY(!f.createButton()->isEnabled());
}

void TestCreateUserWindow::refusalShowsTheReasonAndReenables()
{
    Form f;
    f.fillValid();
    QTest::mouseClick(f.createButton(), Qt::LeftButton);
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    // Starts with the value that fails the check below, so the test cannot pass without the
    // message box having been seen.
    bool cursorWhileShown = true;
    // Arranged before the refusal is delivered, because a modal box runs its own event loop and
    // the call would not return until something closes it.
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        cursorWhileShown = QApplication::overrideCursor() != nullptr;
        box->close();
    });
    f.form.onRegisterFailed(QStringLiteral("User name <i>already</i> in use"));
    QCOMPARE(title, QStringLiteral("Register User"));
    QCOMPARE(text, QStringLiteral("User name <i>already</i> in use"));
    // As plain text the reason is shown letter by letter, so the tags in it appear as they are and
    // are not taken for markup.
    QCOMPARE(format, Qt::PlainText);
    // The wait cursor has to be gone before the box opens, not after it closes, or the user would
    // read the message under it.
    QVERIFY(!cursorWhileShown);
    for (const char* name : {"loginEdit", "emailEdit", "passwordEdit", "repeatPasswordEdit"})
        QVERIFY2(f.edit(name)->isEnabled(), name);
    QVERIFY(f.createButton()->isEnabled());
    QVERIFY(f.cancelButton()->isEnabled());
    // The field still holds the text as typed, blanks included: trimming applies to what is sent,
    // not to the field.
    QCOMPARE(f.edit("loginEdit")->text(), QStringLiteral(" newbie "));
    QVERIFY(!f.form.isRegistered());
}

void TestCreateUserWindow::cancelAndTermsSignal()
{
    Form f;
    QSignalSpy cancels(&f.form, &CreateUserWindow::cancelPressed);
    QSignalSpy terms(&f.form, &CreateUserWindow::termsPressed);
    // Stands in for a wait that is still going on; no registration has been sent, so the cancel
    // button is enabled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTest::mouseClick(f.cancelButton(), Qt::LeftButton);
    QCOMPARE(cancels.size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    // Without a cursor to restore, cancelling restores nothing.
    QTest::mouseClick(f.cancelButton(), Qt::LeftButton);
    QCOMPARE(cancels.size(), 2);
    QLabel* link = f.child<QLabel>("tcUrl");
    QVERIFY(link->text().contains(QStringLiteral(">terms and conditions</a>")));
    // With external links off, the label reports a click through linkActivated instead of opening
    // the address itself.
    QVERIFY(!link->openExternalLinks());
    emit link->linkActivated(QStringLiteral("https://elsewhere.example/"));
    // The form passes the click on as termsPressed whatever address the link carried.
    QCOMPARE(terms.size(), 1);
    QCOMPARE(f.child<QCheckBox>("ageCheckBox")->text(), QStringLiteral("I'm over 18 years old"));
}

void TestCreateUserWindow::languageChangeEmptiesTheMessagesUntilTheNextEdit()
{
    Form f;
    f.enter("loginEdit", QStringLiteral("ab"));
    QCOMPARE(f.message("userNameValidationLabel"), userNameMessage);
    QEvent change(QEvent::LanguageChange);
    // Sent straight to the form, with no translator involved, so the texts set again are the same
    // English ones.
    QApplication::sendEvent(&f.form, &change);
    QVERIFY(f.message("userNameValidationLabel").isEmpty());
    QCOMPARE(f.child<QCheckBox>("ageCheckBox")->text(), QStringLiteral("I'm over 18 years old"));
    QTest::keyClicks(f.edit("loginEdit"), QStringLiteral("c"));
    // The label gets its blank back on the next key, with no second finish: the form still
    // remembers that the field was finished before the language changed.
    QCOMPARE(f.message("userNameValidationLabel"), blank);
}

void TestCreateUserWindow::messagesAreTranslated()
{
    mahjong::test::MarkingTranslator translator({QStringLiteral("CreateUserWindow")});
    // Installed before the form is built, so that both its fixed texts and its messages are looked
    // up through it. The translator puts angle brackets around the texts of the named context.
    translator.install();
    Form f;
    f.enter("loginEdit", QStringLiteral("ab"));
    f.enter("emailEdit", QStringLiteral("ann.mail.example"));
    f.enter("passwordEdit", QStringLiteral("abc"));
    // Copied while the translator is still installed. Removing it makes Qt announce a language
    // change, on which the form empties its messages.
    const QStringList shown{f.message("userNameValidationLabel"), f.message("emailValidationLabel"),
                            f.message("passwordValidationLabel")};
    translator.remove();
    QCOMPARE(shown, (QStringList{QLatin1Char('<') + userNameMessage + QLatin1Char('>'),
                                 QLatin1Char('<') + emailMessage + QLatin1Char('>'),
                                 QLatin1Char('<') + passwordMessage + QLatin1Char('>')}));
}

void TestCreateUserWindow::textsAreReadableWithTheStyleSheets()
{
    setupSearchPaths({});
    // The cast holds because main() runs these tests with a MahjongApplication. The search paths
    // are set first, since the style sheets are found through them.
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    Form f;
    // Two letters are too few, so the validation label has a message to be read.
    f.enter("loginEdit", QStringLiteral("ab"));
    // expandedTo() takes the larger value in each direction: a hint of 200 by 500 would give 240
    // by 500.
    f.form.resize(f.form.sizeHint().expandedTo(QSize(240, 494)));
    QCoreApplication::processEvents();
    for (const char* name : {"header", "userNameLabel", "label_7", "passwordLabel", "label_4",
                             "userNameValidationLabel", "tcUrl"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(name)), name);
    QVERIFY(mahjong::test::showsReadableText(f.child<QCheckBox>("ageCheckBox")));
    // The style sheet belongs to the application, not to the form, and would stay in force after
    // this test.
    qApp->setStyleSheet(QString());
}

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestCreateUserWindow>(argc, argv);
}
#include "tst_create_user_window.moc"
