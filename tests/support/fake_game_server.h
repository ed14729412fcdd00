#pragma once
// A scripted game server on loopback, plain TCP or TLS, speaking the 4-byte length framing.
// It serves one client at a time, records every frame the client sends, sends the frames a test
// gives it (or raw bytes cut anywhere), and can answer frames of a class id with fixed frames.
//
// TLS uses throw-away certificates generated at build time: a test CA that clients can trust and
// a server certificate for localhost and 127.0.0.1 signed by it, or, for negative tests, the same
// names signed by a CA that nobody trusts, or a certificate of the test CA for another name.

#include "protocol/frame_splitter.h"
#include "protocol/styx.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class FakeGameServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Security {
        Plain,
        Tls,             // certificate signed by the test CA
        TlsUntrustedCa,  // certificate signed by a CA no client trusts
        TlsWrongName,    // certificate signed by the test CA for another host name
    };

    explicit FakeGameServer(Security security = Security::Plain, QObject* parent = nullptr);
    ~FakeGameServer() override;

    // Listens on 127.0.0.1, on a free port unless one is given.
    bool start(quint16 port = 0);
    quint16 port() const { return serverPort(); }

    // The CA that signs the trusted server certificate.
    static QSslCertificate testCaCertificate();
    // The default client configuration plus trust in the test CA.
    static QSslConfiguration clientConfiguration();

    // True once a client is connected and, with TLS, its handshake is done.
    bool hasClient() const { return ready_; }

    // Bounded waits that keep the event loop running; false on timeout.
    bool waitForClient(int timeoutMs = 5000);
    bool waitForFrames(std::size_t count, int timeoutMs = 5000);
    bool waitForDisconnect(int timeoutMs = 5000);

    // Sends one complete frame (length field included) as it stands.
    void sendFrame(const std::vector<unsigned char>& frame);
    // Writes bytes as they stand and pushes them to the socket at once, so that a test can cut a
    // stream anywhere.
    void sendRaw(const QByteArray& bytes);
    void disconnectClient();

    // Whenever a frame of the class id arrives, these frames are sent back in order.
    void replyTo(std::uint8_t classId, std::vector<std::vector<unsigned char>> frames);
    // Whenever a frame of the class id arrives, the frames the function makes of it (length field
    // included) are sent back in order. A function that throws drops the client, as a bad frame does.
    using Answer = std::function<std::vector<std::vector<unsigned char>>(const message_t& frame)>;
    void answerWith(std::uint8_t classId, Answer answer);

    // Frames received from the client without their length field, in arrival order.
    const std::vector<message_t>& receivedFrames() const { return received_; }
    void clearReceivedFrames() { received_.clear(); }

    // Socket, TLS and framing errors seen on the server side, for failure messages.
    const QStringList& errors() const { return errors_; }

Q_SIGNALS:
    void clientReady();
    void frameReceived(std::uint8_t classId);
    void clientDisconnected();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead();
    void onDisconnected();

    Security security_;
    QPointer<QSslSocket> client_;
    bool ready_ = false;
    frame_splitter splitter_;
    std::vector<message_t> received_;
    std::map<std::uint8_t, std::vector<std::vector<unsigned char>>> replies_;
    std::map<std::uint8_t, Answer> answers_;
    QStringList errors_;
};
