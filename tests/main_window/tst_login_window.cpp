// The login form on its own: when the login button may be pressed, what a submission sends, the
// answer to each refusal status of the login reply (the box, the focus, the shake driven by a test
// clock), the connection's feedback on the button, the language list and the reset-password link.
#include "test_main.h"

#include "as_the_player.h"
#include "log_capture.h"
#include "rendered_text.h"
#include "settable_clock.h"

#include "app/mahjong_application.h"
#include "app/message_box.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "main_window/login_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

using mahjong::test::LogCapture;
using ModelessMsgBox::MsgBox;

namespace {

// The form inside a main window, as on the login page, with a test clock for the shake.
struct Form
{
    // QVERIFY leaves the enclosing function with a plain return, which a constructor allows. A
    // failed wait is recorded against the running test.
    Form()
    {
        // The window is larger than the form needs: placed at 100,80 with 200 by 220 pixels, the
        // form ends at 300,300, so a shake of 8 pixels stays inside.
        window.resize(400, 400);
        // The window is the form's parent and deletes it, so the raw pointer is valid exactly as
        // long as the window. The form is not made the central widget, so no layout of the main
        // window overrides the position that the shake tests compare.
        form = new LoginWindow(&window, clock);
        form->setObjectName(QStringLiteral("loginWindow"));
        form->setGeometry(100, 80, 200, 220);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Searches the form's whole widget tree by type and object name. The result is null when
    // nothing matches both, so a widget renamed in the form shows up here as a null pointer.
    template<class T>
    T* child(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* userEdit() const { return child<QLineEdit>("loginEdit"); }
    QLineEdit* passwordEdit() const { return child<QLineEdit>("passwordEdit"); }
    QPushButton* loginButton() const { return child<QPushButton>("loginButton"); }
    QComboBox* languages() const { return child<QComboBox>("languageSelection"); }
    // Looks below the window rather than the form, and goes by ownership, not visibility: a box
    // that is closed but not yet deleted still counts.
    QList<MsgBox*> boxes() const { return window.findChildren<MsgBox*>(); }

    // Declared before the window on purpose: members are destroyed in reverse order, so the form,
    // which goes with the window, is gone before the clock it was given.
    SettableClock clock;
    QMainWindow window;
    LoginWindow* form = nullptr;
};

// Expects a box that holds a label named messageText; the label is used without a null check.
QString boxText(MsgBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("messageText"))->text();
}

} // namespace

// Qt Test calls init, one test slot and cleanup for each data row. A slot ending in _data fills
// the table for the slot of the same name and is not a test itself.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loginButtonFollowsConnectionAndFields_data();
    void loginButtonFollowsConnectionAndFields();
    void disconnectionDisablesWhateverTheFieldsHold();
    void submittingSendsTheTextsAsTypedOnceAndWaits();
    void returnKeys_data();
    void returnKeys();
    void refusalsShowTheirTextInAPlainTextBox_data();
    void refusalsShowTheirTextInAPlainTextBox();
    void refusalFocusGoesToTheFirstFieldToFill();
    void wrongPasswordClearsItAndShakesBackToTheStart();
    void secondWrongPasswordDuringAShakeStillEndsAtTheStart();
    void connectionFeedbackOnTheButton();
    void languageListOffersTheTranslationsAndSwitches();
    void languageListWithAnUnofferedLanguageChangesNothing();
    void resetPasswordLinkFollowsTheStyleAndSignals();
    void registerButtonSignals();
    void initialFocus_data();
    void initialFocus();
    void textsAreReadableWithTheStyleSheets();
};

