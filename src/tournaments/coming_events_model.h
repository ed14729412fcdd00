#pragma once
// ComingEventsModel: what will happen to the player next, in time order: the server's maintenance
// announcements merged with the starts and ends of the rounds of the tournaments the player is
// registered for and that are still running. It announces the merged list after every change, and
// once for a batch of the lobby model's changes.

#include "game_values/coming_event.h"
#include "game_values/tournament_info.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>

class ConnectionManager;
class TournamentsLobbyModel;

class ComingEventsModel : public QObject
{
    Q_OBJECT

public:
    struct TournamentRounds
    {
        QList<QDateTime> roundStarts;
        QList<int> roundLengths;

        bool operator==(const TournamentRounds&) const = default;
    };

    // Asks the server for its events once; later lists from the server are taken as they come.
    // Neither is owned.
    ComingEventsModel(ConnectionManager* cm, TournamentsLobbyModel* model, QObject* parent = nullptr);

    const ComingEvents& events() const { return mergedEvents_; }

    // The events of the round plans, in time order: (1, first start) and (2, later starts), each
    // followed by (3, its end) when its length is known.
    static ComingEvents roundEventsOf(const std::map<qint32, TournamentRounds>& rounds);

Q_SIGNALS:
    void comingEventsChanged(const ComingEvents& events);

public Q_SLOTS:
    void onComingServerEvents(const ComingEvents& comingEvents);
    void onTournamentAdded(const TournamentInfo& info);
    void onTournamentUpdated(const TournamentInfo& info);
    void onTournamentRemoved(qint32 tournamentId);

private:
    void takeAllRounds();
    void roundsChanged();
    void rebuildRoundEvents();
    void publishEvents();

    QPointer<TournamentsLobbyModel> model_;
    ComingEvents serverEvents_;
    ComingEvents roundEvents_;
    ComingEvents mergedEvents_;
    std::map<qint32, TournamentRounds> rounds_;
    // The rounds changed inside a batch of the lobby model's; rebuilt at its end.
    bool roundsChanged_ = false;
    QTimer rebuildTimer_;
};
