#include "connection/cm.h"

#include "base/settings.h"
#include "connection/ca_certificates.h"
#include "connection/connection_ui.h"
#include "protocol/request_handler.h"
#include "protocol/request_tags.h"
#include "protocol/senders.h"
#include "protocol/table_request_handler.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace {

// Without a user interface every question is answered with Abort.
ConnectionUi& defaultUi()
{
    static ConnectionUi ui;
    return ui;
}

} // namespace

ConnectionManager::ConnectionManager(bool useSsl)
    : useSsl_(useSsl)
    , sink_(&connection_)
    , ui_(&defaultUi())
{
    connect(&connection_, &Connection::messageReceived, this, &ConnectionManager::onMessage);
    connect(&connection_, &QAbstractSocket::stateChanged, this, &ConnectionManager::stateChanged);
    connect(&connection_, &QSslSocket::encrypted, this, &ConnectionManager::onEncrypted);
    connect(&connection_, &QSslSocket::sslErrors, this, &ConnectionManager::onSSLErrors);
    connect(&connection_, &QAbstractSocket::errorOccurred, this, &ConnectionManager::error);
    connect(&connection_, &QAbstractSocket::disconnected, this, &ConnectionManager::onDisconnected);
    connect(&connection_, &Connection::exceptionCaught, this, &ConnectionManager::onConnectionException);
    setClock(nullptr);
    // Every pending request remembers the player's input it came from.
    set_request_tag_source([]() -> std::uint64_t { return PlayerInput::cause(); });
}

ConnectionManager::~ConnectionManager()
{
    // The socket's destructor aborts an open connection and reports it; by then the other members
    // are gone, so nothing of it may reach this object. Destruction sends and emits nothing.
    disconnect(&connection_, nullptr, this, nullptr);
}

void ConnectionManager::connect_to(const QString& host, quint16 port)
{
    host_ = host;
    port_ = port;
    reconnect();
}

int ConnectionManager::stallTimeoutMs()
{
    const int stored = setting::stallTimeoutMs.value();
    return stored > 0 ? stored : setting::stallTimeoutMs.defaultValue;
}

void ConnectionManager::reconnect()
{
    // The loss of a new connection is news again, whatever became of the last one; while quitting
    // no loss is.
    disconnectNotified_ = quitting_;
    forgetAwaitedAnswers();
    forgetSessionRequests();
    // Frames of the last link still held back by a dispatch up the stack belong to no session now,
    // and an error that stopped the last session's dispatch stops nothing of the next.
    receiveQueue_.clear();
    dropHeldFrames();
    dispatchStopped_ = false;
    linkClosed_ = false;
    stallTimeoutMs_ = stallTimeoutMs();
    connection_.setStallTimeout(stallTimeoutMs_);
    if (useSsl_) {
        qDebug("using SSL");
        if (!authoritiesApplied_) {
            ensure_default_ca_certificates();
            connection_.setSslConfiguration(with_ca_certificates(
                connection_.sslConfiguration(), QSslConfiguration::defaultConfiguration().caCertificates()));
            authoritiesApplied_ = true;
        }
        connection_.connectToHostEncrypted(host_, port_, QIODevice::ReadWrite);
    } else {
        qWarning().noquote() << QStringLiteral("plain connection to %1:%2 without TLS: user name and password "
                                               "travel unencrypted")
                                    .arg(host_)
                                    .arg(port_);
        connection_.connectToHost(host_, port_, QIODevice::ReadWrite);
    }
}

void ConnectionManager::setUi(ConnectionUi* ui)
{
    ui_ = ui ? ui : &defaultUi();
}

void ConnectionManager::setFrameSink(frame_sink* sink)
{
    sink_ = sink ? sink : &connection_;
}

frame_sink& ConnectionManager::sink()
{
    if (sink_ == &connection_ && connection_.state() == QAbstractSocket::UnconnectedState)
        return unsentRequests_;
    return *sink_;
}

void ConnectionManager::UnsentRequests::send(const std::vector<unsigned char>& frame)
{
    const int classId = frame.size() > 4 ? frame[4] : -1;
    qWarning().noquote() << QStringLiteral("request of class %1 not sent: no connection to the server").arg(classId);
}

void ConnectionManager::setClock(Clock* clock)
{
    clock_ = clock ? clock : &Clock::system();
    connection_.setClock(clock);
    answerTimer_ = clock_->createTimer([this] { onAnswerOverdue(); });
    forgetAwaitedAnswers();
}