void TestLoginWindow::init()
{
    // Each test starts with a player who has typed nothing yet: the keys of the test before would otherwise still
    // be his line, and a box coming within its pause would come in front of his typing.
    PlayerInput::setClock(nullptr);
    // The language test stores game/language, and another test checks that this key is absent, so
    // nothing stored may pass from one test to the next.
    QSettings().clear();
    setupSearchPaths({});
    // Override cursors form a stack. A test that failed halfway may have left one or more on it,
    // so they are popped until none is left; otherwise later checks for no override cursor would
    // fail too.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestLoginWindow::cleanup()
{
    // The style sheet belongs to the application, not to a form, so the one loaded by the
    // readability test would restyle the forms of later tests. Cleanup also runs after a failed
    // test.
    qApp->setStyleSheet(QString());
}

// The button needs the connection and two texts that are not empty; of the nine rows just the
// first three meet this.
void TestLoginWindow::loginButtonFollowsConnectionAndFields_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    const QString user = QStringLiteral("ann");
    const QString pass = QStringLiteral("secret");
    // A single space counts as filled: the rule is about empty texts, and nothing is trimmed
    // before it is applied.
    const QString blank = QStringLiteral(" ");
    QTest::newRow("connected, both filled") << true << user << pass << true;
    QTest::newRow("connected, blank user name") << true << blank << pass << true;
    QTest::newRow("connected, blank password") << true << user << blank << true;
    QTest::newRow("connected, no user name") << true << QString() << pass << false;
    QTest::newRow("connected, no password") << true << user << QString() << false;
    QTest::newRow("connected, both empty") << true << QString() << QString() << false;
    QTest::newRow("not connected, both filled") << false << user << pass << false;
    QTest::newRow("not connected, blanks") << false << blank << blank << false;
    QTest::newRow("not connected, both empty") << false << QString() << QString() << false;
}

// Runs each row through three fresh forms, one for each way of reaching the same state, so the
// outcome cannot depend on whether the connection or the texts came last.
void TestLoginWindow::loginButtonFollowsConnectionAndFields()
{
    QFETCH(bool, connected);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    // Through the setters, in both orders relative to the connection...
    {
        Form f;
        // Before anything is set the button must be off; otherwise the rows expecting it off could
        // pass without the form doing anything.
        QVERIFY(!f.loginButton()->isEnabled());
        f.form->setUserName(user);
        f.form->setPassword(password);
        f.form->setConnected(connected);
        QCOMPARE(f.loginButton()->isEnabled(), enabled);
    }
    {
        Form f;
        f.form->setConnected(connected);
        f.form->setUserName(user);
        f.form->setPassword(password);
        QCOMPARE(f.loginButton()->isEnabled(), enabled);
    }
    // ...and by typing.
    Form f;
    f.form->setConnected(connected);
    // An empty text sends no key at all, so the field stays as the new form left it, which is the
    // case those rows want.
    QTest::keyClicks(f.userEdit(), user);
    QTest::keyClicks(f.passwordEdit(), password);
    QCOMPARE(f.loginButton()->isEnabled(), enabled);
}

// The form has to remember that it is disconnected, not merely switch the button off once: the
// next key makes it judge the button again.
void TestLoginWindow::disconnectionDisablesWhateverTheFieldsHold()
{
    Form f;
    f.form->setUserName(QStringLiteral("ann"));
    f.form->setPassword(QStringLiteral("secret"));
    f.form->setConnected(true);
    QVERIFY(f.loginButton()->isEnabled());
    f.form->onDisconnected();
    QVERIFY(!f.loginButton()->isEnabled());
    // Typing changes the password to a longer, still filled text. With both fields filled, only
    // the remembered disconnection can keep the button off.
    QTest::keyClicks(f.passwordEdit(), QStringLiteral("x"));
    QVERIFY(!f.loginButton()->isEnabled());
    // Reconnecting brings the button back without any new typing, since the texts were kept
    // through the disconnection.
    f.form->setConnected(true);
    QVERIFY(f.loginButton()->isEnabled());
}

void TestLoginWindow::submittingSendsTheTextsAsTypedOnceAndWaits()
{
    Form f;
    QSignalSpy logins(f.form, &LoginWindow::login);
    f.form->setConnected(true);
    QTest::keyClicks(f.userEdit(), QStringLiteral(" ann "));
    QTest::keyClicks(f.passwordEdit(), QStringLiteral(" pass word "));
    // The mouse click submits at once, so the signal is counted without waiting, unlike the Return
    // key, whose press is animated.
    QTest::mouseClick(f.loginButton(), Qt::LeftButton);
    QCOMPARE(logins.size(), 1);
    // The outer blanks of both texts must arrive unchanged; trimming a password would turn it into
    // a different one.
    QCOMPARE(logins[0], (QVariantList{QStringLiteral(" ann "), QStringLiteral(" pass word ")}));
    // Submitted: the form takes no key nor click until the answer, and what is typed on is no part of the password.
    QVERIFY(!f.loginButton()->isEnabled());
    // A second click, more typing and Return are the ways a waiting form could submit again or
    // change its text. Each must come to nothing.
    QTest::mouseClick(f.loginButton(), Qt::LeftButton);
    QTest::keyClicks(f.passwordEdit(), QStringLiteral("hello"));
    QTest::keyClick(f.passwordEdit(), Qt::Key_Return);
    // Return presses the button with an animation, so a wrong second login would come late. The
    // wait gives it time to appear before the count is checked again.
    QTest::qWait(250);
    QCOMPARE(logins.size(), 1);
    QCOMPARE(f.passwordEdit()->text(), QStringLiteral(" pass word "));
    // Refused, it is the player's again.
    f.form->onLoginFailed(2);
    QTest::keyClicks(f.passwordEdit(), QStringLiteral("again"));
    QCOMPARE(f.passwordEdit()->text(), QStringLiteral("again"));
}

