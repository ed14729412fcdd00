#pragma once
// The one socket to the game server: TLS or plain TCP, cutting the incoming stream into messages
// and writing finished frames, with byte counters for both directions.

#include "base/clock.h"
#include "protocol/frame_sink.h"
#include "protocol/frame_splitter.h"
#include "protocol/styx.h"

#include <QSslSocket>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Connection : public QSslSocket, public frame_sink
{
    Q_OBJECT

public:
    // The socket stops reading from the network while this much is unread (for instance while a
    // receiver's modal dialog runs), so a flooding peer is held back by TCP instead of filling memory.
    static constexpr qint64 readBufferLimit = 256 * 1024;
    // What may wait to be written. A peer that stops reading (while it keeps sending pings, each
    // answered) would otherwise grow the queue without end; past this the connection counts as
    // broken and fails with a network error.
    static constexpr qint64 writeQueueLimit = 4 * 1024 * 1024;
    // How soon a stall check looks again while the system holds bytes the event loop has not read.
    static constexpr int unreadRecheckMs = 50;

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Writes one complete frame unchanged; never throws (a failed write is reported by
    // exceptionCaught, a full write queue by errorOccurred(NetworkError) from the event loop).
    void send(const std::vector<unsigned char>& frame) override;

    // Sets TCP_NODELAY on the socket; throws std::runtime_error when the system refuses.
    void setNoDelay(bool on);

    // How long a begun frame may stay unfinished; past it the peer counts as stalled and the
    // connection fails as by failStalled. 0, the default, waits for ever.
    void setStallTimeout(int milliseconds);
    // The clock that times the stall; null restores the system clock. Not owned; it must outlive
    // this object or be replaced first. A running stall timer is stopped.
    void setClock(Clock* clock);
    // Before a stall is reported: reads the frames the socket holds already (the event loop may
    // have been busy elsewhere), and tells whether the system still holds bytes for it that only
    // the event loop reads. While it does, the client is behind, not the peer.
    bool readWaiting();
    // Ends the connection of a peer that stopped sending or answering: the socket reports a
    // timeout error (errorOccurred) with this text, for the log, and aborts.
    void failStalled(const QString& what);

    // Complete frames received, each with its length field, and frames accepted for writing.
    std::uint64_t bytesReceived() const { return bytesReceived_; }
    std::uint64_t bytesSent() const { return bytesSent_; }

Q_SIGNALS:
    // One received frame without its length field. Receivers are called directly and may take the
    // message by moving out of the pointer; one that nobody took is freed after the emission.
    void messageReceived(message_ptr& message);
    // A protocol error or an exception thrown by a receiver of messageReceived. A receiver's
    // exception refuses that frame only: the frames after it are still read and emitted, and the
    // owner decides whether to dispatch them. A bad length field ends the stream instead.
    void exceptionCaught(const std::string& what);

public Q_SLOTS:
    void receive();

private:
    void onStateChanged(QAbstractSocket::SocketState state);
    void failWriteQueueFull();
    void onStallTimeout();

    frame_splitter splitter_;
    // Set by a bad length field: the stream can no longer be cut into frames, so what follows is
    // discarded until the next connection.
    bool streamBroken_ = false;
    // Set when the write queue overflowed: nothing more is written until the next connection.
    bool writeQueueFull_ = false;
    std::uint64_t bytesReceived_ = 0;
    std::uint64_t bytesSent_ = 0;
    // Runs from the first read that left the current frame unfinished.
    std::unique_ptr<Clock::Timer> stallTimer_;
    int stallTimeoutMs_ = 0;
};
