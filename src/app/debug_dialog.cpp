/*
 * Turns readings from outside sources into the figures on the window. Each ping signal adds one
 * value to a bounded history, which feeds both the label and the graph. A timer compares the
 * traffic counters with their last reading, so setting the counters must come first, and stopping
 * drops them.
 */
#include "app/debug_dialog.h"

#include <QTimer>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int statsPeriodMs = 5000;
constexpr std::size_t pingHistoryLength = 10;

} // namespace

DebugDialog::DebugDialog()
{
    ui.setupUi(this);
    // A developer's side window: closing the main window ends the program as without it.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(ui.reloadCss, &QPushButton::clicked, this, &DebugDialog::loadStyleSheet);
}

void DebugDialog::setTrafficCounters(std::function<qint64()> received, std::function<qint64()> sent)
{
    bytesReceived = std::move(received);
    bytesSent = std::move(sent);
    // Both functions must be callable here: this reading is the baseline, which keeps earlier
    // traffic out of the first rate.
    lastReceived = bytesReceived();
    lastSent = bytesSent();
    // Later calls reuse the timer, so its timeout stays connected once.
    if (!statsTimer) {
        statsTimer = new QTimer(this);
        connect(statsTimer, &QTimer::timeout, this, &DebugDialog::readNetworkStats);
    }
    statsTimer->start(statsPeriodMs);
}

void DebugDialog::setUiPath(const QString& path)
{
    ui.cssPath->setText(path);
}

void DebugDialog::onUpdatedPing()
{
    if (!pingReader)
        return;
    const int ping = pingReader();
    if (pingHistory.size() >= pingHistoryLength)
        pingHistory.pop_front();
    pingHistory.push_back(ping);

    const auto [low, high] = std::minmax_element(pingHistory.begin(), pingHistory.end());
    const double mean = std::accumulate(pingHistory.begin(), pingHistory.end(), 0.0) / double(pingHistory.size());
    ui.ping->setText(tr("%1ms (min %2, max %3, mean %4)")
                         .arg(ping)
                         .arg(double(*low))
                         .arg(double(*high))
                         .arg(mean));
    ui.pingGraph->setValues(pingHistory);
}

void DebugDialog::readNetworkStats()
{
    if (!bytesReceived || !bytesSent)
        return;
    const qint64 received = bytesReceived();
    const qint64 sent = bytesSent();
    // The rate assumes a full timer period: 15000 more bytes over 5 s show as 3000.
    const double seconds = statsPeriodMs / 1000.0;
    ui.rx->setText(tr("rx: %1 b/s").arg(double(received - lastReceived) / seconds));
    ui.tx->setText(tr("tx: %1 b/s").arg(double(sent - lastSent) / seconds));
    lastReceived = received;
    lastSent = sent;
}

void DebugDialog::stopNetworkStats()
{
    if (statsTimer)
        statsTimer->stop();
    // The functions may capture an object being destroyed; once empty, they make
    // readNetworkStats() return early.
    bytesReceived = nullptr;
    bytesSent = nullptr;
}