// The last column is the number of login signals expected after Return in the password field.
void TestLoginWindow::returnKeys_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("logins");
    QTest::newRow("both filled") << QStringLiteral("ann") << QStringLiteral("secret") << 1;
    QTest::newRow("no password") << QStringLiteral("ann") << QString() << 0;
    QTest::newRow("no user name") << QString() << QStringLiteral("secret") << 0;
}

void TestLoginWindow::returnKeys()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, logins);
    Form f;
    QSignalSpy sent(f.form, &LoginWindow::login);
    f.form->setConnected(true);
    f.form->setUserName(user);
    f.form->setPassword(password);
    // Return is tried from the user name first, so the move of the focus can be seen.
    f.userEdit()->setFocus();
    // Return in the user name moves on to the password and sends nothing.
    QTest::keyClick(f.userEdit(), Qt::Key_Return);
    // The focus moves on in the row without a user name as well; Return there does not check the
    // field.
    QVERIFY(f.passwordEdit()->hasFocus());
    QCOMPARE(sent.size(), 0);
    // Return in the password presses the button (animated), when it may be pressed.
    QTest::keyClick(f.passwordEdit(), Qt::Key_Return);
    // An expected login is polled for, since the animated press sends it later. An absent one
    // cannot be polled for, so a fixed time passes and the count below must still be 0.
    if (logins)
        QTRY_COMPARE(sent.size(), logins);
    else
        QTest::qWait(250);
    QCOMPARE(sent.size(), logins);
}

// Each status has two texts: a short one for the log and the one the player reads in the box. Text
// literals streamed into a row become QString values, matching the column type. Status 2 is left
// out because it shows no box and has a test of its own.
void TestLoginWindow::refusalsShowTheirTextInAPlainTextBox_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logText");
    QTest::addColumn<QString>("userText");
    QTest::newRow("3") << 3 << "Login disallowed!" << "You are not allowed to login, please contact support.";
    QTest::newRow("4") << 4 << "Server error!" << "Server error!";
    QTest::newRow("5") << 5 << "Email not verified!"
                       << "You need to verify your email first! Please check your inbox for verification email. "
                          "Contact support if problem persists.";
    QTest::newRow("6") << 6 << "User self excluded!"
                       << "You have excluded yourself from playing. Contact support if this is incorrect.";
    QTest::newRow("7") << 7 << "Temporary denied!"
                       << "You have made 6 wrong login attempts. For security reasons your account will be inactive "
                          "for 10 minutes.\nIf you do not remember your password please reset your password and wait "
                          "for 10 minutes. If you still have problems please contact support.";
    QTest::newRow("8") << 8 << "IP blacklisted!" << "Your IP address is blacklisted, please contact support.";
    // Values next to the known statuses, a negative one and both ends of int must all take the
    // fallback text, so an unexpected number from the server still gives the player an answer.
    for (int status : {0, 1, 9, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        QTest::addRow("%d", status) << status << "Unknown login failure!" << "Unknown login failure!";
}

void TestLoginWindow::refusalsShowTheirTextInAPlainTextBox()
{
    QFETCH(int, status);
    QFETCH(QString, logText);
    QFETCH(QString, userText);
    Form f;
    f.form->setConnected(true);
    f.form->setUserName(QStringLiteral("ann"));
    f.form->setPassword(QStringLiteral("secret"));
    // The click puts the form into its waiting state with the button off. Without it, the check
    // that the button is back after the refusal would prove nothing.
    QTest::mouseClick(f.loginButton(), Qt::LeftButton);
    // The main window's wait cursor of the login.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPoint start = f.form->pos();
    // Capturing starts right before the refusal, so the comparison below demands exactly one debug
    // message from it and no others.
    LogCapture log;
    f.form->onLoginFailed(status);

    QCOMPARE(log.texts(QtDebugMsg), QStringList{logText});
    // One cursor was pushed above, and the form's refusal handling must have popped it, or the
    // player would face the box with a wait cursor.
    QVERIFY(!QApplication::overrideCursor());
    const QList<MsgBox*> boxes = f.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0]->windowTitle(), QStringLiteral("Login failed"));
    QCOMPARE(boxText(boxes[0]), userText);
    QCOMPARE(boxes[0]->findChild<QLabel*>(QStringLiteral("messageText"))->textFormat(), Qt::PlainText);
    // The password stays, so the button is back while the connection is ready; no shake.
    QCOMPARE(f.passwordEdit()->text(), QStringLiteral("secret"));
    QVERIFY(f.loginButton()->isEnabled());
    // A shake would have left a timer waiting on the test clock, so an empty list shows that none
    // was started, not merely that it has not moved yet.
    QVERIFY(f.clock.pendingTimers().empty());
    QCOMPARE(f.form->pos(), start);
}

