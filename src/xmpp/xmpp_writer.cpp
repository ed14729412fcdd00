/*
 * Serialises outgoing stream elements to XML and hands them to the connection's device.
 * StreamWriter::write() picks a helper by the element's type; the helpers for stanzas put their
 * content between writeStanzaStart() and writeStanzaEnd(). All XML goes into a memory buffer
 * first, and flush() passes it on in one piece and restarts the keep-alive timer. open() has to
 * come before write(), and after close() the opened flag stops further output.
 */
#include "xmpp/xmpp_writer.h"

#include "xmpp/condition_names.h"
#include "xmpp/iq_bind.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/message_stanza.h"
#include "xmpp/namespaces.h"
#include "xmpp/presence_stanza.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/stanza_parser.h"
#include "xmpp/stream_error_element.h"

#include <QDebug>

#include <stdexcept>

namespace xmpp {

namespace {

// An element whose own default namespace is declared right after its name.
void writeStartElementNS(XmlWriter& writer, const QString& name, const QString& namespaceUri)
{
    writer.writeStartElement(name);
    writer.writeDefaultNamespace(namespaceUri);
}

// The element needs no end tag from the caller. Attributes may still be added directly after it,
// as writeInstantRoom() does.
void writeEmptyElementNS(XmlWriter& writer, const QString& name, const QString& namespaceUri)
{
    writer.writeEmptyElement(name);
    writer.writeDefaultNamespace(namespaceUri);
}

void writeStreamError(XmlWriter& writer, const StreamError& error)
{
    writer.writeStartElement(ns::stream, QStringLiteral("error"));
    // RFC 3920 puts the condition and the text in their own namespace; a server does not recognise them
    // in the client namespace that an undeclared child would inherit.
    if (error.condition == StreamError::SEE_OTHER_HOST && !error.otherHost.isEmpty()) {
        // Only this condition carries content, the host to go to. Without a host it is written as
        // an empty element like the other conditions.
        writeStartElementNS(writer, QStringLiteral("see-other-host"), ns::streamErrors);
        writer.writeCharacters(error.otherHost);
        writer.writeEndElement();
    } else {
        writeEmptyElementNS(writer, QString::fromLatin1(streamErrorName(error.condition)), ns::streamErrors);
    }
    if (!error.text.isEmpty()) {
        writeStartElementNS(writer, QStringLiteral("text"), ns::streamErrors);
        writer.writeCharacters(error.text);
        writer.writeEndElement();
    }
    // Ends the error element only; the stream itself stays open until StreamWriter::close().
    writer.writeEndElement();
}

void writeSASLAuth(XmlWriter& writer, const SASLAuth& auth)
{
    writeStartElementNS(writer, QStringLiteral("auth"), ns::sasl);
    writer.writeAttribute(QStringLiteral("mechanism"), auth.mechanism);
    // SASL data travels as Base64, which is plain ASCII, so the Latin-1 conversion loses nothing.
    // With an empty payload the element has no text at all.
    if (!auth.payload.isEmpty())
        writer.writeCharacters(QString::fromLatin1(auth.payload.toBase64()));
    writer.writeEndElement();
}

// The x element is written even without a hash, because XEP-0153 tells three cases apart: no photo
// child means the avatar is not known yet, an empty one means there is no avatar, and a filled one
// names its hash. A null hash gives the first, an empty but non-null hash the second, and a
// 20-byte SHA-1 becomes 40 hex digits.
void writeAvatarUpdate(XmlWriter& writer, const PresenceStanza& presence)
{
    writeStartElementNS(writer, QStringLiteral("x"), ns::vCardUpdate);
    if (!presence.photoHash.isNull())
        writer.writeTextElement(QStringLiteral("photo"), QString::fromLatin1(presence.photoHash.toHex()));
    writer.writeEndElement();
}

void writePresence(XmlWriter& writer, const PresenceStanza& presence)
{
    writeStanzaStart(writer, presence, QStringLiteral("presence"));
    // Plain availability has no show value in XMPP; it is expressed by leaving the element out.
    if (presence.show != PresenceStanza::SHOW_NONE)
        writer.writeTextElement(QStringLiteral("show"), presenceShowName(presence.show));
    for (auto it = presence.statuses.cbegin(); it != presence.statuses.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("status"));
        // The key for an undetermined language only marks a status that came without xml:lang, so
        // it is not written as a language.
        if (it.key() != undeterminedLanguage())
            writer.writeAttribute(QStringLiteral("xml:lang"), it.key());
        writer.writeCharacters(it.value());
        writer.writeEndElement();
    }
    // Zero is the priority a receiver assumes when the element is missing, so leaving it out
    // changes nothing.
    if (presence.priority != 0)
        writer.writeTextElement(QStringLiteral("priority"), QString::number(presence.priority));
    if (!presence.tables.isEmpty()) {
        writeStartElementNS(writer, QStringLiteral("tables"), ns::tablePresence);
        for (const QString& path : presence.tables)
            writer.writeTextElement(QStringLiteral("path"), path);
        writer.writeEndElement();
    }
    writeAvatarUpdate(writer, presence);
    writeStanzaEnd(writer, presence);
}

// Joins a room with the empty muc element that marks the sender as able to take part in multi-user
// chat. Show, statuses, priority and tables of the stanza are not sent on this path, even when
// they are set.
void writeRoomJoin(XmlWriter& writer, const PresenceStanza& presence)
{
    writeStanzaStart(writer, presence, QStringLiteral("presence"));
    writeEmptyElementNS(writer, QStringLiteral("x"), ns::muc);
    writeAvatarUpdate(writer, presence);
    writeStanzaEnd(writer, presence);
}

void writeMessage(XmlWriter& writer, const MessageStanza& message)
{
    writeStanzaStart(writer, message, QStringLiteral("message"));
    writeMessageContent(message, writer);
    writeStanzaEnd(writer, message);
}

void writeIqBind(XmlWriter& writer, const IqBind& iq)
{
    writeStanzaStart(writer, iq, QStringLiteral("iq"));
    writeStartElementNS(writer, QStringLiteral("bind"), ns::bind);
    // Without a resource the bind element stays empty, which asks the server to choose one.
    if (!iq.resource.isEmpty())
        writer.writeTextElement(QStringLiteral("resource"), iq.resource);
    writer.writeEndElement();
    writeStanzaEnd(writer, iq);
}

// An iq holding one empty query-like element in its namespace.
void writeIqWithEmptyChild(XmlWriter& writer, const Stanza& iq, const QString& name,
                           const QString& namespaceUri)
{
    writeStanzaStart(writer, iq, QStringLiteral("iq"));
    writeEmptyElementNS(writer, name, namespaceUri);
    writeStanzaEnd(writer, iq);
}

// Accepts a new room's default configuration by submitting an empty form to its owner interface
// (XEP-0045).
void writeInstantRoom(XmlWriter& writer, const Stanza& iq)
{
    writeStanzaStart(writer, iq, QStringLiteral("iq"));
    writeStartElementNS(writer, QStringLiteral("query"), ns::mucOwner);
    writeEmptyElementNS(writer, QStringLiteral("x"), ns::dataForms);
    // Belongs to the empty x element just written, so it must come before anything else. The end
    // tag below then closes query, as x needs none.
    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("submit"));
    writer.writeEndElement();
    writeStanzaEnd(writer, iq);
}

} // namespace

