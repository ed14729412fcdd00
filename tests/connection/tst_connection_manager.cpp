// ConnectionManager against the scripted game server over plain TCP and TLS: connecting, the
// version handshake, pings, login, quitting, disconnection, certificate failures, socket errors and
// a server that stalls.

#include "event_wait.h"
#include "fake_game_server.h"

#include "hex.h"
#include "log_capture.h"
#include "recording_connection_ui.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/settings.h"
#include "base/singleton.h"
#include "connection/cm.h"
#include "connection/server_time.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"
#include "protocol/senders.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using mahjong::test::hexArray;
using mahjong::test::LogCapture;
using mahjong::test::RecordingConnectionUi;
using mahjong::test::toHex;
using Security = FakeGameServer::Security;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

const QString versionFrame = QStringLiteral("00 00 00 00 65 00 00 00 02 00 00 19 7b");
const QString gameVersionFrame = QStringLiteral("01 00 00 00 65 00 00 00 02 00 04 32 37 35 38");
const char* const secureConnectionFailed = "Unable to establish secure connection to server";

template<styx_message P>
std::vector<unsigned char> frame(const P& packet)
{
    return finished_frame(packet);
}

// One client ConnectionManager and the server it talks to; boxes are answered by a recording UI.
struct Session
{
    explicit Session(Security security) : server(security), cm(security != Security::Plain)
    {
        cm.setUi(&ui);
        // Frames of every family reach their handlers here without a login; the login's hold has its own test.
        cm.setHoldsUntilLogin(false);
        if (cm.use_ssl())
            cm.addCaCertificates({FakeGameServer::testCaCertificate()});
        QObject::connect(&cm, &ConnectionManager::exceptionCaught,
                         [this](const std::string& what) { exceptions.push_back(what); });
    }

    void connectToServer() { cm.connect_to(QStringLiteral("localhost"), server.port()); }

    // The server answers both version packets with matching versions.
    void serveVersions()
    {
        server.replyTo(pp::version_packet::class_id, {frame(pp::version_packet{101, 2, 6523})});
        server.replyTo(pp::game_version_packet::class_id, {frame(pp::game_version_packet{101, 2, "2758"})});
    }

    // Connects and waits until both versions are confirmed.
    bool handshake()
    {
        serveVersions();
        QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
        connectToServer();
        return mahjong::test::waitFor([&] { return complete.count() == 1; }, 10000) && server.waitForFrames(2);
    }

    // Waits until the client has read this many bytes in all.
    bool waitForReceived(std::uint64_t bytes)
    {
        return mahjong::test::waitFor([&] { return cm.connection().bytesReceived() >= bytes; }, 5000);
    }

    bool waitForUnconnected()
    {
        return mahjong::test::waitFor([&] { return cm.connection().state() == QAbstractSocket::UnconnectedState; }, 5000);
    }

    FakeGameServer server;
    ConnectionManager cm;
    RecordingConnectionUi ui;
    std::vector<std::string> exceptions;
};

bool noDelaySet(const Connection& connection)
{
    int value = 0;
    socklen_t size = sizeof value;
    if (::getsockopt(static_cast<int>(connection.socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, &size) != 0)
        return false;
    return value != 0;
}

void addSecurityRows()
{
    QTest::addColumn<Security>("security");
    QTest::newRow("plain") << Security::Plain;
    QTest::newRow("tls") << Security::Tls;
}

// A frame the server received (without its length field) read as a record of class P.
template<class P>
P receivedPacket(const message_t& frame)
{
    styx_istream in{message_t(frame)};
    P packet;
    in >> packet;
    return packet;
}

// The class id of the message a service request carries.
int requestClass(const pp::service_transport_packet& request)
{
    message_t inner = request.message;
    remove_length(inner);
    return inner.front();
}

// The server's reply to a service request: the inner message sent back under the request's number.
template<class M>
std::vector<unsigned char> serviceReply(const pp::service_transport_packet& request, const M& reply)
{
    return frame(pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag,
                                              finished_frame(reply)});
}

// A loopback port on which nobody listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class TestConnectionManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionPacketIsTheFirstFrame_data();
    void versionPacketIsTheFirstFrame();
    void versionMismatchEndsDispatch_data();
    void versionMismatchEndsDispatch();
    void pingIsAnsweredByteForByte_data();
    void pingIsAnsweredByteForByte();
    void loginThenQuitWritesLogout_data();
    void loginThenQuitWritesLogout();
    void refusedLoginQuitsWithoutLogout_data();
    void refusedLoginQuitsWithoutLogout();
    void serverClosingIsReportedOncePerConnection_data();
    void serverClosingIsReportedOncePerConnection();
    void certificateProblemFailsTheConnection_data();
    void certificateProblemFailsTheConnection();
    void refusedConnectionOffersRetry();
    void hostNotFoundOffersRetry();
    void otherSocketErrorEndsTheProgram_data();
    void otherSocketErrorEndsTheProgram();
    void failedHandshakeIsReportedOnce();
    void writeQueueIsCappedWhenTheServerStopsReading();
    void stalledServerEndsTheConnection_data();
    void stalledServerEndsTheConnection();
    void modalLoopInAHandlerDoesNotReenterDispatch();
    void unhandledAndMalformedFramesFromTheSocket();
    void repliesToTimeQueriesKeepTheSession_data();
    void repliesToTimeQueriesKeepTheSession();
    void whatWaitsInTheSocketIsReadBeforeAStall_data();
    void whatWaitsInTheSocketIsReadBeforeAStall();
    void repliesOfAClosedSessionAnswerNothing_data();
    void repliesOfAClosedSessionAnswerNothing();
    void requestsBetweenSessionsEndNothing();
};

