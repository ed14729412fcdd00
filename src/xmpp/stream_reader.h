#pragma once

#include "xmpp/stream_dom_reader.h"
#include "xmpp/stream_element.h"
#include "xmpp/xmpp_jid.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace xmpp {

// Reads the server's half of the XMPP stream: fed the bytes as they arrive from the socket, it checks the
// stream header, keeps its language and sender, and turns each complete top-level element into an element
// object, one per call of next().
//
// Failures: xmpp::stream_parse_error for faults of the stream itself (XML that is not well formed or not
// restricted XML, a bad header, a bound broken outside a stanza, an unknown top-level element); after one,
// only reset() makes the reader usable again. xmpp::malformed_stanza and xmpp::stanza_error for a faulty
// stanza, which is skipped: next() can be called again. A stanza too large, too deep or with too many
// attributes on one element is skipped unread, as a malformed_stanza marked unread with the sender, id and
// type its start tag gave.
class StreamReader
{
public:
    enum result_t {
        NeedMoreData = 0,
        EndOfStream = 1,
        ElementReady = 2,
    };

    StreamReader() = default;

    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Appends received bytes; nothing is parsed until next().
    void addData(const QByteArray& bytes);

    // NeedMoreData when the input ends before another element is complete, EndOfStream when the server has
    // closed its stream, ElementReady when element() holds the next element.
    result_t next();

    // Before each stream (re)start: drops buffered input, the header's values, the own address and the ready
    // element.
    void reset();
    // The address the server bound, after each binding: the server's replies to the own account may then come
    // from its bare address and be as large as the server's own.
    void setOwnAddress(const XMPPJid& address);

    // The element of the last ElementReady; owned by the reader, valid until the next ElementReady or reset().
    StreamElement* element() const { return pendingElement.get(); }

    // The header's xml:lang and the server's address from its "from"; null until a header has been read.
    const QString& language() const { return streamLanguage; }
    const XMPPJid& serverJid() const { return server; }

private:
    StreamDomReader dom;
    QString streamLanguage;
    XMPPJid server;
    std::unique_ptr<StreamElement> pendingElement;
};

} // namespace xmpp
