// Reading throughput of the XMPP stream reader in MB/s beside a bare QXmlStreamReader pass over the same
// bytes. The stream is one long server stream made of the recorded transcripts' elements (roster, presences,
// room history, vCards, search forms), fed in socket-sized slices. The reader is measured whole (tokens,
// DOM, element parser) and with its DOM building alone.
//
// Shapes at the reader's bounds: streams of stanzas that the reader accepts whole, each with one
// costly trait another user can give a stanza (60 attributes per element, 31 levels of nesting,
// thousands of empty elements, a quarter megabyte of text), each beside a stream of plain chat
// messages of the same size; and that plain stream beside a bare QXmlStreamReader pass over it. A
// stanza the bounds refuse is skipped unread at a fraction of the cost, so a shape that loses a
// stanza to them fails its benchmark instead of being measured.

#include "throughput_summary.h"

#include "xmpp/malformed_stanza.h"
#include "xmpp/stream_dom_reader.h"
#include "xmpp/stream_reader.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr qsizetype sliceSize = 4096;
constexpr qsizetype hostileStreamSize = 8 * 1024 * 1024;
constexpr qsizetype stanzaSize = 256 * 1024 - 512;

const QByteArray streamHeader = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                                "xmlns:stream='http://etherx.jabber.org/streams' from='chat.jadewick.test' "
                                "version='1.0' xml:lang='en'>";
const QByteArray messageStart = "<message from='lobby@conference.chat.jadewick.test/10234' "
                                "to='10777@chat.jadewick.test/a81f3c' type='groupchat' id='m7734'";

// A stream of copies of one stanza, about hostileStreamSize bytes long.
QByteArray streamOf(const QByteArray& stanza)
{
    QByteArray bytes = streamHeader;
    bytes.reserve(hostileStreamSize + stanza.size() + 64);
    while (bytes.size() < hostileStreamSize)
        bytes += stanza;
    return bytes + "</stream:stream>";
}

const QByteArray& plainMessages()
{
    static const QByteArray stream = streamOf(messageStart + "><body>Anyone up for a hanchan after dinner? "
                                                             "I saved the last table.</body></message>");
    return stream;
}

// Messages of 60 attributes, each with a short body.
const QByteArray& manyAttributes()
{
    static const QByteArray stream = [] {
        QByteArray stanza = messageStart;
        for (int i = 4; i < 60; ++i)
            stanza += " a" + QByteArray::number(i) + "=''";
        return streamOf(stanza + "><body>many</body></message>");
    }();
    return stream;
}

// Messages of 256 KiB made of chains of elements nested 31 levels deep under the stanza.
const QByteArray& deeplyNested()
{
    static const QByteArray stream = [] {
        const QByteArray chain = QByteArray("<x>").repeated(31) + QByteArray("</x>").repeated(31);
        return streamOf(messageStart + '>' + chain.repeated(int(stanzaSize / chain.size())) + "</message>");
    }();
    return stream;
}

// Messages of 256 KiB made of empty elements side by side.
const QByteArray& manyElements()
{
    static const QByteArray stream =
        streamOf(messageStart + '>' + QByteArray("<x/>").repeated(int(stanzaSize / 4)) + "</message>");
    return stream;
}

const QByteArray& longText()
{
    static const QByteArray stream = streamOf(messageStart + "><body>" + QByteArray("tenpai ").repeated(stanzaSize / 7)
                                              + "</body></message>");
    return stream;
}

