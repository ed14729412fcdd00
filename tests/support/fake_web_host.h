#pragma once
// A small web host on loopback, plain HTTP or HTTPS, for the client's file loads and downloads and
// the local run's web pages. Each path is given an answer: a body with 200, a redirect, an error
// status, a body that is held part way (to watch progress and cancel) or cut short, or whatever a
// handler makes of the request. Unknown paths answer 404. Every request is recorded as it arrived,
// with its body, so tests can check what the client asked for. One request per connection
// ("Connection: close"). A plain host drops a connection that opens with a TLS handshake at once,
// so that an https client fails fast instead of waiting for an answer.
//
// HTTPS uses the throw-away certificates generated at build time (see FakeGameServer): a server
// certificate for localhost and 127.0.0.1 signed by the test CA, or by a CA nobody trusts.

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QSslSocket;

class FakeWebHost : public QTcpServer
{
    Q_OBJECT

public:
    enum class Security {
        Plain,
        Tls,            // certificate signed by the test CA
        TlsUntrustedCa, // certificate signed by a CA no client trusts
    };

    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The Content-Length sent; -1 sends the body's size. A larger value with the connection
        // closed after the body is a download cut short.
        qint64 declaredLength = -1;
        // When not negative, only this many bytes of the body go out until release().
        qint64 holdAfter = -1;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // as on the request line: path and query, escaped as sent
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of the first header of that name (compared without case), or empty.
        QByteArray header(const QByteArray& name) const;
        QByteArray path() const;
        // The decoded value of an item of the query or, for a form sent by POST, of the body.
        QString queryItem(const QString& name) const;
        QString formItem(const QString& name) const;
    };
    using Handler = std::function<Response(const Request& request)>;

    explicit FakeWebHost(Security security = Security::Plain, QObject* parent = nullptr);
    ~FakeWebHost() override;

    // Listens on 127.0.0.1, on a free port unless one is given.
    bool start(quint16 port = 0);
    quint16 port() const { return serverPort(); }
    // "http://127.0.0.1:<port>" or "https://localhost:<port>" followed by the path (and query).
    QUrl url(const QString& pathAndQuery) const;

    // The default client configuration plus trust in the test CA.
    static QSslConfiguration clientConfiguration();

    void route(const QByteArray& path, const Response& response);
    void serve(const QByteArray& path, const QByteArray& body,
               const QByteArray& contentType = QByteArrayLiteral("application/xml"));
    void redirect(const QByteArray& path, int status, const QByteArray& location);
    void fail(const QByteArray& path, int status, const QByteArray& reason);
    // Every request for the path is answered with what the handler makes of it.
    void handle(const QByteArray& path, Handler handler);

    // Sends the rest of every held body and closes those connections.
    void release();

    const std::vector<Request>& requests() const { return requests_; }
    QByteArrayList requestTargets() const;
    // Bounded waits that keep the event loop running; false on timeout.
    bool waitForRequests(std::size_t count, int timeoutMs = 5000);
    bool waitForHeld(int timeoutMs = 5000);

    // TLS and socket errors seen on the host's side, for failure messages.
    const QStringList& errors() const { return errors_; }

signals:
    void requestReceived(const QByteArray& target);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Exchange
    {
        QByteArray received;
        bool answered = false;
        QByteArray heldRest;
    };

    void onReadyRead(QSslSocket* socket);
    void answer(QSslSocket* socket, const Request& request);

    Security security_;
    std::map<QByteArray, Response> routes_;
    std::map<QByteArray, Handler> handlers_;
    std::map<QSslSocket*, Exchange> exchanges_;
    std::vector<Request> requests_;
    QStringList errors_;
};
