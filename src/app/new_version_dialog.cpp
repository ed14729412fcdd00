#include "app/new_version_dialog.h"

#include "app/application_mutex.h"
#include "base/log.h"
#include "connection/ca_certificates.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryFile>

#include <limits>
#include <utility>

namespace {

constexpr std::chrono::milliseconds pauseBeforeInstaller{1500};

// The file name of the link's last path segment, with six unique characters before its extension
// ("client.dmg" gives "clientXXXXXX.dmg", "setup-1.9.4.exe" gives "setup-1XXXXXX.exe"). The name
// comes from outside: only letters, digits, "-", "_" and "." are kept, so that it names a file in
// the folder it is put in and nothing else.
QString fileName(const QUrl& link)
{
    const QStringList segments = link.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    QString name = segments.isEmpty() ? QStringLiteral("installer") : segments.last();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    const QStringList parts = name.split(u'.');
    return parts.size() == 1 ? name + QStringLiteral("XXXXXX")
                             : parts.first() + QStringLiteral("XXXXXX.") + parts.last();
}

QMessageBox* openBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons)
{
    auto* box = new QMessageBox(icon, title, text, buttons, parent);
    // Reason phrases and error texts come from outside: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace

NewVersionDialog::NewVersionDialog(QWidget* parent, const QString& title, const QString&, const QUrl& url,
                                   bool required)
    : QDialog(parent)
    , url(url)
    , required(required)
    , launcher(std::make_unique<InstallerLauncher>())
{
    ui.setupUi(this);
    ui.waitingInfo->hide();
    setFixedSize(sizeHint());
    setWindowTitle(title);

    // Qt follows redirects by default; a download must not leave the link it was given.
    http.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    connect(ui.downloadButton, &QPushButton::clicked, this, &NewVersionDialog::downloadClicked);

    progress = new QProgressDialog(this);
    progress->setObjectName(QStringLiteral("progressDialog"));
    progress->setFixedSize(335, 110);
    // A new progress dialog shows itself after a while; this one shows once the download answers.
    progress->reset();
    connect(progress, &QProgressDialog::canceled, this, &NewVersionDialog::cancel);
}

NewVersionDialog::~NewVersionDialog()
{
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    dropFile();
}

void NewVersionDialog::setPlatform(platform::enum_t newPlatform)
{
    platform = newPlatform;
}

void NewVersionDialog::setInstallerLauncher(std::unique_ptr<InstallerLauncher> newLauncher)
{
    launcher = std::move(newLauncher);
}

void NewVersionDialog::downloadClicked()
{
    if ((platform != platform::WINDOWS && platform != platform::MAC) || reply)
        return;
    dropFile();

    // What is downloaded here is run: it must come from the host the link names, unaltered.
    if (url.scheme() != QLatin1String("https")) {
        qWarning().noquote() << "refusing to download the client from the insecure link" << logQuoted(url.toString());
        showDownloadError(tr("Download failed: %1.").arg(tr("the download link is not secure")));
        return;
    }

    // Created with O_EXCL and mode 0600: a name in the shared temporary directory cannot be taken
    // over, and nobody else can change the installer before it runs. The temporary directory's path
    // is empty when TMPDIR names no folder; the file would then land in the working directory.
    const QString folder = QDir::tempPath();
    const QString name = fileName(url);
    file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(name));
    file->setAutoRemove(false);
    if (folder.isEmpty() || !file->open()) {
        const QString shown = folder.isEmpty() ? name : QDir::toNativeSeparators(file->fileTemplate());
        const QString reason = folder.isEmpty() ? tr("the temporary folder does not exist") : file->errorString();
        openBox(this, QMessageBox::Information, tr("Download error"),
                tr("Unable to open file %1: %2.").arg(shown, reason), QMessageBox::Ok);
        file.reset();
        return;
    }
    qDebug().noquote() << "client downloaded to" << logQuoted(file->fileName());

    // Before the progress dialog's own show timer starts.
    ensure_default_ca_certificates();
    ui.waitingInfo->show();
    ui.newVersionInfo->hide();
    progress->setMaximum(0);
    progress->setValue(0);
    progress->setWindowTitle(tr("Client download"));
    removeFile = true;
    writeError.clear();
    ui.downloadButton->setEnabled(false);

    qDebug().noquote() << "downloading client from" << logQuoted(url.toString());
    reply = http.get(QNetworkRequest(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)));
    connect(reply, &QNetworkReply::metaDataChanged, this, &NewVersionDialog::headersComplete);
    connect(reply, &QNetworkReply::readyRead, this, &NewVersionDialog::bodyReceived);
    connect(reply, &QNetworkReply::downloadProgress, this, &NewVersionDialog::dataRead);
    connect(reply, &QNetworkReply::finished, this, &NewVersionDialog::requestFinished);
}

