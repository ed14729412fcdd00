#pragma once
// The client's own small browser, a dialog inside the main window for the account and cashier
// pages: title bar with close button, one web view, a progress bar and a lock that tells secure
// from insecure pages. Its pages find the object "client" too; here only client.launchBrowser
// (handed on as launchBrowser) and client.close() (closes the dialog) do something.

#include "main_window/web_pieces.h"
#include "ui_embedded_browser.h"

#include <QString>
#include <QUrl>

class BridgePage;
class JavascriptInterface;
class QWebEngineView;

class EmbeddedBrowser : public EmbeddedBrowserDialog
{
    Q_OBJECT

public:
    explicit EmbeddedBrowser(QWidget* parent);
    ~EmbeddedBrowser() override;

    void setUrl(const QUrl& url) override;
    QWebEngineView* webView() const;

protected:
    // The page's client.closeEvent handlers run before the dialog goes: it hides at once and, when
    // it is to be deleted on close, is deleted only after a round trip to the page.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onTitleChanged(QString title);
    void onLoadProgress(int progress);
    void onUrlChanged(QUrl url);
    void onLoadStarted();
    void onLoadFinished(bool ok);

private:
    void showLock(const QUrl& url);

    Ui_EmbeddedBrowser ui;
    JavascriptInterface* bridge;
    QFrame* content;
    BridgePage* page;
    bool closing = false;
};
