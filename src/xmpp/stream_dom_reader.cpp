#include "xmpp/stream_dom_reader.h"

#include "xmpp/namespaces.h"
#include "xmpp/stream_parse_error.h"

#include <QXmlStreamEntityResolver>

#include <algorithm>
#include <utility>

namespace xmpp {

namespace {

bool isWhitespace(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    });
}

} // namespace

// QXmlStreamReader asks its resolver for every entity that no declaration names. Without a DTD that is
// every reference beyond the predefined five; the reader then fails the document, and the guard lets us
// report the failure as the restricted XML it is.
class StreamDomReader::EntityGuard : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString&) override
    {
        referenced = true;
        return {};
    }

    bool referenced = false;
};

StreamDomReader::StreamDomReader()
    : entityGuard(std::make_unique<EntityGuard>())
{
    xml.setEntityResolver(entityGuard.get());
}

StreamDomReader::~StreamDomReader() = default;

void StreamDomReader::addData(const QByteArray& bytes)
{
    scanner.addData(bytes);
}

StreamDomReader::Feed StreamDomReader::feed()
{
    switch (scanner.next()) {
    case StreamScanner::BytesReady:
        xml.addData(scanner.take(feedSize));
        return Feed::Fed;
    case StreamScanner::Dropped:
        return Feed::Dropped;
    case StreamScanner::Failed:
        fail(scanner.failedCondition(), scanner.failedText());
    case StreamScanner::NeedMoreData:
        break;
    }
    return Feed::Empty;
}

StreamDomReader::Result StreamDomReader::next()
{
    switch (state) {
    case State::Failed:
        throw stream_parse_error(failedCondition, failedText);
    case State::Ended:
        return EndOfStream;
    case State::BeforeHeader:
    case State::Open:
        break;
    }

    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (entityGuard->referenced)
            fail(StreamError::RESTRICTED_XML, QStringLiteral("entity references are not allowed"));

        std::optional<Result> result;
        switch (token) {
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::Invalid:
            if (token == QXmlStreamReader::NoToken || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                switch (feed()) {
                case Feed::Fed:
                    continue;
                case Feed::Dropped:
                    return ElementDropped;
                case Feed::Empty:
                    return NeedMoreData;
                }
            }
            fail(StreamError::XML_NOT_WELL_FORMED, xml.errorString());
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
            break;
        case QXmlStreamReader::DTD:
            fail(StreamError::RESTRICTED_XML, QStringLiteral("document type declarations are not allowed"));
        case QXmlStreamReader::EntityReference:
            fail(StreamError::RESTRICTED_XML, QStringLiteral("entity references are not allowed"));
        case QXmlStreamReader::ProcessingInstruction:
            fail(StreamError::RESTRICTED_XML, QStringLiteral("processing instructions are not allowed"));
        case QXmlStreamReader::EndDocument:
            state = State::Ended;
            return EndOfStream;
        case QXmlStreamReader::StartElement:
            if (state == State::BeforeHeader) {
                readHeader();
                result = HeaderReady;
            } else {
                startElement();
            }
            break;
        case QXmlStreamReader::EndElement:
            result = endElement();
            break;
        case QXmlStreamReader::Characters:
            // Text directly inside the stream element (the server's keep-alive spaces) is never kept.
            if (depth > 0)
                pendingText += xml.text();
            break;
        default:
            fail(StreamError::INVALID_XML, QStringLiteral("unknown xml stream token: %1").arg(int(token)));
        }

        if (result)
            return *result;
    }
}

void StreamDomReader::readHeader()
{
    if (xml.namespaceUri() != ns::stream || xml.name() != u"stream")
        fail(StreamError::BAD_FORMAT, QStringLiteral("invalid stream start tag: %1").arg(xml.qualifiedName().toString()));
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString version = attributes.value(QStringLiteral("version")).toString();
    if (version != u"1.0")
        fail(StreamError::UNSUPPORTED_VERSION, QStringLiteral("unsupported version: %1").arg(version));
    for (const QXmlStreamAttribute& attribute : attributes) {
        QString value = attribute.value().toString();
        if (value.isNull())
            value = QStringLiteral("");
        if (attribute.name() == u"lang" && attribute.namespaceUri() == ns::xml)
            language = value;
        else if (attribute.qualifiedName() == u"from")
            from = value;
    }
    state = State::Open;
}