void TestConnectionManager::versionPacketIsTheFirstFrame_data()
{
    addSecurityRows();
}

void TestConnectionManager::versionPacketIsTheFirstFrame()
{
    QFETCH(Security, security);
    LogCapture log;
    Session s(security);
    QVERIFY(s.server.start());
    s.serveVersions();

    QStringList events;
    const Connection& socket = s.cm.connection();
    QObject::connect(&socket, &QAbstractSocket::stateChanged, [&](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::ConnectedState)
            events << QStringLiteral("tcp connected, written %1").arg(socket.bytesSent());
    });
    QObject::connect(&s.cm, &ConnectionManager::connecting, [&] { events << QStringLiteral("connecting"); });
    QObject::connect(&s.cm, &ConnectionManager::connected,
                     [&] { events << QStringLiteral("connected, sent %1").arg(socket.bytesSent()); });
    QObject::connect(&s.cm, &ConnectionManager::versionCheckComplete, [&] { events << QStringLiteral("complete"); });

    s.connectToServer();
    QVERIFY(mahjong::test::waitFor([&] { return events.contains(QStringLiteral("complete")); }, 10000));
    QVERIFY(s.server.waitForFrames(2));

    // With TLS nothing is written while the handshake runs, and the version packet (17 bytes)
    // leaves before connected(); without, connected() comes first so that a frame sent by its
    // receivers goes out before the version packet.
    const bool tls = security == Security::Tls;
    const QStringList expected = tls ? QStringList{QStringLiteral("connecting"), QStringLiteral("tcp connected, written 0"),
                                                   QStringLiteral("connected, sent 17"), QStringLiteral("complete")}
                                     : QStringList{QStringLiteral("connecting"), QStringLiteral("connected, sent 0"),
                                                   QStringLiteral("tcp connected, written 17"), QStringLiteral("complete")};
    QCOMPARE(events, expected);
    QCOMPARE(s.server.receivedFrames().size(), 2u);
    QCOMPARE(toHex(s.server.receivedFrames()[0]), versionFrame);
    QCOMPARE(toHex(s.server.receivedFrames()[1]), gameVersionFrame);
    QCOMPARE(noDelaySet(socket), tls);
    QVERIFY(s.exceptions.empty());
    QVERIFY(s.ui.exitCodes.isEmpty());
    QCOMPARE(log.contains(QStringLiteral("user name and password travel unencrypted")), !tls);
    QCOMPARE(log.texts(QtDebugMsg).contains(QStringLiteral("using SSL")), tls);
}

void TestConnectionManager::versionMismatchEndsDispatch_data()
{
    QTest::addColumn<Security>("security");
    QTest::addColumn<bool>("gameVersion");
    QTest::addColumn<QString>("text");
    for (const auto& [name, security] : {std::pair{"plain", Security::Plain}, std::pair{"tls", Security::Tls}}) {
        QTest::addRow("%s, platform version", name)
            << security << false << QStringLiteral("platform protocol mismatch! server: 1 client:6523");
        QTest::addRow("%s, game version", name)
            << security << true << QStringLiteral("game protocol mismatch! server:1 client:2758");
    }
}

void TestConnectionManager::versionMismatchEndsDispatch()
{
    QFETCH(Security, security);
    QFETCH(bool, gameVersion);
    QFETCH(QString, text);
    Session s(security);
    QVERIFY(s.server.start());
    if (gameVersion) {
        s.server.replyTo(pp::version_packet::class_id, {frame(pp::version_packet{101, 2, 6523})});
        s.server.replyTo(pp::game_version_packet::class_id, {frame(pp::game_version_packet{101, 2, "1"})});
    } else {
        s.server.replyTo(pp::version_packet::class_id, {frame(pp::version_packet{101, 2, 1})});
    }
    QSignalSpy complete(&s.cm, &ConnectionManager::versionCheckComplete);
    s.connectToServer();
    LogCapture log;
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    QVERIFY(mahjong::test::waitFor([&] { return !s.exceptions.empty(); }, 10000));
    QCOMPARE(s.exceptions, std::vector<std::string>{text.toStdString()});
    QCOMPARE(complete.count(), 0);
    // The text reaches the log as well as the receiver.
    QVERIFY(log.texts(QtWarningMsg).contains(QStringLiteral("protocol error: ") + text));

    // Frames are dispatched synchronously as they are read: once the client has read this ping it
    // would have answered it. Only the client's version packets were written.
    const auto ping = frame(pp::ping_packet{5});
    const std::uint64_t received = s.cm.connection().bytesReceived();
    s.server.sendFrame(ping);
    QVERIFY(s.waitForReceived(received + ping.size()));
    const std::size_t written = gameVersion ? 2 : 1;
    QCOMPARE(s.cm.connection().bytesSent(), std::uint64_t{gameVersion ? 17u + 19u : 17u});
    QVERIFY(s.server.waitForFrames(written));
    QCOMPARE(s.server.receivedFrames().size(), written);
    QCOMPARE(s.exceptions.size(), 1u);

    // The server closing the connection after the error adds no second report.
    s.server.disconnectClient();
    QVERIFY(s.waitForUnconnected());
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 0);
}

