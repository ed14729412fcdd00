#pragma once
// A web page inside the main window (the welcome and how-to tabs, the lobby's side page). Its
// scripts find the object "client"; the calls a trusted page makes come out as this widget's
// signals. A failed load falls back once to the fallback address, when one is set.
//
// The view is transparent, so that the window's background shows through pages without one of
// their own, unless the style sheet gives the page a background colour (pageBackground). A
// transparent web view is drawn above every other widget of the window, the in-window dialogs
// included; pages that such dialogs cover take their ground's colour instead.

#include "ui_embedded_view.h"

#include <QColor>
#include <QFrame>
#include <QUrl>

class BridgePage;
class JavascriptInterface;
class QLabel;
class QWebEngineLoadingInfo;
class QWebEngineView;

class EmbeddedWebPage : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor pageBackground READ pageBackground WRITE setPageBackground)

public:
    explicit EmbeddedWebPage(QWidget* parent);

    // Loads the address (over https unless it is on loopback) and allows one fallback load again.
    // An address no page may have (a script, a file, an inline document) fails at once.
    void setUrl(const QUrl& url);
    // Where a failed load goes; loads nothing.
    void setFallbackUrl(const QUrl& url);
    // The game-server host that scripts read as client.mahjongHost, from the next page on.
    void setMahjongHost(const QString& host);
    void setTopFrameHidden(bool hidden);
    QLabel* titleLabel() const;
    QLabel* subTitleLabel() const;
    QWebEngineView* webView() const;
    QColor pageBackground() const;
    void setPageBackground(const QColor& color);

signals:
    void displayTab(QString tab);
    void joinTable(QString adress);
    void launchBrowser(QString adress);
    void displayTournament(qint32 persistentId);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onError();

private:
    Ui_EmbeddedView ui;
    JavascriptInterface* bridge;
    QUrl fallbackUrl;
    BridgePage* page;
    // A fallback that fails itself is not loaded again before the next setUrl.
    bool fallbackLoaded = false;
};
