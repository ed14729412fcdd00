#pragma once
// TournamentsLobbyModel: every tournament the server has told the client about, one row of eight
// items each, kept current from the tournament snapshots, updates and removals and from the
// player's registration results.
//
// A list of tournaments from the server comes between beginTournamentBatch() and
// endTournamentBatch(): its new rows are inserted as one block at its end and the rows are sorted
// once, and the batch signals let the panels that follow the list refresh once for all of it.

#include "game_values/tournament_info.h"

#include <QIcon>
#include <QList>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QTimer>

#include <map>
#include <optional>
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
    bool hasRegistrations() const { return !registeredIds_.empty(); }
    // Ascending.
    QList<int> tournamentIds() const;
    // Calls visit with every record, in ascending id: a walk of the whole list without a look-up per id.
    template<class Visit>
    void forEachTournament(Visit&& visit) const
    {
        for (const auto& [id, row] : rows_)
            visit(row.info);
    }
    // The first item of the tournament's row; invalid for a tournament that is not held.
    QModelIndex indexOfTournament(qint32 tournamentId) const;
    // The lowest id with this persistent id; -1 when none has it.
    qint32 tournamentIdByPersistentId(qint32 persistentId) const;
    // What the list's proxy sorts by in the start column, read from the row's record and item
    // without variants, since a sort compares rows many times: the registration mark, then the
    // start in UTC. Nothing for an index of another model.
    struct StartKey
    {
        bool registered = false;
        QDateTime start;
    };
    std::optional<StartKey> startKeyAt(const QModelIndex& index) const;
    // Header labels and tooltips in the current language.
    void retranslate();

Q_SIGNALS:
    void tournamentAdded(const TournamentInfo& info);
    void tournamentUpdated(const TournamentInfo& info);
    void tournamentRemoved(qint32 tournamentInt);
    // Only updates announce a status change, and only from a status the server had sent.
    void tournamentStatusChanged(qint32 tournamentInt, TournamentInfo::status_t oldStatus,
                                 TournamentInfo::status_t newStatus);
    // Around the changes of a batch: its rows are in place and announced (tournamentAdded for each
    // new one, in arrival order) before tournamentBatchFinished.
    void tournamentBatchStarted();
    void tournamentBatchFinished();

public Q_SLOTS:
    void addOrUpdateTournament(const TournamentInfo& info);
    void updateTournamentInfo(qint32 tournamentId, const TournamentInfoUpdates& updates);
    void onRegisteredNotification(const std::vector<qint32>& tournamentIds);
    void onTournamentRemoved(qint32 tournamentId);
    void onTournamentRegisterSuccess(qint32 tournamentId);
    // A discard from a tournament is wired here too.
    void onTournamentUnregisterSuccess(qint32 tournamentId);
    void onTournamentLeaveSuccess(qint32 tournamentId);
    // New tournaments that arrive between the two are inserted together at the end (rowsInserted
    // once, then tournamentAdded for each), and the rows are sorted once. Batches may nest;
    // anything other than a snapshot puts the waiting rows in place first.
    void beginTournamentBatch();
    void endTournamentBatch();

public:
    bool inBatch() const { return batchDepth_ > 0; }
    // Times the rows were sorted, for tests and benchmarks: at most once per batch and once per pass
    // of the event loop, and never for a change that leaves the rows in start order.
    int sortCount() const { return sorts_; }

private:
    struct Row
    {
        TournamentInfo info;
        QList<QStandardItem*> items;
    };

    // Writes the record into the row's items, announces the row, then keeps the rows in start order
    // (at the end of the batch when one is open, else at the end of the event loop's pass).
    void refreshRow(Row& row);
    // Whether the row's start still lies between its neighbours', as a sort compares them.
    bool inStartOrder(const Row& row) const;
    // Writes the record's typed values into the row's items without announcing them (the mark,
    // the name and the tooltips are read from the record itself).
    void writeItems(Row& row);
    void announce(const Row& row);
    void sortRows();
    void registrationEnded(qint32 tournamentId);
    void setRegistered(qint32 tournamentId, bool registered);
    // Inserts the rows a batch holds back, as one block, then announces each.
    void flushPendingRows();
    bool isPending(const Row& row) const;

    // Ascending: every new row looks its id up.
    std::vector<qint32> registeredIds_;
    std::map<qint32, Row> rows_;
    // The registration mark's pictures, loaded with the first row.
    QIcon checkedIcon_;
    QIcon emptyIcon_;
    // New tournaments of the open batch, in arrival order, not yet rows of the model.
    std::vector<qint32> pending_;
    int batchDepth_ = 0;
    bool sortPending_ = false;
    // The rows are as a sort by start would leave them: no new rows since the last sort and every
    // change since kept its row in place.
    bool sorted_ = true;
    QTimer sortTimer_;
    int sorts_ = 0;
};
