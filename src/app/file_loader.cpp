#include "app/file_loader.h"

#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

FileLoader::FileLoader()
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
        QNetworkRequest request(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        reply = http.get(request);
        connect(reply, &QNetworkReply::metaDataChanged, this, &FileLoader::headersComplete);
        connect(reply, &QNetworkReply::readyRead, this, &FileLoader::bodyReceived);
        connect(reply, &QNetworkReply::finished, this, &FileLoader::requestComplete);
        return;
    }

    QFile file(url.path(QUrl::FullyDecoded));
    bool read = file.open(QIODevice::ReadOnly);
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
    if (!reply)
        return;
    QNetworkReply* old = std::exchange(reply, nullptr);
    disconnect(old, nullptr, this, nullptr);
    old->abort();
    old->deleteLater();
}
