/*
 * Decides which received bytes may reach the XML reader. A small state machine follows tags,
 * quotes, comments and CDATA just closely enough to find where each top-level element ends, and
 * holds the element back until then. Bytes from start to ready may be taken, those from ready to
 * pos are scanned but held, and the rest is unscanned. A stanza that breaks a bound is cut out of
 * the buffer as it arrives; other breaches fail the stream. The positions are indexes into one
 * buffer, so code that removes bytes has to shift them as well.
 */
#include "xmpp/stream_scanner.h"

#include <cstring>
#include <optional>

namespace xmpp {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// FNV-1a: tag names are short, and the end-tag check needs no more than telling the names of a stream apart (the
// XML reader still checks every end tag it is given).
size_t nameHashOf(QByteArrayView name)
{
    size_t hash = 14695981039346656037u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed.
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}

// An empty name is no stanza's. elementName stays empty while the name is incomplete or when it is
// longer than maxNameSize, so a breach then ends the stream.
bool isStanzaName(const QString& name)
{
    return name == u"message" || name == u"presence" || name == u"iq";
}

// Names longer than this are no stanza's.
constexpr qsizetype maxNameSize = 64;

// The value of the unprefixed attribute `name` of a start tag (from its '<' on), as written; nothing when the
// tag has no such attribute or breaks off before it.
std::optional<QByteArrayView> attributeValue(QByteArrayView tag, QByteArrayView name)
{
    qsizetype i = 1;
    const auto skipSpace = [&] {
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
    };
    while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>' && tag[i] != '/')
        ++i;
    // One attribute per turn. In `<iq id='7' from='a'>`, looking for from, the first turn reads id
    // and jumps behind its closing quote, and the second returns a. At the closing '>' or '/' no
    // '=' follows, which ends the search.
    for (;;) {
        skipSpace();
        const qsizetype nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i]) && tag[i] != '>' && tag[i] != '/')
            ++i;
        const QByteArrayView attribute = tag.sliced(nameStart, i - nameStart);
        skipSpace();
        if (i >= tag.size() || tag[i] != '=')
            return std::nullopt;
        ++i;
        skipSpace();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return std::nullopt;
        const char quote = tag[i++];
        // A value without its closing quote is cut off by the end of the tag; it counts as absent,
        // so half an address is never returned.
        const void* end = std::memchr(tag.data() + i, quote, static_cast<size_t>(tag.size() - i));
        if (!end)
            return std::nullopt;
        const qsizetype valueEnd = static_cast<const char*>(end) - tag.data();
        if (attribute == name)
            return tag.sliced(i, valueEnd - i);
        i = valueEnd + 1;
    }
}

// The attribute's value for a log line or a comparison; null when absent.
QString attributeText(QByteArrayView tag, QByteArrayView name)
{
    const std::optional<QByteArrayView> value = attributeValue(tag, name);
    return value ? QString::fromUtf8(*value) : QString();
}

} // namespace

// A negative maxOwnIqSize means no separate bound: own iqs then get maxElementSize.
StreamScanner::StreamScanner(Limits limits, qsizetype maxOwnIqSize)
    : limits(limits)
    , maxOwnIqSize(maxOwnIqSize < 0 ? limits.maxElementSize : maxOwnIqSize)
{
}

void StreamScanner::addData(const QByteArray& bytes)
{
    if (failed)
        return;
    if (start == buffer.size()) {
        // Everything has been handed on: the new bytes become the buffer, without a copy.
        const qsizetype shift = start;
        buffer = bytes;
        start = ready = pos = 0;
        // The positions keep their distance to the new bytes and may turn negative. If 100 spaces
        // since runStart 0 have been handed on, runStart becomes -100, so the limit on bytes
        // between elements still counts them.
        tagStart -= shift;
        elementStart -= shift;
        runStart -= shift;
        return;
    }
    buffer.append(bytes);
}

