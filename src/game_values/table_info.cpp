#include "game_values/table_info.h"

#include "base/utils.h"
#include "game_values/ruleset_info.h"
#include "game_values/table_texts.h"

#include <QCoreApplication>

namespace {

// Named by the number of wind rounds like the full game of lobbyGameTypeName.
QString fullGameSuffix(int windRounds)
{
    switch (windRounds) {
    case 2: return QCoreApplication::translate("TableInfo", " full game", "two wind rounds");
    case 4: return QCoreApplication::translate("TableInfo", " full game", "four wind rounds");
    default: return QCoreApplication::translate("TableInfo", " full game");
    }
}

QString lobbyGameTypeSuffix(LobbyGameType::enum_t type, int windRounds)
{
    switch (type) {
    case LobbyGameType::SingleHand: return QCoreApplication::translate("TableInfo", " single hand");
    case LobbyGameType::Tournament: return QCoreApplication::translate("TableInfo", " tournament");
    case LobbyGameType::FullGame: return fullGameSuffix(windRounds);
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

QString TableInfo::gameTypeText() const
{
    return lobbyGameTypeName(lobbyGameType(), windRounds);
}

QString TableInfo::rulesAndGameTypeText() const
{
    return rulesetName(ruleset) + lobbyGameTypeSuffix(lobbyGameType(), windRounds);
}

void applyTableInfoUpdates(TableInfo& info, const TableInfoUpdates& updates)
{
    for (const auto& update : updates)
        update(info);
}
