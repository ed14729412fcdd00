// Arbitrary bytes as the server's half of an XMPP stream, fed to the stream reader in slices whose size
// follows from the input's length, as socket reads would cut it. Every element is parsed; a faulty stanza
// is skipped and reading goes on, a fault of the stream (or its end) restarts the reader on the remaining
// bytes. Only the layer's own exceptions may leave the reader.

#include "xmpp/exception.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_element.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/stream_reader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype slice = 1 + static_cast<qsizetype>(size % 61);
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
            } catch (const xmpp::malformed_stanza&) {
            } catch (const xmpp::stanza_error&) {
            } catch (const xmpp::stream_parse_error&) {
                reader.reset();
                more = false;
            }
        }
    }
    return 0;
}
