#pragma once
// The client's estimate of the server's clock. Every deadline the server sends is a time of its own
// clock; count-downs read them against currentTime(). Once bound to a connection the clock asks the
// server for its time every minute and corrects the estimate from the answer and the round trip.

#include "base/clock.h"
#include "base/singleton.h"
#include "game_values/time_span.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ConnectionManager;

class ServerTime : public QObject, public Singleton<ServerTime>
{
    Q_OBJECT
    friend class Singleton<ServerTime>;

public:
    ~ServerTime() override;

    // The estimated server time now, in UTC; the local clock until the first answer.
    QDateTime currentTime() const;
    // currentTime() of the process-wide clock.
    static QDateTime now() { return instance()->currentTime(); }
    // The last measured round trip in milliseconds, 0 before the first answer.
    int ping() const { return ping_; }

    // Binds the clock to the connection after login and sends the first query at once; null
    // unbinds it: nothing more is sent and the estimate keeps advancing with the local clock.
    void setConnectionManager(ConnectionManager* cm);
    // The same without a connection manager, replacing any binding: queries go through `query`,
    // which returns the request id that the answer will carry to onTimeFromServer. An empty
    // function unbinds.
    void setTimeQuery(std::function<qint32()> query);

    // Starts over with another clock, as if just created: unbound, the estimate at the clock's time,
    // no ping. Null restores the system clock. Not owned; it must outlive its use here.
    void setClock(Clock* clock);

Q_SIGNALS:
    void updatedEstimate();
    // An answer was accepted; ping() holds its round trip.
    void updatedPing();
    // A query stayed unanswered for the guard time; the next one follows on the usual schedule.
    void timeout();

public Q_SLOTS:
    void onTimeFromServer(qint32 requestId, const QDateTime& serverTime);
    void pingServer();
    void onTimeout();

private:
    ServerTime();
    void resetTo(Clock& clock);

    static constexpr int answerTimeoutMs = 10000;
    static constexpr int remeasureIntervalMs = 60000;

    Clock* clock_ = nullptr;
    std::unique_ptr<Clock::Timer> answerTimer_;
    std::unique_ptr<Clock::Timer> nextQueryTimer_;
    std::function<qint32()> query_;
    QPointer<ConnectionManager> connectionManager_;
    qint32 requestId_ = 0;
    // A query is out and its answer still counts.
    bool awaitingAnswer_ = false;
    qint64 sentAt_ = 0;
    int ping_ = 0;
    QDateTime estimate_;
    QDateTime reference_;
};

// The span from the server's time now to `end`.
TimeSpan timeSpanUntil(const QDateTime& end);