QByteArray StreamScanner::take(qsizetype max)
{
    const qsizetype size = qMin(max, ready - start);
    const QByteArray bytes = start == 0 && size == buffer.size() ? buffer : buffer.mid(start, size);
    start += size;
    // Drop what has been handed on once it is most of the buffer, so each byte is moved a bounded number of times.
    if (start > (1 << 16) && start * 2 > buffer.size()) {
        // With 200000 bytes taken 65536 at a time, the second take gets here: it removes 131072
        // bytes and moves the remaining 68928.
        buffer.remove(0, start);
        ready -= start;
        pos -= start;
        tagStart -= start;
        elementStart -= start;
        runStart -= start;
        start = 0;
    }
    return bytes;
}

// The first round returns what an earlier scan left over and scans only if there is nothing; the
// second returns what that scan found. Ready bytes come before a pending drop, so the XML reader
// gets what preceded the dropped stanza first.
StreamScanner::Result StreamScanner::next()
{
    for (int round = 0; round < 2; ++round) {
        if (failed)
            return Failed;
        if (ready > start)
            return BytesReady;
        if (dropPending) {
            dropPending = false;
            return Dropped;
        }
        if (round == 0)
            scan();
    }
    return NeedMoreData;
}

// Assigning a fresh scanner also forgets the server's and the own address; only the bounds are
// kept.
void StreamScanner::reset()
{
    *this = StreamScanner(limits, maxOwnIqSize);
}

bool StreamScanner::skipTo(const char* terminator, qsizetype length)
{
    const qsizetype found = buffer.indexOf(QByteArrayView(terminator, length), pos);
    if (found < 0) {
        // The terminator may begin in the last bytes and end in the next read.
        pos = qMax(pos, buffer.size() - (length - 1));
        return false;
    }
    pos = found + length;
    return true;
}