// The refusal's box has the focus until it is answered; then the first field to fill has it.
void TestLoginWindow::refusalFocusGoesToTheFirstFieldToFill()
{
    Form f;
    f.form->setConnected(true);
    // The password is never filled in this test, so it is the first field to fill as long as the
    // user name is there.
    f.form->setUserName(QStringLiteral("ann"));
    f.userEdit()->setFocus();
    // The refusal answers the player's login.
    asThePlayer([&] { f.form->onLoginFailed(3); });
    QCOMPARE(f.boxes().size(), 1);
    QCOMPARE(QApplication::focusWidget(), f.boxes().first()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The focus was in the user name before the refusal. It is not simply given back but goes to
    // the empty password field.
    QVERIFY(f.passwordEdit()->hasFocus());
    // Now both fields are empty and the focus starts in the password, so ending in the user name
    // shows that the fields are tried in order. Escape must answer the box just as Return does.
    f.form->setUserName(QString());
    f.passwordEdit()->setFocus();
    asThePlayer([&] { f.form->onLoginFailed(3); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(f.userEdit()->hasFocus());
}

// A wrong password gets no box: the emptied field and the shake are the answer, while the user
// name stays for the next try.
void TestLoginWindow::wrongPasswordClearsItAndShakesBackToTheStart()
{
    Form f;
    f.form->setConnected(true);
    f.form->setUserName(QStringLiteral("ann"));
    f.form->setPassword(QStringLiteral("secret"));
    f.passwordEdit()->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPoint start = f.form->pos();
    LogCapture log;
    f.form->onLoginFailed(2);

    QCOMPARE(log.texts(QtDebugMsg), QStringList{QStringLiteral("Authentication failed!")});
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(f.boxes().isEmpty());
    QVERIFY(f.passwordEdit()->text().isEmpty());
    // The connection is still ready, so the button is off purely because the password is now
    // empty.
    QVERIFY(!f.loginButton()->isEnabled());
    QCOMPARE(f.userEdit()->text(), QStringLiteral("ann"));
    QVERIFY(f.passwordEdit()->hasFocus());
    // Four moves of 8 pixels, 100 ms apart, the first 100 ms after the refusal.
    QCOMPARE(f.form->pos(), start);
    // The form stands still up to 99 ms. The moves at 100, 200, 300 and 400 ms then put it at +8,
    // 0, +8 and 0, so an even number of moves brings it home.
    f.clock.advance(99);
    QCOMPARE(f.form->pos(), start);
    f.clock.advance(1);
    QCOMPARE(f.form->pos(), start + QPoint(8, 0));
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start);
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start + QPoint(8, 0));
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start);
    QVERIFY(f.clock.pendingTimers().empty());
    // Runs well past the last move to show that nothing starts the shake again.
    f.clock.advance(1000);
    QCOMPARE(f.form->pos(), start);
}

