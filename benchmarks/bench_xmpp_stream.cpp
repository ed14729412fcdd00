// Reading throughput of the XMPP stream reader in MB/s beside a bare QXmlStreamReader pass over the same
// bytes. The stream is one long server stream made of the recorded transcripts' elements (roster, presences,
// room history, vCards, search forms), fed in socket-sized slices. The reader is measured whole (tokens,
// DOM, element parser) and with its DOM building alone.

#include "throughput_summary.h"

#include "xmpp/stream_dom_reader.h"
#include "xmpp/stream_reader.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>


namespace {

constexpr qsizetype sliceSize = 4096;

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
        QByteArray bytes = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                           "xmlns:stream='http://etherx.jabber.org/streams' from='chat.jadewick.test' "
                           "version='1.0' xml:lang='en'>";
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
    const QByteArray& stream = longStream();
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
    setThroughput(state);
}

BENCHMARK(readStream)->Unit(benchmark::kMillisecond);
BENCHMARK(buildDom)->Unit(benchmark::kMillisecond);
BENCHMARK(bareStreamReader)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ThroughputSummary summary("MB/s", "bare MB/s",
                              {{"readStream", "readStream", "bareStreamReader"},
                               {"buildDom", "buildDom", "bareStreamReader"},
                               {"bareStreamReader", "bareStreamReader", "bareStreamReader"}});
    return runWithSummary(argc, argv, summary);
}
