#pragma once
// The object behind "client", the JavaScript object that the embedded pages talk to the client
// through. Each slot is a call a page can make; it comes out again as the signal of the same
// name with "on" in front, for the page's owner to connect.
//
// Only pages of a trusted origin (see web_origins.h) reach the signals: a slot looks at the
// current address of the page it serves and drops, with a log line, calls from anything else and
// values of a shape no receiver takes.

#include "base/player_input.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWebEnginePage;

class JavascriptInterface : public QObject
{
    Q_OBJECT
    // Constant for the web channel: a page reads the values written into its script when its
    // document was created, and they stay for the document's life.
    Q_PROPERTY(bool isDebug READ isDebug CONSTANT)
    Q_PROPERTY(QString mahjongHost READ mahjongHost CONSTANT)

public:
    explicit JavascriptInterface(QObject* parent);

    void setMahjongHost(const QString& host);
    QString mahjongHost() const { return host; }
    bool isDebug() const { return false; }

    // The page whose calls this object takes; until one is set every call is dropped.
    void setCallerPage(QWebEnginePage* page);

    static bool isKnownTab(const QString& tab);
    static bool isLobbyPath(const QString& path);
    static bool isBrowserLink(const QString& link);

signals:
    void onDisplayTab(QString tab);
    void onJoinTable(QString adress);
    void onLaunchBrowser(QString adress);
    void onDisplayTournament(qint32 persistentId);
    void onClose();
    void closeEvent();

public slots:
    void displayTab(QString tab);
    void joinTable(QString adress);
    void launchBrowser(QString adress);
    void displayTournament(qint32 persistentId);
    void close();

private:
    bool callerTrusted(const char* call) const;
    // The player's input that a call answers: his last one, when it went to the page a moment ago; else none.
    PlayerInput::Serial activation() const;
    static void dropValue(const char* call, const QString& value);

    QString host;
    QPointer<QWebEnginePage> callerPage;
};
