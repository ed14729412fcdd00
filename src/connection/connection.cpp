#include "connection/connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QMetaObject>

#include <exception>
#include <stdexcept>

Connection::Connection(QObject* parent) : QSslSocket(parent)
{
    setReadBufferSize(readBufferLimit);
    connect(this, &QIODevice::readyRead, this, &Connection::receive);
    connect(this, &QAbstractSocket::stateChanged, this, &Connection::onStateChanged);
}

Connection::~Connection()
{
    // The socket's own destructor still reports state changes; they must not reach this object's
    // slots once its members are gone.
    disconnect(this, nullptr, this, nullptr);
}

void Connection::onStateChanged(QAbstractSocket::SocketState state)
{
    // A new connection starts a new stream: nothing of the previous one carries over.
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState) {
        splitter_.reset();
        streamBroken_ = false;
        writeQueueFull_ = false;
    }
}

void Connection::receive()
{
    // A receiver that throws refuses its own frame only: the frames behind it, already in the
    // buffer, are read on (the socket may never notify about them again), and the owner decides
    // whether anything further is dispatched.
    while (!streamBroken_) {
        message_ptr message;
        try {
            // Reads only what the current frame still needs, straight into its message.
            message = splitter_.read_frame([this](unsigned char* data, std::size_t max) {
                return read(reinterpret_cast<char*>(data), static_cast<qint64>(max));
            });
        } catch (const std::exception& e) {
            streamBroken_ = true;
            emit exceptionCaught(e.what());
        } catch (...) {
            streamBroken_ = true;
            emit exceptionCaught("unknown exception");
        }
        if (streamBroken_)
            break;
        if (!message)
            break;
        bytesReceived_ += message->size() + 4;
        try {
            emit messageReceived(message);
        } catch (const std::exception& e) {
            emit exceptionCaught(e.what());
        } catch (...) {
            emit exceptionCaught("unknown exception");
        }
    }
    if (streamBroken_)
        skip(bytesAvailable());
}

void Connection::send(const std::vector<unsigned char>& frame)
{
    const auto size = static_cast<qint64>(frame.size());
    if (writeQueueFull_)
        return;
    if (bytesToWrite() + size > writeQueueLimit) {
        writeQueueFull_ = true;
        // Reported from the event loop: the caller may be a handler inside the receive loop.
        QMetaObject::invokeMethod(this, &Connection::failWriteQueueFull, Qt::QueuedConnection);
        return;
    }
    if (write(reinterpret_cast<const char*>(frame.data()), size) != size) {
        emit exceptionCaught("error while writing to socket");
        return;
    }
    bytesSent_ += frame.size();
}

void Connection::failWriteQueueFull()
{
    // A new connection since the overflow starts afresh.
    if (!writeQueueFull_ || state() != QAbstractSocket::ConnectedState)
        return;
    qWarning().noquote() << QStringLiteral("more than %1 bytes wait to be written: the server does not read")
                                .arg(writeQueueLimit);
    setSocketError(QAbstractSocket::NetworkError);
    setErrorString(tr("The server does not read what the client sends"));
    emit errorOccurred(QAbstractSocket::NetworkError);
    abort();
}

void Connection::setNoDelay(bool on)
{
    const int value = on ? 1 : 0;
    if (::setsockopt(static_cast<int>(socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) != 0)
        throw std::runtime_error("setsockopt() failed");
}
