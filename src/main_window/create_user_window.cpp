/*
 * Validates a registration form as the player types and carries one request from click to answer.
 * The checks read the widgets afresh, and changes to text or check boxes lead to
 * updateCreateButton(), while the fields' messages wait for the edited flags. A valid click locks
 * edits and buttons, sets the wait cursor and emits registerUser(); onRegisterSucceeded() or
 * onRegisterFailed() must follow to take the cursor off. setupUi() connects the on_ slots by name,
 * so they must match the widgets' object names.
 */
#include "main_window/create_user_window.h"


#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QString linkStyle = QStringLiteral(
    "font-family: Verdana; font-weight: bold; font-size: 12px; color: rgb(255,244,189); text-decoration: underline;");

// The length limits are inclusive and serve both the checks and the message texts. QString counts
// UTF-16 units, so an emoji usually takes two or more.
constexpr int minUserName = 3;
constexpr int maxUserName = 16;
constexpr int minPassword = 6;
constexpr int maxPassword = 20;
constexpr int minimumAge = 18;

// Something, "@", a first character that is not a dot, anything, a dot and at least two small
// letters at the very end.
const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("^.+@[^\\.].*\\.[a-z]{2,}$")));
    return pattern;
}

// A message label keeps its line with a blank while its field is acceptable.
void showMessage(QLabel* label, bool acceptable, const QString& message)
{
    label->setText(acceptable ? QStringLiteral(" ") : message);
}

} // namespace

CreateUserWindow::CreateUserWindow(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui.tcUrl, &QLabel::linkActivated, this, &CreateUserWindow::termsPressed);
    retranslate();
    clearMessages();
    updateCreateButton();
}

CreateUserWindow::~CreateUserWindow() = default;

bool CreateUserWindow::isRegistered() const
{
    return registered;
}

// Surrounding blanks don't count, as the name is also sent trimmed: "ab" followed by a blank has
// length 2 and is refused, "abc" passes.
bool CreateUserWindow::isUserNameValid() const
{
    const qsizetype length = ui.loginEdit->text().trimmed().size();
    return length >= minUserName && length <= maxUserName;
}

bool CreateUserWindow::isEmailValid() const
{
    return emailPattern().match(ui.emailEdit->text().trimmed()).hasMatch();
}

// The password isn't trimmed, here or when sent, so blanks count towards its 6 to 20 characters.
bool CreateUserWindow::isPasswordValid() const
{
    const qsizetype length = ui.passwordEdit->text().size();
    return length >= minPassword && length <= maxPassword;
}

// Two empty fields match too; isFormValid() still refuses them through the length check.
bool CreateUserWindow::passwordsMatch() const
{
    return ui.repeatPasswordEdit->text() == ui.passwordEdit->text();
}

bool CreateUserWindow::isFormValid() const
{
    return isUserNameValid() && isEmailValid() && isPasswordValid() && passwordsMatch()
           && ui.ageCheckBox->isChecked() && ui.tcCheckBox->isChecked();
}

void CreateUserWindow::updateCreateButton()
{
    ui.createButton->setEnabled(isFormValid());
}

void CreateUserWindow::showUserNameValidation()
{
    showMessage(ui.userNameValidationLabel, isUserNameValid(),
                tr("User name must contain between %1 and %2 characters").arg(minUserName).arg(maxUserName));
}

void CreateUserWindow::showEmailValidation()
{
    showMessage(ui.emailValidationLabel, isEmailValid(), tr("Email address is invalid"));
}

void CreateUserWindow::showPasswordValidation()
{
    showMessage(ui.passwordValidationLabel, isPasswordValid(),
                tr("Password must contain between %1 and %2 characters").arg(minPassword).arg(maxPassword));
}

void CreateUserWindow::showRepeatPasswordValidation()
{
    showMessage(ui.repeatPasswordValidationLabel, passwordsMatch(), tr("Repeated password doesn't match"));
}

void CreateUserWindow::setFieldsEnabled(bool enabled)
{
    setEditsEnabled(enabled);
}

void CreateUserWindow::setInitialFocus()
{
    ui.loginEdit->setFocus(Qt::OtherFocusReason);
    updateCreateButton();
}

// An active account goes on to login with the values still in the form; otherwise the form only
// hides and isRegistered() keeps its value. The click's wait cursor comes off last, after slots
// connected directly to doLogin() have run.
void CreateUserWindow::onRegisterSucceeded(bool active)
{
    qDebug("new user successfully registered!");
    if (active) {
        registered = true;
        emit doLogin(ui.loginEdit->text().trimmed(), ui.passwordEdit->text());
    } else {
        hide();
    }
    QApplication::restoreOverrideCursor();
}