void ConnectionManager::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    connection_.setSslConfiguration(with_ca_certificates(connection_.sslConfiguration(), certificates));
}

platform_protocol::param_filter ConnectionManager::make_filter(const char* key, int op, int value)
{
    return platform_protocol::make_filter(key, op, value);
}

platform_protocol::param_value ConnectionManager::decode_param_value(std::uint8_t type,
                                                                     const std::vector<unsigned char>& value)
{
    return platform_protocol::decode_param_value(type, value);
}

void ConnectionManager::logout()
{
    send_message(sink(), platform_protocol::logout_packet{1});
}

void ConnectionManager::prepareToQuit()
{
    qDebug("preparing to quit");
    quitting_ = true;
    disconnectNotified_ = true;
    forgetAwaitedAnswers();
    if (loggedIn_) {
        if (connection_.state() != QAbstractSocket::ConnectedState)
            return;
        logout();
        connection_.flush();
        // Bounded: the quit waits at most ten times 50 ms for the logout to leave.
        for (int i = 0; i < 10 && connection_.bytesToWrite() > 0; ++i)
            connection_.waitForBytesWritten(50);
    }
    qDebug("quitting...");
}

void ConnectionManager::stateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::ConnectingState:
        qDebug().noquote() << QStringLiteral("Connecting to %1:%2...").arg(host_).arg(port_);
        emit connecting();
        break;
    case QAbstractSocket::ConnectedState:
        // With TLS the connection is usable only once the handshake has finished (onEncrypted).
        if (useSsl_)
            break;
        // The socket reports its state before its peer fields are filled in, so name what was dialled.
        qDebug().noquote() << QStringLiteral("Connected to \"%1\":%2").arg(host_).arg(port_);
        emit connected();
        platform_version();
        break;
    case QAbstractSocket::ClosingState:
        qDebug("Closing...");
        break;
    default:
        break;
    }
}

void ConnectionManager::onEncrypted()
{
    qDebug().noquote() << QStringLiteral("encrypted connection established to \"%1\":%2")
                              .arg(connection_.peerName())
                              .arg(connection_.peerPort());
    connection_.setNoDelay(true);
    platform_version();
    emit connected();
}

void ConnectionManager::onSSLErrors(const QList<QSslError>& errors)
{
    for (const QSslError& e : errors)
        qWarning().noquote() << QStringLiteral("SSL error: %1 \"%2\"").arg(static_cast<int>(e.error())).arg(e.errorString());
    // No certificate error is ever ignored: the socket fails the handshake when this slot returns.
    // That failure and the disconnection are part of this report, not a second one.
    disconnectNotified_ = true;
    const QString text = tr("Unable to establish secure connection to server");
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            ui_->showError(text);
            ui_->exit(1);
        },
        Qt::QueuedConnection);
}

void ConnectionManager::error(QAbstractSocket::SocketError errorCode)
{
    if (quitting_)
        return;
    switch (errorCode) {
    case QAbstractSocket::ConnectionRefusedError:
        qWarning().noquote() << QStringLiteral("Connection to %1 on \"%2\" refused").arg(port_).arg(host_);
        offerRetry(tr("Connection to port %1 on host %2 refused, retry?").arg(port_).arg(host_));
        break;
    case QAbstractSocket::HostNotFoundError:
        qWarning().noquote() << QStringLiteral("Host \"%1\" not found").arg(host_);
        offerRetry(tr("Host %1 not found, retry?").arg(host_));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        loggedIn_ = false;
        reportDisconnected();
        break;
    default:
        if (disconnectNotified_)
            break;
        qWarning().noquote() << QStringLiteral("\"%1\"").arg(connection_.errorString());
        // The closing of the connection that follows is part of this report, not a second one.
        disconnectNotified_ = true;
        // The log handler shows critical lines in an error box.
        qCritical().noquote() << tr("Network error");
        ui_->exit(1);
        break;
    }
}

void ConnectionManager::offerRetry(const QString& text)
{
    // The socket is still inside its error report; a modal box or a new connection must wait
    // until it has finished.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (ui_->askRetry(text))
                reconnect();
            else
                ui_->exit(1);
        },
        Qt::QueuedConnection);
}

void ConnectionManager::onConnectionException(const std::string& what)
{
    // The receiver shows the text; the log keeps it too. The server closing the connection next
    // is part of this report, not a second one.
    qWarning().noquote() << QStringLiteral("protocol error: %1").arg(QString::fromStdString(what));
    disconnectNotified_ = true;
    emit exceptionCaught(what);
}

