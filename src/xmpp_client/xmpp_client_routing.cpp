// The reading loop of XMPPClient, the routing of elements once Ready, IQ tracking and writing.

#include "xmpp_client/xmpp_client.h"

#include "base/log.h"
#include "xmpp/iq.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/message_stanza.h"
#include "xmpp/presence_stanza.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stanza_parser.h"
#include "xmpp/stream_error.h"
#include "xmpp/stream_error_element.h"

#include <QDebug>

#include <stdexcept>

namespace {

bool isIq(int type)
{
    // Depends on the order of the enumerators: the values from IQ to IQ_SEARCH must all be IQ
    // kinds, and IQ_INSTANT_ROOM lies apart and is named. An IQ kind added elsewhere must be named
    // here too, or send does not record its addressee and routeElement does not match its replies.
    return (type >= xmpp::StreamElement::IQ && type <= xmpp::StreamElement::IQ_SEARCH)
           || type == xmpp::StreamElement::IQ_INSTANT_ROOM;
}

QString describe(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}

} // namespace

QString XMPPClient::nextId()
{
    // One counter serves IQs, messages and room presences, so their ids do not collide with each
    // other.
    return QString::number(++lastIqId);
}

void XMPPClient::registerIqHandler(const QString& id, const IqHandler& handler)
{
    // The addressee is known only when send has just recorded a get or set under this id. For any
    // other id a null address is stored, which dispatchIqReply reads as a request to the own
    // account or the server.
    PendingIq request{id == lastRequestId ? lastRequestTo : XMPPJid(), handler};
    iqHandlers.insert_or_assign(id, std::move(request));
}

void XMPPClient::sendIq(xmpp::Stanza& iq, const IqHandler& handler)
{
    // The order of these three steps matters: send records the addressee under the new id, and
    // registerIqHandler then looks it up by that id. Registering first would store a null address,
    // and a reply from the real addressee could be rejected.
    iq.id = nextId();
    send(iq);
    registerIqHandler(iq.id, handler);
}

void XMPPClient::send(const xmpp::StreamElement& element)
{
    // The element is dropped with a debug line and no exception, so callers that must report the
    // failure, such as sendMessage, test clientState themselves.
    if (clientState == Disconnected || clientState == Closing || !writer) {
        qDebug().noquote() << QStringLiteral("can't write in state ") << clientState;
        return;
    }
    if (isIq(element.type())) {
        const auto& iq = static_cast<const xmpp::Stanza&>(element);
        // Results and errors expect no reply, so they must not overwrite the addressee that
        // registerIqHandler is about to read.
        if (iq.stanzaType == u"get" || iq.stanzaType == u"set") {
            lastRequestId = iq.id;
            lastRequestTo = iq.to;
        }
    }
    // A failed write does not reach the caller as an exception. It is reported through xmppError
    // and ends the connection, so the state may have changed by the time send returns.
    try {
        writer->write(element);
    } catch (const std::runtime_error& e) {
        const QString text = QStringLiteral("write failed with message: %1").arg(describe(e));
        qCritical().noquote() << QStringLiteral("\"%1\"").arg(text);
        emit xmppError(ConnectionFailed, text);
        disconnectFromHost();
    }
}

void XMPPClient::socketReadyRead()
{
    receive(socket.readAll());
}

void XMPPClient::receive(const QByteArray& bytes)
{
    // Formatting every chunk costs as much as reading it, so it is done only when debug lines are kept.
    if (minLogLevel() <= log_level::debug) {
        qDebug().noquote() << QStringLiteral("readyRead");
        qDebug().noquote() << QStringLiteral("\"%1\"").arg(QString::fromUtf8(bytes));
    }
    if (clientState == Disconnected || clientState == Closing)
        return;
    // A chunk may hold part of an element or several; the reader keeps the bytes, and readBuffered
    // takes out whatever is complete.
    reader.addData(bytes);
    readBuffered();
}