void NewVersionDialog::headersComplete()
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    if (status.toInt() == 200) {
        progress->show();
        return;
    }
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    qDebug().noquote() << "client download failed:" << status.toInt() << logQuoted(reason);
    // Qt fails a reply with an error status by itself, right after this signal; the others end
    // here. Either way requestFinished() knows the status and adds no box of its own.
    if (status.toInt() < 400)
        reply->abort();
    showDownloadError(tr("Download failed: %1 %2").arg(status.toInt()).arg(reason));
}

void NewVersionDialog::bodyReceived()
{
    const QByteArray bytes = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || !writeError.isEmpty())
        return;
    if (file->write(bytes) != bytes.size()) {
        writeError = file->errorString();
        reply->abort();
    }
}

void NewVersionDialog::dataRead(qint64 done, qint64 total)
{
    if (reply->error() != QNetworkReply::NoError)
        return;
    // The progress dialog counts in int; an unknown total (-1) keeps the busy indicator.
    while (total > std::numeric_limits<int>::max()) {
        total /= 1024;
        done /= 1024;
    }
    progress->setMaximum(int(std::max<qint64>(total, 0)));
    progress->setValue(int(done));
}

void NewVersionDialog::cancel()
{
    if (reply)
        reply->abort();
    progress->hide();
}

void NewVersionDialog::requestFinished()
{
    QNetworkReply* done = std::exchange(reply, nullptr);
    disconnect(done, nullptr, this, nullptr);
    done->deleteLater();
    progress->hide();

    const QVariant status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool statusRejected = status.isValid() && status.toInt() != 200;
    const bool networkError = done->error() != QNetworkReply::NoError;
    if (!networkError && !statusRejected && writeError.isEmpty()) {
        const QByteArray rest = done->readAll();
        if (file->write(rest) != rest.size() || !file->flush())
            writeError = file->errorString();
    }

    if (networkError || statusRejected || !writeError.isEmpty()) {
        ui.waitingInfo->hide();
        ui.newVersionInfo->show();
        ui.downloadButton->setEnabled(true);
        removeFile = true;
        // A cancel and a rejected status have been dealt with already.
        if (!writeError.isEmpty())
            showDownloadError(tr("Download failed: %1.").arg(writeError));
        else if (done->error() != QNetworkReply::OperationCanceledError && !statusRejected)
            showDownloadError(tr("Download failed: %1.").arg(done->errorString()));
        return;
    }

    const QString path = QFileInfo(file->fileName()).absoluteFilePath();
    removeFile = false;
    file->close();
    file.reset();
    startInstaller(InstallerLauncher::command(platform, path));
}

void NewVersionDialog::startInstaller(const InstallerLauncher::Command& command)
{
    // The installer and the client it installs must be free to run.
    ApplicationMutex::instance()->unlock();
    launcher->pause(pauseBeforeInstaller);

    tryToStartInstaller(command);
}

void NewVersionDialog::tryToStartInstaller(const InstallerLauncher::Command& command)
{
    if (launcher->startDetached(command)) {
        QCoreApplication::exit(0);
        return;
    }
    qWarning().noquote() << "couldn't start the installer" << logQuoted(command.program);
    QMessageBox* box = openBox(this, QMessageBox::Critical, tr("Install error"), tr("Couldn't start the installer!"),
                               QMessageBox::Retry | QMessageBox::Cancel);
    connect(box, &QMessageBox::finished, this, [this, box, command] {
        if (box->clickedButton() == box->button(QMessageBox::Retry))
            tryToStartInstaller(command);
        else
            QCoreApplication::exit(0);
    });
}

void NewVersionDialog::showDownloadError(const QString& text)
{
    openBox(this, QMessageBox::Information, tr("Download error"), text, QMessageBox::Ok);
}

void NewVersionDialog::dropFile()
{
    if (!file)
        return;
    file->close();
    if (removeFile)
        file->remove();
    file.reset();
}

void NewVersionDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QDialog::changeEvent(event);
}
