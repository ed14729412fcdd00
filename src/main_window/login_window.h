#pragma once

#include "base/clock.h"

#include "ui_login_view.h"

#include <QFrame>
#include <QString>

#include <memory>

class TranslationsManager;

// The login form of the main window's login page. It turns the typed user name and password into
// login(), allows that only while the game-server connection is ready for a login, and tells why a
// login was refused: a wrong user name or password clears the password and shakes the form; every
// other refusal is explained in a box. It never talks to the network itself.
class LoginWindow : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString urlStyle READ urlStyle WRITE setUrlStyle DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // The shake's moves are timed by the clock's timers.
    explicit LoginWindow(QWidget* parent, Clock& clock = Clock::system());
    ~LoginWindow() override;

    void setUserName(const QString& name);
    void setPassword(const QString& password);
    // True once the protocol versions are confirmed; a disconnection clears it.
    void setConnected(bool connected);
    // Not owned; fills the language list from it.
    void setTranslationsManager(TranslationsManager* manager);
    void setInitialFocus();
    QString userName() const;

    QString urlStyle() const;
    void setUrlStyle(const QString& style);

signals:
    void login(const QString& username, const QString& password);
    void createUser();
    void resetPassword();

public slots:
    void onLoginFailed(qint32 loginResponseStatus);
    void onConnecting();
    void onConnected();
    void onDisconnected();
    void on_loginButton_clicked();
    void on_createUserButton_clicked();
    void on_loginEdit_textChanged();
    void on_passwordEdit_textChanged();
    void onShakeTimer();
    void onLanguageSelectionCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateLoginButton();
    void retranslate();

    Ui_LoginForm ui;
    bool connected = false;
    std::unique_ptr<Clock::Timer> shakeTimer;
    int shakeCount = 0;
    TranslationsManager* translations = nullptr;
    QString urlStyle_;
};
