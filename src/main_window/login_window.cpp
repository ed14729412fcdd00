/*
 * Runs the login form. Edits to either field and changes of the connection end in
 * updateLoginButton(), which decides whether the button can be pressed. A press disables the whole
 * form and emits login(); onLoginFailed(), onDisconnected() or setInitialFocus() enables it again.
 * Refusal codes are looked up in a table of texts and told in a box, except for a wrong password,
 * which starts a shake driven by a timer. A LanguageChange event and a new link style both set the
 * texts again through retranslate().
 */
#include "main_window/login_window.h"

#include "app/find_main_window.h"
#include "app/message_box.h"
#include "base/translations_manager.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QMainWindow>

namespace {

// The link's look until a style sheet sets the urlStyle property.
const QString defaultUrlStyle = QStringLiteral(
    "font-family: Verdana; font-weight: bold; font-size: 10px; color: rgb(255,244,189); text-decoration: underline;");

constexpr qint32 authenticationFailed = 2;
constexpr int shakeIntervalMs = 100;
constexpr int shakeDistance = 8;
// Must stay even: moves to the right and left alternate, so only an even number brings the form
// back to where it stood.
constexpr int shakeMoves = 4;

// The log text stays in English. The user text is only marked for translation in the table and
// goes through tr() when it is shown, so it follows the language of that moment.
struct Refusal
{
    const char* logText;
    const char* userText;
};

// The login reply's refusal codes 3 to 8, told in a box; code 2, a wrong user name or password,
// is told by the form itself.
constexpr Refusal refusals[] = {
    {"Login disallowed!", QT_TRANSLATE_NOOP("LoginWindow", "You are not allowed to login, please contact support.")},
    {"Server error!", QT_TRANSLATE_NOOP("LoginWindow", "Server error!")},
    {"Email not verified!",
     QT_TRANSLATE_NOOP("LoginWindow", "You need to verify your email first! Please check your inbox for verification "
                                      "email. Contact support if problem persists.")},
    {"User self excluded!",
     QT_TRANSLATE_NOOP("LoginWindow",
                       "You have excluded yourself from playing. Contact support if this is incorrect.")},
    {"Temporary denied!",
     QT_TRANSLATE_NOOP("LoginWindow",
                       "You have made 6 wrong login attempts. For security reasons your account will be inactive for "
                       "10 minutes.\nIf you do not remember your password please reset your password and wait for 10 "
                       "minutes. If you still have problems please contact support.")},
    {"IP blacklisted!", QT_TRANSLATE_NOOP("LoginWindow", "Your IP address is blacklisted, please contact support.")},
};
// The table is indexed by the code minus this value, so its entries must stay in the order of
// their codes, without gaps.
constexpr qint32 firstRefusal = 3;
constexpr Refusal unknownRefusal{"Unknown login failure!", QT_TRANSLATE_NOOP("LoginWindow", "Unknown login failure!")};

const Refusal& refusal(qint32 status)
{
    // Code 3 gives index 0 and code 8 gives index 5; codes 2 and 9 fall outside and get
    // unknownRefusal. The 64-bit subtraction cannot overflow, even for the lowest 32-bit code.
    const qint64 index = qint64(status) - firstRefusal;
    return index >= 0 && index < qint64(std::size(refusals)) ? refusals[index] : unknownRefusal;
}

} // namespace