void XMPPClient::readBuffered()
{
    // A closed or closing stream reads nothing more: whatever the server still sends has no one to answer it.
    while (clientState != Disconnected && clientState != Closing) {
        // Each round takes one element. The loop condition is tested again after each, because
        // handling an element may close the connection while more input is still buffered.
        xmpp::StreamReader::result_t result;
        try {
            result = reader.next();
        } catch (const xmpp::stream_error& e) {
            failStream(e.code, e.text, describe(e));
            return;
        } catch (const xmpp::stanza_error& e) {
            qDebug().noquote() << describe(e);
            // A stanza error costs just that stanza: the sender gets an error reply and reading
            // goes on.
            answerStanzaError(e);
            continue;
        } catch (const xmpp::malformed_stanza& e) {
            dropMalformed(e);
            continue;
        } catch (const std::exception& e) {
            // Any other exception from the reader ends the stream, whereas the same kind of
            // exception from handleElement below loses a single element.
            failStream(xmpp::StreamError::UNDEFINED_CONDITION, QString(), describe(e));
            return;
        }

        switch (result) {
        case xmpp::StreamReader::NeedMoreData:
            qDebug().noquote() << QStringLiteral("NeedMoreData");
            return;
        case xmpp::StreamReader::EndOfStream:
            qDebug().noquote() << QStringLiteral("EndOfStream");
            disconnectFromHost();
            return;
        case xmpp::StreamReader::ElementReady:
            break;
        }

        try {
            handleElement(*reader.element());
        } catch (const xmpp::stanza_error& e) {
            qDebug().noquote() << describe(e);
            answerStanzaError(e);
        } catch (const xmpp::stream_error& e) {
            failStream(e.code, e.text, describe(e));
            return;
        } catch (const std::exception& e) {
            // A fault of a receiver, not of the stream: that element is lost, the stream goes on.
            qWarning().noquote() << QStringLiteral("Handling an XMPP element failed:") << describe(e);
        }
    }
}

void XMPPClient::dropMalformed(const xmpp::malformed_stanza& e)
{
    // Another entity's broken stanza: dropped; only a request still needs its answer. A reply to a pending
    // request that could be parsed but not represented is dropped silently, so that a forged one cannot cancel
    // the request.
    const QString sender = !e.unread ? QString()
                           : e.from.isNull() ? QStringLiteral(" without sender")
                                             : QStringLiteral(" from \"%1\"").arg(e.from);
    qWarning().noquote() << QStringLiteral("Dropped a malformed %1%2:")
                                .arg(xmpp::stanza_error::kindName(e.stanzaType), sender)
                         << e.text;
    // Messages and presences are not answered, nor is an IQ without an id, since its sender could
    // not match the answer to a request.
    if (e.stanzaType != xmpp::stanza_error::IQ || e.id.isEmpty())
        return;
    if (e.unread && (e.type == u"result" || e.type == u"error")) {
        failUnreadReply(e);
        return;
    }
    // An id found in iqHandlers is taken for a reply to one of our requests and gets no answer;
    // with any other id the stanza counts as a request and is answered with bad-request.
    if (!iqHandlers.contains(e.id))
        answerStanzaError(
            xmpp::stanza_error(xmpp::stanza_error::IQ, xmpp::Stanza::MODIFY, xmpp::Stanza::BAD_REQUEST, e.id));
}

void XMPPClient::failUnreadReply(const xmpp::malformed_stanza& e)
{
    // A reply too large to read, from the request's addressee, reaches the request as a refusal to wait on, so
    // that the request ends; its sender is checked as any reply's is.
    xmpp::Iq refusal(e.id, XMPPJid(), QStringLiteral("error"));
    // With no sender given, refusal.from stays null, which dispatchIqReply accepts only where a
    // reply without sender is allowed. A sender that cannot be parsed matches no addressee, so the
    // pending request is left alone.
    try {
        if (!e.from.isNull())
            refusal.from = xmpp::jidFromString(e.from);
    } catch (const std::exception&) {
        return;
    }
    // The error type makes dispatchIqReply take this as a reply and lets isUnusable recognise it
    // as a refusal.
    refusal.errorType = xmpp::Stanza::WAIT;
    refusal.errorCondition = xmpp::Stanza::RESOURCE_CONSTRAINT;
    // As for a reply that was read: a handler's fault loses this reply, not the stream.
    try {
        // This runs inside a catch block of readBuffered, whose neighbouring catch blocks do not
        // cover it, so exceptions from the handler have to be caught here.
        dispatchIqReply(refusal);
    } catch (const xmpp::stream_error& error) {
        failStream(error.code, error.text, describe(error));
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Handling an XMPP element failed:") << describe(error);
    }
}

