#pragma once
// TournamentRankingModel: the standings of one tournament, one row per player (position, name,
// points), updated in place from each ranking list the server sends, so that the player list keeps
// its selection and scroll position.

#include "game_values/tournament_ranking.h"

#include <QList>
#include <QStandardItemModel>

#include <map>

class QStandardItem;

// "%1/%2": table points (halves shown as .5) and competition points.
QString rankingPointsText(const TournamentRanking& ranking);
// "%1/%2/%3": the same with the payout as money.
QString rankingPointsAndPayoutText(const TournamentRanking& ranking);

class TournamentRankingModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { PositionColumn, NameColumn, PointsColumn, ColumnCount };

    TournamentRankingModel(qint32 tournamentId, QObject* parent = nullptr);

    qint32 tournamentId() const { return tournamentId_; }
    // The player of the index's row; null for an invalid index or a row of no held player.
    const TournamentRanking* rankingAt(const QModelIndex& index) const;
    bool hasRanking(qint32 pid) const;
    // Throws std::runtime_error for a player who is not held.
    const TournamentRanking& ranking(qint32 pid) const;

public Q_SLOTS:
    // Lists of other tournaments are ignored. A player named twice keeps the row of the first
    // listing; the later one is dropped.
    void onTournamentRankings(qint32 tournamentId, const TournamentRankings& rankings);

private:
    struct Row
    {
        TournamentRanking ranking;
        QList<QStandardItem*> items;
    };

    qint32 tournamentId_;
    std::map<qint32, Row> rows_;
};