void TestConnectionManager::pingIsAnsweredByteForByte_data()
{
    addSecurityRows();
}

void TestConnectionManager::pingIsAnsweredByteForByte()
{
    QFETCH(Security, security);
    Session s(security);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    const std::uint64_t sentBefore = s.cm.connection().bytesSent();

    s.server.sendRaw(hexArray("00 00 00 09 07 00 00 00 07"));
    QVERIFY(s.server.waitForFrames(3));
    QCOMPARE(toHex(s.server.receivedFrames()[2]), QStringLiteral("07 00 00 00 07"));
    QCOMPARE(s.cm.connection().bytesSent() - sentBefore, 9u);
}

void TestConnectionManager::loginThenQuitWritesLogout_data()
{
    addSecurityRows();
}

void TestConnectionManager::loginThenQuitWritesLogout()
{
    QFETCH(Security, security);
    Session s(security);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    s.server.replyTo(pp::login_packet::class_id,
                     {frame(pp::login_response_packet{"Bob", 42, 0, 1, {}, {'c', 'r', 'e', 'd'}})});

    QStringList events;
    QObject::connect(&s.cm, &ConnectionManager::playerNameUpdate,
                     [&](qint32 pid, const QString& nick) { events << QStringLiteral("name %1 %2").arg(pid).arg(nick); });
    QObject::connect(&s.cm, &ConnectionManager::loginSuccess,
                     [&](qint32 pid, const QString& name, const QString& credentials, bool fullyRegistered) {
                         events << QStringLiteral("success %1 %2 %3 %4")
                                       .arg(pid)
                                       .arg(name, credentials)
                                       .arg(int(fullyRegistered));
                     });
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);

    s.cm.login(QStringLiteral("ab"), QStringLiteral("cd"));
    QVERIFY(mahjong::test::waitFor([&] { return events.size() == 2; }, 5000));
    QCOMPARE(toHex(s.server.receivedFrames()[2]),
             QStringLiteral("0a 00 02 61 62 00 02 63 64 00 00 00 02 00 00 00 00"));
    QCOMPARE(events, (QStringList{QStringLiteral("name 42 Bob"), QStringLiteral("success 42 Bob cred 1")}));

    s.cm.prepareToQuit();
    // The logout left within the quit's bounded wait.
    QCOMPARE(s.cm.connection().bytesToWrite(), 0);
    QVERIFY(s.server.waitForFrames(4));
    QCOMPARE(toHex(s.server.receivedFrames()[3]), QStringLiteral("0c 01"));

    // After the quit, the server's closing is silent.
    s.server.disconnectClient();
    QVERIFY(s.waitForUnconnected());
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(s.ui.exitCodes.isEmpty());
    QVERIFY(s.exceptions.empty());
}

void TestConnectionManager::refusedLoginQuitsWithoutLogout_data()
{
    addSecurityRows();
}

void TestConnectionManager::refusedLoginQuitsWithoutLogout()
{
    QFETCH(Security, security);
    Session s(security);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    s.server.replyTo(pp::login_packet::class_id, {frame(pp::login_response_packet{"", 0, 1, 2, {}, {}})});
    QSignalSpy failed(&s.cm, &ConnectionManager::loginFailed);
    QSignalSpy success(&s.cm, &ConnectionManager::loginSuccess);

    s.cm.login(QStringLiteral("ab"), QStringLiteral("wrong"));
    QVERIFY(mahjong::test::waitFor([&] { return failed.count() == 1; }, 5000));
    QCOMPARE(failed.at(0).at(0).toInt(), 2);
    QCOMPARE(success.count(), 0);

    const std::uint64_t sentBefore = s.cm.connection().bytesSent();
    s.cm.prepareToQuit();
    QCOMPARE(s.cm.connection().bytesSent(), sentBefore);
    QCOMPARE(s.cm.connection().bytesToWrite(), 0);
}

void TestConnectionManager::serverClosingIsReportedOncePerConnection_data()
{
    addSecurityRows();
}

void TestConnectionManager::serverClosingIsReportedOncePerConnection()
{
    QFETCH(Security, security);
    LogCapture log;
    Session s(security);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);

    s.server.disconnectClient();
    QVERIFY(s.waitForUnconnected());
    QVERIFY(mahjong::test::waitFor([&] { return disconnected.count() > 0; }, 5000));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(s.ui.exitCodes.isEmpty());
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());

    // Mended: the connection made by a reconnection was never reported lost.
    QSignalSpy complete(&s.cm, &ConnectionManager::versionCheckComplete);
    s.cm.reconnect();
    QVERIFY(mahjong::test::waitFor([&] { return complete.count() == 1; }, 10000));
    s.server.disconnectClient();
    QVERIFY(s.waitForUnconnected());
    QVERIFY(mahjong::test::waitFor([&] { return disconnected.count() > 1; }, 5000));
    QCOMPARE(disconnected.count(), 2);
    QVERIFY(s.ui.exitCodes.isEmpty());
}

void TestConnectionManager::certificateProblemFailsTheConnection_data()
{
    QTest::addColumn<Security>("security");
    QTest::newRow("untrusted authority") << Security::TlsUntrustedCa;
    QTest::newRow("wrong host name") << Security::TlsWrongName;
}

