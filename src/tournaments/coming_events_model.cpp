#include "tournaments/coming_events_model.h"

#include "connection/cm.h"
#include "tournaments/tournaments_lobby_model.h"

#include <algorithm>
#include <iterator>

namespace {

bool follows(const TournamentInfo& info)
{
    return info.is_registered && isTournamentActive(info);
}

// The round starts in UTC: the events are compared many times while they are sorted and
// merged, and a comparison of local times converts both at each.
ComingEventsModel::TournamentRounds roundsOf(const TournamentInfo& info)
{
    QList<QDateTime> starts;
    starts.reserve(info.roundStarts.size());
    for (const QDateTime& start : info.roundStarts)
        starts.append(start.toUTC());
    return {starts, info.roundLengths};
}

} // namespace

ComingEventsModel::ComingEventsModel(ConnectionManager* cm, TournamentsLobbyModel* model, QObject* parent)
    : QObject(parent), model_(model)
{
    rebuildTimer_.setSingleShot(true);
    rebuildTimer_.setInterval(0);
    connect(&rebuildTimer_, &QTimer::timeout, this, &ComingEventsModel::rebuildRoundEvents);
    connect(cm, &ConnectionManager::comingEvents, this, &ComingEventsModel::onComingServerEvents);
    cm->query_coming_events();
    if (model_) {
        connect(model_, &TournamentsLobbyModel::tournamentAdded, this, &ComingEventsModel::onTournamentAdded);
        connect(model_, &TournamentsLobbyModel::tournamentUpdated, this, &ComingEventsModel::onTournamentUpdated);
        connect(model_, &TournamentsLobbyModel::tournamentRemoved, this, &ComingEventsModel::onTournamentRemoved);
        connect(model_, &TournamentsLobbyModel::tournamentBatchFinished, this, [this] {
            if (roundsChanged_)
                rebuildRoundEvents();
        });
    }
    takeAllRounds();
}

ComingEvents ComingEventsModel::roundEventsOf(const std::map<qint32, TournamentRounds>& rounds)
{
    ComingEvents events;
    for (const auto& [id, plan] : rounds) {
        for (qsizetype round = 0; round < plan.roundStarts.size(); ++round) {
            const QDateTime& start = plan.roundStarts.at(round);
            events.emplace_back(round == 0 ? 1 : 2, start);
            // A round without a length has no end to count down to.
            if (round < plan.roundLengths.size())
                events.emplace_back(3, start.addSecs(plan.roundLengths.at(round)));
        }
    }
    // Events that compare equal are alike (same type, same time in UTC), so their order is moot.
    std::sort(events.begin(), events.end());
    return events;
}

void ComingEventsModel::publishEvents()
{
    mergedEvents_.clear();
    mergedEvents_.reserve(serverEvents_.size() + roundEvents_.size());
    // For equivalent events the server's come first.
    std::merge(serverEvents_.begin(), serverEvents_.end(), roundEvents_.begin(), roundEvents_.end(),
               std::back_inserter(mergedEvents_));
    emit comingEventsChanged(mergedEvents_);
}

void ComingEventsModel::onComingServerEvents(const ComingEvents& comingEvents)
{
    serverEvents_ = comingEvents;
    std::stable_sort(serverEvents_.begin(), serverEvents_.end());
    publishEvents();
}

void ComingEventsModel::roundsChanged()
{
    // A batch of the lobby model's changes is taken in once, at its end; other changes once per
    // pass of the event loop, since a rebuild sorts the rounds of every tournament followed.
    roundsChanged_ = true;
    if (!model_ || !model_->inBatch())
        rebuildTimer_.start();
}

void ComingEventsModel::rebuildRoundEvents()
{
    rebuildTimer_.stop();
    roundsChanged_ = false;
    roundEvents_ = roundEventsOf(rounds_);
    publishEvents();
}

void ComingEventsModel::takeAllRounds()
{
    if (model_)
        for (qint32 id : model_->tournamentIds()) {
            const TournamentInfo& info = model_->tournament(id);
            if (follows(info))
                rounds_[id] = roundsOf(info);
        }
    rebuildRoundEvents();
}

void ComingEventsModel::onTournamentAdded(const TournamentInfo& info)
{
    if (!follows(info))
        return;
    rounds_[info.id] = roundsOf(info);
    roundsChanged();
}

void ComingEventsModel::onTournamentUpdated(const TournamentInfo& info)
{
    if (!follows(info)) {
        onTournamentRemoved(info.id);
        return;
    }
    const TournamentRounds plan = roundsOf(info);
    const auto known = rounds_.find(info.id);
    if (known != rounds_.end() && known->second == plan)
        return;
    rounds_[info.id] = plan;
    roundsChanged();
}

void ComingEventsModel::onTournamentRemoved(qint32 tournamentId)
{
    if (rounds_.erase(tournamentId) == 0)
        return;
    roundsChanged();
}