// The elements of one transcript: everything between the stream header and the closing tag or stream error.
QByteArray elementsOf(const char* name)
{
    QFile file(QStringLiteral(MAHJONG_XMPP_TRANSCRIPTS "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray text = file.readAll();
    const qsizetype start = text.indexOf("<stream:features>") >= 0 ? text.indexOf("</stream:features>") + 18
                                                                  : text.indexOf('>', text.indexOf("<stream:stream")) + 1;
    qsizetype end = text.indexOf("<stream:error>");
    if (end < 0)
        end = text.indexOf("</stream:stream>");
    return text.mid(start, end < 0 ? -1 : end - start);
}

const QByteArray& longStream()
{
    static const QByteArray stream = [] {
        QByteArray elements;
        for (const char* name : {"login-3-bound.xml", "roster.xml", "muc.xml", "vcard.xml", "search.xml"})
            elements += elementsOf(name);
        QByteArray bytes = streamHeader;
        while (bytes.size() < 8 * 1024 * 1024)
            bytes += elements;
        return bytes + "</stream:stream>";
    }();
    return stream;
}

void setThroughput(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * longStream().size());
}

void readStream(benchmark::State& state)
{
    const QByteArray& stream = longStream();
    for (auto _ : state) {
        xmpp::StreamReader reader;
        int elements = 0;
        for (qsizetype pos = 0; pos < stream.size(); pos += sliceSize) {
            reader.addData(stream.mid(pos, sliceSize));
            while (reader.next() == xmpp::StreamReader::ElementReady)
                ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    setThroughput(state);
}

// A bare QXmlStreamReader pass over the stream, token by token.
void bareReader(benchmark::State& state, const QByteArray& stream)
{
    for (auto _ : state) {
        QXmlStreamReader reader;
        int tokens = 0;
        for (qsizetype pos = 0; pos < stream.size(); pos += sliceSize) {
            reader.addData(stream.mid(pos, sliceSize));
            while (reader.readNext() != QXmlStreamReader::Invalid)
                ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

// The whole reader over one stream, every stanza of which it must accept.
void readWhole(benchmark::State& state, const QByteArray& stream)
{
    for (auto _ : state) {
        xmpp::StreamReader reader;
        int stanzas = 0;
        for (qsizetype pos = 0; pos < stream.size(); pos += sliceSize) {
            reader.addData(stream.mid(pos, sliceSize));
            try {
                while (reader.next() == xmpp::StreamReader::ElementReady)
                    ++stanzas;
            } catch (const xmpp::malformed_stanza& e) {
                state.SkipWithError((std::string("a stanza was dropped: ") + e.what()).c_str());
                return;
            }
        }
        benchmark::DoNotOptimize(stanzas);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

void readPlainMessages(benchmark::State& state)
{
    readWhole(state, plainMessages());
}

void readManyAttributes(benchmark::State& state)
{
    readWhole(state, manyAttributes());
}

void readDeeplyNested(benchmark::State& state)
{
    readWhole(state, deeplyNested());
}

void readManyElements(benchmark::State& state)
{
    readWhole(state, manyElements());
}

void readLongText(benchmark::State& state)
{
    readWhole(state, longText());
}

void bareOnPlainMessages(benchmark::State& state)
{
    bareReader(state, plainMessages());
}

void buildDom(benchmark::State& state)
{
    const QByteArray& stream = longStream();
    for (auto _ : state) {
        xmpp::StreamDomReader reader;
        int elements = 0;
        for (qsizetype pos = 0; pos < stream.size(); pos += sliceSize) {
            reader.addData(stream.mid(pos, sliceSize));
            for (auto result = reader.next(); result == xmpp::StreamDomReader::ElementReady
                                              || result == xmpp::StreamDomReader::HeaderReady;
                 result = reader.next()) {
                elements += !reader.takeElement().isNull();
            }
        }
        benchmark::DoNotOptimize(elements);
    }
    setThroughput(state);
}

void bareStreamReader(benchmark::State& state)
{
    bareReader(state, longStream());
}

BENCHMARK(readStream)->Unit(benchmark::kMillisecond);
BENCHMARK(buildDom)->Unit(benchmark::kMillisecond);
BENCHMARK(bareStreamReader)->Unit(benchmark::kMillisecond);
BENCHMARK(readPlainMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(readManyAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(readDeeplyNested)->Unit(benchmark::kMillisecond);
BENCHMARK(readManyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(readLongText)->Unit(benchmark::kMillisecond);
BENCHMARK(bareOnPlainMessages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The reader against a bare pass over the same bytes (goal: at least half its speed, on chat
    // messages too), and each shape against the plain messages (goal: at most three times the time
    // per byte).
    constexpr double perByte = 1.0 / 3;
    ThroughputSummary summary("MB/s", "baseline MB/s",
                              {{"readStream", "readStream", "bareStreamReader", 0.5},
                               {"buildDom", "buildDom", "bareStreamReader"},
                               {"bareStreamReader", "bareStreamReader", "bareStreamReader"},
                               {"plainMessages", "readPlainMessages", "bareOnPlainMessages", 0.5},
                               {"manyAttributes", "readManyAttributes", "readPlainMessages", perByte},
                               {"deeplyNested", "readDeeplyNested", "readPlainMessages", perByte},
                               {"manyElements", "readManyElements", "readPlainMessages", perByte},
                               {"longText", "readLongText", "readPlainMessages", perByte}});
    return runWithSummary(argc, argv, summary);
}
