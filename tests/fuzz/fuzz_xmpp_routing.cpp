// Fuzzes the chat client's routing once it is logged in: roster pushes and results, vCards with
// their photos, presences and messages of rooms and users, room lists and service discovery. The
// client logs in at a scripted loopback server once; each input then asks for the roster, a
// user's vCard, the rooms of the conference service and the service discovery, and hands the
// client NUL-separated stanzas as the socket would. "@1@" to "@4@" in the input stand for the ids
// of those four requests, so that answers can match them.
//
// Only well-formed single elements of the client namespace are handed over: the stream reader has
// fuzz targets of its own. What another user sends by himself (a stanza whose "from" has a node
// other than the user's own, and no answer to the client's requests) never ends the stream.

#include "scripted_xmpp_peer.h"
#include "seed_check.h"
#include "test_certificates.h"
#include "xmpp_client/xmpp_client.h"

#include <QCoreApplication>
#include <QTest>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Session
{
    ScriptedXmppPeer peer;
    XMPPClient client;
    int inputs = 0;
};

std::unique_ptr<Session> session;

// The pending requests of one session grow with every input: a fresh session now and then.
constexpr int inputsPerSession = 2000;

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

bool logIn()
{
    session.reset();
    session = std::make_unique<Session>();
    if (!session->peer.start())
        return false;
    session->client.setCaCertificates({test_certificates::caCertificate()});
    session->client.login(QStringLiteral("10234"), QStringLiteral("pw"));
    session->client.connectToHost(QStringLiteral("localhost"), session->peer.port(), XMPPClient::TlsRequired);
    return QTest::qWaitFor([] { return session->client.state() == XMPPClient::Ready; }, 10000);
}

// The element's sender when it is one well-formed element of the client namespace; null otherwise.
// The sender of an answer to one of the client's own requests (an iq of one of their ids) counts as
// empty: a wrong answer to a request may end the stream.
std::optional<QString> senderOf(const QByteArray& stanza, const QStringList& requestIds)
{
    QXmlStreamReader reader("<s xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>" + stanza + "</s>");
    int depth = 0;
    int elements = 0;
    QString from;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (++depth == 2) {
                if (++elements > 1 || reader.namespaceUri() != QLatin1String("jabber:client"))
                    return std::nullopt;
                // Only stanzas are relayed for other users; any other element is the server's own.
                const QStringView name = reader.name();
                const QXmlStreamAttributes attributes = reader.attributes();
                const bool answer = name == u"iq" && requestIds.contains(attributes.value(QLatin1String("id")));
                if (!answer && (name == u"iq" || name == u"message" || name == u"presence"))
                    from = attributes.value(QLatin1String("from")).toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 1 && !reader.isWhitespace())
                return std::nullopt;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || elements != 1)
        return std::nullopt;
    return from;
}

bool isAnotherUser(const QString& from)
{
    const qsizetype at = from.indexOf(u'@');
    return at > 0 && from.left(at) != QLatin1String("10234");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QCoreApplication(*argc, *argv);
    qInstallMessageHandler(quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if ((!session || session->client.state() != XMPPClient::Ready || ++session->inputs > inputsPerSession) && !logIn())
        std::abort();
    XMPPClient& client = session->client;
    const int first = client.nextId().toInt() + 1;
    client.requestRoster();
    client.requestVCard(XMPPJid(QStringLiteral("localhost"), QStringLiteral("20411"), QString()));
    client.requestConferenceRooms(XMPPJid(QStringLiteral("conference.localhost"), QString(), QString()));
    client.discoverConferenceService();

    QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList requestIds;
    for (int n = 1; n <= 4; ++n) {
        requestIds << QString::number(first + n - 1);
        input.replace("@" + QByteArray::number(n) + "@", requestIds.constLast().toLatin1());
    }
    fuzz::Refusals refusals;
    const QList<QByteArray> stanzas = input.split('\0');
    for (qsizetype n = 0; n < stanzas.size(); ++n) {
        const QByteArray& stanza = stanzas[n];
        const bool last = n + 1 == stanzas.size();
        const std::optional<QString> from = senderOf(stanza, requestIds);
        if (!from) {
            // An empty piece after the last NUL is no stanza at all.
            if (!(last && stanza.isEmpty()))
                refusals.refuse("stanza " + std::to_string(n + 1) + " is not one element of the client namespace",
                                !last);
            continue;
        }
        client.receive(stanza);
        if (client.state() != XMPPClient::Ready) {
            if (isAnotherUser(*from))
                std::abort();
            refusals.refuse("stanza " + std::to_string(n + 1) + " ended the stream", !last);
            return 0;
        }
    }
    return 0;
}
