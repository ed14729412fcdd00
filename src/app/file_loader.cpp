#include "app/file_loader.h"

#include "connection/ca_certificates.h"

#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Opens the path for reading when it names a regular file. The check is made on what was opened,
// and the open itself never waits for a writer, so a FIFO in its place cannot hold the caller.
bool openRegularFile(QFile& file, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

} // namespace

FileLoader::FileLoader(Clock& clock)
    : timeout(clock.createTimer([this] {
        if (reply)
            abortReply(QStringLiteral("no complete answer within %1 s").arg(timeoutMs / 1000));
    }))
{
    // Qt follows redirects by default; the loader must see them as failures.
    http.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

FileLoader::~FileLoader()
{
    dropReply();
}

void FileLoader::setUrl(const QUrl& newUrl)
{
    url = newUrl;
}

void FileLoader::load()
{
    ++loadCount;
    emit started();
    dropReply();
    data.clear();

    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (scheme == QLatin1String("https"))
            ensure_default_ca_certificates();
        QNetworkRequest request(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        reply = http.get(request);
        connect(reply, &QNetworkReply::metaDataChanged, this, &FileLoader::headersComplete);
        connect(reply, &QNetworkReply::readyRead, this, &FileLoader::bodyReceived);
        connect(reply, &QNetworkReply::finished, this, &FileLoader::requestComplete);
        timeout->start(timeoutMs);
        return;
    }

    QFile file;
    bool read = openRegularFile(file, url.path(QUrl::FullyDecoded));
    if (read) {
        // One byte more than allowed tells a file that is too big; a device without end never hangs us.
        data = file.read(maxSize + 1);
        read = data.size() <= maxSize && file.error() == QFileDevice::NoError;
        file.close();
    }
    // Even a local result arrives from the event loop, so that callers see one order of events.
    QTimer::singleShot(0, this, [this, read, id = loadCount] {
        if (id != loadCount)
            return;
        if (read)
            fileComplete();
        else
            fileFailed();
    });
}

void FileLoader::headersComplete()
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() == 200)
        return;
    const QString reason = QStringLiteral("%1 \"%2\"").arg(status.toInt()).arg(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // Qt fails a reply with an error status by itself, right after this signal; aborting it here
    // would fail it twice.
    if (status.toInt() >= 400)
        qDebug().noquote() << QStringLiteral("failed: ") + reason;
    else
        abortReply(reason);
}

void FileLoader::bodyReceived()
{
    // The body of an error status is of no use.
    if (reply->error() != QNetworkReply::NoError) {
        reply->readAll();
        return;
    }
    data += reply->readAll();
    if (data.size() > maxSize)
        abortReply(QStringLiteral("more than %1 bytes").arg(maxSize));
}

void FileLoader::requestComplete()
{
    timeout->stop();
    QNetworkReply* done = std::exchange(reply, nullptr);
    done->deleteLater();
    disconnect(done, nullptr, this, nullptr);

    const bool ok = done->error() == QNetworkReply::NoError
                    && done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (!ok) {
        // A status has been logged when it came.
        if (done->error() != QNetworkReply::OperationCanceledError
            && !done->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            qDebug().noquote() << QStringLiteral("failed: %1").arg(done->errorString());
        data.clear();
        emit failed();
        return;
    }
    data += done->readAll();
    emit succeeded(std::exchange(data, QByteArray()));
}

void FileLoader::fileFailed()
{
    data.clear();
    emit failed();
}

void FileLoader::fileComplete()
{
    emit succeeded(std::exchange(data, QByteArray()));
}

void FileLoader::abortReply(const QString& reason)
{
    qDebug().noquote() << QStringLiteral("failed: ") + reason;
    // The abort finishes the reply at once, through requestComplete(), which reports the failure.
    reply->abort();
}

void FileLoader::dropReply()
{
    timeout->stop();
    if (!reply)
        return;
    QNetworkReply* old = std::exchange(reply, nullptr);
    disconnect(old, nullptr, this, nullptr);
    old->abort();
    old->deleteLater();
}