void TestConnectionManager::certificateProblemFailsTheConnection()
{
    QFETCH(Security, security);
    LogCapture log;
    Session s(security);
    QVERIFY(s.server.start());
    s.serveVersions();
    QSignalSpy connected(&s.cm, &ConnectionManager::connected);
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);

    s.connectToServer();
    QVERIFY(mahjong::test::waitFor([&] { return !s.ui.exitCodes.isEmpty(); }, 10000));
    QVERIFY(s.waitForUnconnected());

    QCOMPARE(s.ui.errors, QStringList{secureConnectionFailed});
    QCOMPARE(s.ui.exitCodes, QList<int>{1});
    QVERIFY(!s.cm.connection().isEncrypted());
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(s.exceptions.empty());
    QVERIFY(s.server.receivedFrames().empty());
    QCOMPARE(s.cm.connection().bytesSent(), 0u);
    const QStringList warnings = log.texts(QtWarningMsg);
    QVERIFY(std::any_of(warnings.begin(), warnings.end(),
                        [](const QString& w) { return w.startsWith(QLatin1String("SSL error: ")); }));
    // One report only: the failed handshake that follows does not add a network error.
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());
}

void TestConnectionManager::refusedConnectionOffersRetry()
{
    Session s(Security::Plain);
    const quint16 port = closedPort();
    s.ui.retryAnswers = {true};
    QSignalSpy connecting(&s.cm, &ConnectionManager::connecting);
    const QString warning = QStringLiteral("Connection to %1 on \"127.0.0.1\" refused").arg(port);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));

    s.cm.connect_to(QStringLiteral("127.0.0.1"), port);
    QVERIFY(mahjong::test::waitFor([&] { return !s.ui.exitCodes.isEmpty(); }, 10000));

    // Retry tried the same host and port again; Abort ended the program.
    const QString question = QStringLiteral("Connection to port %1 on host 127.0.0.1 refused, retry?").arg(port);
    QCOMPARE(s.ui.questions, (QStringList{question, question}));
    QCOMPARE(s.ui.exitCodes, QList<int>{1});
    QCOMPARE(connecting.count(), 2);
}

void TestConnectionManager::hostNotFoundOffersRetry()
{
    Session s(Security::Plain);
    QTest::ignoreMessage(QtWarningMsg, "Host \"\" not found");
    // An empty host name fails the lookup at once, without asking a name server.
    s.cm.connect_to(QString(), 4123);
    QVERIFY(mahjong::test::waitFor([&] { return !s.ui.exitCodes.isEmpty(); }, 10000));
    QCOMPARE(s.ui.questions, QStringList{QStringLiteral("Host  not found, retry?")});
    QCOMPARE(s.ui.exitCodes, QList<int>{1});
}

void TestConnectionManager::otherSocketErrorEndsTheProgram_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("reported");
    QTest::newRow("first report") << 0 << true;
    QTest::newRow("after a forced logout") << 1 << false;
    QTest::newRow("while quitting") << 2 << false;
}

void TestConnectionManager::otherSocketErrorEndsTheProgram()
{
    QFETCH(int, before);
    QFETCH(bool, reported);
    LogCapture log;
    Session s(Security::Plain);
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    if (before == 1)
        s.cm.set_disconnect_notified(true);
    else if (before == 2)
        s.cm.prepareToQuit();

    s.cm.error(QAbstractSocket::NetworkError);
    QCoreApplication::processEvents();
    QCOMPARE(log.texts(QtCriticalMsg), reported ? QStringList{QStringLiteral("Network error")} : QStringList{});
    QCOMPARE(s.ui.exitCodes, reported ? QList<int>{1} : QList<int>{});

    // The connection closing next is part of the one report: no second box follows.
    s.cm.error(QAbstractSocket::RemoteHostClosedError);
    s.cm.onDisconnected();
    QCOMPARE(disconnected.count(), 0);
}

// A peer that is no TLS server: the handshake fails without any certificate error, then the
// connection closes. One cause is logged and one box shown.
void TestConnectionManager::failedHandshakeIsReportedOnce()
{
    QTcpServer notTls;
    QVERIFY(notTls.listen(QHostAddress::LocalHost));
    QObject::connect(&notTls, &QTcpServer::newConnection, [&notTls] {
        QTcpSocket* peer = notTls.nextPendingConnection();
        peer->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
        peer->disconnectFromHost();
    });
    LogCapture log;
    Session s(Security::Tls);
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    s.cm.connect_to(QStringLiteral("localhost"), notTls.serverPort());
    QVERIFY(mahjong::test::waitFor([&] { return !s.ui.exitCodes.isEmpty(); }, 10000));
    QVERIFY(s.waitForUnconnected());
    QCoreApplication::processEvents();
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Network error")});
    QCOMPARE(s.ui.exitCodes, QList<int>{1});
    QVERIFY(s.ui.errors.isEmpty());
    QCOMPARE(disconnected.count(), 0);
}

