#include "main_window/embedded_browser.h"

#include "main_window/bridge_page.h"
#include "main_window/embedded_web_profile.h"
#include "main_window/javascript_interface.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

// How long a closing page may take to answer before the dialog goes anyway.
constexpr int closeBackstopMs = 1000;

} // namespace

EmbeddedBrowser::EmbeddedBrowser(QWidget* parent)
    : EmbeddedBrowserDialog(parent, ShowCloseButton | BelongsToPage), bridge(new JavascriptInterface(this)), content(new QFrame(this))
{
    setWidget(content);
    ui.setupUi(content);
    content->setWindowTitle(QString());
    page = new BridgePage(bridge, ui.webView);
    ui.webView->setPage(page);

    connect(page, &QWebEnginePage::titleChanged, this, &EmbeddedBrowser::onTitleChanged);
    connect(page, &QWebEnginePage::loadProgress, this, &EmbeddedBrowser::onLoadProgress);
    connect(page, &QWebEnginePage::loadStarted, this, &EmbeddedBrowser::onLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &EmbeddedBrowser::onLoadFinished);
    connect(page, &QWebEnginePage::urlChanged, this, &EmbeddedBrowser::onUrlChanged);
    connect(bridge, &JavascriptInterface::onClose, this, &EmbeddedBrowser::close);
    connect(bridge, &JavascriptInterface::onLaunchBrowser, this, &EmbeddedBrowser::launchBrowser);
    // displayTab, joinTable and displayTournament stay unconnected: they do nothing here.

    ui.url->hide();
    ui.bottomFrameLayout->insertStretch(0);
}

EmbeddedBrowser::~EmbeddedBrowser()
{
    // A page that goes answers the scripts it still runs for the close, while this dialog is whole;
    // with the view's other children it would answer them after.
    closing = false;
    delete page;
}

void EmbeddedBrowser::setUrl(const QUrl& url)
{
    page->loadSecurely(url);
    ui.url->setText(url.toString());
}

QWebEngineView* EmbeddedBrowser::webView() const
{
    return ui.webView;
}

void EmbeddedBrowser::onTitleChanged(QString title)
{
    setWindowTitle(title);
}

void EmbeddedBrowser::onLoadStarted()
{
    ui.progressBar->show();
}

void EmbeddedBrowser::onLoadProgress(int progress)
{
    ui.progressBar->setValue(progress);
}

void EmbeddedBrowser::onLoadFinished(bool)
{
    ui.progressBar->hide();
}

void EmbeddedBrowser::onUrlChanged(QUrl url)
{
    showLock(url);
    ui.url->setText(url.toString());
}

void EmbeddedBrowser::showLock(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https")) {
        ui.encryptedIcon->setPixmap(QPixmap(QStringLiteral("resources:/safe.png")));
        ui.encryptedIcon->setToolTip(tr("Secure connection"));
    } else {
        ui.encryptedIcon->setPixmap(QPixmap(QStringLiteral("resources:/unsafe.png")));
        ui.encryptedIcon->setToolTip(tr("Insecure connection"));
    }
}

void EmbeddedBrowser::closeEvent(QCloseEvent* event)
{
    MahjongDialog::closeEvent(event);
    if (closing)
        return;
    closing = true;
    // The page's handlers run in its own process: the channel's signal and a script sent after it
    // arrive in order, so the script's answer means the handlers have run.
    const bool deleteAfter = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    emit bridge->closeEvent();
    const QPointer<EmbeddedBrowser> self(this);
    auto finish = [self, deleteAfter] {
        if (!self || !self->closing)
            return;
        self->closing = false;
        if (deleteAfter)
            self->deleteLater();
    };
    page->runJavaScript(QStringLiteral("0"), [finish](const QVariant&) { finish(); });
    QTimer::singleShot(closeBackstopMs, this, finish);
}

void EmbeddedBrowser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateEmbeddedWebLanguage();
        ui.retranslateUi(content);
        // Setting the label's text takes its picture away; the tooltip is translated anew too.
        if (!page->url().isEmpty())
            showLock(page->url());
    }
    MahjongDialog::changeEvent(event);
}
