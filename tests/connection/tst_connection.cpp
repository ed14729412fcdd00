/*
 * Tests how Connection cuts a byte stream into length-prefixed frames, counts traffic, and reports
 * failures, against a FakeGameServer on the loopback interface. Client wraps a Connection and
 * records its messages as hex text and its exception texts, so a test sends raw bytes from the
 * server, waits on those vectors, then compares counts. Many cases run twice, over plain TCP and
 * over TLS, through rows built by addSecurityRows. The order inside a test matters: start the
 * server, connect, attach spies, then send. Receivers that a test adds to a Client run after the
 * Client's own recorder.
 */
#include "event_wait.h"
#include "fake_game_server.h"
#include "hex.h"
#include "test_main.h"

#include "connection/connection.h"

#include <QSignalSpy>
#include <QtTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <stdexcept>

using mahjong::test::hexArray;
using mahjong::test::hexBytes;
using mahjong::test::toHex;

namespace {

// Frames of lengths 9, 5 and 10 back to back.
const char* const threeFrames = "00 00 00 09 07 00 00 00 05"
                                "00 00 00 05 2a"
                                "00 00 00 0a 01 00 03 61 62 63";
// The payloads of threeFrames. The length field is big-endian and counts its own four bytes, so 00
// 00 00 09 announces five payload bytes, and the field itself is not part of the delivered
// message.
const std::vector<QString> threeMessages{QStringLiteral("07 00 00 00 05"), QStringLiteral("2a"),
                                         QStringLiteral("01 00 03 61 62 63")};

// A client Connection wired to record what it emits.
struct Client
{
    Connection connection;
    std::vector<QString> messages;
    std::vector<std::string> exceptions;

    // The lambdas capture this, so a Client has to stay where it was built; its Connection member,
    // being a QObject, already forbids copying.
    Client()
    {
        // Connected before a test can add its own receivers, and Qt calls directly connected
        // receivers in connection order. A message is therefore recorded even when a later
        // receiver throws. The recorder only reads through the reference and leaves the message
        // for the others.
        QObject::connect(&connection, &Connection::messageReceived,
                         [this](message_ptr& message) { messages.push_back(toHex(*message)); });
        QObject::connect(&connection, &Connection::exceptionCaught,
                         [this](const std::string& what) { exceptions.push_back(what); });
    }

