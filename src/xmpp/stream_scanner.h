#pragma once

#include "xmpp/stream_error.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

namespace xmpp {

// A light pass over the raw bytes of the server's stream, ahead of the XML reader. It finds where each
// top-level element begins and ends, and holds an element back until it is complete, so the XML reader only
// ever sees whole elements. An element that breaks a bound (size in bytes, nesting depth, attributes on one
// tag) never reaches the XML reader at all: the scanner discards it to its end, as it arrives. That keeps
// reading time linear in the bytes read, whatever another user puts in a stanza (Qt 6.4's reader checks
// duplicate attributes in quadratic time), and lets one stanza be dropped while the stream goes on.
//
// The scanner only tokenises; the XML reader still checks everything it is given. A bound broken at the stream
// level (before the header, on the header, between elements) or by a top-level element that is not a stanza
// is a fault of the stream.
class StreamScanner
{
public:
    struct Limits
    {
        qsizetype maxElementSize;
        int maxDepth;
        int maxAttributes;
    };

    enum Result {
        NeedMoreData,
        // take() has bytes for the XML reader.
        BytesReady,
        // A stanza was discarded: droppedName() and droppedReason() tell which and why.
        Dropped,
        // The stream broke a bound of its own: failure() tells which.
        Failed,
    };

    // An iq from the user's own server or account (no sender, the sender named by the stream header or the
    // address given to setOwnAddress) may span maxOwnIqSize bytes, as the whole roster comes in one; -1 gives
    // it the bound of every other stanza.
    explicit StreamScanner(Limits limits, qsizetype maxOwnIqSize = -1);

    // Nothing is kept after a failure.
    void addData(const QByteArray& bytes);
    // Scans on until bytes can be handed on, a stanza has been dropped or the input is used up. Bytes before a
    // dropped stanza are always handed on first.
    Result next();
    // Up to `max` of the bytes that are ready for the XML reader.
    QByteArray take(qsizetype max);

    // The own account's bare address as the server writes it, for the bound of an iq; set after each binding.
    void setOwnAddress(const QByteArray& address) { ownAddress = address; }

    // The local name of the top-level element dropped last ("message", "presence" or "iq").
    const QString& droppedName() const { return dropName; }
    const QString& droppedReason() const { return dropReason; }
    // Its from, id and type attributes as written; null where it had none or they could not be read (the
    // bound was broken before its start tag was complete).
    const QString& droppedFrom() const { return dropFrom; }
    const QString& droppedId() const { return dropId; }
    const QString& droppedType() const { return dropType; }
    StreamError::error_t failedCondition() const { return failCondition; }
    const QString& failedText() const { return failText; }

    // Bytes held: those scanned but not yet handed on, and those not yet scanned.
    qsizetype bufferedSize() const { return buffer.size() - start; }

    void reset();

private:
    enum class State { Content, Markup, Tag, Quote, Comment, CData, Instruction, Declaration, Ended };

    void scan();
    // Handles the '>' that ends the tag at `tagStart`, with pos just after it.
    void endTag();
    // Looks for `terminator` from pos on; true and pos after it when found, else pos where a split terminator
    // could begin.
    bool skipTo(const char* terminator, qsizetype length);
    void breach(const QString& reason);
    // The bound of the top-level element whose start tag ends at pos.
    qsizetype elementBound() const;
    void fail(StreamError::error_t condition, const QString& text);
    // The top-level element ends at pos.
    void stanzaDone();
    // Drops what has been scanned of an element being discarded.
    void discardScanned();

    Limits limits;
    qsizetype maxOwnIqSize;
    // The sender named by the stream header, and the own bare address, as written.
    QByteArray serverAddress;
    QByteArray ownAddress;
    QByteArray buffer;
    // buffer[start, ready) can be handed on; buffer[ready, pos) has been scanned and is held; pos is the next
    // byte to scan.
    qsizetype start = 0;
    qsizetype ready = 0;
    qsizetype pos = 0;

    State state = State::Content;
    bool headerSeen = false;
    int depth = 0;
    // The tag being scanned: where its '<' is, whether it closes an element, how many attribute values it has,
    // its last character outside values, whether its name has been read.
    qsizetype tagStart = 0;
    bool closing = false;
    int attributes = 0;
    char last = 0;
    bool nameRead = false;
    size_t nameHash = 0;
    char quote = 0;
    // The names (hashed) of the open elements of the top-level element being read, outermost first.
    QVarLengthArray<size_t, 32> openNames;

    // The top-level element being scanned: whether there is one, where it began (in the buffer), its name,
    // whether it is being discarded and how many of its bytes have been discarded already.
    bool inElement = false;
    qsizetype elementStart = 0;
    QString elementName;
    bool discarding = false;
    qint64 discarded = 0;
    // Its bound in bytes, known once its start tag is complete.
    qsizetype elementLimit = 0;
    // Where the current run of stream-level bytes began (stream start, end of the header or of an element).
    qsizetype runStart = 0;

    bool dropPending = false;
    QString dropName;
    QString dropReason;
    QString pendingReason;
    QString dropFrom;
    QString dropId;
    QString dropType;
    QString pendingFrom;
    QString pendingId;
    QString pendingType;
    bool failed = false;
    StreamError::error_t failCondition = StreamError::UNDEFINED_CONDITION;
    QString failText;
};

} // namespace xmpp