void XMPPClient::failStream(int condition, const QString& text, const QString& description)
{
    qDebug().noquote() << description;
    xmpp::StreamError error;
    error.condition = static_cast<xmpp::StreamError::error_t>(condition);
    error.text = text;
    // The error must be sent before disconnecting, because send drops everything once the state is
    // Closing or Disconnected. The signal comes last, so its receivers run after the disconnect
    // was requested.
    send(error);
    disconnectFromHost();
    emit xmppError(ConnectionFailed, description);
}

void XMPPClient::answerStanzaError(const xmpp::stanza_error& error)
{
    std::unique_ptr<xmpp::Stanza> reply;
    switch (error.stanzaType) {
    case xmpp::stanza_error::MESSAGE:
        reply = std::make_unique<xmpp::MessageStanza>();
        break;
    case xmpp::stanza_error::IQ:
        reply = std::make_unique<xmpp::Iq>();
        break;
    case xmpp::stanza_error::PRESENCE:
        reply = std::make_unique<xmpp::PresenceStanza>();
        break;
    }
    // A kind outside the three cases leaves the pointer null, and nothing is sent.
    if (!reply)
        return;
    reply->stanzaType = QStringLiteral("error");
    reply->id = error.id;
    reply->errorType = error.errorType;
    reply->errorCondition = error.errorCondition;
    send(*reply);
}

void XMPPClient::handleElement(const xmpp::StreamElement& element)
{
    // The server's own stream error ends the stream in every state, with its text.
    if (clientState == Ready || element.type() == xmpp::StreamElement::STREAM_ERROR)
        routeElement(element);
    else
        handleLoginElement(element);
}

bool XMPPClient::dispatchIqReply(const xmpp::Iq& iq)
{
    // Requests from others stop here, so a get or set whose id happens to equal one of ours cannot
    // use up the pending handler.
    if (iq.stanzaType != u"result" && iq.errorType == xmpp::Stanza::ERROR_TYPE_NONE)
        return false;
    const auto found = iqHandlers.find(iq.id);
    if (found == iqHandlers.end())
        return false;
    // This refers into the map entry and must not be used after the erase below.
    const XMPPJid& expected = found->second.to;
    // Requests without an addressee are answered without a sender, by the own account or by the server;
    // a request to the own bare address may be answered without a sender too (RFC 6120, 8.1.2.1).
    const XMPPJid ownAccount = boundJid.bare();
    // A request to "muc.example" accepts only a reply from "muc.example". One without addressee
    // accepts no sender, the own bare address or the server. One to the own bare address accepts
    // that address or no sender.
    const bool fromAddressee = expected.isNull()
                                   ? iq.from.isNull() || iq.from == ownAccount || iq.from == serverJid()
                                   : iq.from == expected || (iq.from.isNull() && expected == ownAccount);
    if (!fromAddressee) {
        qWarning().noquote() << QStringLiteral("IQ reply from") << QStringLiteral("\"%1\"").arg(iq.from.toString())
                             << QStringLiteral("to a request sent to")
                             << QStringLiteral("\"%1\"").arg(expected.toString());
        // The entry stays in the map, so the reply from the real addressee can still arrive.
        return false;
    }
    // The handler is moved out and its entry erased before the call. Handlers may send further
    // requests, as onDiscoInfoResult does, and so change the map while they run; and an id is
    // served once even if its handler throws.
    const IqHandler handler = std::move(found->second.handler);
    iqHandlers.erase(found);
    handler(&iq);
    return true;
}