    // Connects to the server and waits until both ends are ready for frames.
    bool connectTo(FakeGameServer& server, bool tls)
    {
        // The configuration with the test CA must be in place before the handshake begins. The
        // name localhost, rather than an address, is what the server's certificate is checked
        // against.
        if (tls) {
            connection.setSslConfiguration(FakeGameServer::clientConfiguration());
            connection.connectToHostEncrypted(QStringLiteral("localhost"), server.port());
            if (!mahjong::test::waitFor([this] { return connection.isEncrypted(); }, 10000))
                return false;
        } else {
            // waitForConnected blocks without an event loop and can succeed as soon as the kernel
            // has completed the TCP connection, before the server has accepted it. That is why
            // waitForClient still follows.
            connection.connectToHost(QHostAddress::LocalHost, server.port());
            if (!connection.waitForConnected(5000))
                return false;
        }
        return server.waitForClient();
    }
};

// Adds a plain and a tls row, for example "plain, one write" and "tls, one write", and calls fill
// once for each to append the remaining cells. The bool goes in first, so a data function must
// declare "tls" as its first column and the others in the order fill writes them.
void addSecurityRows(const char* name, const std::function<void(QTestData&)>& fill)
{
    for (bool tls : {false, true}) {
        QTestData& row = QTest::addRow("%s, %s", tls ? "tls" : "plain", name) << tls;
        fill(row);
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot named with the suffix _data
// supplies the rows, and its partner without the suffix runs once per row.
class TestConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesUnderEverySplit_data();
    void framesUnderEverySplit();
    void largeFrameInManyReads_data();
    void largeFrameInManyReads();
    void sendCountsAndDelivers_data();
    void sendCountsAndDelivers();
    void badLengthIsProtocolError_data();
    void badLengthIsProtocolError();
    void reconnectStartsCleanStream();
    void busyReceiverHoldsBackFlood();
    void throwingReceiver_data();
    void throwingReceiver();
    void receiverMayTakeMessage();
    void failedWriteIsReported();
    void noDelay();
    void untrustedCertificateFailsHandshake_data();
    void untrustedCertificateFailsHandshake();
};

// The three frames end at offsets 9, 14 and 24 of the stream, and messagesAfterChunk holds how
// many of those ends have been passed once a chunk is in. The chunks of a row must add up to 24.
void TestConnection::framesUnderEverySplit_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<QList<int>>("messagesAfterChunk");

    addSecurityRows("one write", [](QTestData& row) { row << QList<int>{24} << QList<int>{3}; });
    // Running totals 2, 4, 9 and 24: the first length field arrives in two halves, the first frame
    // is complete at 9, and the last chunk brings both remaining frames.
    addSecurityRows("length field split", [](QTestData& row) {
        row << QList<int>{2, 2, 5, 15} << QList<int>{0, 0, 1, 3};
    });
    addSecurityRows("payload in pieces", [](QTestData& row) {
        row << QList<int>{5, 3, 1, 4, 11} << QList<int>{0, 0, 1, 1, 3};
    });
    // Totals 11, 23 and 24: the first write ends two bytes into the second length field, and the
    // second write ends one byte short of the third frame.
    addSecurityRows("frames straddling writes", [](QTestData& row) {
        row << QList<int>{11, 12, 1} << QList<int>{1, 2, 3};
    });
    addSecurityRows("byte by byte", [](QTestData& row) {
        QList<int> chunks(24, 1);
        QList<int> after(24, 0);
        // After step i the client has i + 1 bytes, so the count rises at i = 8, 13 and 23, the
        // last bytes of the three frames.
        for (int i = 0; i < 24; ++i)
            after[i] = i < 8 ? 0 : i < 13 ? 1 : i < 23 ? 2 : 3;
        row << chunks << after;
    });
}

void TestConnection::framesUnderEverySplit()
{
    QFETCH(bool, tls);
    QFETCH(QList<int>, chunks);
    QFETCH(QList<int>, messagesAfterChunk);

    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    QVERIFY(server.start());
    Client client;
    QVERIFY2(client.connectTo(server, tls), qPrintable(server.errors().join(u'\n')));
    // Attached after the connection is up, so the count starts with the test's own data.
    QSignalSpy reads(&client.connection, &QIODevice::readyRead);

    const QByteArray stream = hexArray(threeFrames);
    qsizetype offset = 0;
    for (int i = 0; i < chunks.size(); ++i) {
        server.sendRaw(stream.mid(offset, chunks[i]));
        offset += chunks[i];
        // Each write reaches the client as a read of its own before the next one leaves.
        QTRY_COMPARE(reads.size(), i + 1);
        // Compared without waiting: a completed frame has to be delivered by the time its read has
        // been counted, not at some later turn of the event loop.
        QCOMPARE(client.messages.size(), std::size_t(messagesAfterChunk[i]));
    }
    // Checks the row itself: chunks that fell short of the stream would leave the final frame
    // untested.
    QCOMPARE(offset, stream.size());
    QCOMPARE(client.messages, threeMessages);
    // The counter includes the length fields: 9 + 5 + 10 = 24, although the payloads hold only 16
    // bytes.
    QCOMPARE(client.connection.bytesReceived(), std::uint64_t{24});
    QVERIFY(client.exceptions.empty());
}

void TestConnection::largeFrameInManyReads_data()
{
    QTest::addColumn<bool>("tls");
    addSecurityRows("1 MiB", [](QTestData&) {});
}

void TestConnection::largeFrameInManyReads()
{
    QFETCH(bool, tls);
    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, tls));

    styx_ostream out(9);
    out << std::vector<unsigned char>(1 << 20, 0x5a);
    const std::vector<unsigned char> frame = out.finalize();
    server.sendFrame(frame);
    // A small frame straight after the big one shows that reading resumes at the exact byte where
    // the big frame ended.
    server.sendFrame(hexBytes("00 00 00 05 2a"));
    QTRY_COMPARE(client.messages.size(), std::size_t{2});
    // Hex text takes two digits per byte with a space between bytes, so n bytes give 3n - 1
    // characters; "2a 2b" is 5 characters for 2 bytes. The four bytes of the length field are not
    // in the message.
    QCOMPARE(client.messages[0].size(), qsizetype(3 * (frame.size() - 4) - 1));
    QCOMPARE(client.messages[1], QStringLiteral("2a"));
    QCOMPARE(client.connection.bytesReceived(), std::uint64_t{frame.size() + 5});
}