void TestLoginWindow::secondWrongPasswordDuringAShakeStillEndsAtTheStart()
{
    Form f;
    const QPoint start = f.form->pos();
    f.form->onLoginFailed(2);
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start + QPoint(8, 0));
    // The time is now 150 ms, in the middle of the pause before the second move, with the form 8
    // pixels off its place.
    f.clock.advance(50);
    // The second refusal restarts the timer and keeps the count: three moves remain.
    f.form->onLoginFailed(2);
    // One entry of 100 means the old timer was replaced; two timers would move the form twice as
    // often.
    QCOMPARE(f.clock.pendingTimers(), std::vector<qint64>{100});
    // Three alternating moves lead from +8 to 0, +8 and 0. Had the count begun again at four, the
    // form would end 8 pixels off, and each further refusal could push it on.
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start);
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start + QPoint(8, 0));
    f.clock.advance(100);
    QCOMPARE(f.form->pos(), start);
    QVERIFY(f.clock.pendingTimers().empty());
    // The next shake starts afresh.
    f.form->onLoginFailed(2);
    // A single step of 400 ms must run all four moves, including the timers set by earlier moves
    // during that step.
    f.clock.advance(400);
    QCOMPARE(f.form->pos(), start);
    QVERIFY(f.clock.pendingTimers().empty());
}

void TestLoginWindow::connectionFeedbackOnTheButton()
{
    Form f;
    f.form->setUserName(QStringLiteral("ann"));
    f.form->setPassword(QStringLiteral("secret"));
    // The fields are filled first, so the button's state in this test depends on the connection
    // alone.
    f.form->onConnecting();
    QCOMPARE(f.loginButton()->text(), QStringLiteral("Connecting..."));
    QVERIFY(!f.loginButton()->isEnabled());
    f.form->onConnected();
    QCOMPARE(f.loginButton()->text(), QStringLiteral("Log in"));
    // Connected is not yet ready: the protocol versions come first.
    QVERIFY(!f.loginButton()->isEnabled());
    f.form->setConnected(true);
    // The connecting report changes the text only. Whether the button is enabled follows from
    // setConnected, which was last given true.
    f.form->onConnecting();
    QCOMPARE(f.loginButton()->text(), QStringLiteral("Connecting..."));
    QVERIFY(f.loginButton()->isEnabled());
    // A language change puts the form's own texts back.
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and does not take ownership, so an event on the stack will do and
    // the text can be checked on the next line.
    QApplication::sendEvent(f.form, &change);
    QCOMPARE(f.loginButton()->text(), QStringLiteral("Log in"));
}

void TestLoginWindow::languageListOffersTheTranslationsAndSwitches()
{
    // Declared before the form because the form is handed a pointer to it; the manager then
    // outlives the form.
    TranslationsManager translations;
    // The language is chosen before the list is filled, so the list has to find and select the
    // current entry rather than rest on its first one.
    QVERIFY(translations.setLanguage(QStringLiteral("ja")));
    Form f;
    f.form->setTranslationsManager(&translations);
    QComboBox* list = f.languages();
    const auto available = translations.availableLanguages();
    QCOMPARE(list->count(), int(available.size()));
    // The test switches from ja to en, so at least two entries are needed.
    QVERIFY(list->count() >= 2);
    for (int i = 0; i < list->count(); ++i) {
        // The entries keep the manager's order: the second part of each pair is shown, and the
        // first part, the language code, is the item's data and what a switch uses.
        QCOMPARE(list->itemText(i), available[i].second);
        QCOMPARE(list->itemData(i).toString(), available[i].first);
    }
    QCOMPARE(list->currentData().toString(), QStringLiteral("ja"));
    QCOMPARE(translations.language(), QStringLiteral("ja"));
    // The row stays hidden in this edition.
    QVERIFY(!list->isVisible());
    QVERIFY(!f.child<QLabel>("label_1")->isVisible());

    const int english = list->findData(QStringLiteral("en"));
    QVERIFY(english >= 0);
    // Setting the index from code raises the same change signal as a choice by the player, so the
    // hidden list can be tested. The switch must reach both the manager and the settings.
    list->setCurrentIndex(english);
    QCOMPARE(translations.language(), QStringLiteral("en"));
    QCOMPARE(QSettings().value(QStringLiteral("game/language")).toString(), QStringLiteral("en"));
    QVERIFY(!QApplication::overrideCursor());
    // Filling again keeps the language.
    f.form->setTranslationsManager(&translations);
    QCOMPARE(list->currentData().toString(), QStringLiteral("en"));
    QCOMPARE(list->count(), int(available.size()));
}

