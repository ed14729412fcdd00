#pragma once

#include "base/clock.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <memory>

class QNetworkReply;

// Fetches one small file, the whole of it, into memory. A URL with the scheme http or https is
// fetched by one GET of its path (the query is not sent) and only a 200 answer counts: redirects
// are not followed, and a host that has not delivered the whole answer after 30 s has failed. Any
// other URL names a local file by its path; only a regular file is read (a FIFO or a device would
// hold the start-up).
//
// Each load() emits started() at once and then exactly one of failed() or succeeded() later, from
// the event loop, never from within load(): a caller may connect right after calling it.
class FileLoader : public QObject
{
    Q_OBJECT

public:
    // The loader serves the client's small XML files; anything bigger is refused.
    static constexpr qint64 maxSize = 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    // The time-out runs on the clock.
    explicit FileLoader(Clock& clock = Clock::system());
    ~FileLoader() override;

    void setUrl(const QUrl& url);
    // A load started while another one runs replaces it: only the new one reports.
    void load();

signals:
    void started();
    void failed();
    void succeeded(const QByteArray& byteArray);

private slots:
    void requestComplete();
    void headersComplete();
    void bodyReceived();

private:
    void fileFailed();
    void fileComplete();
    void dropReply();
    void abortReply(const QString& reason);

    QUrl url;
    QNetworkAccessManager http;
    QByteArray data;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<Clock::Timer> timeout;
    // Tells a deferred local-file result whether a later load() has overtaken it.
    quint64 loadCount = 0;
};