void TestConnection::sendCountsAndDelivers_data()
{
    QTest::addColumn<bool>("tls");
    addSecurityRows("two frames", [](QTestData&) {});
}

void TestConnection::sendCountsAndDelivers()
{
    QFETCH(bool, tls);
    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, tls));

    client.connection.send(hexBytes("00 00 00 0a 01 02 03 04 05 06"));
    client.connection.send(hexBytes("00 00 00 14 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff"));
    // Checked before the event loop runs again, so send itself must count the bytes, length fields
    // included: 10 + 20.
    QCOMPARE(client.connection.bytesSent(), std::uint64_t{30});
    QVERIFY(server.waitForFrames(2));
    QCOMPARE(server.receivedFrames().size(), std::size_t{2});
    QCOMPARE(toHex(server.receivedFrames()[0]), QStringLiteral("01 02 03 04 05 06"));
    // 20 bytes on the wire less the length field.
    QCOMPARE(server.receivedFrames()[1].size(), std::size_t{16});

    // Frames of lengths 10 and 20 count 30 bytes received.
    server.sendFrame(hexBytes("00 00 00 0a 01 02 03 04 05 06"));
    server.sendFrame(hexBytes("00 00 00 14 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff"));
    QTRY_COMPARE(client.messages.size(), std::size_t{2});
    QCOMPARE(client.connection.bytesReceived(), std::uint64_t{30});
    QVERIFY(client.exceptions.empty());
}

// Lengths on both sides of the accepted range. Since the field counts itself, 4 would mean an
// empty payload and 5 is the smallest frame used here. 01 00 00 01 is 16 MiB plus one byte, and 80
// 00 00 00 would turn negative in a signed 32-bit integer.
void TestConnection::badLengthIsProtocolError_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QByteArray>("lengthField");

    addSecurityRows("zero", [](QTestData& row) { row << hexArray("00 00 00 00"); });
    addSecurityRows("only the length field", [](QTestData& row) { row << hexArray("00 00 00 04"); });
    addSecurityRows("over 16 MiB", [](QTestData& row) { row << hexArray("01 00 00 01"); });
    addSecurityRows("2^31 and more", [](QTestData& row) { row << hexArray("80 00 00 00"); });
}

void TestConnection::badLengthIsProtocolError()
{
    QFETCH(bool, tls);
    QFETCH(QByteArray, lengthField);

    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, tls));
    QSignalSpy reads(&client.connection, &QIODevice::readyRead);

    // A good frame, then the bad length with bytes after it that must not be taken for frames.
    server.sendRaw(hexArray("00 00 00 05 2a") + lengthField + hexArray(threeFrames));
    QTRY_COMPARE(client.exceptions.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(client.exceptions[0]).startsWith(QStringLiteral("frame length ")),
             client.exceptions[0].c_str());
    // The good frame ahead of the bad length is still delivered; the three well-formed frames
    // behind it are not.
    QCOMPARE(client.messages, std::vector<QString>{QStringLiteral("2a")});
    // The rest of the input has been taken out of the socket and discarded, so it does not pile up
    // in the read buffer.
    QCOMPARE(client.connection.bytesAvailable(), qint64{0});

    // Later input is dropped without another report; the connection itself stays to its owner.
    const qsizetype readsBefore = reads.size();
    server.sendFrame(hexBytes("00 00 00 05 2b"));
    // Waiting for a further read proves that the new frame did arrive. Without it, the unchanged
    // counts below would also hold if nothing had reached the client yet.
    QTRY_VERIFY(reads.size() > readsBefore);
    QCOMPARE(client.messages.size(), std::size_t{1});
    QCOMPARE(client.exceptions.size(), std::size_t{1});
    QCOMPARE(client.connection.state(), QAbstractSocket::ConnectedState);
}

// Six bytes of a nine-byte frame are left over when the connection ends. If they survived, the
// next stream's first three bytes would complete a false message 07 00 00 00 00, and the following
// four, 09 07 00 00, would be read as a length far over 16 MiB.
void TestConnection::reconnectStartsCleanStream()
{
    FakeGameServer server;
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, false));
    QSignalSpy reads(&client.connection, &QIODevice::readyRead);
    server.sendRaw(hexArray("00 00 00 09 07 00")); // a frame cut short by the end of the connection
    QTRY_COMPARE(reads.size(), 1);
    // The partial frame has already left the socket's buffer, so closing the socket does not by
    // itself forget it; the Connection has to reset its own framing state.
    QCOMPARE(client.connection.bytesAvailable(), qint64{0});
    client.connection.abort();
    // Lets the server see the end of the first connection before the same Connection object
    // connects again.
    QVERIFY(server.waitForDisconnect());

    QVERIFY(client.connectTo(server, false));
    server.sendRaw(hexArray(threeFrames));
    QTRY_COMPARE(client.messages, threeMessages);
    QVERIFY(client.exceptions.empty());
}

