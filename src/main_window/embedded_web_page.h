#pragma once
// A web page inside the main window (the welcome and how-to tabs, the lobby's side page). Its
// scripts find the object "client"; the calls a trusted page makes come out as this widget's
// signals. A failed load falls back once to the fallback address, when one is set.
//
// The view is transparent, so that the window's background shows through pages without one of
// their own, unless the style sheet gives the page a background colour (pageBackground). A
// transparent web view is drawn above every other widget of the window, the in-window dialogs
// included; pages that such dialogs cover take their ground's colour instead.

#include "main_window/web_pieces.h"
#include "ui_embedded_view.h"

#include <QColor>
#include <QUrl>

class BridgePage;
class JavascriptInterface;
class QLabel;
class QWebEngineLoadingInfo;
class QWebEngineView;

class EmbeddedWebPage : public EmbeddedPage
{
    Q_OBJECT

public:
    explicit EmbeddedWebPage(QWidget* parent);

    // An address no page may have (a script, a file, an inline document) fails at once.
    void setUrl(const QUrl& url) override;
    void setFallbackUrl(const QUrl& url) override;
    void setMahjongHost(const QString& host) override;
    void setTopFrameHidden(bool hidden) override;
    QLabel* titleLabel() const override;
    QLabel* subTitleLabel() const override;
    QWebEngineView* webView() const;
    QColor pageBackground() const override;
    void setPageBackground(const QColor& color) override;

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
