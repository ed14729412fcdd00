#include "main_window/embedded_page_host.h"

#include "main_window/web_origins.h"
#include "main_window/web_pieces.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An address that shows nothing, for which no page is made.
bool isBlank(const QUrl& url)
{
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}

} // namespace

EmbeddedPageHost::EmbeddedPageHost(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void EmbeddedPageHost::setUrl(const QUrl& address)
{
    if (page_) {
        url = address;
        page_->setUrl(address);
        return;
    }
    // Refused at once, as the page would refuse it: the fallback stands in for it.
    url = address;
    if (!isBlank(address) && !isLoadablePageUrl(secureWebUrl(address))) {
        logRefusedPageAddress(address);
        url = fallbackUrl;
    }
    if (unavailableLine)
        unavailableLine->setVisible(!isBlank(url));
    if (needsPage())
        update(); // made once the place is drawn
}

void EmbeddedPageHost::setFallbackUrl(const QUrl& address)
{
    fallbackUrl = address;
    if (page_)
        page_->setFallbackUrl(address);
}

void EmbeddedPageHost::setMahjongHost(const QString& host)
{
    mahjongHost = host;
    if (page_)
        page_->setMahjongHost(host);
}

void EmbeddedPageHost::setTopFrameHidden(bool hidden)
{
    topFrameHidden = hidden;
    if (page_)
        page_->setTopFrameHidden(hidden);
}

void EmbeddedPageHost::setTitle(const QPixmap& picture, const QString& text)
{
    title = picture;
    subTitle = text;
    applyTitle();
}

QColor EmbeddedPageHost::pageBackground() const
{
    return page_ ? page_->pageBackground() : background.value_or(QColor(Qt::transparent));
}

void EmbeddedPageHost::setPageBackground(const QColor& color)
{
    background = color;
    if (page_)
        page_->setPageBackground(color);
}

void EmbeddedPageHost::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void EmbeddedPageHost::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Until the page shows, its ground.
    if (!page_ && background && background->alpha() > 0)
        QPainter(this).fillRect(contentsRect(), *background);
    // After this picture has gone to the screen.
    if (needsPage() && !pageScheduled) {
        pageScheduled = true;
        QTimer::singleShot(0, this, &EmbeddedPageHost::makePageWhenNeeded);
    }
}

bool EmbeddedPageHost::needsPage() const
{
    return !page_ && !unavailableLine && !isBlank(url) && isVisible();
}

void EmbeddedPageHost::makePageWhenNeeded()
{
    if (!needsPage()) {
        pageScheduled = false;
        return;
    }
    // The picture drawn a moment ago reaches the screen before the first page loads the engine,
    // which holds this thread for a while. Both deliver the events waiting, a paint of this place
    // among them: it schedules no second page while this one is made.
    QGuiApplication::sync();
    WebPieces* pieces = webPieces();
    if (!pieces) {
        showUnavailable();
        pageScheduled = false;
        return;
    }
    page_ = pieces->createPage(this);
    pageScheduled = false;
    connect(page_, &EmbeddedPage::displayTab, this, &EmbeddedPageHost::displayTab);
    connect(page_, &EmbeddedPage::joinTable, this, &EmbeddedPageHost::joinTable);
    connect(page_, &EmbeddedPage::launchBrowser, this, &EmbeddedPageHost::launchBrowser);
    connect(page_, &EmbeddedPage::displayTournament, this, &EmbeddedPageHost::displayTournament);
    page_->setMahjongHost(mahjongHost);
    page_->setTopFrameHidden(topFrameHidden);
    if (background)
        page_->setPageBackground(*background);
    applyTitle();
    layout()->addWidget(page_);
    // The layout would show it only from the event loop.
    page_->show();
    page_->setFallbackUrl(fallbackUrl);
    page_->setUrl(url);
}

void EmbeddedPageHost::applyTitle()
{
    if (!page_)
        return;
    page_->titleLabel()->setPixmap(title);
    page_->subTitleLabel()->setText(subTitle);
}

void EmbeddedPageHost::showUnavailable()
{
    qWarning().noquote() << QStringLiteral("web page not shown (web module not opened): %1").arg(pageUrlForLog(url));
    unavailableLine = new QLabel(this);
    unavailableLine->setObjectName(QStringLiteral("webPagesUnavailable"));
    unavailableLine->setTextFormat(Qt::PlainText);
    unavailableLine->setAlignment(Qt::AlignCenter);
    unavailableLine->setWordWrap(true);
    retranslate();
    layout()->addWidget(unavailableLine);
    unavailableLine->show();
}

void EmbeddedPageHost::retranslate()
{
    if (unavailableLine)
        unavailableLine->setText(tr("This page cannot be shown: the client's web pages could not be opened."));
}
