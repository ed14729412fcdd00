#pragma once
// TournamentLobbyFilter: the tournament lobby's filters (rulesets, buy-in levels, full
// tournaments, search words) over the tournament list, sorted by the typed values of the cells
// with the tournaments the player is registered for always on top.

#include "lobby/lobby_filter_proxy.h"
#include "tournaments/tournaments_lobby_model.h"

#include <vector>

class TournamentLobbyFilter : public LobbyFilterProxy
{
    Q_OBJECT

public:
    explicit TournamentLobbyFilter(QObject* parent = nullptr);

    void setFullTournamentsMode(Mode mode);

    // Nothing paid (0 or less) is no buy-in.
    static BuyIn buyInLevel(int cents);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // A block of rows large enough is taken in unsorted and then sorted once with all the rows:
    // placed one by one, each new row would renumber every row after it.
    void beforeRowsInserted(const QModelIndex& parent, int first, int last);
    void afterRowsInserted();
    bool startLess(const TournamentsLobbyModel::StartKey& left, const TournamentsLobbyModel::StartKey& right) const;
    bool headsTheList(bool leftRegistered, bool rightRegistered) const;

    // The source when it is a tournament list, whose start column is compared without variants.
    const TournamentsLobbyModel* list_ = nullptr;
    std::vector<QMetaObject::Connection> blockConnections_;
    bool sortAfterInsertion_ = false;
    // The start keys of the list's rows by source row, taken just before a sort of all the rows:
    // its comparisons then read one array instead of items spread over the heap. Empty otherwise.
    std::vector<TournamentsLobbyModel::StartKey> sortKeys_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    Mode fullTournamentsMode_ = AcceptAll;
};
