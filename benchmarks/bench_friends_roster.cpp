// The friends tab's model chain under presence traffic: a roster of 2,000 contacts passes through
// XMPPRosterModel -> FriendsRosterModel -> FriendsFilter (sorted by screen name, as the friends tab shows
// it), then 10,000 presence changes arrive one at a time. The baseline, measured in the same run, is the same
// number of setData changes through a QStandardItemModel of 2,000 names under a sorting QSortFilterProxyModel.
// Reports both times, their ratio, and the signals the sorted proxies sent (row-level only, no resets).
// The fill is timed too, at 1,000 and 5,000 contacts: each contact's name is learnt, as are the names of
// as many other players (the lobby's and the rooms'), and the contact joins the roster; beside appending
// as many names to the baseline's sorted model. Last, the hover over a friend whose status is 200,000
// characters long, in a list view as the friends tab has it, until the tooltip shows, beside the hover over a
// friend with a short status.
//   bench_friends_roster [--runs 5]
#include "chat/friends_roster_model.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp/presence_stanza.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolTip>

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

// The friends tab's chain, sorted by name as the tab shows it.
struct Chain
{
    Chain()
    {
        friends.setSourceModel(&names);
        friends.sort(0, Qt::AscendingOrder);
        emit client.rosterReset();
    }

    void fill(int contacts)
    {
        for (int i = 0; i < contacts; ++i) {
            cm.update_player_name(1000 + i, nameOf(i));
            // A player met elsewhere, who is no contact.
            cm.update_player_name(1000000 + i, nameOf(i + contacts));
            emit client.rosterUpdate(XMPPJid(QStringLiteral("localhost"), QString::number(1000 + i), QString()), 3,
                                     false, QString(), QString());
        }
    }

    XMPPClient client;
    ConnectionManager cm{false};
    PlayerDb playerDb{&cm, &client};
    XMPPRosterModel roster{&client};
    FriendsRosterModel names{&roster, &playerDb, nullptr};
    FriendsFilter friends{nullptr};
};

double friendsChain(Signals& seen)
{
    Chain chain;
    chain.fill(contactCount);
    std::vector<XMPPPresence> presences;
    presences.reserve(changeCount);
    for (int change = 0; change < changeCount; ++change) {
        xmpp::PresenceStanza stanza;
        stanza.from = XMPPJid(QStringLiteral("localhost"), QString::number(1000 + contactOf(change)), QStringLiteral("pc"));
        XMPPPresence::applyState(states[change % std::size(states)], stanza);
        presences.emplace_back(stanza);
    }
    seen.watch(chain.friends);
    QElapsedTimer timer;
    timer.start();
    for (const XMPPPresence& presence : presences)
        emit chain.client.presence(presence);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (chain.friends.rowCount() != contactCount)
        std::fprintf(stderr, "bench_friends_roster: %d friends listed, %d expected\n", chain.friends.rowCount(),
                     contactCount);
    return ms;
}

double chainFill(int contacts)
{
    Chain chain;
    QElapsedTimer timer;
    timer.start();
    chain.fill(contacts);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (chain.friends.rowCount() != contacts)
        std::fprintf(stderr, "bench_friends_roster: %d friends listed, %d expected\n", chain.friends.rowCount(), contacts);
    return ms;
}

double baselineFill(int contacts)
{
    QStandardItemModel model;
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSortLocaleAware(true);
    sorted.setSourceModel(&model);
    sorted.sort(0, Qt::AscendingOrder);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < contacts; ++i)
        model.appendRow(new QStandardItem(nameOf(i)));
    return timer.nsecsElapsed() / 1e6;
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

// Milliseconds from the hover over the one friend, whose status this is, until its tooltip shows.
double hover(const QString& status)
{
    Chain chain;
    chain.fill(1);
    xmpp::PresenceStanza stanza;
    stanza.from = XMPPJid(QStringLiteral("localhost"), QStringLiteral("1000"), QStringLiteral("pc"));
    XMPPPresence::applyState(XMPPPresence::AVAILABLE, stanza);
    stanza.statuses.insert(QStringLiteral("UND"), status);
    emit chain.client.presence(XMPPPresence(stanza));
    QListView view;
    view.setModel(&chain.friends);
    view.resize(300, 200);
    view.show();
    QCoreApplication::processEvents();
    const QPoint row = view.visualRect(chain.friends.index(0, 0)).center();
    QHelpEvent event(QEvent::ToolTip, row, view.viewport()->mapToGlobal(row));
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(view.viewport(), &event);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!QToolTip::isVisible())
        std::fprintf(stderr, "bench_friends_roster: no tooltip shown\n");
    QToolTip::hideText();
    return ms;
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
    std::vector<double> fill1k, fill5k, baseFill1k, baseFill5k;
    std::vector<double> longHover, shortHover;
    const QString longStatus = QStringLiteral("riichi ").repeated(200000 / 7);
    // The first tooltip of the process sets up its window.
    hover(QStringLiteral("warming up"));
    Signals chainSignals;
    Signals baseSignals;
    for (int run = 0; run < runs; ++run) {
        chainSignals = {};
        baseSignals = {};
        chain.push_back(friendsChain(chainSignals));
        base.push_back(baseline(baseSignals));
        fill1k.push_back(chainFill(1000));
        baseFill1k.push_back(baselineFill(1000));
        fill5k.push_back(chainFill(5000));
        baseFill5k.push_back(baselineFill(5000));
        longHover.push_back(hover(longStatus));
        shortHover.push_back(hover(QStringLiteral("in a hand")));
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
    const double c1 = median(fill1k), c5 = median(fill5k), b1 = median(baseFill1k), b5 = median(baseFill5k);
    std::printf("fill 1,000 contacts  %9.3f ms  (%6.2f us per contact), baseline %8.3f ms\n", c1, c1, b1);
    std::printf("fill 5,000 contacts  %9.3f ms  (%6.2f us per contact), baseline %8.3f ms\n", c5, c5 / 5, b5);
    // Linear: the cost per contact at 5,000 is at most 1.3 times the cost at 1,000.
    const double growth = (c5 / 5000) / (c1 / 1000);
    std::printf("goal: presence changes <= 2x the baseline: %.2fx %s\n", chainMs / baseMs,
                chainMs / baseMs <= 2 ? "met" : "not met");
    std::printf("goal: fill at 5,000 contacts <= 2x the baseline: %.2fx %s\n", c5 / b5, c5 / b5 <= 2 ? "met" : "not met");
    std::printf("goal: fill linear, cost per contact 1,000 -> 5,000 grows <= 1.3x: %.2fx %s\n", growth,
                growth <= 1.3 ? "met" : "not met");
    const double longMs = median(longHover), shortMs = median(shortHover);
    std::printf("hover, 200,000-character status  %8.3f ms\n", longMs);
    std::printf("hover, short status              %8.3f ms\n", shortMs);
    std::printf("goal: hover over a 200,000-character status within 50 ms: %.3f ms %s\n", longMs,
                longMs <= 50 ? "met" : "not met");
    return chainSignals.resets == 0 ? 0 : 1;
}