// A server that sends and never reads: what waits to be written is capped, and past the cap the
// connection fails on the network-error path.
void TestConnectionManager::writeQueueIsCappedWhenTheServerStopsReading()
{
    QTcpServer deaf;
    QVERIFY(deaf.listen(QHostAddress::LocalHost));
    LogCapture log;
    Session s(Security::Plain);
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    s.cm.connect_to(QStringLiteral("127.0.0.1"), deaf.serverPort());
    QVERIFY(mahjong::test::waitFor([&] { return s.cm.connection().state() == QAbstractSocket::ConnectedState; }, 10000));
    QVERIFY(mahjong::test::waitFor([&] { return deaf.hasPendingConnections(); }, 10000));
    // Qt's socket reads whatever comes unless its buffer is full: a buffer of one byte stops it.
    QTcpSocket* peer = deaf.nextPendingConnection();
    peer->setReadBufferSize(1);
    auto& connection = const_cast<Connection&>(s.cm.connection());
    const std::vector<unsigned char> chunk = frame(pp::system_message_packet{0, 0, std::string(60000, 'x'), {}});
    qint64 mostQueued = 0;
    for (int i = 0; i < 2000 && s.ui.exitCodes.isEmpty(); ++i) {
        connection.send(chunk);
        mostQueued = std::max(mostQueued, connection.bytesToWrite());
        QCoreApplication::processEvents();
    }
    QCOMPARE(s.ui.exitCodes, QList<int>{1});
    QVERIFY(mostQueued <= Connection::writeQueueLimit);
    QVERIFY(s.waitForUnconnected());
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Network error")});
    QVERIFY(log.contains(QStringLiteral("the server does not read")));
    QCOMPARE(disconnected.count(), 0);
    // Nothing more is queued once the connection has failed.
    connection.send(chunk);
    QCOMPARE(connection.bytesToWrite(), 0);
}

// A server that stops: in the middle of a frame, before its answers to the version check, or before
// its answer to a time query. With the stall timeout set short, the connection fails on the
// network-error path; a server that finishes in time keeps it.
void TestConnectionManager::stalledServerEndsTheConnection_data()
{
    QTest::addColumn<QString>("stall");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("logged");
    QTest::newRow("half a length field") << "length" << true << "a frame begun";
    QTest::newRow("half a frame") << "payload" << true << "a frame begun";
    QTest::newRow("a byte now and then") << "drip" << true << "a frame begun";
    QTest::newRow("frame finished in time") << "finished" << false << "";
    QTest::newRow("silent version check") << "versions" << true << "the version check unanswered";
    QTest::newRow("game version unanswered") << "game version" << true << "the version check unanswered";
    QTest::newRow("time query unanswered") << "time" << true << "time query";
}

void TestConnectionManager::stalledServerEndsTheConnection()
{
    QFETCH(QString, stall);
    QFETCH(bool, fails);
    QFETCH(QString, logged);
    constexpr int stallMs = 300;
    setting::stallTimeoutMs.setValue(stallMs);
    const auto restore = qScopeGuard([] { setting::stallTimeoutMs.remove(); });
    LogCapture log;
    Session s(Security::Plain);
    QVERIFY(s.server.start());
    QSignalSpy complete(&s.cm, &ConnectionManager::versionCheckComplete);
    QElapsedTimer elapsed;
    elapsed.start();
    if (stall == QLatin1String("versions")) {
        s.connectToServer();
    } else if (stall == QLatin1String("game version")) {
        s.server.replyTo(pp::version_packet::class_id, {frame(pp::version_packet{101, 2, 6523})});
        s.connectToServer();
    } else {
        QVERIFY(s.handshake());
    }
    QVERIFY(s.server.waitForClient());

    const std::vector<unsigned char> ping = frame(pp::ping_packet{7});
    const QByteArray pingBytes(reinterpret_cast<const char*>(ping.data()), qsizetype(ping.size()));
    const std::uint64_t receivedBefore = s.cm.connection().bytesReceived();
    if (stall == QLatin1String("length")) {
        s.server.sendRaw(pingBytes.left(2));
    } else if (stall == QLatin1String("payload")) {
        s.server.sendRaw(pingBytes.left(6));
    } else if (stall == QLatin1String("drip")) {
        // Each byte comes well within the timeout, the frame never.
        for (int i = 0; i < 6 && s.ui.exitCodes.isEmpty(); ++i) {
            s.server.sendRaw(pingBytes.mid(i, 1));
            QTest::qWait(stallMs / 3);
        }
    } else if (stall == QLatin1String("finished")) {
        s.server.sendRaw(pingBytes.left(6));
        QTest::qWait(stallMs / 3);
        s.server.sendRaw(pingBytes.mid(6));
    } else if (stall == QLatin1String("time")) {
        s.cm.query_current_time();
    }

    if (fails) {
        QVERIFY(mahjong::test::waitFor([&] { return !s.ui.exitCodes.isEmpty(); }, 10 * stallMs));
        QVERIFY(elapsed.elapsed() >= stallMs);
        QVERIFY(s.waitForUnconnected());
        QCoreApplication::processEvents();
        QCOMPARE(s.ui.exitCodes, QList<int>{1});
        QCOMPARE(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Network error")});
        QVERIFY2(log.contains(QStringLiteral("the server stalled: %1").arg(logged)),
                 qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
        QCOMPARE(complete.count(), stall == QLatin1String("versions") || stall == QLatin1String("game version") ? 0 : 1);
    } else {
        QVERIFY(s.waitForReceived(receivedBefore + ping.size()));
        QTest::qWait(2 * stallMs);
        QVERIFY(s.ui.exitCodes.isEmpty());
        QCOMPARE(s.cm.connection().state(), QAbstractSocket::ConnectedState);
    }
}

// A slot that runs a nested event loop (as a modal dialog does) while its frame is dispatched:
// frames that arrive meanwhile wait, and are handled in order once the slot has returned. (The
// socket holds them back itself while its own notification is running; the receive queue holds
// back whatever reaches it from a nested loop, which the dispatch tests drive directly.)
void TestConnectionManager::modalLoopInAHandlerDoesNotReenterDispatch()
{
    Session s(Security::Plain);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());

    QStringList events;
    bool arrivedMeanwhile = false;
    std::uint64_t sentDuringLoop = 0;
    const auto first = frame(pp::system_message_packet{1, 1, "first", {}});
    const auto ping = frame(pp::ping_packet{7});
    const auto second = frame(pp::system_message_packet{1, 1, "second", {}});
    QObject::connect(&s.cm, &ConnectionManager::systemMessage, [&](qint32, qint32, const QString& text) {
        events << "begin " + text;
        if (text == QLatin1String("first")) {
            const std::uint64_t sentBefore = s.cm.connection().bytesSent();
            s.server.sendFrame(ping);
            s.server.sendFrame(second);
            const auto arrived = static_cast<qint64>(ping.size() + second.size());
            arrivedMeanwhile = mahjong::test::waitFor([&] { return s.cm.connection().bytesAvailable() >= arrived; }, 5000);
            sentDuringLoop = s.cm.connection().bytesSent() - sentBefore;
        }
        events << "end " + text;
    });

    s.server.sendFrame(first);
    QVERIFY(mahjong::test::waitFor([&] { return events.contains(QStringLiteral("end second")); }, 5000));
    QVERIFY(arrivedMeanwhile);
    QCOMPARE(sentDuringLoop, 0u);
    const QStringList expected{QStringLiteral("begin first"), QStringLiteral("end first"),
                               QStringLiteral("begin second"), QStringLiteral("end second")};
    QCOMPARE(events, expected);
    QVERIFY(s.server.waitForFrames(3));
    QCOMPARE(toHex(s.server.receivedFrames()[2]), QStringLiteral("07 00 00 00 07"));
}

void TestConnectionManager::unhandledAndMalformedFramesFromTheSocket()
{
    Session s(Security::Plain);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());

    QTest::ignoreMessage(QtWarningMsg, "   Packet 5 was not handled");
    s.server.sendRaw(hexArray("00 00 00 06 05 00"));
    s.server.sendFrame(frame(pp::ping_packet{1}));
    QVERIFY(s.server.waitForFrames(3));
    QCOMPARE(toHex(s.server.receivedFrames()[2]), QStringLiteral("07 00 00 00 01"));
    QVERIFY(s.exceptions.empty());

    // A ping too short for its field is a protocol error; nothing after it is dispatched.
    const std::uint64_t received = s.cm.connection().bytesReceived();
    const std::uint64_t sent = s.cm.connection().bytesSent();
    s.server.sendRaw(hexArray("00 00 00 07 07 00 00"));
    s.server.sendFrame(frame(pp::ping_packet{2}));
    QVERIFY(s.waitForReceived(received + 7 + 9));
    QCOMPARE(s.exceptions, std::vector<std::string>{"read past the end of message with class id 7"});
    QCOMPARE(s.cm.connection().bytesSent(), sent);
}

