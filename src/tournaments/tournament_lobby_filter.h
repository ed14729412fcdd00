#pragma once
// TournamentLobbyFilter: the tournament lobby's filters (rulesets, buy-in levels, full
// tournaments, search words) over the tournament list, sorted by the typed values of the cells
// with the tournaments the player is registered for always on top.

#include "lobby/lobby_filter_proxy.h"

class TournamentLobbyFilter : public LobbyFilterProxy
{
    Q_OBJECT

public:
    explicit TournamentLobbyFilter(QObject* parent = nullptr);

    void setFullTournamentsMode(Mode mode);

    // Nothing paid (0 or less) is no buy-in.
    static BuyIn buyInLevel(int cents);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    Mode fullTournamentsMode_ = AcceptAll;
};
