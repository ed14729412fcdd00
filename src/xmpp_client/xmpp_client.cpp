/*
 * Drives the socket and the connection's state from the first connect to the final report.
 * connectToHost starts the socket, socketConnected opens the first stream and socketEncrypted
 * opens another once TLS is up; in between, the login code moves clientState on as elements
 * arrive. An end, whether asked for or caused by an error or a loss, goes through
 * cleanUpConnection, which fails the waiting IQ handlers, returns to Disconnected and emits
 * connectionEnded. Queued socket reports can arrive late, so the slots check the state before they
 * act.
 */
#include "xmpp_client/xmpp_client.h"

#include <QDebug>
#include <QHostAddress>
#include <QMetaEnum>
#include <QSslConfiguration>

XMPPClient::XMPPClient(QObject* parent, Clock& clock)
    : QObject(parent)
{
    // A queued connection copies its arguments through the meta-type system, so the error type
    // must be registered for errorOccurred to be delivered below.
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");

    // Queued, so that no slot runs inside the socket's own emission and each may replace the writer or
    // close the socket freely.
    connect(&socket, &QSslSocket::connected, this, &XMPPClient::socketConnected, Qt::QueuedConnection);
    connect(&socket, &QSslSocket::readyRead, this, &XMPPClient::socketReadyRead, Qt::QueuedConnection);
    connect(&socket, &QSslSocket::disconnected, this, &XMPPClient::socketDisconnected, Qt::QueuedConnection);
    connect(&socket, &QSslSocket::errorOccurred, this, &XMPPClient::onSocketError, Qt::QueuedConnection);
    connect(&socket, &QSslSocket::encrypted, this, &XMPPClient::socketEncrypted, Qt::QueuedConnection);
    // Direct, unlike the others: the slot only reports and leaves the socket alone. It does not
    // call ignoreSslErrors, so a certificate that fails the checks ends the handshake.
    connect(&socket, &QSslSocket::sslErrors, this, &XMPPClient::socketSslErrors);

    socket.setProtocol(QSsl::TlsV1_2OrLater);

    connect(&vCardExtension, &xmpp::ClientVCard::vCardReceived, this, &XMPPClient::vCardReceived);
    connect(&vCardExtension, &xmpp::ClientVCard::vCardReceivedError, this, &XMPPClient::vCardReceivedError);
    connect(&vCardExtension, &xmpp::ClientVCard::vCardRetryLater, this, &XMPPClient::vCardRetryLater);
    connect(&vCardExtension, &xmpp::ClientVCard::uploadVCardOk, this, &XMPPClient::uploadVCardOk);
    connect(&vCardExtension, &xmpp::ClientVCard::uploadVCardError, this, &XMPPClient::uploadVCardError);
    connect(&rosterExtension, &xmpp::ClientRoster::rosterReset, this, &XMPPClient::rosterReset);
    connect(&rosterExtension, &xmpp::ClientRoster::rosterUpdate, this, &XMPPClient::rosterUpdate);
    connect(&rosterExtension, &xmpp::ClientRoster::rosterUnavailable, this, &XMPPClient::rosterUnavailable);
    connect(&searchExtension, &xmpp::ClientSearch::requestSearchFormResult, this,
            &XMPPClient::requestSearchFormResult);
    connect(&searchExtension, &xmpp::ClientSearch::requestSearchFormError, this, &XMPPClient::requestSearchFormError);
    connect(&searchExtension, &xmpp::ClientSearch::searchReport, this, &XMPPClient::searchReport);
    connect(&searchExtension, &xmpp::ClientSearch::searchError, this, &XMPPClient::searchError);

    authRetryTimer = clock.createTimer([this] {
        if (clientState != Authenticating)
            return;
        qWarning().noquote() << QStringLiteral("No new credentials after a rejected XMPP login; closing the stream");
        disconnectFromHost();
    });
}

// QObject::disconnect removes the signal connections and does not close the link; that happens
// when the socket member is destroyed.
XMPPClient::~XMPPClient()
{
    // The socket's last reports must not reach a half-destroyed client.
    socket.disconnect(this);
}

void XMPPClient::connectToHost(const QString& hostName, quint16 portNumber, int policy)
{
    if (clientState != Disconnected) {
        qDebug().noquote() << QStringLiteral("Ignoring connectToHost call. UnconnectedState != ") << clientState;
        return;
    }
    clientState = Connecting;
    // Reset at the start of a connection and not at its end, because cleanUpConnection still reads
    // it after the state has become Disconnected.
    loggedIn = false;
    host = hostName;
    port = portNumber;
    tlsPolicy = policy;
    socket.connectToHost(host, port, QIODevice::ReadWrite);
}

// After a rejected login the stream stays in Authenticating, so new credentials go out on the same
// connection and sendAuth ends the retry wait.
void XMPPClient::login(const QString& user, const QString& secret)
{
    userName = user;
    password = secret;
    if (clientState == Authenticating)
        sendAuth();
}