// The server clock asks for the time every minute, each query due within the stall timeout. Any
// reply matched to a query answers it, a refusal included: the session lasts as long as the server
// replies at all. Time passes on a settable clock; the event loop runs only between its steps.
void TestConnectionManager::repliesToTimeQueriesKeepTheSession_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("the time") << "time" << true;
    QTest::newRow("a refusal") << "error" << true;
    QTest::newRow("an ok") << "ok" << true;
    QTest::newRow("nothing") << "none" << false;
}

void TestConnectionManager::repliesToTimeQueriesKeepTheSession()
{
    QFETCH(QString, reply);
    QFETCH(bool, keeps);
    LogCapture log;
    SettableClock clock;
    Session s(Security::Plain);
    s.cm.setClock(&clock);
    ServerTime* serverTime = Singleton<ServerTime>::instance();
    serverTime->setClock(&clock);
    const auto unbind = qScopeGuard([serverTime] { serverTime->setClock(nullptr); });
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());

    int queries = 0;
    std::uint64_t replied = s.cm.connection().bytesReceived();
    s.server.answerWith(pp::service_transport_packet::class_id, [&](const message_t& received) {
        const auto request = receivedPacket<pp::service_transport_packet>(received);
        std::vector<std::vector<unsigned char>> frames;
        if (requestClass(request) != gp::query_current_time::class_id)
            return frames;
        ++queries;
        if (reply == QLatin1String("time"))
            frames.push_back(serviceReply(request, gp::current_time{clock.currentDateTimeUtc().toMSecsSinceEpoch()}));
        else if (reply == QLatin1String("error"))
            frames.push_back(serviceReply(request, gp::error_response{1, {}}));
        else if (reply == QLatin1String("ok"))
            frames.push_back(serviceReply(request, gp::ok_response{}));
        for (const auto& f : frames)
            replied += f.size();
        return frames;
    });

    serverTime->setConnectionManager(&s.cm);
    for (int query = 1; query <= 3; ++query) {
        QVERIFY(mahjong::test::waitFor([&] { return queries == query; }, 5000));
        QVERIFY(s.waitForReceived(replied));
        // The next query leaves at the end of this step at the latest, with its reply still unread.
        clock.advance(70000);
        if (!s.ui.exitCodes.isEmpty())
            break;
    }

    if (!keeps) {
        QCOMPARE(s.ui.exitCodes, QList<int>{1});
        QCOMPARE(queries, 1);
        QVERIFY(log.contains(QStringLiteral("the server stalled: time query")));
        return;
    }
    QVERIFY(mahjong::test::waitFor([&] { return queries == 4; }, 5000));
    QVERIFY(s.waitForReceived(replied));
    QVERIFY2(s.ui.exitCodes.isEmpty(), qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
    QCOMPARE(s.cm.connection().state(), QAbstractSocket::ConnectedState);
    QVERIFY(!log.contains(QStringLiteral("stalled")));
    QVERIFY(s.exceptions.empty());
}