void StreamDomReader::startElement()
{
    flushText();
    if (++depth > maxDepth)
        fail(StreamError::POLICY_VIOLATION, QStringLiteral("elements nested deeper than %1 levels").arg(maxDepth));

    // Built in place: a QDom handle has no move, and each copy costs two atomic counts.
    openElements.emplace_back(
        ElementMaker{document, namespaces.get(xml.namespaceUri()), names.get(xml.qualifiedName())});
    QDomElement& element = openElements.back();
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.namespaceUri().isEmpty()) {
            element.setAttribute(names.get(attribute.name()), attribute.value().toString());
        } else if (attribute.namespaceUri() == ns::xml && attribute.name() == u"lang") {
            element.setAttributeNS(ns::xml, QStringLiteral("xml:lang"), attribute.value().toString());
        }
    }
}

std::optional<StreamDomReader::Result> StreamDomReader::endElement()
{
    if (depth == 0) {
        // The stream element itself: the server has closed its half of the stream.
        state = State::Ended;
        return EndOfStream;
    }
    flushText();
    if (--depth > 0) {
        // An element joins its parent once it is complete, while the parent itself is still detached: QDom
        // looks for the owning document on every insertion, up through the attached ancestors.
        openElements[openElements.size() - 2].appendChild(openElements.back());
        openElements.pop_back();
        return std::nullopt;
    }
    ready = openElements.front();
    openElements.clear();
    return ElementReady;
}

void StreamDomReader::flushText()
{
    if (!pendingText.isEmpty() && !isWhitespace(pendingText))
        openElements.back().appendChild(document.createTextNode(pendingText));
    pendingText.clear();
}

template<size_t Size>
const QString& StreamDomReader::SharedStrings<Size>::get(QStringView text)
{
    // Long texts are not worth keeping; empty ones keep their null or empty state.
    constexpr qsizetype maxShared = 64;
    if (text.isEmpty() || text.size() > maxShared) {
        scratch = text.toString();
        return scratch;
    }
    // The length and a few characters tell the names of a stream apart well enough; QHash's string hash costs
    // far more for names this short. A peer that makes names collide only costs itself the sharing.
    const qsizetype size = text.size();
    const quint32 hash = quint32(size) * 0x9E3779B1u ^ quint32(text[0].unicode()) * 0x85EBCA77u
        ^ quint32(text[size / 2].unicode()) * 0xC2B2AE3Du ^ quint32(text[size - 1].unicode()) * 0x27D4EB2Fu;
    // Two slots for each hash: the string found or added last comes first.
    QString* const pair = &table[(hash >> 8) % (table.size() / 2) * 2];
    if (pair[0] == text)
        return pair[0];
    if (pair[1] == text)
        std::swap(pair[0], pair[1]);
    else
        pair[1] = std::exchange(pair[0], text.toString());
    return pair[0];
}

void StreamDomReader::fail(StreamError::error_t condition, const QString& text)
{
    state = State::Failed;
    failedCondition = condition;
    failedText = text;
    openElements.clear();
    pendingText.clear();
    // `text` may be the scanner's own, which the reset clears.
    scanner.reset();
    throw stream_parse_error(failedCondition, failedText);
}

QDomElement StreamDomReader::takeElement()
{
    return std::exchange(ready, QDomElement());
}

void StreamDomReader::reset()
{
    xml.clear();
    xml.setEntityResolver(entityGuard.get());
    entityGuard->referenced = false;
    openElements.clear();
    ready = QDomElement();
    pendingText.clear();
    language = QString();
    from = QString();
    state = State::BeforeHeader;
    depth = 0;
    scanner.reset();
}

} // namespace xmpp