// Each turn advances one state and then runs the shared checks at the bottom. State and pos
// outlast the call, so a tag split between two reads is resumed where it broke off.
void StreamScanner::scan()
{
    // The pointer and size hold for the whole loop: the calls that change the buffer also set
    // failed or dropPending, which end it.
    const char* data = buffer.constData();
    const qsizetype size = buffer.size();
    // Set when the bytes left are too few to judge. pos then may stay below size, and without the
    // flag the loop would spin.
    bool waiting = false;
    while (pos < size && !dropPending && !failed && !waiting) {
        switch (state) {
        case State::Ended:
            pos = ready = size;
            return;
        case State::Content: {
            // In UTF-8 no byte of a multi-byte character equals '<', so a plain byte search is
            // enough.
            const void* found = std::memchr(data + pos, '<', static_cast<size_t>(size - pos));
            pos = found ? static_cast<const char*>(found) - data : size;
            if (found) {
                state = State::Markup;
                tagStart = pos;
            }
            break;
        }
        case State::Markup: {
            const qsizetype available = size - pos;
            if (available < 2) {
                waiting = true;
                break;
            }
            const char c = data[pos + 1];
            closing = c == '/';
            attributes = 0;
            last = 0;
            nameRead = false;
            if (c == '?') {
                state = State::Instruction;
                pos += 2;
            } else if (c == '!') {
                static constexpr char cdata[] = "<![CDATA[";
                static constexpr char comment[] = "<!--";
                const QByteArrayView seen(data + pos, qMin<qsizetype>(available, 9));
                if (seen.startsWith(comment)) {
                    state = State::Comment;
                    pos += 4;
                } else if (seen.startsWith(cdata)) {
                    state = State::CData;
                    pos += 9;
                } else if (QByteArrayView(comment).startsWith(seen) || QByteArrayView(cdata).startsWith(seen)) {
                    // `<!-` or `<![CD` may still become a comment or a CDATA section, so more
                    // bytes are needed; `<!D` fits neither and is a declaration.
                    waiting = true;
                } else {
                    state = State::Declaration;
                    pos += 2;
                }
            } else {
                state = State::Tag;
                pos += closing ? 2 : 1;
                // The header is not counted in depth, so a start tag at depth 0 after it opens a
                // top-level element. ready stays at its '<' until stanzaDone().
                if (!closing && headerSeen && depth == 0) {
                    inElement = true;
                    elementStart = tagStart;
                    elementName.clear();
                    discarding = false;
                    discarded = 0;
                    // Provisional: the sender is known only at the end of the start tag, where
                    // elementBound() may raise the limit.
                    elementLimit = limits.maxElementSize;
                }
            }
            break;
        }
        case State::Tag:
            while (pos < size) {
                const char c = data[pos];
                // The name is cut from tagStart, so one that arrived in two reads is still whole.
                // While discarding, those bytes may be gone, and names are not read.
                if (!nameRead && !discarding && (isSpace(c) || (c == '/' && !closing) || c == '>')) {
                    nameRead = true;
                    const qsizetype nameStart = tagStart + (closing ? 2 : 1);
                    const QByteArrayView name(data + nameStart, pos - nameStart);
                    nameHash = nameHashOf(name);
                    if (inElement && depth == 0 && tagStart == elementStart && name.size() <= maxNameSize)
                        elementName = QString::fromUtf8(name);
                }
                if (c == '>') {
                    ++pos;
                    // Set before endTag(), which may replace it with Ended; pos is already behind
                    // the '>' because endTag() takes it as the tag's end.
                    state = State::Content;
                    endTag();
                    break;
                }
                if (c == '"' || c == '\'') {
                    ++pos;
                    quote = c;
                    state = State::Quote;
                    // Each opening quote counts as one attribute, so with a limit of 64 the 65th
                    // is the breach.
                    if (!closing && ++attributes > limits.maxAttributes && !discarding)
                        breach(QStringLiteral("more than %1 attributes on one element").arg(limits.maxAttributes));
                    break;
                }
                // Quoted values are skipped in their own state, so a '/' in `<a b='/'>` does not
                // make the tag look self-closing.
                if (!isSpace(c))
                    last = c;
                ++pos;
            }
            break;
        case State::Quote: {
            const void* found = std::memchr(data + pos, quote, static_cast<size_t>(size - pos));
            if (found) {
                pos = static_cast<const char*>(found) - data + 1;
                state = State::Tag;
            } else {
                pos = size;
            }
            break;
        }
        case State::Comment:
            if (skipTo("-->", 3))
                state = State::Content;
            else
                waiting = true;
            break;
        case State::CData:
            if (skipTo("]]>", 3))
                state = State::Content;
            else
                waiting = true;
            break;
        case State::Instruction:
            if (skipTo("?>", 2))
                state = State::Content;
            else
                waiting = true;
            break;
        case State::Declaration:
            if (skipTo(">", 1))
                state = State::Content;
            else
                waiting = true;
            break;
        }

        // fail() has zeroed pos and ready while tagStart is stale, so the checks below would
        // compute nonsense.
        if (failed || dropPending)
            break;
        // Stream-level bytes go on as soon as no markup is open.
        if (!inElement && (state == State::Content || state == State::Markup))
            ready = state == State::Content ? pos : tagStart;
        // Checked while the element is still arriving, so an endless one is caught without its end
        // tag.
        if (inElement) {
            if (!discarding && pos - elementStart + discarded > elementLimit)
                breach(QStringLiteral("element larger than %1 bytes").arg(elementLimit));
        } else if (pos - runStart > limits.maxElementSize) {
            // Before the header this is an endless prolog, after it a flood between elements.
            fail(StreamError::POLICY_VIOLATION,
                 QStringLiteral("more than %1 bytes without a complete element").arg(limits.maxElementSize));
        }
    }
    // Scanned bytes go at the end of each scan, so an oversized stanza does not pile up in memory.
    if (discarding && !failed)
        discardScanned();
}