// The event loop was busy for the whole stall timeout while the server's bytes arrived: they wait
// in the socket when the check comes, and count. Bytes that never came fail the connection.
void TestConnectionManager::whatWaitsInTheSocketIsReadBeforeAStall_data()
{
    QTest::addColumn<QString>("awaited");
    QTest::addColumn<bool>("arrives");
    QTest::newRow("time query answered") << "answer" << true;
    QTest::newRow("time query unanswered") << "answer" << false;
    QTest::newRow("frame finished") << "frame" << true;
    QTest::newRow("frame left unfinished") << "frame" << false;
}

void TestConnectionManager::whatWaitsInTheSocketIsReadBeforeAStall()
{
    QFETCH(QString, awaited);
    QFETCH(bool, arrives);
    LogCapture log;
    SettableClock clock;
    Session s(Security::Plain);
    s.cm.setClock(&clock);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    const int stallMs = ConnectionManager::stallTimeoutMs();
    const std::vector<unsigned char> ping = frame(pp::ping_packet{7});
    const QByteArray pingBytes(reinterpret_cast<const char*>(ping.data()), qsizetype(ping.size()));

    if (awaited == QLatin1String("answer")) {
        // The server's reply leaves inside its own handler, and the clock moves on before the
        // client's event loop has looked at its socket again.
        bool moved = false;
        s.server.answerWith(pp::service_transport_packet::class_id, [&](const message_t& received) {
            const auto request = receivedPacket<pp::service_transport_packet>(received);
            std::vector<std::vector<unsigned char>> frames;
            if (arrives)
                frames.push_back(serviceReply(request, gp::current_time{0}));
            return frames;
        });
        QObject::connect(&s.server, &FakeGameServer::frameReceived, [&](std::uint8_t classId) {
            if (classId != pp::service_transport_packet::class_id || moved)
                return;
            moved = true;
            clock.advance(stallMs);
        });
        s.cm.query_current_time();
        QVERIFY(mahjong::test::waitFor([&] { return moved; }, 5000));
    } else {
        // Half a ping starts the frame's stall time; the rest comes while the client is busy.
        s.server.sendRaw(pingBytes.left(6));
        QVERIFY(mahjong::test::waitFor([&] { return !clock.pendingTimers().empty(); }, 5000));
        if (arrives)
            s.server.sendRaw(pingBytes.mid(6));
        clock.advance(stallMs);
    }

    if (!arrives) {
        QCOMPARE(s.ui.exitCodes, QList<int>{1});
        QVERIFY(log.contains(QStringLiteral("the server stalled")));
        return;
    }
    QVERIFY2(s.ui.exitCodes.isEmpty(), qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
    if (awaited == QLatin1String("frame"))
        QVERIFY(s.server.waitForFrames(3));
    else
        QVERIFY(mahjong::test::waitFor([&] { return clock.pendingTimers().empty(); }, 5000));
    // Nothing is owed any more: however long the server stays quiet now, the session goes on.
    clock.advance(10 * stallMs);
    QVERIFY(s.ui.exitCodes.isEmpty());
    QCOMPARE(s.cm.connection().state(), QAbstractSocket::ConnectedState);
}

// A request left unanswered when the server closed the connection belongs to that session: after
// the reconnection a reply to it answers nothing (a table reply is dropped, a numbered reply is a
// protocol error), and the same table request goes out again at once.
struct ClosedSessionRow
{
    std::function<void(ConnectionManager&)> ask;
    // The server's reply, made of the request it received in the closed session.
    std::function<std::vector<unsigned char>(const message_t& request)> reply;
    // What the client logs or refuses the reply with; a success is passed on as unasked instead.
    QString dropped;
    QString refused;
    bool unaskedSuccess = false;
};

Q_DECLARE_METATYPE(ClosedSessionRow)

void TestConnectionManager::repliesOfAClosedSessionAnswerNothing_data()
{
    QTest::addColumn<ClosedSessionRow>("row");
    const auto tableRow = [](std::function<void(ConnectionManager&)> ask, std::vector<unsigned char> reply,
                             const char* what) {
        return ClosedSessionRow{std::move(ask), [reply](const message_t&) { return reply; },
                                QStringLiteral("%1 for table 5 dropped").arg(QLatin1String(what)), QString()};
    };
    const auto successRow = [&](std::function<void(ConnectionManager&)> ask, std::vector<unsigned char> reply) {
        ClosedSessionRow row = tableRow(std::move(ask), std::move(reply), "");
        row.dropped.clear();
        row.unaskedSuccess = true;
        return row;
    };
    QTest::newRow("join") << successRow([](ConnectionManager& cm) { cm.join_table(5); },
                                        frame(pp::join_response_packet{5, 0, 0, 0}));
    QTest::newRow("watch") << successRow([](ConnectionManager& cm) { cm.watch_table(5); },
                                         frame(pp::watch_response_packet{5, 0}));
    QTest::newRow("join refused") << tableRow([](ConnectionManager& cm) { cm.join_table(5); },
                                              frame(pp::join_response_packet{5, 0, 1, 2}), "join reply");
    QTest::newRow("unwatch") << tableRow([](ConnectionManager& cm) { cm.unwatch_table(5); },
                                         frame(pp::unwatch_response_packet{5, 0}), "unwatch reply");
    QTest::newRow("leave") << tableRow([](ConnectionManager& cm) { cm.leave_table(5); },
                                       frame(pp::leave_response_packet{5, 0, 0}), "leave reply");
    QTest::newRow("web page") << ClosedSessionRow{
        [](ConnectionManager& cm) { cm.query_web_page(WebPageRequest::HELP); },
        [](const message_t& request) {
            return serviceReply(receivedPacket<pp::service_transport_packet>(request), gp::web_page{6, "https://x/"});
        },
        QString(), QStringLiteral("non-existant request")};
    QTest::newRow("filtered join") << ClosedSessionRow{
        [](ConnectionManager& cm) { cm.filter_join(QStringLiteral("101/Practice")); },
        [](const message_t& request) {
            return frame(pp::filtered_join_table_response_packet{
                receivedPacket<pp::filtered_join_table_request_packet>(request).seq, 0, {}, 3});
        },
        QString(), QStringLiteral("non-existant request")};
}

void TestConnectionManager::repliesOfAClosedSessionAnswerNothing()
{
    QFETCH(ClosedSessionRow, row);
    LogCapture log;
    Session s(Security::Plain);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    row.ask(s.cm);
    QVERIFY(s.server.waitForFrames(3));
    const message_t request = s.server.receivedFrames().back();

    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    s.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return disconnected.count() == 1; }, 5000));
    s.server.clearReceivedFrames();
    QSignalSpy complete(&s.cm, &ConnectionManager::versionCheckComplete);
    s.cm.reconnect();
    QVERIFY(mahjong::test::waitFor([&] { return complete.count() == 1; }, 10000));
    QVERIFY(s.server.waitForFrames(2));

    QSignalSpy joined(&s.cm, &ConnectionManager::joinSuccessful);
    QSignalSpy watched(&s.cm, &ConnectionManager::watchSuccessful);
    QSignalSpy unwatched(&s.cm, &ConnectionManager::unwatchSuccessful);
    QSignalSpy left(&s.cm, &ConnectionManager::leaveSuccessful);
    QSignalSpy page(&s.cm, &ConnectionManager::webPage);
    QSignalSpy seating(&s.cm, &ConnectionManager::seating);
    QSignalSpy joinedUnasked(&s.cm, &ConnectionManager::joinSucceededUnasked);
    QSignalSpy watchingUnasked(&s.cm, &ConnectionManager::watchSucceededUnasked);
    QSignalSpy refused(&s.cm, &ConnectionManager::joinFailed);
    const std::vector<unsigned char> reply = row.reply(request);
    const std::uint64_t received = s.cm.connection().bytesReceived();
    s.server.sendFrame(reply);
    QVERIFY(s.waitForReceived(received + reply.size()));
    QCOMPARE(joined.count() + watched.count() + unwatched.count() + left.count() + page.count() + seating.count()
                 + refused.count(),
             0);
    // The new session never asked for it: the player is at the table unasked, for the game side to
    // leave it or not.
    QCOMPARE(joinedUnasked.count() + watchingUnasked.count(), row.unaskedSuccess ? 1 : 0);

    if (!row.refused.isEmpty()) {
        QCOMPARE(s.exceptions.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(s.exceptions.front()).contains(row.refused), s.exceptions.front().c_str());
        return;
    }
    QVERIFY(s.exceptions.empty());
    if (!row.unaskedSuccess)
        QVERIFY2(log.contains(row.dropped), qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
    // Not held back by the request of the closed session.
    row.ask(s.cm);
    QVERIFY(s.server.waitForFrames(3));
    QCOMPARE(toHex(s.server.receivedFrames().back()), toHex(request));
}