void XMPPClient::disconnectFromHost()
{
    if (clientState == Disconnected || clientState == Closing)
        return;
    authRetryTimer->stop();
    if (socket.state() != QAbstractSocket::ConnectedState) {
        // Still looking up or connecting: the socket would never report a disconnection, so the client
        // returns to Disconnected at once.
        socket.abort();
        // Runs synchronously, so on this path connectionEnded is emitted before disconnectFromHost
        // returns. On the path below it follows the socket's own report.
        cleanUpConnection();
        return;
    }
    if ((clientState == Authenticating || clientState == Binding || clientState == Ready) && writer)
        writer->close();
    clientState = Closing;
    socket.disconnectFromHost();
}

void XMPPClient::setCaCertificates(const QList<QSslCertificate>& certificates)
{
    // Starting from the socket's current configuration keeps its other settings, such as the TLS
    // 1.2 minimum set in the constructor. The handshake checks the server against this list, so it
    // has to be set before TLS starts.
    QSslConfiguration configuration = socket.sslConfiguration();
    configuration.setCaCertificates(certificates);
    socket.setSslConfiguration(configuration);
}

// Used for Ready and Disconnected, the two states with signals; the steps between are written
// straight to clientState. The state changes before the emission, so a slot already sees the new
// one.
void XMPPClient::setState(State newState)
{
    const int oldState = clientState;
    if (oldState == newState)
        return;
    clientState = newState;
    if (newState == Ready) {
        loggedIn = true;
        emit connected();
    }
    else if (newState == Disconnected && (oldState == Ready || oldState == Closing))
        emit disconnected();
}

void XMPPClient::openStream()
{
    // A restarted stream is not closed: the old writer goes without a word.
    writer = std::make_unique<xmpp::StreamWriter>(socket.peerName(), QStringLiteral("en"));
    writer->open(&socket);
    // The server begins again with a new stream header, which must not be read as a continuation
    // of the old stream. Dropping the old input also keeps bytes received before TLS out of the
    // encrypted stream.
    reader.reset();
}

bool XMPPClient::plaintextAllowed() const
{
    return plaintextLoopbackAllowed && socket.peerAddress().isLoopback();
}

void XMPPClient::socketConnected()
{
    // The report is queued, so disconnectFromHost may have run since the socket sent it.
    if (clientState != Connecting)
        return;
    openStream();
    qDebug().noquote() << QStringLiteral("Socket connected to host") << QStringLiteral("\"%1\"").arg(socket.peerName())
                       << QStringLiteral(" on port") << socket.peerPort();
}

void XMPPClient::socketEncrypted()
{
    if (clientState == Disconnected || clientState == Closing)
        return;
    qDebug().noquote() << QStringLiteral("Socket Encrypted!!");
    // The state stays TlsStarting. The server sends its features again on this stream, and
    // handleFeatures then goes on to authentication.
    openStream();
}

void XMPPClient::socketSslErrors(const QList<QSslError>& errors)
{
    QStringList texts;
    for (const QSslError& error : errors)
        texts << error.errorString();
    emit xmppError(SslErrors, texts.join(QLatin1Char('\n')));
}

void XMPPClient::onSocketError(QAbstractSocket::SocketError se)
{
    // A socket that is already down reports no disconnection of its own in every case (refused, not found),
    // so the loss is handled here; a later disconnection report finds nothing left to do.
    if (socket.state() == QAbstractSocket::UnconnectedState && clientState != Disconnected)
        cleanUpConnection();
    // Emitted after the cleanup: if the socket is down, connectionEnded has already gone out by
    // now.
    emit socketError(se);
    qDebug().noquote() << QStringLiteral("Socket error ")
                       << QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(se));
}

void XMPPClient::socketDisconnected()
{
    // A report that arrives after a new connection has begun belongs to the old one.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        return;
    cleanUpConnection();
    qDebug().noquote() << QStringLiteral("Connection lost to host") << QStringLiteral("\"%1\"").arg(socket.peerName());
}

void XMPPClient::cleanUpConnection()
{
    // Both the error and the disconnection report can lead here for one loss. The second call
    // finds Disconnected and returns before the final report, so connectionEnded is not repeated.
    const bool ended = clientState != Disconnected;
    authRetryTimer->stop();
    bindRequestId.clear();
    sessionRequestId.clear();
    lastRequestId.clear();
    lastRequestTo = XMPPJid();
    // Handlers run while the state still says what was lost; whatever they register now is dropped too.
    std::map<QString, PendingIq> pending;
    // Handlers may register new requests while they run, so the loop walks a separate map that
    // they cannot change. For example, a vCard asked for again from vCardReceivedError while the
    // state is still Ready lands in iqHandlers and is dropped after the loop.
    pending.swap(iqHandlers);
    for (auto& [id, request] : pending) {
        // One throwing handler must not keep the others from being told, nor the client from
        // reaching Disconnected.
        try {
            request.handler(nullptr);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("IQ handler failed on a lost connection:")
                                 << QString::fromLocal8Bit(e.what());
        }
    }
    iqHandlers.clear();
    writer.reset();
    setState(Disconnected);
    if (!ended)
        return;
    if (loggedIn)
        qWarning().noquote() << QStringLiteral("The connection to the chat server was lost");
    else
        qWarning().noquote() << QStringLiteral("Logging in to the chat server failed");
    emit connectionEnded(loggedIn);
}