void StreamScanner::endTag()
{
    if (closing) {
        if (depth == 0) {
            // The stream's own end tag: everything after it is the XML reader's to refuse.
            state = State::Ended;
            ready = buffer.size();
            return;
        }
        // Discarded tags leave no hashes to compare; depth alone then finds the element's end.
        if (!discarding) {
            // The element would otherwise seem to go on to the next matching end tag.
            if (openNames.isEmpty() || openNames.back() != nameHash) {
                fail(StreamError::XML_NOT_WELL_FORMED, QStringLiteral("end tag does not match its start tag"));
                return;
            }
            openNames.pop_back();
        }
        if (--depth == 0)
            stanzaDone();
        return;
    }
    if (!headerSeen) {
        headerSeen = true;
        // Copied out as written, because the header's bytes leave the buffer while later iqs are
        // still compared with it.
        serverAddress = attributeValue(QByteArrayView(buffer).sliced(tagStart, pos - tagStart), "from")
                            .value_or(QByteArrayView())
                            .toByteArray();
        ready = runStart = pos;
        if (last == '/')
            state = State::Ended;
        return;
    }
    if (depth == 0 && !discarding)
        elementLimit = elementBound();
    if (last == '/') {
        if (depth == 0)
            stanzaDone();
        return;
    }
    // The increment has to stay on the left of &&: depth must keep counting while discarding, or
    // the element would seem to end too early.
    if (++depth > limits.maxDepth && !discarding)
        breach(QStringLiteral("elements nested deeper than %1 levels").arg(limits.maxDepth));
    if (!discarding)
        openNames.append(nameHash);
}

qsizetype StreamScanner::elementBound() const
{
    if (elementName != u"iq")
        return limits.maxElementSize;
    const std::optional<QByteArrayView> from =
        attributeValue(QByteArrayView(buffer).sliced(tagStart, pos - tagStart), "from");
    // Addresses are compared byte for byte as written. The isEmpty() checks keep an empty from
    // from matching an address that is not known yet.
    const bool own = !from || (!serverAddress.isEmpty() && *from == serverAddress)
                     || (!ownAddress.isEmpty() && *from == ownAddress);
    return own ? maxOwnIqSize : limits.maxElementSize;
}

void StreamScanner::stanzaDone()
{
    if (discarding) {
        // This moves pos back to elementStart, so setting ready to pos below releases nothing of
        // the dropped stanza. For a kept element the same line releases all of it at once.
        discardScanned();
        discarding = false;
        dropPending = true;
        dropName = elementName;
        dropReason = pendingReason;
        dropFrom = pendingFrom;
        dropId = pendingId;
        dropType = pendingType;
    }
    ready = runStart = pos;
    inElement = false;
    // A stanza breached midway leaves the hashes of its open tags behind.
    openNames.clear();
}

void StreamScanner::breach(const QString& reason)
{
    if (!headerSeen) {
        fail(StreamError::POLICY_VIOLATION, QStringLiteral("stream header: %1").arg(reason));
        return;
    }
    if (!isStanzaName(elementName)) {
        fail(StreamError::POLICY_VIOLATION, QStringLiteral("<%1>: %2").arg(elementName, reason));
        return;
    }
    discarding = true;
    pendingReason = reason;
    // Nothing of the element has been discarded yet: its start tag, as far as it has come, is still here.
    const QByteArrayView tag = QByteArrayView(buffer).sliced(elementStart, pos - elementStart);
    // Only attributes complete at the breach are found: if id is the 65th attribute of 64 allowed,
    // it stays null.
    pendingFrom = attributeText(tag, "from");
    pendingId = attributeText(tag, "id");
    pendingType = attributeText(tag, "type");
}

// With elementStart 100, tagStart 650 and pos 700, 600 bytes go and both tagStart and pos become
// 100. Bytes before the element stay for take().
void StreamScanner::discardScanned()
{
    const qsizetype length = pos - elementStart;
    buffer.remove(elementStart, length);
    discarded += length;
    pos = elementStart;
    tagStart = qMax(elementStart, tagStart - length);
}

// Held bytes are dropped as well, including elements completed in the same scan but not yet taken.
// Only reset() leaves this state.
void StreamScanner::fail(StreamError::error_t condition, const QString& text)
{
    failed = true;
    failCondition = condition;
    failText = text;
    buffer.clear();
    start = ready = pos = 0;
}

} // namespace xmpp