// Plain TCP shows the cap directly; with TLS Qt gives the same cap to the socket underneath,
// which then holds back the encrypted bytes instead.
void TestConnection::busyReceiverHoldsBackFlood()
{
    FakeGameServer server;
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, false));

    styx_ostream out(9);
    // 8 MiB of payload stays under the 16 MiB frame limit, yet has to exceed
    // Connection::readBufferLimit, or the buffer could never fill to the cap.
    out << std::vector<unsigned char>(8 << 20, 0x5a);
    const std::vector<unsigned char> flood = out.finalize();
    qint64 mostBuffered = 0;
    bool reachedLimit = false;
    // Acts on the small 2a frame alone; when the flood itself is delivered later, this receiver
    // returns at once and does not send another.
    QObject::connect(&client.connection, &Connection::messageReceived, [&](message_ptr& message) {
        if (message->front() != 0x2a)
            return;
        // Like a modal dialog: the event loop runs while this receiver has not returned.
        server.sendFrame(flood);
        reachedLimit = mahjong::test::waitFor(
            [&] {
                // While the receiver has not returned, the Connection takes nothing further from
                // the socket, so arriving bytes collect there and bytesAvailable shows the level.
                mostBuffered = std::max(mostBuffered, client.connection.bytesAvailable());
                return mostBuffered >= Connection::readBufferLimit;
            },
            5000);
    });

    server.sendFrame(hexBytes("00 00 00 05 2a"));
    QTRY_VERIFY(reachedLimit);
    // Equality checks both sides: the buffer filled up to the cap, and no sample went over it.
    QCOMPARE(mostBuffered, Connection::readBufferLimit);
    // Once the receiver returns, the held-back flood has to be read to its end and delivered as
    // the second message, which is given a longer timeout for its size.
    QTRY_COMPARE_WITH_TIMEOUT(client.messages.size(), std::size_t{2}, 20000);
    QCOMPARE(client.connection.bytesReceived(), std::uint64_t{5 + flood.size()});
}

void TestConnection::throwingReceiver_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<QString>("expected");

    // A standard exception is reported with its what() text. The thrown int carries none, so a
    // fixed text is expected instead.
    addSecurityRows("std::runtime_error", [](QTestData& row) { row << true << QStringLiteral("x"); });
    addSecurityRows("other exception", [](QTestData& row) { row << false << QStringLiteral("unknown exception"); });
}

void TestConnection::throwingReceiver()
{
    QFETCH(bool, tls);
    QFETCH(bool, standardException);
    QFETCH(QString, expected);

    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, tls));
    bool thrown = false;
    // Throws for the first message and lets later ones through; the flag is set before the throw
    // so that the second frame does not raise again.
    QObject::connect(&client.connection, &Connection::messageReceived, [&](message_ptr&) {
        if (thrown)
            return;
        thrown = true;
        if (standardException)
            throw std::runtime_error("x");
        throw 42;
    });

    // One write: the frames behind the refused one reach the client in the same read, and nothing
    // more arrives to notify it about them.
    server.sendRaw(hexArray(threeFrames));
    QTRY_COMPARE(client.exceptions.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(client.exceptions[0]), expected);
    // All three are present, the refused one too, because the Client's recorder ran before the
    // throwing receiver.
    QTRY_COMPARE(client.messages, threeMessages);
    QCOMPARE(client.connection.bytesReceived(), std::uint64_t{24});

    // Unlike a bad length, an exception from a receiver does not end the stream: later frames are
    // still delivered and no second report appears.
    server.sendFrame(hexBytes("00 00 00 05 2b"));
    QTRY_COMPARE(client.messages.size(), std::size_t{4});
    QCOMPARE(client.messages[3], QStringLiteral("2b"));
    QCOMPARE(client.exceptions.size(), std::size_t{1});
}

