#pragma once
// LobbyTableFilter: the player's lobby filters (rulesets, game types, buy-in levels, full, empty
// and bot tables, search words) over the rows of the table list, sorted by the typed values of
// the cells.

#include "game_values/game_type.h"
#include "lobby/lobby_filter_proxy.h"

#include <QPointer>

class LobbyModel;
class TableModel;
class ValueColumnType;

class LobbyTableFilter : public LobbyFilterProxy
{
    Q_OBJECT

public:
    explicit LobbyTableFilter(QObject* parent = nullptr);

    void setEmptyTablesMode(Mode mode);
    void setFullTablesMode(Mode mode);
    // Require the criterion when true, ignore it when false.
    void setGameTypeMode(bool require);
    void addGameType(LobbyGameType::enum_t type);
    void removeGameType(LobbyGameType::enum_t type);

    // Free tables and negative amounts buy in at no level.
    static BuyIn buyInLevel(const ValueColumnType& value);

    // Over the table list, its cell flags without mapping the index (see LobbyModel::flags).
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The source when it is the lobby's path proxy or the table list itself, kept for flags().
    QPointer<const LobbyModel> lobbySource_;
    QPointer<const TableModel> tableSource_;
    Mode emptyTablesMode_ = RequireNot;
    Mode fullTablesMode_ = AcceptAll;
    Mode botsMode_ = AcceptAll;
    SetCriterion<LobbyGameType::enum_t> gameTypes_;
};