void XMPPClient::routeElement(const xmpp::StreamElement& element)
{
    using xmpp::StreamElement;
    const int type = element.type();
    // Replies to pending requests are taken out first. A roster result with a handler goes to that
    // handler, and only other roster IQs reach handleRosterPush below.
    if (isIq(type) && dispatchIqReply(static_cast<const xmpp::Iq&>(element)))
        return;

    switch (type) {
    case StreamElement::STREAM_ERROR: {
        emit xmppError(ConnectionFailed, static_cast<const xmpp::StreamError&>(element).text);
        disconnectFromHost();
        return;
    }
    case StreamElement::MESSAGE: {
        const auto& message = static_cast<const xmpp::MessageStanza&>(element);
        // Error messages are dropped here without a signal.
        if (message.errorType != xmpp::Stanza::ERROR_TYPE_NONE)
            return;
        emit messageReceived(XMPPMessage(message, reader.language()));
        return;
    }
    case StreamElement::PRESENCE:
    case StreamElement::MUC_PRESENCE:
        routePresence(element);
        return;
    case StreamElement::IQ_ROSTER:
        rosterExtension.handleRosterPush(&static_cast<const xmpp::Iq&>(element));
        return;
    default:
        break;
    }

    // The cast to Stanza below is valid only for types from STANZA upwards, so lower values must
    // be turned away first.
    if (type < StreamElement::STANZA)
        throw xmpp::stream_error(xmpp::StreamError::UNDEFINED_CONDITION,
                                 QStringLiteral("unexpected non-stanza stream element"));
    const auto& stanza = static_cast<const xmpp::Stanza&>(element);
    // Both exceptions are caught in readBuffered: this one becomes an error reply and the stream
    // continues, while the stream_error after it ends the connection.
    if (isIq(type))
        throw xmpp::stanza_error(xmpp::stanza_error::IQ, xmpp::Stanza::CANCEL, xmpp::Stanza::FEATURE_NOT_IMPLEMENTED,
                                 stanza.id);
    throw xmpp::stream_error(xmpp::StreamError::UNSUPPORTED_STANZA_TYPE, QStringLiteral("unexpected stanza element type"));
}

void XMPPClient::routePresence(const xmpp::StreamElement& element)
{
    const auto& stanza = static_cast<const xmpp::PresenceStanza&>(element);
    const QString sender = QStringLiteral("\"%1\"").arg(stanza.from.toString());
    switch (stanza.presenceType()) {
    case xmpp::PresenceStanza::AVAILABLE:
    case xmpp::PresenceStanza::UNAVAILABLE:
        emit presence(XMPPPresence(stanza));
        qDebug().noquote() << QStringLiteral("Presence");
        return;
    case xmpp::PresenceStanza::SUBSCRIBE:
        // Nothing is answered here; the receiver of the signal decides, and authorize sends the
        // decision.
        emit authorizationRequestReceived(stanza.from);
        qDebug().noquote() << QStringLiteral("Subscribe") << sender;
        return;
    case xmpp::PresenceStanza::SUBSCRIBED:
        qDebug().noquote() << QStringLiteral("Subscribed") << sender;
        return;
    case xmpp::PresenceStanza::UNSUBSCRIBE:
        qDebug().noquote() << QStringLiteral("Unsubscribe") << sender;
        return;
    case xmpp::PresenceStanza::UNSUBSCRIBED:
        qDebug().noquote() << QStringLiteral("Unsubscribed") << sender;
        return;
    case xmpp::PresenceStanza::PROBE:
        // A probe is answered with the complete own presence, built as for any change of state.
        sendPresence();
        qDebug().noquote() << QStringLiteral("Presence probe");
        return;
    case xmpp::PresenceStanza::ERROR:
        qDebug().noquote() << QStringLiteral("Presence error");
        // Errors share the signal with ordinary presences; XMPPConference tells them apart by
        // state and reads refused joins from them.
        emit presence(XMPPPresence(stanza));
        return;
    }
}