// Receivers get the message_ptr by reference, so one may move the message out and keep it.
// Receivers connected later then find a null pointer, which they have to test before use.
void TestConnection::receiverMayTakeMessage()
{
    FakeGameServer server;
    QVERIFY(server.start());
    Connection connection;
    message_ptr taken;
    bool laterSawNull = false;
    QObject::connect(&connection, &Connection::messageReceived, [&](message_ptr& message) { taken = std::move(message); });
    QObject::connect(&connection, &Connection::messageReceived, [&](message_ptr& message) { laterSawNull = !message; });
    connection.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(server.waitForClient());
    server.sendFrame(hexBytes("00 00 00 06 2a 2b"));
    QTRY_VERIFY(taken != nullptr);
    QCOMPARE(toHex(*taken), QStringLiteral("2a 2b"));
    QVERIFY(laterSawNull);
}

// The Connection is never connected, so the write fails at once. The report comes from within
// send, with no event loop needed, and the failed frame does not count as sent.
void TestConnection::failedWriteIsReported()
{
    Connection connection;
    QSignalSpy exceptions(&connection, &Connection::exceptionCaught);
    // Qt prints this warning for a write to a closed device. Announcing it also makes it required:
    // the test fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("device not open")));
    connection.send(hexBytes("00 00 00 05 2a"));
    QCOMPARE(exceptions.size(), 1);
    QCOMPARE(exceptions[0][0].value<std::string>(), std::string("error while writing to socket"));
    QCOMPARE(connection.bytesSent(), std::uint64_t{0});
}

void TestConnection::noDelay()
{
    Connection unconnected;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, unconnected.setNoDelay(true));

    FakeGameServer server;
    QVERIFY(server.start());
    Client client;
    QVERIFY(client.connectTo(server, false));
    // Asks the operating system for the option instead of relying on the Connection. The initial
    // -1 keeps a failed getsockopt from passing for either 0 or 1.
    const auto option = [&client] {
        int value = -1;
        socklen_t size = sizeof value;
        ::getsockopt(static_cast<int>(client.connection.socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, &size);
        return value;
    };
    client.connection.setNoDelay(true);
    QCOMPARE(option(), 1);
    client.connection.setNoDelay(false);
    QCOMPARE(option(), 0);
}

// Two ways to break the chain of trust: the client trusts the test CA but the server's certificate
// comes from another one, or the server is in order and the client lacks the test CA.
void TestConnection::untrustedCertificateFailsHandshake_data()
{
    QTest::addColumn<FakeGameServer::Security>("security");
    QTest::addColumn<bool>("trustTestCa");

    QTest::newRow("server certificate from an unknown CA") << FakeGameServer::Security::TlsUntrustedCa << true;
    QTest::newRow("test CA not trusted by the client") << FakeGameServer::Security::Tls << false;
}

void TestConnection::untrustedCertificateFailsHandshake()
{
    QFETCH(FakeGameServer::Security, security);
    QFETCH(bool, trustTestCa);

    FakeGameServer server(security);
    QVERIFY(server.start());
    Connection connection;
    if (trustTestCa)
        connection.setSslConfiguration(FakeGameServer::clientConfiguration());
    QSignalSpy sslErrors(&connection, &QSslSocket::sslErrors);
    QSignalSpy encrypted(&connection, &QSslSocket::encrypted);
    connection.connectToHostEncrypted(QStringLiteral("localhost"), server.port());
    QTRY_VERIFY(sslErrors.size() > 0);
    const auto errors = sslErrors[0][0].value<QList<QSslError>>();
    // Which of these errors is reported depends on the chain the server sends and the certificates
    // the client holds, so one match is enough. Errors of another kind, such as a wrong host name,
    // would not satisfy the test.
    QVERIFY(std::any_of(errors.begin(), errors.end(), [](const QSslError& e) {
        return e.error() == QSslError::UnableToGetLocalIssuerCertificate ||
               e.error() == QSslError::SelfSignedCertificateInChain ||
               e.error() == QSslError::UnableToVerifyFirstCertificate;
    }));
    // Qt closes the connection after sslErrors unless a receiver chooses to ignore them, and none
    // does here. The encrypted signal must not have fired, and the server must not count the peer
    // as a client.
    QTRY_COMPARE(connection.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(encrypted.size(), 0);
    QVERIFY(!server.hasClient());
}

MAHJONG_TEST_MAIN_CORE(TestConnection)
#include "tst_connection.moc"
