#pragma once

#include "ui_debug_dialog.h"

#include <QFrame>
#include <QtGlobal>

#include <deque>
#include <functional>

class QTimer;

// A diagnostic window for developers (debug mode only): the server clock's round trips with their
// statistics and graph, the game connection's receive and send rates, and the UI path of the
// widget under the pointer with a button that reloads the style sheets.
//
// The figures come from sources handed in from outside, so that this window depends on no
// particular clock or connection class:
//   setPingSource(clock)       any object with a signal updatedPing() and int ping() (ServerTime);
//   setConnection(manager)     any object whose connection() has bytesReceived() and bytesSent()
//                              (ConnectionManager);
//   setTrafficCounters(rx, tx) the two counters as functions, for anything else.
class DebugDialog : public QFrame
{
    Q_OBJECT

public:
    DebugDialog();

    template<class Clock>
    void setPingSource(Clock* clock)
    {
        pingReader = [clock] { return int(clock->ping()); };
        connect(clock, &Clock::updatedPing, this, &DebugDialog::onUpdatedPing, Qt::UniqueConnection);
        connect(clock, &QObject::destroyed, this, [this] { pingReader = nullptr; });
    }

    template<class Manager>
    void setConnection(const Manager* manager)
    {
        setTrafficCounters([manager] { return qint64(manager->connection().bytesReceived()); },
                           [manager] { return qint64(manager->connection().bytesSent()); });
        connect(manager, &QObject::destroyed, this, &DebugDialog::stopNetworkStats);
    }

    void setTrafficCounters(std::function<qint64()> bytesReceived, std::function<qint64()> bytesSent);
    void setUiPath(const QString& path);

signals:
    void loadStyleSheet();

public slots:
    void onUpdatedPing();
    void readNetworkStats();

private:
    void stopNetworkStats();

    std::deque<int> pingHistory;
    Ui_DebugDialog ui;
    std::function<int()> pingReader;
    std::function<qint64()> bytesReceived;
    std::function<qint64()> bytesSent;
    qint64 lastReceived = 0;
    qint64 lastSent = 0;
    QTimer* statsTimer = nullptr;
};
