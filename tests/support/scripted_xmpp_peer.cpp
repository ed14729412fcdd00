/*
 * Plays the server's side of an XMPP login on a local socket, with features and replies taken from
 * the login options, and afterwards answers stanzas through answerFunction. Bytes pass from
 * readClient() into the stream reader, which yields headers, answered with features, and elements,
 * passed to handleElement(). That records each element before the login steps see it. The flags
 * authenticated and loginDone decide which features and steps apply; incomingConnection() clears
 * both, while the recorded elements, auths and stream count run on across connections.
 */
#include "scripted_xmpp_peer.h"

#include "test_certificates.h"
#include "xmpp/exception.h"
#include "xmpp/stream_dom_reader.h"
#include "event_wait.h"

#include <QDomNamedNodeMap>
#include <QHostAddress>
#include <QTest>

#include <algorithm>

namespace {

const QString tlsNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-tls");
const QString saslNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-sasl");
const QString bindNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-bind");
const QString sessionNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-session");

QString nameOf(const QDomNode& node)
{
    // Qt leaves localName() empty for nodes made without namespace processing, so the node name
    // stands in for them.
    return node.localName().isEmpty() ? node.nodeName() : node.localName();
}

bool hasChild(const QDomElement& element, const QString& namespaceUri, const QString& name)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (child.namespaceURI() == namespaceUri && nameOf(child) == name)
            return true;
    return false;
}

} // namespace

ScriptedXmppPeer::ScriptedXmppPeer(Login options, QObject* parent)
    : QTcpServer(parent)
    , login(std::move(options))
{
}

ScriptedXmppPeer::~ScriptedXmppPeer()
{
    if (client)
        client->abort();
}

bool ScriptedXmppPeer::start()
{
    // Port 0 lets the system pick a free port, which serverPort() then tells.
    return listen(QHostAddress::LocalHost, 0);
}

void ScriptedXmppPeer::incomingConnection(qintptr descriptor)
{
    // An SSL socket starts in clear text and can switch to TLS later on the same connection. It is
    // not queued with QTcpServer, so nextPendingConnection() does not return it.
    auto* socket = new QSslSocket(this);
    // A client that has gone may come back: the new connection logs in afresh.
    if (client && client->state() == QAbstractSocket::UnconnectedState) {
        client->deleteLater();
        client = nullptr;
    }
    // One client is served at a time: while an earlier one is still connected, the newcomer's
    // socket is deleted, which closes it. This has to come before the state below is cleared, or a
    // refused connection would reset the login under way.
    if (!socket->setSocketDescriptor(descriptor) || client) {
        delete socket;
        return;
    }
    client = socket;
    authenticated = false;
    loginDone = false;
    reader = std::make_unique<xmpp::StreamDomReader>();
    test_certificates::useServerIdentity(*socket, QStringLiteral("server"));
    connect(socket, &QSslSocket::readyRead, this, &ScriptedXmppPeer::readClient);
}

void ScriptedXmppPeer::readClient()
{
    const QByteArray bytes = client->readAll();
    if (!client->isEncrypted())
        clearText += bytes;
    reader->addData(bytes);
    // One read can hold several elements or only part of one, so the loop runs until the reader
    // wants more data.
    for (;;) {
        xmpp::StreamDomReader::Result result;
        try {
            result = reader->next();
        } catch (const xmpp::Exception& e) {
            qWarning("scripted peer: the client's stream is broken: %s", e.what());
            return;
        }
        switch (result) {
        case xmpp::StreamDomReader::NeedMoreData:
        case xmpp::StreamDomReader::EndOfStream:
            return;
        case xmpp::StreamDomReader::HeaderReady:
            // A login with TLS opens three streams (at the start, after TLS, after
            // authentication), which get the ids s1, s2 and s3 on a fresh peer.
            ++streamCount;
            sendHeaderAndFeatures();
            break;
        case xmpp::StreamDomReader::ElementReady:
            handleElement(reader->takeElement());
            break;
        case xmpp::StreamDomReader::ElementDropped:
            qWarning("scripted peer: the client sent an oversized %s", qPrintable(reader->droppedName()));
            break;
        }
    }
}

void ScriptedXmppPeer::sendHeaderAndFeatures()
{
    QByteArray bytes = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                       "xmlns:stream='http://etherx.jabber.org/streams' id='s"
                       + QByteArray::number(streamCount) + "' from='" + login.domain.toUtf8()
                       + "' version='1.0' xml:lang='en'>";
    bytes += "<stream:features>";
    if (!authenticated) {
        if (login.offerTls && !client->isEncrypted()) {
            bytes += login.tlsRequired ? "<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                                       : "<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>";
        }
        bytes += "<mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>";
        for (const QString& mechanism : login.mechanisms)
            bytes += "<mechanism>" + mechanism.toUtf8() + "</mechanism>";
        bytes += "</mechanisms>";
    } else {
        if (login.bind)
            bytes += "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>";
        if (login.session == Session::Required)
            bytes += "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>";
        else if (login.session == Session::Optional)
            bytes += "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'><optional/></session>";
    }
    bytes += "</stream:features>";
    sendRaw(bytes);
}

