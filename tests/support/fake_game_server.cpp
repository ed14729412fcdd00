/*
 * Plays the server end of the framed protocol for one client at a time, with a newer connection
 * pushing out the older. Incoming bytes pass through the splitter; each whole frame is recorded,
 * answered from the fixed replies and then from the answer functions, and finally signalled.
 * ready_ turns true on connection for plain TCP but only after the handshake with TLS. Failures
 * gather in errors_ instead of being thrown at the test.
 */
#include "fake_game_server.h"

#include "test_certificates.h"
#include "event_wait.h"

#include <QHostAddress>
#include <QTest>

FakeGameServer::FakeGameServer(Security security, QObject* parent) : QTcpServer(parent), security_(security) {}

FakeGameServer::~FakeGameServer()
{
    // Aborting can run onDisconnected(), so it happens here while the members still exist.
    if (client_)
        client_->abort();
}

bool FakeGameServer::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

QSslCertificate FakeGameServer::testCaCertificate()
{
    return test_certificates::caCertificate();
}

QSslConfiguration FakeGameServer::clientConfiguration()
{
    return test_certificates::clientConfiguration();
}

void FakeGameServer::incomingConnection(qintptr descriptor)
{
    if (client_) {
        client_->abort();
        client_->deleteLater();
    }
    // A new connection starts a new byte stream, so readiness and framing start over; recorded
    // frames and scripted answers carry over.
    ready_ = false;
    splitter_.reset();

    auto* socket = new QSslSocket(this);
    client_ = socket;
    if (!socket->setSocketDescriptor(descriptor)) {
        errors_ << socket->errorString();
        // client_ is a QPointer and turns null by itself once the socket is deleted.
        socket->deleteLater();
        return;
    }
    connect(socket, &QIODevice::readyRead, this, &FakeGameServer::onReadyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &FakeGameServer::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError) { errors_ << socket->errorString(); });

    if (security_ == Security::Plain) {
        ready_ = true;
        emit clientReady();
        return;
    }
    // The certificate has to be in place before the handshake starts below.
    test_certificates::useServerIdentity(*socket, security_ == Security::Tls ? QStringLiteral("server")
                                                  : security_ == Security::TlsUntrustedCa
                                                      ? QStringLiteral("untrusted-server")
                                                      : QStringLiteral("wrong-name-server"));
    connect(socket, &QSslSocket::encrypted, this, [this] {
        ready_ = true;
        emit clientReady();
    });
    connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& sslErrors) {
        for (const QSslError& error : sslErrors)
            errors_ << error.errorString();
    });
    socket->startServerEncryption();
}

void FakeGameServer::onReadyRead()
{
    // The local pointer keeps reading, and aborting on an error, tied to the same socket while
    // slots run.
    QSslSocket* socket = client_;
    if (!socket)
        return;
    try {
        // One readyRead may bring several frames or only part of one; the loop ends when no
        // complete frame is left.
        while (message_ptr message = splitter_.read_frame([socket](unsigned char* data, std::size_t max) {
                   return socket->read(reinterpret_cast<char*>(data), static_cast<qint64>(max));
               })) {
            // The class id is the frame's first byte and must be read before the frame is moved
            // away.
            const std::uint8_t classId = message->front();
            received_.push_back(std::move(*message));
            if (const auto reply = replies_.find(classId); reply != replies_.end())
                for (const auto& frame : reply->second)
                    sendFrame(frame);
            if (const auto answer = answers_.find(classId); answer != answers_.end())
                for (const auto& frame : answer->second(received_.back()))
                    sendFrame(frame);
            // Emitted last, so a slot finds the frame recorded and its answers already written.
            emit frameReceived(classId);
        }
    } catch (const std::exception& e) {
        // Errors of the framing and of an answer function both land here; a frame recorded before
        // the error stays in received_.
        errors_ << QString::fromStdString(e.what());
        socket->abort();
    }
}

void FakeGameServer::onDisconnected()
{
    ready_ = false;
    emit clientDisconnected();
}

bool FakeGameServer::waitForClient(int timeoutMs)
{
    return mahjong::test::waitFor([this] { return ready_; }, timeoutMs);
}

bool FakeGameServer::waitForFrames(std::size_t count, int timeoutMs)
{
    // Counts every frame since the last clearReceivedFrames(), so frames that came earlier can
    // satisfy the wait at once.
    return mahjong::test::waitFor([this, count] { return received_.size() >= count; }, timeoutMs);
}

bool FakeGameServer::waitForDisconnect(int timeoutMs)
{
    // Also true when no client ever connected, or when its socket is already deleted.
    return mahjong::test::waitFor([this] { return !client_ || client_->state() == QAbstractSocket::UnconnectedState; },
                           timeoutMs);
}

void FakeGameServer::sendFrame(const std::vector<unsigned char>& frame)
{
    sendRaw(QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size())));
}

void FakeGameServer::sendRaw(const QByteArray& bytes)
{
    if (!client_) {
        errors_ << QStringLiteral("no client to send to");
        return;
    }
    client_->write(bytes);
    client_->flush();
}

void FakeGameServer::disconnectClient()
{
    // Unlike abort(), this lets bytes still waiting in the socket go out first.
    if (client_)
        client_->disconnectFromHost();
}

void FakeGameServer::replyTo(std::uint8_t classId, std::vector<std::vector<unsigned char>> frames)
{
    // Replaces any earlier frames for this class id; an empty list ends the fixed replies.
    replies_[classId] = std::move(frames);
}

void FakeGameServer::answerWith(std::uint8_t classId, Answer answer)
{
    answers_[classId] = std::move(answer);
}
