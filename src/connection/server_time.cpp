#include "connection/server_time.h"

#include "connection/cm.h"

ServerTime::ServerTime()
{
    resetTo(Clock::system());
}

ServerTime::~ServerTime() = default;

void ServerTime::resetTo(Clock& clock)
{
    clock_ = &clock;
    answerTimer_ = clock.createTimer([this] { onTimeout(); });
    nextQueryTimer_ = clock.createTimer([this] { pingServer(); });
    setConnectionManager(nullptr);
    ping_ = 0;
    estimate_ = reference_ = clock.currentDateTimeUtc();
}

void ServerTime::setClock(Clock* clock)
{
    resetTo(clock ? *clock : Clock::system());
}

QDateTime ServerTime::currentTime() const
{
    return estimate_.addMSecs(reference_.msecsTo(clock_->currentDateTimeUtc()));
}

void ServerTime::setConnectionManager(ConnectionManager* cm)
{
    setTimeQuery({});
    if (!cm)
        return;
    connectionManager_ = cm;
    connect(cm, &ConnectionManager::timeFromServer, this, &ServerTime::onTimeFromServer);
    // A manager destroyed while bound leaves the clock unbound rather than pointing at nothing.
    connect(cm, &QObject::destroyed, this, [this] { setTimeQuery({}); });
    query_ = [cm] { return cm->query_current_time(); };
    pingServer();
}

void ServerTime::setTimeQuery(std::function<qint32()> query)
{
    if (connectionManager_)
        disconnect(connectionManager_, nullptr, this, nullptr);
    connectionManager_ = nullptr;
    answerTimer_->stop();
    nextQueryTimer_->stop();
    awaitingAnswer_ = false;
    query_ = std::move(query);
    pingServer();
}

void ServerTime::pingServer()
{
    if (!query_)
        return;
    requestId_ = query_();
    awaitingAnswer_ = true;
    sentAt_ = clock_->monotonicMilliseconds();
    answerTimer_->start(answerTimeoutMs);
}

void ServerTime::onTimeFromServer(qint32 requestId, const QDateTime& serverTime)
{
    if (!awaitingAnswer_ || requestId != requestId_)
        return;
    awaitingAnswer_ = false;
    answerTimer_->stop();
    const qint64 rtt = clock_->monotonicMilliseconds() - sentAt_;
    ping_ = static_cast<int>(rtt);

    // The server's time lies somewhere within the round trip after serverTime; an estimate inside
    // that window is as good as any correction.
    const QDateTime current = currentTime();
    if (current < serverTime || current > serverTime.addMSecs(rtt)) {
        estimate_ = serverTime.toUTC().addMSecs(rtt / 2);
        reference_ = clock_->currentDateTimeUtc();
        Q_EMIT updatedEstimate();
    }
    Q_EMIT updatedPing();
    nextQueryTimer_->start(remeasureIntervalMs);
}

void ServerTime::onTimeout()
{
    // The query is given up: a late answer would measure the guard rather than the connection.
    // The next measurement follows as after an answer, so one lost reply does not end them.
    awaitingAnswer_ = false;
    Q_EMIT timeout();
    nextQueryTimer_->start(remeasureIntervalMs);
}

TimeSpan timeSpanUntil(const QDateTime& end)
{
    return TimeSpan(Singleton<ServerTime>::instance()->currentTime(), end);
}
