#pragma once
// TournamentsLobbyModel: every tournament the server has told the client about, one row of eight
// items each, kept current from the tournament snapshots, updates and removals and from the
// player's registration results.

#include "game_values/tournament_info.h"

#include <QList>
#include <QModelIndex>
#include <QStandardItemModel>

#include <map>
#include <vector>

class QStandardItem;

class TournamentsLobbyModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column {
        RegisteredColumn,
        StartColumn,
        StatusColumn,
        NameColumn,
        RulesColumn,
        PlayersColumn,
        BuyInColumn,
        PotColumn,
        ColumnCount
    };

    explicit TournamentsLobbyModel(QObject* parent = nullptr);

    // Throws std::runtime_error for a tournament that is not held.
    const TournamentInfo& tournament(qint32 tournamentId) const;
    bool hasTournament(qint32 tournamentId) const;
    // The server's last word on the player's registrations, with the results since then.
    bool isRegistered(qint32 tournamentId) const;
    // Ascending.
    QList<int> tournamentIds() const;
    // The first item of the tournament's row; invalid for a tournament that is not held.
    QModelIndex indexOfTournament(qint32 tournamentId) const;
    // The lowest id with this persistent id; -1 when none has it.
    qint32 tournamentIdByPersistentId(qint32 persistentId) const;
    // Header labels and tooltips in the current language.
    void retranslate();

Q_SIGNALS:
    void tournamentAdded(const TournamentInfo& info);
    void tournamentUpdated(const TournamentInfo& info);
    void tournamentRemoved(qint32 tournamentInt);
    // Only updates announce a status change, and only from a status the server had sent.
    void tournamentStatusChanged(qint32 tournamentInt, TournamentInfo::status_t oldStatus,
                                 TournamentInfo::status_t newStatus);

public Q_SLOTS:
    void addOrUpdateTournament(const TournamentInfo& info);
    void updateTournamentInfo(qint32 tournamentId, const TournamentInfoUpdates& updates);
    void onRegisteredNotification(const std::vector<qint32>& tournamentIds);
    void onTournamentRemoved(qint32 tournamentId);
    void onTournamentRegisterSuccess(qint32 tournamentId);
    // A discard from a tournament is wired here too.
    void onTournamentUnregisterSuccess(qint32 tournamentId);
    void onTournamentLeaveSuccess(qint32 tournamentId);

private:
    struct Row
    {
        TournamentInfo info;
        QList<QStandardItem*> items;
    };

    // Writes the record into the row's items, announces the row, then keeps the rows in start order.
    void refreshRow(Row& row);
    void setTooltip(Row& row);
    void announce(const Row& row);
    void registrationEnded(qint32 tournamentId);
    void setRegistered(qint32 tournamentId, bool registered);

    std::vector<qint32> registeredIds_;
    std::map<qint32, Row> rows_;
};