void TestConnectionManager::requestsBetweenSessionsEndNothing()
{
    LogCapture log;
    Session s(Security::Plain);
    QVERIFY(s.server.start());
    QVERIFY(s.handshake());
    QSignalSpy disconnected(&s.cm, &ConnectionManager::disconnected);
    s.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return disconnected.count() == 1; }, 5000));
    QVERIFY(s.waitForUnconnected());

    // The clock's periodic query and a click while the client waits to connect again.
    s.cm.query_current_time();
    s.cm.query_web_page(WebPageRequest::ACCOUNT);
    QVERIFY(s.exceptions.empty());
    QVERIFY2(log.contains(QStringLiteral("not sent: no connection to the server")),
             qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));

    s.server.clearReceivedFrames();
    QSignalSpy complete(&s.cm, &ConnectionManager::versionCheckComplete);
    s.cm.reconnect();
    QVERIFY(mahjong::test::waitFor([&] { return complete.count() == 1; }, 10000));
    QVERIFY(s.server.waitForFrames(2));
    s.cm.query_current_time();
    QVERIFY(s.server.waitForFrames(3));
    QVERIFY(s.exceptions.empty());
}

MAHJONG_TEST_MAIN_CORE(TestConnectionManager)
#include "tst_connection_manager.moc"
