/*
 * Drives one TLS-capable socket through an XMPP login and keeps what the server sends for later
 * checks. login() must run first: it connects, opens a stream, optionally upgrades to TLS,
 * authenticates and binds a resource, opening a new stream after TLS and again after
 * authentication. Incoming bytes collect in received, which each wait searches and each new stream
 * empties.
 */
#include "raw_xmpp_client.h"

#include "test_certificates.h"
#include "event_wait.h"

#include <QTest>

namespace {

// Returns false in each case, so a failing step can store its reason and return in one statement.
bool failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

RawXmppClient::RawXmppClient()
{
    QObject::connect(&socket, &QSslSocket::readyRead, &socket, [this] { received += socket.readAll(); });
}

void RawXmppClient::send(const QByteArray& xml)
{
    socket.write(xml);
    socket.flush();
}

bool RawXmppClient::waitFor(const QByteArray& text, qsizetype from, int timeoutMs)
{
    return mahjong::test::waitFor([&] { return received.indexOf(text, from) >= 0; }, timeoutMs);
}

bool RawXmppClient::openStream(QString* error)
{
    // Without this, the features of the previous stream would satisfy the wait below at once.
    received.clear();
    send("<?xml version='1.0'?><stream:stream to='localhost' xmlns='jabber:client' "
         "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>");
    if (!waitFor("</stream:features>"))
        return failed(error, QStringLiteral("no stream features: %1").arg(QString::fromUtf8(received)));
    return true;
}

bool RawXmppClient::login(const Login& login, QString* error)
{
    socket.setSslConfiguration(test_certificates::clientConfiguration());
    socket.setPeerVerifyName(QStringLiteral("localhost"));
    socket.connectToHost(QStringLiteral("127.0.0.1"), login.port);
    if (!mahjong::test::waitFor([&] { return isConnected(); }, 5000))
        return failed(error, QStringLiteral("no connection: %1").arg(socket.errorString()));
    if (!openStream(error))
        return false;
    if (login.tls) {
        send("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        if (!waitFor("<proceed"))
            return failed(error, QStringLiteral("STARTTLS refused: %1").arg(QString::fromUtf8(received)));
        received.clear();
        socket.startClientEncryption();
        // A dropped connection ends the wait early, so encryption has to be tested once more
        // afterwards.
        if (!mahjong::test::waitFor([&] { return socket.isEncrypted() || !isConnected(); }, 5000) || !socket.isEncrypted())
            return failed(error, QStringLiteral("TLS failed: %1").arg(socket.errorString()));
        if (!openStream(error))
            return false;
    }
    // SASL PLAIN separates its fields with zero bytes; the first field, the authorization
    // identity, stays empty.
    const QByteArray plain = '\0' + login.user.toUtf8() + '\0' + login.password.toUtf8();
    send("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>" + plain.toBase64() + "</auth>");
    // Waiting for either answer reports a refusal at once instead of after the timeout.
    if (!mahjong::test::waitFor([&] { return received.contains("<success") || received.contains("<failure"); }, 5000)
        || !received.contains("<success"))
        return failed(error, QStringLiteral("login refused: %1").arg(QString::fromUtf8(received)));
    if (!openStream(error))
        return false;
    // Escaping keeps a resource containing < or & from breaking the XML.
    send("<iq type='set' id='bind1'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>"
         + login.resource.toHtmlEscaped().toUtf8() + "</resource></bind></iq>");
    if (!waitFor("</jid>"))
        return failed(error, QStringLiteral("no bound address: %1").arg(QString::fromUtf8(received)));
    // Skips the 5 characters of the opening tag: found at 40, the address starts at 45.
    const qsizetype start = received.indexOf("<jid>") + 5;
    boundJid = QString::fromUtf8(received.mid(start, received.indexOf("</jid>") - start));
    return true;
}
