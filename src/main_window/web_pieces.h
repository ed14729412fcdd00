#pragma once
// The embedded web pages as the rest of the client sees them. The pages, the client's browser and
// their web profile are built on the web engine, which is large and slow to start: they live in a
// module of their own (mahjong_web) that is opened the first time a page is needed, so that a client
// that shows no page never loads the engine. The module shares the program's libraries and
// singletons: it links the client's libraries, beside which it lives.
//
// Opening the module also prepares the engine as it would prepare itself had it been linked into
// the program: Qt's global OpenGL context, which the engine's views share their textures through,
// is made before the engine's library is loaded (its load would otherwise warn that it is
// "initialized from a plugin"), and the "localwww:" scheme is registered before the engine starts.
// The context's place is reserved before the application object (reserveOpenGlShareContext): Qt
// takes Qt::AA_ShareOpenGLContexts only then (later it warns), and with the attribute alone it would
// make the context inside the application object's constructor, at every start.

#include "app/mahjong_dialog.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QUrl>

class QLabel;

// A web page inside the main window (see embedded_web_page.h): its scripts find the object
// "client", whose calls from a trusted page come out as these signals.
class EmbeddedPage : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor pageBackground READ pageBackground WRITE setPageBackground)

public:
    using QFrame::QFrame;

    // Loads the address (over https unless it is on loopback) and allows one fallback load again.
    virtual void setUrl(const QUrl& url) = 0;
    // Where a failed load goes; loads nothing.
    virtual void setFallbackUrl(const QUrl& url) = 0;
    // The game-server host that scripts read as client.mahjongHost, from the next page on.
    virtual void setMahjongHost(const QString& host) = 0;
    virtual void setTopFrameHidden(bool hidden) = 0;
    virtual QLabel* titleLabel() const = 0;
    virtual QLabel* subTitleLabel() const = 0;
    virtual QColor pageBackground() const = 0;
    virtual void setPageBackground(const QColor& color) = 0;

signals:
    void displayTab(QString tab);
    void joinTable(QString adress);
    void launchBrowser(QString adress);
    void displayTournament(qint32 persistentId);
};

// The client's own small browser, a dialog inside the main window (see embedded_browser.h).
class EmbeddedBrowserDialog : public MahjongDialog
{
    Q_OBJECT

public:
    using MahjongDialog::MahjongDialog;

    // Loads the address (over https unless it is on loopback) and shows it in the url line.
    virtual void setUrl(const QUrl& url) = 0;

signals:
    void launchBrowser(QString adress);
};

// What the module makes.
class WebPieces
{
public:
    virtual ~WebPieces() = default;
    virtual EmbeddedPage* createPage(QWidget* parent) = 0;
    virtual EmbeddedBrowserDialog* createBrowser(QWidget* parent) = 0;
};

// Before the application object: sets Qt::AA_ShareOpenGLContexts and Qt's global share context to a
// context that is made only when the first page opens the module.
void reserveOpenGlShareContext();

// The module's pieces, opened on the first call (the application object must exist) from the
// folder of the client's libraries; null, with a log line at the first call, when the module
// cannot be opened. The places of pages then say so, and links go to the system browser.
WebPieces* webPieces();

// Where the first call of webPieces() looks for the module in place of the libraries' folder: for
// tests of a client whose module cannot be opened.
void setWebModuleFolder(const QString& folder);

// The function the module exports: it registers the "localwww:" scheme and makes the pieces.
extern "C" {
using CreateWebPiecesFunction = WebPieces* (*)();
}
inline constexpr char createWebPiecesSymbol[] = "mahjongCreateWebPieces";