void TestLoginWindow::languageListWithAnUnofferedLanguageChangesNothing()
{
    TranslationsManager translations;
    QVERIFY(translations.language().isEmpty());
    Form f;
    f.form->setTranslationsManager(&translations);
    // With no language set, no entry matches and the list rests on its first one. That must not
    // count as a choice: the manager stays without a language and nothing is stored.
    QCOMPARE(f.languages()->currentIndex(), 0);
    QVERIFY(translations.language().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("game/language")));
}

void TestLoginWindow::resetPasswordLinkFollowsTheStyleAndSignals()
{
    Form f;
    QLabel* link = f.child<QLabel>("resetPasswordLabel");
    QVERIFY(link->text().contains(QStringLiteral(">Reset password</a>")));
    QVERIFY(link->text().contains(QStringLiteral("color: rgb(255,244,189)")));
    // With external links off, the label emits linkActivated instead of opening the address
    // itself, and the form turns that into its own signal.
    QVERIFY(!link->openExternalLinks());
    // setProperty returns true only for a property declared in the class. For an unknown name it
    // would add a dynamic property and return false, and a style sheet could not reach it.
    QVERIFY(f.form->setProperty("urlStyle", QStringLiteral("color: red;")));
    QCOMPARE(f.form->property("urlStyle").toString(), QStringLiteral("color: red;"));
    QVERIFY(link->text().contains(QStringLiteral("style=\"color: red;\"")));
    // A style sheet sets the property through the widget's type.
    f.form->setStyleSheet(QStringLiteral("LoginWindow { qproperty-urlStyle: \"color: blue;\"; }"));
    // Style sheet properties are applied when the widget is polished; this makes sure that has
    // happened before the value is read.
    f.form->ensurePolished();
    QCOMPARE(f.form->urlStyle(), QStringLiteral("color: blue;"));
    QVERIFY(link->text().contains(QStringLiteral("style=\"color: blue;\"")));

    QSignalSpy resets(f.form, &LoginWindow::resetPassword);
    // The address is unrelated on purpose: the form's signal must come whatever address the link
    // carries.
    emit link->linkActivated(QStringLiteral("https://elsewhere.example/"));
    QCOMPARE(resets.size(), 1);
}

void TestLoginWindow::registerButtonSignals()
{
    Form f;
    QSignalSpy creates(f.form, &LoginWindow::createUser);
    QSignalSpy logins(f.form, &LoginWindow::login);
    QTest::mouseClick(f.child<QPushButton>("createUserButton"), Qt::LeftButton);
    QCOMPARE(creates.size(), 1);
    // Registering must not submit the login form as well.
    QCOMPARE(logins.size(), 0);
}

void TestLoginWindow::initialFocus_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no user name") << QString() << QStringLiteral("loginEdit");
    QTest::newRow("user name given") << QStringLiteral("ann") << QStringLiteral("passwordEdit");
}

void TestLoginWindow::initialFocus()
{
    QFETCH(QString, user);
    QFETCH(QString, focused);
    Form f;
    f.form->setUserName(user);
    f.form->setInitialFocus();
    // Comparing object names lets the table name the expected field as text.
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TestLoginWindow::textsAreReadableWithTheStyleSheets()
{
    // The cast holds because main below runs this class with a MahjongApplication; with another
    // application type it would be invalid.
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    Form f;
    // Style sheet rules can select widgets by object name, so the window takes the name MainView
    // before the texts are judged.
    f.window.setObjectName(QStringLiteral("MainView"));
    // Gives the form the size its styled content asks for in place of the fixed 200 by 220, so a
    // text is not cut off merely by the test's own geometry. Pending layout events are then
    // handled before anything is looked at.
    f.form->adjustSize();
    QCoreApplication::processEvents();
    for (const char* name : {"largeText", "label_2", "label_3", "resetPasswordLabel"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(name)), name);
    // Connected and filled, the button is enabled, so its text is judged in the state in which the
    // player presses it.
    f.form->setConnected(true);
    f.form->setUserName(QStringLiteral("ann"));
    f.form->setPassword(QStringLiteral("secret"));
    QVERIFY(mahjong::test::showsReadableText(f.loginButton()));
    QVERIFY(mahjong::test::showsReadableText(f.child<QPushButton>("createUserButton")));
}

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestLoginWindow>(argc, argv);
}
#include "tst_login_window.moc"
