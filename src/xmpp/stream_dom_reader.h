#pragma once

#include "xmpp/stream_error_element.h"
#include "xmpp/stream_scanner.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <array>
#include <memory>
#include <optional>

namespace xmpp {

// Reads the server's half of an XMPP stream from raw bytes, as they arrive, and builds each top-level child
// of the stream element as a DOM element of its own.
//
// Only the restricted XML of RFC 6120 is accepted: a document type declaration, an entity reference beyond
// the five predefined ones or a processing instruction ends the stream with restricted-xml, so no entity is
// ever expanded. Memory and time stay bounded whatever the peer sends: a StreamScanner holds each top-level
// element back until it is complete, and one that spans more than maxElementSize bytes, nests deeper than
// maxDepth levels or has more than maxAttributes attributes on one element is dropped unread (ElementDropped)
// when it is a stanza, which another user may have shaped; the stream goes on. An iq of the own server or
// account may span maxOwnIqSize bytes instead. The same bounds broken by anything else (the prolog, the
// header, the server's own elements, bytes between elements) end the stream with policy-violation.
//
// Attributes in a namespace (other than xml:lang) are left out of the DOM: QDom would file `ns1:from` under
// the key of `from`, and no reader of a stanza needs them.
//
// Every failure is an xmpp::stream_parse_error that ends the stream; after one, next() throws it again until
// reset().
class StreamDomReader
{
public:
    enum Result {
        NeedMoreData,
        EndOfStream,
        ElementReady,
        HeaderReady,
        ElementDropped,
    };

    static constexpr qsizetype maxElementSize = 1 << 20;
    // An iq from the own server or account: the roster of a player with thousands of contacts comes in one.
    static constexpr qsizetype maxOwnIqSize = 4 << 20;
    static constexpr int maxDepth = 32;
    static constexpr int maxAttributes = 64;
    static constexpr qsizetype feedSize = 1 << 16;

    StreamDomReader();
    ~StreamDomReader();

    StreamDomReader(const StreamDomReader&) = delete;
    StreamDomReader& operator=(const StreamDomReader&) = delete;

    // Appends received bytes; nothing is parsed until next().
    void addData(const QByteArray& bytes);

    // Reads until the stream header has been read (HeaderReady), a top-level element is complete
    // (ElementReady), the stream has ended (EndOfStream) or the input is used up (NeedMoreData).
    Result next();

    // Back to the state before a stream header, with no buffered input: for each stream restart.
    void reset();

    // The stream header's xml:lang and from attributes; null when absent or before a header.
    const QString& headerLanguage() const { return language; }
    const QString& headerFrom() const { return from; }

    // The element of the last ElementReady, detached from the reader; null after it has been taken.
    QDomElement takeElement();

    // The local name of the stanza of the last ElementDropped ("message", "presence" or "iq"), why it was
    // dropped, and its from, id and type attributes as written (null where unknown).
    const QString& droppedName() const { return scanner.droppedName(); }
    const QString& droppedReason() const { return scanner.droppedReason(); }
    const QString& droppedFrom() const { return scanner.droppedFrom(); }
    const QString& droppedId() const { return scanner.droppedId(); }
    const QString& droppedType() const { return scanner.droppedType(); }

    // The own bare address, after each binding: an iq from it may span maxOwnIqSize bytes, as one from the
    // server may.
    void setOwnAddress(const QString& address) { scanner.setOwnAddress(address.toUtf8()); }

    // Received bytes the reader holds, not yet read.
    qsizetype bufferedSize() const { return scanner.bufferedSize(); }

private:
    class EntityGuard;
    enum class Feed { Fed, Dropped, Empty };

    Feed feed();
    void readHeader();
    void startElement();
    std::optional<Result> endElement();
    void flushText();
    [[noreturn]] void fail(StreamError::error_t condition, const QString& text);

    // Strings shared with earlier equal ones: element and attribute names and namespaces repeat from element to
    // element, and a shared string costs no allocation in the DOM. Names seen lately, two for each hash value; a
    // third name with the same hash replaces the older one.
    template<size_t Size>
    class SharedStrings
    {
    public:
        // The text as a string, valid until the next call.
        const QString& get(QStringView text);

    private:
        std::array<QString, Size> table;
        QString scratch;
    };

    // Makes an element where a container constructs it, so that no handle is copied.
    struct ElementMaker
    {
        QDomDocument& document;
        const QString& namespaceUri;
        const QString& qualifiedName;
        operator QDomElement() const { return document.createElementNS(namespaceUri, qualifiedName); }
    };

    QXmlStreamReader xml;
    std::unique_ptr<EntityGuard> entityGuard;
    QDomDocument document;
    // The top-level element being built and its open descendants, outermost first; empty between elements. Each
    // is detached until its end tag appends it to its parent. A DOM node lives only as long as a handle to it or
    // to an ancestor, so every open element is held here.
    QVarLengthArray<QDomElement, 8> openElements;
    QDomElement ready;
    QString pendingText;
    SharedStrings<64> namespaces;
    SharedStrings<512> names;
    QString language;
    QString from;
    enum class State { BeforeHeader, Open, Ended, Failed } state = State::BeforeHeader;
    int depth = 0;
    StreamError::error_t failedCondition = StreamError::UNDEFINED_CONDITION;
    QString failedText;

    StreamScanner scanner{{maxElementSize, maxDepth, maxAttributes}, maxOwnIqSize};
};

} // namespace xmpp
