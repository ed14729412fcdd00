// The login half of XMPPClient: what the client does with each element before it is Ready.

#include "xmpp_client/xmpp_client.h"

#include "xmpp/iq_bind.h"
#include "xmpp/iq_session.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/sasl_failure.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_error.h"
#include "xmpp/stream_features.h"
#include "xmpp/tls_start.h"

#include <QDebug>

// Takes a login forward one element at a time: features, TLS, features on the encrypted stream,
// PLAIN, features on the authenticated stream, bind, a session if required, then Ready. The casts
// rely on type() naming the real class. Whatever has no place here leaves the switch and is
// answered with the stream error at the end.
void XMPPClient::handleLoginElement(const xmpp::StreamElement& element)
{
    using xmpp::StreamElement;
    switch (element.type()) {
    case StreamElement::STREAM_FEATURES:
        handleFeatures(static_cast<const xmpp::StreamFeatures&>(element));
        return;
    case StreamElement::TLS_PROCEED:
        qDebug().noquote() << QStringLiteral("Proceed with TLS received");
        // Only starts the handshake; the login resumes in socketEncrypted, which opens the next
        // stream.
        socket.startClientEncryption();
        return;
    case StreamElement::TLS_FAILURE:
        qDebug().noquote() << QStringLiteral("TLS Failure received");
        disconnectFromHost();
        return;
    case StreamElement::SASL_ABORT:
        qDebug().noquote() << QStringLiteral("SASL Authentication aborted");
        disconnectFromHost();
        return;
    case StreamElement::SASL_SUCCESS:
        authRetryTimer->stop();
        qDebug().noquote() << QStringLiteral("SASL Authentication success");
        // The new stream discards the reader's input, this element with it: nothing may touch it after this.
        openStream();
        return;
    case StreamElement::SASL_FAILURE:
        handleSaslFailure(static_cast<const xmpp::SASLFailure&>(element));
        return;
    case StreamElement::IQ_BIND:
        handleBindReply(static_cast<const xmpp::Iq&>(element));
        return;
    case StreamElement::IQ_SESSION:
        handleSessionReply(static_cast<const xmpp::Iq&>(element));
        return;
    case StreamElement::IQ: {
        // Servers answer the session request with an empty result, and may refuse either request with an
        // error that holds no payload: the parser cannot tell such replies apart by their content.
        const auto& iq = static_cast<const xmpp::Iq&>(element);
        // Without the empty test, an IQ with no id would equal the cleared id and pass for a
        // session reply.
        if (!sessionRequestId.isEmpty() && iq.id == sessionRequestId) {
            handleSessionReply(iq);
            return;
        }
        // Only errors may pass, since handleBindReply casts a successful reply to IqBind and this
        // element is a plain Iq. It throws on an error, so control does not come back here; an
        // empty result to the bind request falls through to the stream error.
        if (!bindRequestId.isEmpty() && iq.id == bindRequestId && iq.errorType != xmpp::Stanza::ERROR_TYPE_NONE)
            handleBindReply(iq);
        break;
    }
    default:
        break;
    }
    throw xmpp::stream_error(xmpp::StreamError::NOT_AUTHORIZED, QString());
}

// Runs for the features of each stream, so up to three times in a login: in Connecting it asks for
// TLS, in TlsStarting it authenticates, in Authenticating it binds.
void XMPPClient::handleFeatures(const xmpp::StreamFeatures& features)
{
    qDebug().noquote() << QStringLiteral("Features received");
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    qDebug().noquote() << QStringLiteral("\ttls_available: ") + flag(features.startTls)
                              + QStringLiteral("\n\ttls_required: ") + flag(features.tlsRequired);
    for (const QString& mechanism : features.mechanisms)
        qDebug().noquote() << QStringLiteral("\tmechanism: ") << QStringLiteral("\"%1\"").arg(mechanism);

    if (!socket.isEncrypted()) {
        // The password goes out in SASL PLAIN, so without the loopback exception every policy requires TLS.
        const int policy = plaintextAllowed() ? tlsPolicy : int(TlsRequired);
        bool startTls = false;
        // With TlsNever and a remote server, policy is already TlsRequired here. A number outside
        // the enum therefore gets to the default branch only on the permitted loopback connection,
        // where it goes on without TLS.
        switch (policy) {
        case TlsRequired:
            if (!features.startTls)
                throw xmpp::stream_error(xmpp::StreamError::POLICY_VIOLATION, QStringLiteral("TLS required"));
            startTls = true;
            break;
        case TlsWhenOffered:
            startTls = features.startTls;
            break;
        case TlsNever:
            if (features.tlsRequired)
                throw xmpp::stream_error(xmpp::StreamError::POLICY_VIOLATION, QStringLiteral("won't use TLS"));
            break;
        default:
            break;
        }
        if (startTls) {
            clientState = TlsStarting;
            send(xmpp::TLSStart());
            // The mechanisms offered in the clear are not looked at; those on the encrypted stream
            // count.
            return;
        }
    }

    switch (clientState) {
    // Still Connecting at this point means that TLS was skipped on a loopback connection.
    case Connecting:
    case TlsStarting:
        if (!features.mechanisms.contains(QStringLiteral("PLAIN")))
            throw xmpp::stream_error(xmpp::StreamError::POLICY_VIOLATION, QStringLiteral("PLAIN auth required"));
        clientState = Authenticating;
        sendAuth();
        return;
    // SASL success opens a new stream but leaves the state alone, so features that arrive in
    // Authenticating belong to the authenticated stream.
    case Authenticating: {
        if (!features.bind)
            throw xmpp::stream_error(xmpp::StreamError::POLICY_VIOLATION, QStringLiteral("bind feature required"));
        clientState = Binding;
        // A session offered but marked optional gives false, and the bind reply then leads
        // straight to Ready.
        sessionRequired = features.session && !features.sessionOptional;
        // This id is kept apart from iqHandlers because login replies are matched in
        // handleLoginElement.
        bindRequestId = nextId();
        xmpp::IqBind bind(bindRequestId, XMPPJid(), QStringLiteral("set"));
        bind.resource = requestedResource;
        send(bind);
        return;
    }
    default:
        return;
    }
}