void CreateUserWindow::onRegisterFailed(const QString& reason)
{
    qDebug("failed registering new user!");
    // The wait cursor comes off before exec(), which blocks until the box is closed; otherwise it
    // would show over the box too.
    QApplication::restoreOverrideCursor();
    QMessageBox box(QMessageBox::Critical, tr("Register User"), reason, QMessageBox::Ok, this);
    // The server's reason, shown as sent.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    setEditsEnabled(true);
    ui.createButton->setEnabled(true);
    ui.cancelButton->setEnabled(true);
}

void CreateUserWindow::on_createButton_clicked()
{
    if (!isFormValid())
        return;
    // Locking comes before the signal: a directly connected receiver may answer within the emit,
    // and locking afterwards would undo what onRegisterFailed() has just unlocked.
    ui.createButton->setEnabled(false);
    ui.cancelButton->setEnabled(false);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    setEditsEnabled(false);
    // The address goes out as it was checked, without surrounding blanks.
    emit registerUser(ui.loginEdit->text().trimmed(), ui.passwordEdit->text(), ui.emailEdit->text().trimmed());
}

void CreateUserWindow::on_cancelButton_clicked()
{
    emit cancelPressed();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void CreateUserWindow::on_ageCheckBox_stateChanged()
{
    updateCreateButton();
}

void CreateUserWindow::on_tcCheckBox_stateChanged()
{
    updateCreateButton();
}

void CreateUserWindow::on_loginEdit_textChanged()
{
    updateCreateButton();
    if (userNameEdited)
        showUserNameValidation();
}

void CreateUserWindow::on_emailEdit_textChanged()
{
    updateCreateButton();
    if (emailEdited)
        showEmailValidation();
}

void CreateUserWindow::on_passwordEdit_textChanged()
{
    updateCreateButton();
    // Either password field decides whether the two match, so a change here also refreshes the
    // repeat message, once both fields have been edited.
    if (passwordEdited) {
        showPasswordValidation();
        if (repeatPasswordEdited)
            showRepeatPasswordValidation();
    }
}

void CreateUserWindow::on_repeatPasswordEdit_textChanged()
{
    updateCreateButton();
    if (repeatPasswordEdited) {
        showRepeatPasswordValidation();
        if (passwordEdited)
            showPasswordValidation();
    }
}

void CreateUserWindow::on_loginEdit_editingFinished()
{
    if (editingFinished(userNameEdited, ui.loginEdit))
        showUserNameValidation();
}

void CreateUserWindow::on_emailEdit_editingFinished()
{
    if (editingFinished(emailEdited, ui.emailEdit))
        showEmailValidation();
}

void CreateUserWindow::on_passwordEdit_editingFinished()
{
    if (editingFinished(passwordEdited, ui.passwordEdit))
        showPasswordValidation();
}

void CreateUserWindow::on_repeatPasswordEdit_editingFinished()
{
    if (editingFinished(repeatPasswordEdited, ui.repeatPasswordEdit))
        showRepeatPasswordValidation();
}

bool CreateUserWindow::editingFinished(bool& flag, const QLineEdit* edit)
{
    // Leaving an untouched, empty field gives false and so no message. The flag is never cleared:
    // a name typed, left and then deleted does show its error.
    if (!flag && edit->text().isEmpty())
        return false;
    flag = true;
    return true;
}

void CreateUserWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() writes the form's own texts, so retranslate() follows it to have the
        // last word on the widgets it sets.
        ui.retranslateUi(this);
        retranslate();
    }
    QFrame::changeEvent(event);
}

void CreateUserWindow::retranslate()
{
    ui.userNameLabel->setText(tr("User name"));
    ui.passwordLabel->setText(tr("Password"));
    ui.ageCheckBox->setText(tr("I'm over %L1 years old").arg(minimumAge));
    ui.tcUrl->setText(
        tr("I accept the <a style=\"%1\" href=\"https://www.example.com/terms\">terms and conditions</a>").arg(linkStyle));
}

void CreateUserWindow::clearMessages()
{
    for (QLabel* label : {ui.userNameValidationLabel, ui.emailValidationLabel, ui.passwordValidationLabel,
                          ui.repeatPasswordValidationLabel})
        label->setText(QStringLiteral(" "));
}

// Covers the text fields only; the click and failure handlers switch the buttons themselves.
void CreateUserWindow::setEditsEnabled(bool enabled)
{
    for (QLineEdit* edit : {ui.loginEdit, ui.passwordEdit, ui.repeatPasswordEdit, ui.emailEdit})
        edit->setEnabled(enabled);
}
