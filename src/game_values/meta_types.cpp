#include "game_values/meta_types.h"

#include "game_values/client_config.h"
#include "game_values/coming_event.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/game_type.h"
#include "game_values/highscore_entry.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/lobby_summary.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/monetary_round_score.h"
#include "game_values/orientation.h"
#include "game_values/player_data.h"
#include "game_values/private_player_data.h"
#include "game_values/prize_configuration.h"
#include "game_values/round_score.h"
#include "game_values/ruleset.h"
#include "game_values/seating.h"
#include "game_values/server_game_state.h"
#include "game_values/table_capacity.h"
#include "game_values/table_info.h"
#include "game_values/table_state.h"
#include "game_values/tile.h"
#include "game_values/tile_group.h"
#include "game_values/time_span.h"
#include "game_values/tmnt_register_failed_reason.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_registered_info.h"
#include "game_values/tournament_round_score.h"
#include "game_values/value_column_type.h"
#include "game_values/wait_condition.h"
#include "game_values/wall_state.h"
#include "game_values/web_page_request.h"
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
    qRegisterMetaType<score_tuple>("score_tuple");
    qRegisterMetaType<player_score>("player_score");
    qRegisterMetaType<EndHandScoring>("EndHandScoring");
    qRegisterMetaType<endhand_reason_t>("endhand_reason_t");
    qRegisterMetaType<round_score_vector>("round_score_vector");
    qRegisterMetaType<TournamentRoundScores>("TournamentRoundScores");
    qRegisterMetaType<MonetaryRoundScores>("MonetaryRoundScores");
    qRegisterMetaType<server_game_state::enum_t>("server_game_state::enum_t");
    qRegisterMetaType<WaitCondition::enum_t>("WaitCondition::enum_t");
    qRegisterMetaType<join_failed_reason::enum_t>("join_failed_reason::enum_t");
    qRegisterMetaType<kick_reason::enum_t>("kick_reason::enum_t");
    qRegisterMetaType<WebPageRequest::enum_t>("WebPageRequest::enum_t");
    qRegisterMetaType<tmnt_register_failed_reason::enum_t>("tmnt_register_failed_reason::enum_t");
    qRegisterMetaType<Seating>("Seating");
    qRegisterMetaType<TableState>("TableState");
    qRegisterMetaType<WallState>("WallState");
    qRegisterMetaType<PrivatePlayerData>("PrivatePlayerData");
    qRegisterMetaType<TimeSpan>("TimeSpan");
    qRegisterMetaType<ClientConfig>("ClientConfig");
    qRegisterMetaType<lobby_summary_t>("lobby_summary_t");
    qRegisterMetaType<HighscoreList>("HighscoreList");
    qRegisterMetaType<ComingEvents>("ComingEvents");
    qRegisterMetaType<TournamentInfo>("TournamentInfo");
    qRegisterMetaType<TournamentInfo::status_t>("TournamentInfo::status_t");
    qRegisterMetaType<TournamentInfoUpdates>("TournamentInfoUpdates");
    qRegisterMetaType<TournamentCost>("TournamentCost");
    qRegisterMetaType<TournamentRegisteredInfo>("TournamentRegisteredInfo");
    qRegisterMetaType<TournamentRankings>("TournamentRankings");
    qRegisterMetaType<Range<int>>("position_range_t");
    qRegisterMetaType<prize_structure_t>("prize_structure_t");
    qRegisterMetaType<tournament_prize_configuration_t>("tournament_prize_configuration_t");
}
