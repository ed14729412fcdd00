#include "game_values/table_info.h"

#include "base/utils.h"
#include "game_values/ruleset_info.h"
#include "game_values/table_texts.h"

#include <QCoreApplication>

namespace {

QString lobbyGameTypeSuffix(LobbyGameType::enum_t type)
{
    switch (type) {
    case LobbyGameType::SingleHand: return QCoreApplication::translate("TableInfo", " single hand");
    case LobbyGameType::Tournament: return QCoreApplication::translate("TableInfo", " tournament");
    case LobbyGameType::FullGame: return QCoreApplication::translate("TableInfo", " full game");
    case LobbyGameType::EastOnly: return QCoreApplication::translate("TableInfo", " east only");
    }
    return QCoreApplication::translate("TableInfo", "<undefined>");
}

} // namespace

TableInfo::TableInfo() : name(notAvailableText()) {}

LobbyGameType::enum_t TableInfo::lobbyGameType() const
{
    if (gameType == GameType::FullGame && windRounds == 1)
        return LobbyGameType::EastOnly;
    return static_cast<LobbyGameType::enum_t>(static_cast<int>(gameType));
}

int TableInfo::liveWallSize() const
{
    return RulesetInfo::instance(ruleset)->liveWallSize();
}

int TableInfo::deadWallSize() const
{
    return RulesetInfo::instance(ruleset)->deadWallSize();
}

QString TableInfo::buyInAndMaxWinText() const
{
    return value.buyInAndMaxWinText();
}

QString TableInfo::rulesAndGameTypeText() const
{
    return rulesetName(ruleset) + lobbyGameTypeSuffix(lobbyGameType());
}

void applyTableInfoUpdates(TableInfo& info, const TableInfoUpdates& updates)
{
    for (const auto& update : updates)
        update(info);
}