// Reached from handleFeatures for the first attempt and from login() for credentials given while
// Authenticating.
void XMPPClient::sendAuth()
{
    if (!socket.isEncrypted() && !plaintextAllowed()) {
        // Unreachable through the features above; kept so that no path can put a password on the wire in clear.
        qWarning().noquote() << QStringLiteral("Refusing to send XMPP credentials over an unencrypted connection");
        disconnectFromHost();
        return;
    }
    if (!socket.isEncrypted())
        qWarning().noquote() << QStringLiteral("XMPP login in plain text to the loopback server")
                             << QStringLiteral("\"%1\"").arg(host);
    // This attempt ends the wait begun by an earlier rejection; another rejection starts it anew.
    authRetryTimer->stop();
    xmpp::SASLAuth auth;
    auth.mechanism = QStringLiteral("PLAIN");
    // The part before the first NUL is the authorization identity, left empty so that the server
    // derives it from the user name. User "7" with password "ab" gives the five bytes 00 37 00 61
    // 62.
    auth.payload = QByteArray(1, '\0') + userName.toUtf8() + QByteArray(1, '\0') + password.toUtf8();
    send(auth);
}

void XMPPClient::handleSaslFailure(const xmpp::SASLFailure& failure)
{
    qDebug().noquote() << QStringLiteral("SASL Authentication failure");
    switch (failure.condition) {
    case xmpp::SASLFailure::INVALID_AUTHZID:
    case xmpp::SASLFailure::NOT_AUTHORIZED:
    case xmpp::SASLFailure::TEMPORARY_AUTH_FAILURE:
        // The stream waits for new credentials, but not for ever.
        authRetryTimer->start(authRetryTimeout);
        // The timer must already be running: a slot may call login() from within this signal, and
        // sendAuth then stops it. Started afterwards, it would run on during the new attempt and
        // could close the stream after 30000 ms.
        emit xmppError(AuthRetry, QStringLiteral("retry auth"));
        return;
    default:
        // Emitted before closing, so that the reason reaches the caller ahead of connectionEnded.
        emit xmppError(ConnectionFailed, QStringLiteral("PLAIN auth failed"));
        disconnectFromHost();
        return;
    }
}

// The error check has to come first, because a refusal may be a plain Iq and the cast to IqBind
// below is only valid for a reply that carries the bind payload.
void XMPPClient::handleBindReply(const xmpp::Iq& iq)
{
    if (iq.errorType != xmpp::Stanza::ERROR_TYPE_NONE)
        throw xmpp::stream_error(xmpp::StreamError::UNDEFINED_CONDITION, QStringLiteral("bind failed"));
    if (iq.stanzaType != u"result")
        throw xmpp::stanza_error(xmpp::stanza_error::IQ, xmpp::Stanza::WAIT, xmpp::Stanza::UNEXPECTED_REQUEST, iq.id);
    bindRequestId.clear();
    boundJid = static_cast<const xmpp::IqBind&>(iq).jid;
    reader.setOwnAddress(boundJid);
    if (sessionRequired) {
        sessionRequestId = nextId();
        send(xmpp::IqSession(sessionRequestId, XMPPJid(), QStringLiteral("set")));
        return;
    }
    becomeReady();
}

// Reads only fields of Iq and casts to nothing, since a successful reply may be an empty result
// without a session payload.
void XMPPClient::handleSessionReply(const xmpp::Iq& iq)
{
    if (iq.errorType != xmpp::Stanza::ERROR_TYPE_NONE)
        throw xmpp::stream_error(xmpp::StreamError::UNDEFINED_CONDITION, QStringLiteral("session failed"));
    if (iq.stanzaType != u"result")
        throw xmpp::stanza_error(xmpp::stanza_error::IQ, xmpp::Stanza::WAIT, xmpp::Stanza::UNEXPECTED_REQUEST, iq.id);
    sessionRequestId.clear();
    becomeReady();
}

void XMPPClient::becomeReady()
{
    // connected() is emitted inside this call, so directly connected slots run before the first
    // presence goes out. If one of them disconnects, send() drops that presence, as it writes
    // nothing in Closing or Disconnected.
    setState(Ready);
    sendPresence();
}
