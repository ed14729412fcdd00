#include "xmpp/stream_dom_reader.h"

#include "xmpp/namespaces.h"
#include "xmpp/stream_parse_error.h"

#include <QXmlStreamEntityResolver>

#include <algorithm>
#include <cstring>
#include <utility>

namespace xmpp {

namespace {

// How many bytes of a word have their high bit set, for a word with no other bit set: the multiplication sums
// the bytes into the top one. Portable builds lack a popcount instruction, and the library call costs more.
int countHighBits(quint64 bits)
{
    return static_cast<int>(((bits >> 7) * 0x0101010101010101ULL) >> 56);
}

// UTF-16 code units that the UTF-8 bytes decode to: one per byte that is not a continuation byte (10xxxxxx),
// one more for the lead byte of a four-byte sequence (11110xxx). The XML reader counts its offsets in these
// units. Eight bytes are counted at a time: this runs over every received byte.
qint64 utf16Length(const QByteArray& bytes)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qint64 continuations = 0;
    qint64 fourByteLeads = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        continuations += countHighBits(word & ~(word << 1) & highBits);
        fourByteLeads += countHighBits(word & (word << 1) & (word << 2) & (word << 3) & highBits);
    }
    for (; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        continuations += (b & 0xC0) == 0x80;
        fourByteLeads += b >= 0xF0;
    }
    return size - continuations + fourByteLeads;
}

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
    if (inputPos == input.size()) {
        input = bytes;
        inputPos = 0;
    } else {
        input.remove(0, inputPos);
        inputPos = 0;
        input.append(bytes);
    }
}

bool StreamDomReader::feed()
{
    const qsizetype left = input.size() - inputPos;
    if (left == 0)
        return false;
    const QByteArray slice = left <= feedSize && inputPos == 0 ? input : input.mid(inputPos, feedSize);
    inputPos += slice.size();
    if (inputPos == input.size()) {
        input.clear();
        inputPos = 0;
    }
    fedCharacters += utf16Length(slice);
    xml.addData(slice);
    return true;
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
                // Whatever the reader holds beyond its last token belongs to the element being read.
                checkSize(fedCharacters);
                if (feed())
                    continue;
                return NeedMoreData;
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

        checkSize(xml.characterOffset());
        if (result == HeaderReady || result == ElementReady)
            elementStart = xml.characterOffset();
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
        if (attribute.name() == u"lang")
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

    QDomElement element = document.createElementNS(sharedName(xml.namespaceUri()), sharedName(xml.qualifiedName()));
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.namespaceUri().isEmpty()) {
            element.setAttribute(sharedName(attribute.name()), attribute.value().toString());
        } else {
            element.setAttributeNS(sharedName(attribute.namespaceUri()), sharedName(attribute.qualifiedName()),
                                   attribute.value().toString());
        }
    }
    if (!openElements.isEmpty())
        openElements.back().appendChild(element);
    openElements.append(std::move(element));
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
        openElements.pop_back();
        return std::nullopt;
    }
    ready = std::move(openElements.front());
    openElements.clear();
    return ElementReady;
}

void StreamDomReader::flushText()
{
    if (!pendingText.isEmpty() && !isWhitespace(pendingText))
        openElements.back().appendChild(document.createTextNode(pendingText));
    pendingText.clear();
}

QString StreamDomReader::sharedName(QStringView text)
{
    // Long texts are not worth keeping; empty ones keep their null or empty state.
    constexpr qsizetype maxShared = 64;
    if (text.isEmpty() || text.size() > maxShared)
        return text.toString();
    // The length and a few characters tell the names of a stream apart well enough; QHash's string hash costs
    // far more for names this short. A peer that makes names collide only costs itself the sharing.
    const qsizetype size = text.size();
    const quint32 hash = quint32(size) * 0x9E3779B1u ^ quint32(text[0].unicode()) * 0x85EBCA77u
        ^ quint32(text[size / 2].unicode()) * 0xC2B2AE3Du ^ quint32(text[size - 1].unicode()) * 0x27D4EB2Fu;
    // Two slots for each hash: the name found or added last comes first.
    QString* const pair = &names[(hash >> 8) % (names.size() / 2) * 2];
    if (pair[0] == text)
        return pair[0];
    if (pair[1] == text)
        std::swap(pair[0], pair[1]);
    else
        pair[1] = std::exchange(pair[0], text.toString());
    return pair[0];
}

void StreamDomReader::checkSize(qint64 offset)
{
    if (offset - elementStart > maxElementSize)
        fail(StreamError::POLICY_VIOLATION, QStringLiteral("element larger than %1 characters").arg(maxElementSize));
}

void StreamDomReader::fail(StreamError::error_t condition, const QString& text)
{
    state = State::Failed;
    failedCondition = condition;
    failedText = text;
    openElements.clear();
    pendingText.clear();
    input.clear();
    inputPos = 0;
    throw stream_parse_error(condition, text);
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
    input.clear();
    inputPos = 0;
    fedCharacters = 0;
    elementStart = 0;
}

} // namespace xmpp
