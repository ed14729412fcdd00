#pragma once

#include "ui_create_user.h"

#include <QFrame>
#include <QString>

// The form with which a new player registers an account. It checks every field while the player
// types (a field's message shows only once its editing has first finished with text in it), allows
// "Create User" only for an acceptable form, sends registerUser() and, when the server reports the
// new account active, logs in with it through doLogin(). It knows nothing of the server: whoever
// owns it passes the registration on and brings the answer back to the two slots.
class CreateUserWindow : public QFrame
{
    Q_OBJECT

public:
    explicit CreateUserWindow(QWidget* parent);
    ~CreateUserWindow() override;

    // Whether an active account was registered with this form.
    bool isRegistered() const;

    bool isUserNameValid() const;
    bool isEmailValid() const;
    bool isPasswordValid() const;
    bool passwordsMatch() const;
    bool isFormValid() const;

    void updateCreateButton();
    void showUserNameValidation();
    void showEmailValidation();
    void showPasswordValidation();
    void showRepeatPasswordValidation();
    void setFieldsEnabled(bool enabled);
    void setInitialFocus();

signals:
    void doLogin(const QString& user, const QString& password);
    void cancelPressed();
    // The user name trimmed, the password as typed, the e-mail address trimmed.
    void registerUser(const QString& username, const QString& password, const QString& email);
    void termsPressed();

public slots:
    void onRegisterSucceeded(bool active);
    void onRegisterFailed(const QString& reason);
    void on_createButton_clicked();
    void on_cancelButton_clicked();
    void on_ageCheckBox_stateChanged();
    void on_tcCheckBox_stateChanged();
    void on_loginEdit_textChanged();
    void on_passwordEdit_textChanged();
    void on_repeatPasswordEdit_textChanged();
    void on_emailEdit_textChanged();
    void on_loginEdit_editingFinished();
    void on_emailEdit_editingFinished();
    void on_passwordEdit_editingFinished();
    void on_repeatPasswordEdit_editingFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void clearMessages();
    void setEditsEnabled(bool enabled);
    // A field's message becomes live when its editing first finishes with text in it.
    static bool editingFinished(bool& flag, const QLineEdit* edit);

    Ui_CreateUserForm ui;
    bool userNameEdited = false;
    bool emailEdited = false;
    bool passwordEdited = false;
    bool repeatPasswordEdited = false;
    bool registered = false;
};