void writeStanzaStart(XmlWriter& writer, const Stanza& stanza, const QString& name)
{
    writer.writeStartElement(name);
    if (!stanza.from.isNull())
        writer.writeAttribute(QStringLiteral("from"), stanza.from.toString());
    if (!stanza.to.isNull())
        writer.writeAttribute(QStringLiteral("to"), stanza.to.toString());
    if (!stanza.id.isEmpty())
        writer.writeAttribute(QStringLiteral("id"), stanza.id);
    if (!stanza.stanzaType.isEmpty())
        writer.writeAttribute(QStringLiteral("type"), stanza.stanzaType);
    if (!stanza.lang.isEmpty())
        writer.writeAttribute(QStringLiteral("xml:lang"), stanza.lang);
}

void writeStanzaEnd(XmlWriter& writer, const Stanza& stanza)
{
    // The error child comes after the stanza's own content, since callers write that before they
    // call this.
    if (stanza.errorCondition != Stanza::ERROR_NONE) {
        writer.writeStartElement(QStringLiteral("error"));
        writer.writeAttribute(QStringLiteral("type"), QString::fromLatin1(stanzaErrorTypeName(stanza.errorType)));
        writeEmptyElementNS(writer, QString::fromLatin1(stanzaErrorConditionName(stanza.errorCondition)), ns::stanzas);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

StreamWriter::StreamWriter(const QString& to, const QString& lang)
    : to(to)
    , lang(lang)
{
    // The buffer is opened once and reused for all output. The timer is only prepared here; it
    // first runs when flush() finds the stream open.
    buffer.open(QIODevice::ReadWrite);
    keepAliveTimer.setInterval(keepAliveInterval);
    connect(&keepAliveTimer, &QTimer::timeout, this, &StreamWriter::sendKeepAlive);
}

void StreamWriter::open(QIODevice* output)
{
    xml.setDevice(&buffer);
    // Only the pointer is kept, so the device must outlive the use of this writer.
    device = output;
    // Set before flush(), which starts the keep-alive timer only for an open stream.
    opened = true;
    xml.writeStartDocument(QStringLiteral("1.0"));
    // Declared on the stream's root, so stanzas inside inherit the client namespace and need no
    // declaration of their own.
    xml.writeDefaultNamespace(ns::client);
    xml.writeNamespace(ns::stream, QStringLiteral("stream"));
    xml.writeStartElement(ns::stream, QStringLiteral("stream"));
    xml.writeAttribute(QStringLiteral("xml:lang"), lang);
    xml.writeAttribute(QStringLiteral("to"), to);
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Writing empty text makes the XML writer finish the start tag. Otherwise its closing bracket
    // would wait for the next output, and the server would be left with an incomplete header.
    xml.writeCharacters(QString());
    flush();
}

void StreamWriter::write(const StreamElement& element)
{
    if (!opened)
        throw std::runtime_error("writing requires an open stream");
    writeElement(element);
    // Finishes a tag that is still open, as after an empty top-level element such as starttls, so
    // that the whole element leaves with this flush.
    xml.writeCharacters(QString());
    flush();
}

void StreamWriter::close()
{
    if (!opened)
        return;
    xml.writeEndElement();
    // Cleared before flush(), which then sends the closing tag without starting the timer again.
    opened = false;
    flush();
    keepAliveTimer.stop();
}

void StreamWriter::sendKeepAlive()
{
    if (!opened)
        return;
    // Whitespace between stanzas has no meaning in XMPP, so it keeps the connection busy without
    // being taken for content. flush() restarts the timer, and an idle stream repeats this at each
    // interval.
    xml.writeCharacters(QStringLiteral(" "));
    flush();
}

void StreamWriter::writeElement(const StreamElement& element)
{
    // The casts below are unchecked: the value of type() must match the element's real class.
    switch (element.type()) {
    case StreamElement::STREAM_ERROR:
        writeStreamError(xml, static_cast<const StreamError&>(element));
        return;
    case StreamElement::TLS_START:
        writeEmptyElementNS(xml, QStringLiteral("starttls"), ns::tls);
        return;
    case StreamElement::SASL_AUTH:
        writeSASLAuth(xml, static_cast<const SASLAuth&>(element));
        return;
    case StreamElement::MESSAGE:
        writeMessage(xml, static_cast<const MessageStanza&>(element));
        return;
    case StreamElement::PRESENCE:
        writePresence(xml, static_cast<const PresenceStanza&>(element));
        return;
    case StreamElement::MUC_PRESENCE:
        writeRoomJoin(xml, static_cast<const PresenceStanza&>(element));
        return;
    case StreamElement::IQ:
        // An iq without payload, such as the empty result that acknowledges a roster push.
        writeStanzaStart(xml, static_cast<const Stanza&>(element), QStringLiteral("iq"));
        writeStanzaEnd(xml, static_cast<const Stanza&>(element));
        return;
    case StreamElement::IQ_BIND:
        writeIqBind(xml, static_cast<const IqBind&>(element));
        return;
    case StreamElement::IQ_VCARD: {
        const auto& iq = static_cast<const IqVCard&>(element);
        writeStanzaStart(xml, iq, QStringLiteral("iq"));
        // The iq class writes its own payload; the envelope around it stays here, as for roster
        // and search.
        iq.writeVCard(xml);
        writeStanzaEnd(xml, iq);
        return;
    }
    case StreamElement::IQ_SESSION:
        writeIqWithEmptyChild(xml, static_cast<const Stanza&>(element), QStringLiteral("session"), ns::session);
        return;
    case StreamElement::IQ_ROSTER: {
        const auto& iq = static_cast<const IqRoster&>(element);
        writeStanzaStart(xml, iq, QStringLiteral("iq"));
        iq.writeQuery(xml);
        writeStanzaEnd(xml, iq);
        return;
    }
    case StreamElement::IQ_DISCO_INFO:
        writeIqWithEmptyChild(xml, static_cast<const Stanza&>(element), QStringLiteral("query"), ns::discoInfo);
        return;
    case StreamElement::IQ_DISCO_ITEMS:
        writeIqWithEmptyChild(xml, static_cast<const Stanza&>(element), QStringLiteral("query"), ns::discoItems);
        return;
    case StreamElement::IQ_SEARCH: {
        const auto& iq = static_cast<const IqSearch&>(element);
        writeStanzaStart(xml, iq, QStringLiteral("iq"));
        iq.writeQuery(xml);
        writeStanzaEnd(xml, iq);
        return;
    }
    case StreamElement::IQ_INSTANT_ROOM:
        writeInstantRoom(xml, static_cast<const Stanza&>(element));
        return;
    default:
        // Elements only a server sends have no written form here.
        qDebug() << element.type();
        return;
    }
}

void StreamWriter::flush()
{
    // The silence is measured from the latest output, so the timer starts afresh with each flush.
    keepAliveTimer.stop();
    device->write(buffer.data());
    buffer.buffer().clear();
    // Clearing the bytes does not move the write position. Without the seek, the next output would
    // start at the old offset and leave a gap in front.
    buffer.seek(0);
    if (opened)
        keepAliveTimer.start();
}

} // namespace xmpp
