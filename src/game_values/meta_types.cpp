#include "game_values/meta_types.h"

#include "game_values/game_type.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/orientation.h"
#include "game_values/player_data.h"
#include "game_values/ruleset.h"
#include "game_values/table_capacity.h"
#include "game_values/table_info.h"
#include "game_values/tile.h"
#include "game_values/tile_group.h"
#include "game_values/value_column_type.h"
#include "game_values/wind.h"

#include <QMetaType>

void registerGameValueMetaTypes()
{
    qRegisterMetaType<tile>("tile");
    qRegisterMetaType<tile_vector>("tile_vector");
    qRegisterMetaType<wind>("wind");
    qRegisterMetaType<orientation>("orientation");
    qRegisterMetaType<meld>("meld");
    qRegisterMetaType<meld_tuple>("meld_tuple");
    qRegisterMetaType<std::vector<meld_tuple>>("std::vector<meld_tuple>");
    qRegisterMetaType<meld_offer>("meld_offer");
    qRegisterMetaType<meld_offer_vector>("meld_offer_vector");
    qRegisterMetaType<tile_group>("tile_group");
    qRegisterMetaType<PlayerData>("PlayerData");
    qRegisterMetaType<std::vector<PlayerData>>("std::vector<PlayerData>");
    qRegisterMetaType<Ruleset::enum_t>("Ruleset::enum_t");
    qRegisterMetaType<GameType::enum_t>("GameType::enum_t");
    qRegisterMetaType<LobbyGameType::enum_t>("LobbyGameType::enum_t");
    qRegisterMetaType<TableCapacity>("TableCapacity");
    qRegisterMetaType<ValueColumnType>("ValueColumnType");
    qRegisterMetaType<TableInfo>("TableInfo");
    qRegisterMetaType<TableInfoUpdates>("TableInfoUpdates");
}
