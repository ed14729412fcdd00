// Throughput of the XMPP client's reading loop and routing in MB/s beside the stream reader alone (reader and
// element parser) over the same bytes. The bytes are a burst of the recorded presences and room messages,
// fed in socket-sized slices to a client that a scripted loopback server has logged in; the client turns
// each into its value and signal as it would for the chat windows. Debug lines are dropped as the client's
// log drops them at its default level.

#include "scripted_xmpp_peer.h"
#include "test_certificates.h"
#include "throughput_summary.h"
#include "xmpp/stream_reader.h"
#include "xmpp_client/xmpp_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr qsizetype sliceSize = 4096;

const QByteArray& burst()
{
    static const QByteArray bytes = [] {
        QByteArray stanzas;
        for (const char* name : {"muc.xml", "roster.xml"}) {
            QFile file(QStringLiteral(MAHJONG_XMPP_TRANSCRIPTS "/") + QLatin1String(name));
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("<presence") || line.startsWith("<message"))
                    stanzas += line;
        }
        QByteArray result;
        while (result.size() < 4 * 1024 * 1024)
            result += stanzas;
        return result;
    }();
    return bytes;
}

const QByteArray header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                          "xmlns:stream='http://etherx.jabber.org/streams' from='localhost' version='1.0' "
                          "xml:lang='en'>";

XMPPClient* client = nullptr;

// Logs the client in at a scripted loopback server; the benchmark then feeds it directly.
bool logIn(ScriptedXmppPeer& peer, XMPPClient& xmpp)
{
    if (!peer.start())
        return false;
    xmpp.setCaCertificates({test_certificates::caCertificate()});
    xmpp.login(QStringLiteral("10234"), QStringLiteral("pw"));
    xmpp.connectToHost(QStringLiteral("localhost"), peer.port(), XMPPClient::TlsRequired);
    return QTest::qWaitFor([&] { return xmpp.state() == XMPPClient::Ready; }, 10000);
}

void routeBurst(benchmark::State& state)
{
    int presences = 0;
    int messages = 0;
    const auto countPresences = QObject::connect(client, &XMPPClient::presence, [&] { ++presences; });
    const auto countMessages = QObject::connect(client, &XMPPClient::messageReceived, [&] { ++messages; });
    const QByteArray& bytes = burst();
    for (auto _ : state) {
        for (qsizetype pos = 0; pos < bytes.size(); pos += sliceSize)
            client->receive(bytes.mid(pos, sliceSize));
    }
    if (client->state() != XMPPClient::Ready || presences == 0 || messages == 0)
        state.SkipWithError("the burst did not reach the receivers");
    state.SetBytesProcessed(state.iterations() * bytes.size());
    QObject::disconnect(countPresences);
    QObject::disconnect(countMessages);
}

void parseOnly(benchmark::State& state)
{
    const QByteArray& bytes = burst();
    for (auto _ : state) {
        xmpp::StreamReader reader;
        reader.addData(header);
        int elements = 0;
        for (qsizetype pos = 0; pos < bytes.size(); pos += sliceSize) {
            reader.addData(bytes.mid(pos, sliceSize));
            while (reader.next() == xmpp::StreamReader::ElementReady)
                ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(routeBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);

void dropDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropDebugLines);
    ScriptedXmppPeer peer;
    XMPPClient xmpp;
    if (!logIn(peer, xmpp)) {
        std::fprintf(stderr, "the login at the scripted server failed\n");
        return 1;
    }
    client = &xmpp;
    ThroughputSummary summary("MB/s", "parse MB/s",
                              {{"routeBurst", "routeBurst", "parseOnly"}, {"parseOnly", "parseOnly", "parseOnly"}});
    return runWithSummary(argc, argv, summary);
}