void ScriptedXmppPeer::handleElement(const QDomElement& element)
{
    received << element;
    if (handleLoginElement(element))
        return;
    // An empty reply sends nothing, so a test can leave a request unanswered.
    if (answerFunction) {
        const QByteArray reply = answerFunction(element);
        if (!reply.isEmpty())
            sendRaw(reply);
    }
}

bool ScriptedXmppPeer::handleLoginElement(const QDomElement& element)
{
    const QString name = nameOf(element);
    const QString id = element.attribute(QStringLiteral("id"));
    if (element.namespaceURI() == tlsNs && name == u"starttls") {
        // The go-ahead must leave before encryption starts, because the client begins its
        // handshake only after reading it in clear text.
        sendRaw("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        // The client's next header comes over TLS.
        reader->reset();
        client->startServerEncryption();
        return true;
    }
    if (element.namespaceURI() == saslNs && name == u"auth") {
        auths << element.attribute(QStringLiteral("mechanism")).toUtf8() + ':'
                     + QByteArray::fromBase64(element.text().toLatin1());
        // Scripted replies are used up in order, then authentication succeeds. With one entry, the
        // first auth makes the size 1 and gets entry 0; the second makes it 2, which is past the
        // list, and gets the success. A reconnecting client goes on where the count stands.
        if (auths.size() <= login.authReplies.size()) {
            sendRaw(login.authReplies.at(auths.size() - 1));
            return true;
        }
        authenticated = true;
        // The client opens a new stream after the success, so the reader must be ready for a fresh
        // header instead of more of the old stream.
        reader->reset();
        sendRaw("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        return true;
    }
    // Once the login is done, even a bind or session request goes to answerFunction.
    if (loginDone || name != u"iq")
        return false;
    if (hasChild(element, bindNs, QStringLiteral("bind"))) {
        sendRaw(!login.bindReply.isEmpty() ? QByteArray(login.bindReply).replace("{id}", id.toUtf8())
                                           : "<iq type='result' id='" + id.toUtf8()
                                                 + "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>"
                                                 + login.boundJid.toUtf8() + "</jid></bind></iq>");
        // Only a required session keeps the login open after the bind; an optional one does not
        // hold it up.
        if (login.session != Session::Required) {
            loginDone = true;
            // The bind request is already in received, so this count is also the index of the next
            // element. After starttls, auth and bind on a fresh peer it is 3.
            loginElements = received.size();
        }
        return true;
    }
    if (hasChild(element, sessionNs, QStringLiteral("session"))) {
        // A scripted session reply leaves loginDone false, so waitForLogin() does not succeed on
        // it and a repeated request gets the same reply.
        if (!login.sessionReply.isEmpty()) {
            sendRaw(QByteArray(login.sessionReply).replace("{id}", id.toUtf8()));
            return true;
        }
        sendRaw(login.emptySessionResult
                    ? "<iq type='result' id='" + id.toUtf8() + "'/>"
                    : "<iq type='result' id='" + id.toUtf8()
                          + "'><session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>");
        loginDone = true;
        loginElements = received.size();
        return true;
    }
    return false;
}

bool ScriptedXmppPeer::waitForElements(int count, int timeoutMs)
{
    // The count covers everything received since the peer was made, login elements included; add
    // loginElements to wait for stanzas after the login.
    return mahjong::test::waitFor([&] { return received.size() >= count; }, timeoutMs);
}

bool ScriptedXmppPeer::waitForLogin(int timeoutMs)
{
    return mahjong::test::waitFor([&] { return loginDone; }, timeoutMs);
}

bool ScriptedXmppPeer::waitForDisconnect(int timeoutMs)
{
    // Having no client counts as disconnected, so this holds at once if nobody has connected yet.
    return mahjong::test::waitFor([&] { return !client || client->state() == QAbstractSocket::UnconnectedState; },
                           timeoutMs);
}

void ScriptedXmppPeer::sendRaw(const QByteArray& bytes)
{
    if (!client)
        return;
    client->write(bytes);
    client->flush();
}

void ScriptedXmppPeer::disconnectClient()
{
    // Unlike the abort() in the destructor, this lets bytes already written go out before the
    // connection closes.
    if (client)
        client->disconnectFromHost();
}

QString ScriptedXmppPeer::canonical(const QDomElement& element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << QStringLiteral(" {%1}%2=\"%3\"")
                          .arg(attribute.namespaceURI(), nameOf(attribute), attribute.value().toHtmlEscaped());
    }
    // Sorting makes the text independent of the order in which the attribute map lists them, so
    // equal elements compare equal as strings. An empty iq with id 7 in jabber:client becomes
    // <{jabber:client}iq {}id="7"></{jabber:client}iq>.
    std::sort(attributes.begin(), attributes.end());
    QString out = QStringLiteral("<{%1}%2%3>").arg(element.namespaceURI(), nameOf(element), attributes.join(QString()));
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Child order counts, but text of whitespace alone is dropped, so indentation between
        // elements makes no difference.
        if (child.isElement())
            out += canonical(child.toElement());
        else if (child.isText() && !child.nodeValue().trimmed().isEmpty())
            out += child.nodeValue().toHtmlEscaped();
    }
    return out + QStringLiteral("</{%1}%2>").arg(element.namespaceURI(), nameOf(element));
}