void ConnectionManager::onDisconnected()
{
    loggedIn_ = false;
    // What waited for the login or a snapshot belonged to the link.
    dropHeldFrames();
    forgetAwaitedAnswers();
    // While quitting, what stays unanswered is left for the report at the process's end.
    if (!quitting_) {
        forgetSessionRequests();
        linkClosed_ = true;
    }
    reportDisconnected();
}

void ConnectionManager::forgetSessionRequests()
{
    table_requests().clear();
    filter_join_requests().clear();
    service_requests().clear();
    local_service_requests().clear();
    servicePageRequests_.clear();
    localPageRequests_.clear();
    unnumberedCauses_.clear();
}

void ConnectionManager::noteCause(CauseRoute route, qint64 key)
{
    // The client's own requests leave nothing to remember; the player's are a handful at a time.
    if (const PlayerInput::Serial cause = PlayerInput::cause())
        unnumberedCauses_.insert_or_assign({route, key}, cause);
    else
        unnumberedCauses_.erase({route, key});
}

void ConnectionManager::adoptCause(CauseRoute route, qint64 key)
{
    if (const auto node = unnumberedCauses_.extract({route, key}))
        PlayerInput::adopt(node.mapped());
}

std::optional<int> ConnectionManager::takeReply(request_handler& requests, std::int32_t seq)
{
    if (linkClosed_ && !requests.is_pending(seq)) {
        const QString line =
            QStringLiteral("reply %1 of a closed link dropped (%2)").arg(seq).arg(QLatin1String(requests.name()));
        logDroppedReply(droppedClosedLinkReplies_, line, "%1 further replies of a closed link dropped");
        return std::nullopt;
    }
    const request_handler::taken_request taken = requests.take_request(seq);
    PlayerInput::adopt(taken.tag);
    return taken.class_id;
}

void ConnectionManager::awaitAnswer(qint32 key)
{
    // A request sent again keeps the time of the first: the server owes the older answer.
    if (awaitedAnswers_.try_emplace(key, clock_->monotonicMilliseconds() + stallTimeoutMs_).second)
        scheduleAnswerTimer();
}

void ConnectionManager::answerCame(qint32 key)
{
    if (awaitedAnswers_.erase(key) != 0)
        scheduleAnswerTimer();
}

void ConnectionManager::scheduleAnswerTimer()
{
    answerTimer_->stop();
    if (awaitedAnswers_.empty())
        return;
    qint64 soonest = std::numeric_limits<qint64>::max();
    for (const auto& [key, due] : awaitedAnswers_)
        soonest = std::min(soonest, due);
    const qint64 remaining = soonest - clock_->monotonicMilliseconds();
    answerTimer_->start(int(std::clamp<qint64>(remaining, 0, std::numeric_limits<int>::max())));
}

void ConnectionManager::forgetAwaitedAnswers()
{
    awaitedAnswers_.clear();
    answerTimer_->stop();
    answerCheckAfterDispatch_ = false;
}

void ConnectionManager::onAnswerOverdue()
{
    // What arrived while the event loop was busy elsewhere is read first: its answers count.
    const bool unread = connection_.readWaiting();
    if (!receiveQueue_.empty()) {
        // A dispatch further up the stack (a handler's modal loop) holds frames back; they may be
        // the answers.
        answerCheckAfterDispatch_ = true;
        return;
    }
    const qint64 now = clock_->monotonicMilliseconds();
    for (const auto& [key, due] : awaitedAnswers_) {
        if (due > now)
            continue;
        if (unread) {
            // The system holds bytes the event loop has not read yet: the client is behind, not
            // the server.
            answerTimer_->start(Connection::unreadRecheckMs);
            return;
        }
        const QString what = key == versionCheckAnswer
                                 ? QStringLiteral("the version check")
                                 : QStringLiteral("time query %1").arg(key);
        forgetAwaitedAnswers();
        connection_.failStalled(QStringLiteral("%1 unanswered after %2 ms").arg(what).arg(stallTimeoutMs_));
        return;
    }
    // A timer may fire a little early: it waits for the rest.
    scheduleAnswerTimer();
}

void ConnectionManager::reportDisconnected()
{
    if (disconnectNotified_)
        return;
    disconnectNotified_ = true;
    emit disconnected();
}
