/*
 * Turns what the DOM reader reports into results for the caller. A header is stored here and the
 * loop reads on, a dropped stanza becomes an exception, and a complete element is parsed and kept
 * for element(). After a reset() the own address has to be set again, because the scanner
 * underneath forgets it too.
 */
#include "xmpp/stream_reader.h"

#include "xmpp/element_parser.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/stream_parse_error.h"

#include <stdexcept>

namespace xmpp {

void StreamReader::addData(const QByteArray& bytes)
{
    dom.addData(bytes);
}

StreamReader::result_t StreamReader::next()
{
    for (;;) {
        switch (dom.next()) {
        case StreamDomReader::NeedMoreData:
            return NeedMoreData;
        case StreamDomReader::EndOfStream:
            return EndOfStream;
        case StreamDomReader::HeaderReady:
            streamLanguage = dom.headerLanguage();
            try {
                server = dom.headerFrom().isNull() ? XMPPJid() : XMPPJid(dom.headerFrom(), QString(), QString());
            } catch (const std::invalid_argument& e) {
                // An address the client cannot hold is a fault of the stream, not a reason to end the process.
                throw stream_parse_error(StreamError::BAD_FORMAT, QStringLiteral("invalid JID <%1>: %2")
                                                                      .arg(dom.headerFrom(), QString::fromLocal8Bit(e.what())));
            }
            break;
        case StreamDomReader::ElementDropped: {
            const QString& name = dom.droppedName();
            // The scanner drops only message, presence and iq elements, so the last branch can
            // mean nothing but iq.
            const auto kind = name == u"message" ? stanza_error::MESSAGE
                : name == u"presence"            ? stanza_error::PRESENCE
                                                 : stanza_error::IQ;
            malformed_stanza dropped(kind, QStringLiteral("<%1> dropped: %2").arg(name, dom.droppedReason()),
                                     dom.droppedId());
            dropped.unread = true;
            dropped.from = dom.droppedFrom();
            dropped.type = dom.droppedType();
            throw dropped;
        }
        // When the parser throws, the assignment does not happen: element() still returns the
        // previous element, while the faulty one has already left the DOM reader, so the next call
        // moves on.
        case StreamDomReader::ElementReady:
            // The DOM element is released when this returns, also when the parser throws.
            pendingElement = parseElement(dom.takeElement());
            return ElementReady;
        }
    }
}

void StreamReader::setOwnAddress(const XMPPJid& address)
{
    dom.setOwnAddress(address.bare().toString());
}

void StreamReader::reset()
{
    dom.reset();
    streamLanguage = QString();
    server = XMPPJid();
    pendingElement.reset();
}

} // namespace xmpp
