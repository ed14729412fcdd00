/*
 * Serves scripted HTTP responses on loopback, plain or over TLS, one request per connection. Each
 * socket has an entry in exchanges_ that gathers bytes until the request is whole; the request is
 * then recorded and answered by a handler, a fixed route or a 404, in that order. The connection
 * closes after the response, unless the response holds back part of its body, which then waits for
 * release(). The entry disappears when the socket disconnects, so code that closes sockets must
 * not rely on it afterwards.
 */
#include "fake_web_host.h"

#include "test_certificates.h"
#include "event_wait.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTest>
#include <QUrlQuery>

namespace {

// Requests are a few hundred bytes; a client that sends more is not one of ours.
constexpr qsizetype maxRequestSize = 64 * 1024;
// The first byte of a TLS record that carries a handshake.
constexpr char tlsHandshake = 0x16;

QString itemOf(const QByteArray& encoded, const QString& name)
{
    // Forms encode blanks as "+", which the query parser keeps.
    QByteArray plain = encoded;
    // Done before percent decoding, so an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    plain.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(plain)).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

QByteArray FakeWebHost::Request::header(const QByteArray& name) const
{
    // The first header of that name wins, whatever its case; a missing header and an empty one
    // both give an empty array.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray FakeWebHost::Request::path() const
{
    // Handlers and routes are looked up by this part alone: "/a?x=1" is served as "/a".
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QString FakeWebHost::Request::queryItem(const QString& name) const
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? QString() : itemOf(target.mid(query + 1), name);
}

QString FakeWebHost::Request::formItem(const QString& name) const
{
    return itemOf(body, name);
}

FakeWebHost::FakeWebHost(Security security, QObject* parent) : QTcpServer(parent), security_(security) {}

FakeWebHost::~FakeWebHost()
{
    for (auto& [socket, exchange] : exchanges_) {
        // Aborting can emit disconnected, whose slot erases from exchanges_ and would upset this
        // loop, so the connections are cut first.
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
}

bool FakeWebHost::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

QUrl FakeWebHost::url(const QString& pathAndQuery) const
{
    const QString scheme = security_ == Security::Plain ? QStringLiteral("http") : QStringLiteral("https");
    // The path must bring its own leading slash. It is filled in last, so a "%20" in it is not
    // taken for a place marker.
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port()).arg(pathAndQuery));
}

QSslConfiguration FakeWebHost::clientConfiguration()
{
    return test_certificates::clientConfiguration();
}

void FakeWebHost::route(const QByteArray& path, const Response& response)
{
    routes_[path] = response;
}

void FakeWebHost::serve(const QByteArray& path, const QByteArray& body, const QByteArray& contentType)
{
    Response response;
    response.headers = {{"Content-Type", contentType}};
    response.body = body;
    route(path, response);
}

void FakeWebHost::redirect(const QByteArray& path, int status, const QByteArray& location)
{
    Response response;
    response.status = status;
    // Any status other than 301 gets the reason "Found".
    response.reason = status == 301 ? "Moved Permanently" : "Found";
    response.headers = {{"Location", location}};
    response.body = "moved";
    route(path, response);
}

void FakeWebHost::handle(const QByteArray& path, Handler handler)
{
    // A handler takes precedence over a route for the same path.
    handlers_[path] = std::move(handler);
}

void FakeWebHost::fail(const QByteArray& path, int status, const QByteArray& reason)
{
    Response response;
    response.status = status;
    response.reason = reason;
    response.headers = {{"Content-Type", "text/html"}};
    response.body = "<html><body>" + reason + "</body></html>";
    route(path, response);
}

QByteArrayList FakeWebHost::requestTargets() const
{
    QByteArrayList targets;
    for (const Request& request : requests_)
        targets << request.target;
    return targets;
}

bool FakeWebHost::waitForRequests(std::size_t count, int timeoutMs)
{
    return mahjong::test::waitFor([this, count] { return requests_.size() >= count; }, timeoutMs);
}

bool FakeWebHost::waitForHeld(int timeoutMs)
{
    return mahjong::test::waitFor(
        [this] {
            // The held part alone is not enough: the bytes before it must also have left the
            // socket's buffers, and with TLS the encrypted buffer too.
            for (const auto& [socket, exchange] : exchanges_)
                if (!exchange.heldRest.isEmpty() && socket->bytesToWrite() == 0
                    && (!socket->isEncrypted() || socket->encryptedBytesToWrite() == 0))
                    return true;
            return false;
        },
        timeoutMs);
}

void FakeWebHost::release()
{
    // Closing may end an exchange at once: collect first, then close.
    std::vector<QSslSocket*> held;
    for (auto& [socket, exchange] : exchanges_) {
        if (exchange.heldRest.isEmpty())
            continue;
        // Emptying heldRest while writing it keeps a second release() from sending it again.
        socket->write(std::exchange(exchange.heldRest, QByteArray()));
        held.push_back(socket);
    }
    // Closes only after the rest just written has gone out.
    for (QSslSocket* socket : held)
        socket->disconnectFromHost();
}

void FakeWebHost::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        errors_ << socket->errorString();
        delete socket;
        return;
    }
    // The entry must exist before any signal of the socket can arrive.
    exchanges_[socket] = Exchange{};
    connect(socket, &QIODevice::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        exchanges_.erase(socket);
        // The socket is still emitting this signal, so its deletion waits for the event loop.
        socket->deleteLater();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // A client that closes its end is a normal finish, not an error to report.
        if (error != QAbstractSocket::RemoteHostClosedError)
            errors_ << socket->errorString();
    });
    if (security_ == Security::Plain)
        return;

    test_certificates::useServerIdentity(
        *socket, security_ == Security::Tls ? QStringLiteral("server") : QStringLiteral("untrusted-server"));
    connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& sslErrors) {
        for (const QSslError& error : sslErrors)
            errors_ << error.errorString();
    });
    socket->startServerEncryption();
}

