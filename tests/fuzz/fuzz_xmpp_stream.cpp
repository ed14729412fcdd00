// Arbitrary bytes as the server's half of an XMPP stream, fed to the stream reader in slices whose size
// follows from the input's length, as socket reads would cut it. Every element is parsed; a faulty stanza
// is skipped and reading goes on, a fault of the stream (or its end) restarts the reader on the remaining
// bytes. Only the layer's own exceptions may leave the reader.
//
// The same bytes then go through the scanner ahead of the XML reader with bounds small enough for short
// inputs to reach them: it never holds more than its element bound and a few reads, and never hands on more
// than it was given.

#include "seed_check.h"

#include "xmpp/exception.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_element.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/stream_reader.h"
#include "xmpp/stream_scanner.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void scanWithSmallBounds(const QByteArray& bytes, qsizetype slice)
{
    const xmpp::StreamScanner::Limits limits{64, 3, 2};
    xmpp::StreamScanner scanner(limits);
    qsizetype handedOn = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos += slice) {
        scanner.addData(bytes.mid(pos, slice));
        for (;;) {
            const auto result = scanner.next();
            if (result == xmpp::StreamScanner::Failed || result == xmpp::StreamScanner::NeedMoreData)
                break;
            if (result == xmpp::StreamScanner::BytesReady)
                handedOn += scanner.take(64).size();
        }
        // An element's bytes beyond the bound are dropped as they are scanned; a markup start waits for nine.
        if (scanner.bufferedSize() > limits.maxElementSize + 2 * slice + 9 || handedOn > pos + slice)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype slice = 1 + static_cast<qsizetype>(size % 61);
    scanWithSmallBounds(bytes, slice);
    xmpp::StreamReader reader;
    for (qsizetype pos = 0; pos < bytes.size(); pos += slice) {
        reader.addData(bytes.mid(pos, slice));
        for (bool more = true; more;) {
            try {
                switch (reader.next()) {
                case xmpp::StreamReader::NeedMoreData:
                    more = false;
                    break;
                case xmpp::StreamReader::EndOfStream:
                    reader.reset();
                    more = false;
                    break;
                case xmpp::StreamReader::ElementReady:
                    if (!reader.element() || reader.element()->type() < 0)
                        std::abort();
                    break;
                }
            } catch (const xmpp::malformed_stanza& error) {
                refusals.refuse(std::string("malformed stanza: ") + error.what());
            } catch (const xmpp::stanza_error& error) {
                refusals.refuse(std::string("stanza error: ") + error.what());
            } catch (const xmpp::stream_parse_error& error) {
                // The reader starts over on the bytes after the fault, as on a new stream.
                refusals.refuse(std::string("stream error: ") + error.what());
                reader.reset();
                more = false;
            }
        }
    }
    return 0;
}
