// The friends tab's model chain under presence traffic: a roster of 2,000 contacts passes through
// XMPPRosterModel -> FriendsRosterModel -> FriendsFilter (sorted by screen name, as the friends tab shows
// it), then 10,000 presence changes arrive one at a time. The baseline, measured in the same run, is the same
// number of setData changes through a QStandardItemModel of 2,000 names under a sorting QSortFilterProxyModel.
// Reports both times, their ratio, and the signals the sorted proxies sent (row-level only, no resets).
//   bench_friends_roster [--runs 5]
#include "chat/friends_roster_model.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp/presence_stanza.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int contactCount = 2000;
constexpr int changeCount = 10000;
constexpr XMPPPresence::state_t states[] = {XMPPPresence::AVAILABLE, XMPPPresence::AWAY, XMPPPresence::XA,
                                            XMPPPresence::DND, XMPPPresence::CHAT, XMPPPresence::UNAVAILABLE};

QString nameOf(int i)
{
    // Names in no particular order of the contacts' ids.
    return QStringLiteral("Player %1").arg((i * 7919) % 10007, 5, 10, QLatin1Char('0'));
}

int contactOf(int change)
{
    return (change * 613) % contactCount;
}

struct Signals
{
    int resets = 0;
    int layoutChanges = 0;
    int dataChanged = 0;

    void watch(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] { ++layoutChanges; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this] { ++dataChanged; });
    }
};

double friendsChain(Signals& seen)
{
    XMPPClient client;
    ConnectionManager cm(false);
    PlayerDb playerDb(&cm, &client);
    XMPPRosterModel roster(&client);
    FriendsRosterModel names(&roster, &playerDb, nullptr);
    FriendsFilter friends(nullptr);
    friends.setSourceModel(&names);
    friends.sort(0, Qt::AscendingOrder);
    emit client.rosterReset();
    std::vector<XMPPPresence> presences;
    presences.reserve(changeCount);
    for (int i = 0; i < contactCount; ++i) {
        cm.update_player_name(1000 + i, nameOf(i));
        emit client.rosterUpdate(XMPPJid(QStringLiteral("localhost"), QString::number(1000 + i), QString()), 3, false,
                                 QString(), QString());
    }
    for (int change = 0; change < changeCount; ++change) {
        xmpp::PresenceStanza stanza;
        stanza.from = XMPPJid(QStringLiteral("localhost"), QString::number(1000 + contactOf(change)), QStringLiteral("pc"));
        XMPPPresence::applyState(states[change % std::size(states)], stanza);
        presences.emplace_back(stanza);
    }
    seen.watch(friends);
    QElapsedTimer timer;
    timer.start();
    for (const XMPPPresence& presence : presences)
        emit client.presence(presence);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (friends.rowCount() != contactCount)
        std::fprintf(stderr, "bench_friends_roster: %d friends listed, %d expected\n", friends.rowCount(), contactCount);
    return ms;
}

double baseline(Signals& seen)
{
    QStandardItemModel model;
    for (int i = 0; i < contactCount; ++i)
        model.appendRow(new QStandardItem(nameOf(i)));
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSortLocaleAware(true);
    sorted.setSourceModel(&model);
    sorted.sort(0, Qt::AscendingOrder);
    seen.watch(sorted);
    QElapsedTimer timer;
    timer.start();
    for (int change = 0; change < changeCount; ++change)
        model.item(contactOf(change))->setData(int(states[change % std::size(states)]), Qt::UserRole);
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    std::vector<double> chain;
    std::vector<double> base;
    Signals chainSignals;
    Signals baseSignals;
    for (int run = 0; run < runs; ++run) {
        chainSignals = {};
        baseSignals = {};
        chain.push_back(friendsChain(chainSignals));
        base.push_back(baseline(baseSignals));
    }
    const double chainMs = median(chain);
    const double baseMs = median(base);
    std::printf("bench_friends_roster: %d contacts, %d presence changes, median of %d runs\n", contactCount,
                changeCount, runs);
    std::printf("friends chain    %9.3f ms  (%6.2f us per change)\n", chainMs, chainMs * 1000 / changeCount);
    std::printf("baseline         %9.3f ms  (%6.2f us per change)\n", baseMs, baseMs * 1000 / changeCount);
    std::printf("ratio            %9.2f  (goal: at most 2)\n", chainMs / baseMs);
    std::printf("friends filter: dataChanged %d, layoutChanged %d, resets %d\n", chainSignals.dataChanged,
                chainSignals.layoutChanges, chainSignals.resets);
    std::printf("baseline proxy: dataChanged %d, layoutChanged %d, resets %d\n", baseSignals.dataChanged,
                baseSignals.layoutChanges, baseSignals.resets);
    return chainSignals.resets == 0 ? 0 : 1;
}
