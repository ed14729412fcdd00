#include "connection/connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <exception>
#include <stdexcept>

Connection::Connection(QObject* parent) : QSslSocket(parent)
{
    setReadBufferSize(readBufferLimit);
    setClock(nullptr);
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
    if (state != QAbstractSocket::ConnectedState)
        stallTimer_->stop();
}

void Connection::setClock(Clock* clock)
{
    stallTimer_ = (clock ? *clock : Clock::system()).createTimer([this] { onStallTimeout(); });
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
        stallTimer_->stop();
        bytesReceived_ += message->size() + 4;
        try {
            emit messageReceived(message);
        } catch (const std::exception& e) {
            emit exceptionCaught(e.what());
        } catch (...) {
            emit exceptionCaught("unknown exception");
        }
    }
    if (streamBroken_) {
        stallTimer_->stop();
        skip(bytesAvailable());
    } else if (splitter_.mid_frame() && !stallTimer_->isActive() && stallTimeoutMs_ > 0) {
        // Counted from the first read that leaves the frame unfinished, not from the latest, so that
        // a peer dripping a byte now and then cannot hold the frame open for ever.
        stallTimer_->start(stallTimeoutMs_);
    }
}

bool Connection::readWaiting()
{
    if (state() != QAbstractSocket::ConnectedState)
        return false;
    receive();
    // Bytes the socket has not taken from the system yet arrive with the event loop's next look at
    // the socket; taking them here would need a waiting call, whose time-out the socket reports as
    // an error of the connection.
    int unread = 0;
    const auto descriptor = static_cast<int>(socketDescriptor());
    return descriptor != -1 && ::ioctl(descriptor, FIONREAD, &unread) == 0 && unread > 0;
}

void Connection::setStallTimeout(int milliseconds)
{
    stallTimeoutMs_ = std::max(0, milliseconds);
    if (stallTimeoutMs_ == 0)
        stallTimer_->stop();
}

void Connection::onStallTimeout()
{
    // What arrived while the event loop was busy elsewhere is read first. A frame finished by it is
    // no stall, and one begun after it runs on a time of its own.
    const std::uint64_t received = bytesReceived_;
    const bool unread = readWaiting();
    if (bytesReceived_ != received || streamBroken_ || !splitter_.mid_frame()
        || state() != QAbstractSocket::ConnectedState)
        return;
    if (unread) {
        stallTimer_->start(unreadRecheckMs);
        return;
    }
    failStalled(QStringLiteral("a frame begun %1 ms ago is still unfinished").arg(stallTimeoutMs_));
}

void Connection::failStalled(const QString& what)
{
    if (state() != QAbstractSocket::ConnectedState)
        return;
    stallTimer_->stop();
    qWarning().noquote() << QStringLiteral("the server stalled: %1").arg(what);
    setSocketError(QAbstractSocket::SocketTimeoutError);
    setErrorString(tr("The server stopped answering"));
    emit errorOccurred(QAbstractSocket::SocketTimeoutError);
    abort();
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