void FakeWebHost::onReadyRead(QSslSocket* socket)
{
    // Aborting can erase this entry, so every abort below is followed by a return that leaves the
    // reference alone.
    Exchange& exchange = exchanges_[socket];
    exchange.received += socket->readAll();
    // Only one request is served per connection; bytes after it are not parsed.
    if (exchange.answered)
        return;
    // A TLS client greeting a plain server would never send the blank line awaited below; dropping
    // it makes it fail at once.
    if (security_ == Security::Plain && exchange.received.startsWith(tlsHandshake)) {
        socket->abort();
        return;
    }
    if (exchange.received.size() > maxRequestSize) {
        errors_ << QStringLiteral("request too large");
        socket->abort();
        return;
    }
    const qsizetype end = exchange.received.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    const QList<QByteArray> lines = exchange.received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    // value() gives an empty array when the part is missing, so a malformed request line does not
    // read out of range.
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon separates, so "Host: localhost:80" keeps "localhost:80" as its
        // value. Lines without a name before the colon are skipped.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // The body, once all of it is there; the size cap above bounds what is waited for.
    bool lengthOk = true;
    // Without the header the conversion fails and length is 0, which means no body; the check
    // below therefore reports only a header that is present and bad.
    const qsizetype length = request.header("Content-Length").toLongLong(&lengthOk);
    const qsizetype bodyStart = end + 4;
    if (!request.header("Content-Length").isEmpty() && (!lengthOk || length < 0 || length > maxRequestSize)) {
        errors_ << QStringLiteral("bad Content-Length");
        socket->abort();
        return;
    }
    if (lengthOk && length > 0) {
        // With a length of 10 and 6 bytes there, nothing is marked as answered, and the next
        // readyRead parses the request again from its start.
        if (exchange.received.size() - bodyStart < length)
            return;
        request.body = exchange.received.mid(bodyStart, length);
    }
    exchange.answered = true;
    // Recorded before it is answered, so a handler already finds its own request in the list.
    requests_.push_back(request);
    answer(socket, request);
    // Closing may already have erased the exchange; the target comes from the local request, which
    // is still valid.
    emit requestReceived(request.target);
}

void FakeWebHost::answer(QSslSocket* socket, const Request& request)
{
    const QByteArray path = request.path();
    Response response;
    if (const auto handler = handlers_.find(path); handler != handlers_.end()) {
        response = handler->second(request);
    } else if (const auto found = routes_.find(path); found != routes_.end()) {
        response = found->second;
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "not found";
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    // A declared length may differ from the real one: 10 declared for a body of 5 looks to the
    // client like a transfer cut short.
    const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";

    // With a body of 10 bytes and holdAfter 4, the headers and 4 bytes go out and 6 stay in
    // heldRest. A negative value, or one not below the body's size, sends everything, so a held
    // rest is never empty, as waitForHeld() and release() need.
    if (response.holdAfter >= 0 && response.holdAfter < response.body.size()) {
        socket->write(head + response.body.left(response.holdAfter));
        exchanges_[socket].heldRest = response.body.mid(response.holdAfter);
        return;
    }
    socket->write(head + response.body);
    // The socket closes only once the pending bytes are written.
    socket->disconnectFromHost();
}