LoginWindow::LoginWindow(QWidget* parent, Clock& clock)
    : QFrame(parent)
    , shakeTimer(clock.createTimer([this] { onShakeTimer(); }))
    , urlStyle_(defaultUrlStyle)
{
    // setupUi() connects the slots named after an object and its signal, such as
    // on_loginButton_clicked(). The two connections below have slots or signals outside that
    // pattern and are made by hand.
    ui.setupUi(this);
    connect(ui.resetPasswordLabel, &QLabel::linkActivated, this, &LoginWindow::resetPassword);
    connect(ui.languageSelection, &QComboBox::currentIndexChanged, this,
            &LoginWindow::onLanguageSelectionCurrentIndexChanged);
    retranslate();
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::setUserName(const QString& name)
{
    ui.loginEdit->setText(name);
    updateLoginButton();
}

void LoginWindow::setPassword(const QString& password)
{
    ui.passwordEdit->setText(password);
    updateLoginButton();
}

void LoginWindow::setConnected(bool isConnected)
{
    connected = isConnected;
    updateLoginButton();
}

void LoginWindow::setTranslationsManager(TranslationsManager* manager)
{
    translations = manager;
    // Clearing and filling the list change its current index. Left connected, the slot would
    // switch the application to the first entry added before the current language is reached.
    disconnect(ui.languageSelection, &QComboBox::currentIndexChanged, this,
               &LoginWindow::onLanguageSelectionCurrentIndexChanged);
    ui.languageSelection->clear();
    bool matched = false;
    if (translations) {
        const QString current = translations->language();
        for (const auto& [code, name] : translations->availableLanguages()) {
            ui.languageSelection->addItem(name, code);
            if (code == current) {
                ui.languageSelection->setCurrentIndex(ui.languageSelection->count() - 1);
                matched = true;
            }
        }
    }
    connect(ui.languageSelection, &QComboBox::currentIndexChanged, this,
            &LoginWindow::onLanguageSelectionCurrentIndexChanged);
    // After a fresh fill the first entry is current already, so this changes no language.
    if (!matched && ui.languageSelection->count() > 0)
        ui.languageSelection->setCurrentIndex(0);
}

void LoginWindow::setInitialFocus()
{
    // A sent login leaves the form disabled, and a disabled field cannot take the focus, so
    // enabling comes first.
    setEnabled(true);
    QLineEdit* const field = ui.loginEdit->text().isEmpty() ? ui.loginEdit : ui.passwordEdit;
    field->setFocus(Qt::OtherFocusReason);
}

QString LoginWindow::userName() const
{
    return ui.loginEdit->text();
}

QString LoginWindow::urlStyle() const
{
    return urlStyle_;
}

void LoginWindow::setUrlStyle(const QString& style)
{
    urlStyle_ = style;
    // The style is written into the link's markup, so the link has to be built again.
    retranslate();
}

void LoginWindow::onLoginFailed(qint32 loginResponseStatus)
{
    const bool wrongPassword = loginResponseStatus == authenticationFailed;
    // For a wrong password this lookup yields unknownRefusal, which goes unused: the log line and
    // the early return below go by wrongPassword.
    const Refusal& reason = refusal(loginResponseStatus);
    qDebug("%s", wrongPassword ? "Authentication failed!" : reason.logText);
    // The main window set the wait cursor when it sent the login.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (wrongPassword) {
        // Clearing the field also turns the login button off, through
        // on_passwordEdit_textChanged(), until a password is typed again.
        ui.passwordEdit->clear();
        ui.passwordEdit->setFocus(Qt::OtherFocusReason);
        shakeTimer->start(shakeIntervalMs);
        return;
    }
    // The box has the focus until it is answered; then the first field to fill has it.
    (ui.loginEdit->text().isEmpty() ? ui.loginEdit : ui.passwordEdit)->setFocus(Qt::OtherFocusReason);
    // Without a main window the box belongs to the top-level window that holds this form.
    QWidget* parent = findMainWindow();
    ModelessMsgBox::critical(parent ? parent : window(), tr("Login failed"), tr(reason.userText), QDialogButtonBox::Ok);
    updateLoginButton();
}

void LoginWindow::onConnecting()
{
    ui.loginButton->setText(tr("Connecting..."));
}

// Changes only the button's caption; whether it can be pressed waits for setConnected(true).
void LoginWindow::onConnected()
{
    ui.loginButton->setText(tr("Log in"));
}

void LoginWindow::onDisconnected()
{
    connected = false;
    // Unlocks a form whose login was still unanswered. The fields can be edited again, while the
    // button stays off until setConnected(true).
    setEnabled(true);
    updateLoginButton();
}

void LoginWindow::on_loginButton_clicked()
{
    // Sent, the form takes no key: what the player types on is meant for what comes after the login, and is never
    // a second login nor part of the password.
    setEnabled(false);
    emit login(ui.loginEdit->text(), ui.passwordEdit->text());
}

void LoginWindow::on_createUserButton_clicked()
{
    emit createUser();
}

void LoginWindow::on_loginEdit_textChanged()
{
    updateLoginButton();
}

void LoginWindow::on_passwordEdit_textChanged()
{
    updateLoginButton();
}

void LoginWindow::onShakeTimer()
{
    // Even counts move right and odd ones left: from x = 100 the form goes to 108, 100, 108 and
    // 100, then the count starts over for the next shake.
    move(x() + (shakeCount % 2 == 0 ? shakeDistance : -shakeDistance), y());
    if (++shakeCount >= shakeMoves) {
        shakeCount = 0;
        shakeTimer->stop();
    } else {
        shakeTimer->start(shakeIntervalMs);
    }
}

void LoginWindow::onLanguageSelectionCurrentIndexChanged(int index)
{
    // An empty list reports index -1, and without a manager there is no language to set.
    if (!translations || index < 0)
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    translations->setLanguage(ui.languageSelection->itemData(index).toString());
    // Override cursors stack, so this takes back only the wait cursor set above.
    QApplication::restoreOverrideCursor();
}

void LoginWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void LoginWindow::updateLoginButton()
{
    // The texts are not trimmed: a password of blanks alone counts as filled in.
    ui.loginButton->setEnabled(connected && !ui.loginEdit->text().isEmpty() && !ui.passwordEdit->text().isEmpty());
}

void LoginWindow::retranslate()
{
    ui.retranslateUi(this);
    // Set after retranslateUi(), which may write the form's own text into the label. The style is
    // escaped because it stands inside a quoted attribute, which a double quote in it would end
    // early.
    ui.resetPasswordLabel->setText(tr("<a style=\"%1\" href=\"https://www.example.com/reset-password\">Reset password</a>")
                                       .arg(urlStyle_.toHtmlEscaped()));
}
