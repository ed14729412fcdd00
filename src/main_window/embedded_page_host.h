#pragma once
// The place of an embedded web page in the main window (the lobby's side page, the welcome and
// game-guide tabs). The page itself (an EmbeddedPage from the web module, see web_pieces.h) is made
// only when it is needed: the first time the place is on screen with an address to show, right
// after the place was drawn, so that the window's picture (the lobby after the login) reaches the
// screen before the first page loads the web engine. Until then the place keeps what it is given
// (address, fallback, host, titles, background) and hands it to the page when it is made; an empty
// address or "about:blank" shows nothing and needs no page. The page's calls come out as this
// place's signals. Where the web module cannot be opened, a line in the page's place says so.

#include "main_window/web_pieces.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QLabel;

class EmbeddedPageHost : public QFrame
{
    Q_OBJECT
    // The page's background (see embedded_web_page.h), for the style sheet.
    Q_PROPERTY(QColor pageBackground READ pageBackground WRITE setPageBackground)

public:
    explicit EmbeddedPageHost(QWidget* parent = nullptr);

    void setUrl(const QUrl& url);
    void setFallbackUrl(const QUrl& url);
    void setMahjongHost(const QString& host);
    void setTopFrameHidden(bool hidden);
    // The header of the page's top frame: a picture of words and a subtitle.
    void setTitle(const QPixmap& title, const QString& subTitle);
    QColor pageBackground() const;
    void setPageBackground(const QColor& color);

    // The page, once made.
    EmbeddedPage* page() const { return page_; }

signals:
    void displayTab(QString tab);
    void joinTable(QString adress);
    void launchBrowser(QString adress);
    void displayTournament(qint32 persistentId);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool needsPage() const;
    // Makes the page when the place is on screen and has an address to show.
    void makePageWhenNeeded();
    void applyTitle();
    void showUnavailable();
    void retranslate();

    QPointer<EmbeddedPage> page_;
    QUrl url;
    QUrl fallbackUrl;
    QString mahjongHost;
    bool topFrameHidden = false;
    QPixmap title;
    QString subTitle;
    std::optional<QColor> background;
    bool pageScheduled = false;
    // Said in the page's place when no page can be made.
    QLabel* unavailableLine = nullptr;
};
