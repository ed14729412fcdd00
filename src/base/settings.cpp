#include "base/settings.h"

#include <array>

namespace setting {

const Setting<bool> autoPass{"game/autoPass", true};
const Setting<bool> autoPopdownScoreDialog{"game/autoPopdownScoreDialog", false};
const Setting<bool> sound{"game/sound", true};
const Setting<bool> animations{"game/animations", true};
const Setting<bool> compactView{"game/compactView", false};
const Setting<bool> showTableInvites{"game/showtableinvites", true};
const Setting<int> tileFace{"game/tileface", 0};
const Setting<int> tileBlank{"game/tileblank", 0};
const Setting<QString> language{"game/language", QString()};

const Setting<QSize> windowSize{"game/windowSize", QSize(1024, 768)};
const Setting<bool> windowFullscreen{"game/windowFullscreen", true};
const Setting<int> lobbyTab{"game/lobbyTab", 0};
const Setting<QString> userName{"login/userName", QString()};

const Setting<QStringList> seatsGivenUp{"tables/seatsGivenUp", QStringList()};
const Setting<QStringList> seatsWanted{"tables/seatsWanted", QStringList()};

const Setting<int> stallTimeoutMs{"connection/stallTimeoutMs", 30000};

const Setting<bool> lobbyClassic{"lobby/classic", true};
const Setting<bool> lobbyInternational{"lobby/international", true};
const Setting<bool> lobbyRiichi{"lobby/riichi", true};
const Setting<bool> lobbySingleHand{"lobby/singlehand", true};
const Setting<bool> lobbyFullGame{"lobby/fullgame", true};
const Setting<bool> lobbyEastOnly{"lobby/eastonly", true};
const Setting<bool> lobbyLevel1BuyIn{"lobby/level1buyin", true};
const Setting<bool> lobbyLevel2BuyIn{"lobby/level2buyin", true};
const Setting<bool> lobbyLevel3BuyIn{"lobby/level3buyin", true};
const Setting<bool> lobbyPlayForFree{"lobby/playforfree", true};
const Setting<bool> lobbyViewAllAvailableTables{"lobby/viewallavailabletables", true};

const Setting<bool> tournamentsClassic{"mttlobby/classic", true};
const Setting<bool> tournamentsInternational{"mttlobby/international", true};
const Setting<bool> tournamentsRiichi{"mttlobby/riichi", true};
const Setting<bool> tournamentsLevel1BuyIn{"mttlobby/level1buyin", true};
const Setting<bool> tournamentsLevel2BuyIn{"mttlobby/level2buyin", true};
const Setting<bool> tournamentsLevel3BuyIn{"mttlobby/level3buyin", true};
const Setting<bool> tournamentsNoBuyIn{"mttlobby/nobuyin", true};
const Setting<bool> tournamentsViewAllAvailable{"mttlobby/viewallavailabletournaments", true};

namespace {

const std::array<const Entry*, 35> entries{
    &autoPass,
    &autoPopdownScoreDialog,
    &sound,
    &animations,
    &compactView,
    &showTableInvites,
    &tileFace,
    &tileBlank,
    &language,
    &windowSize,
    &windowFullscreen,
    &lobbyTab,
    &userName,
    &seatsGivenUp,
    &seatsWanted,
    &stallTimeoutMs,
    &lobbyClassic,
    &lobbyInternational,
    &lobbyRiichi,
    &lobbySingleHand,
    &lobbyFullGame,
    &lobbyEastOnly,
    &lobbyLevel1BuyIn,
    &lobbyLevel2BuyIn,
    &lobbyLevel3BuyIn,
    &lobbyPlayForFree,
    &lobbyViewAllAvailableTables,
    &tournamentsClassic,
    &tournamentsInternational,
    &tournamentsRiichi,
    &tournamentsLevel1BuyIn,
    &tournamentsLevel2BuyIn,
    &tournamentsLevel3BuyIn,
    &tournamentsNoBuyIn,
    &tournamentsViewAllAvailable,
};

} // namespace

std::span<const Entry* const> all()
{
    return entries;
}

const Entry* find(const QString& key)
{
    for (const Entry* entry : entries) {
        if (entry->key() == key)
            return entry;
    }
    return nullptr;
}

} // namespace setting
