// The player's actions at a table. Each slot sends one game message in a game transport packet
// with the table id and the acting player's id and waits for nothing: the server answers by
// echoing the declaration to the table, or with the next game message.

#include "connection/cm.h"

#include "game_values/protocol_conversions.h"
#include "protocol/senders.h"

namespace gp = game_protocol;

void ConnectionManager::ready(qint32 table_id, qint32 player_id)
{
    send_game_message(sink(), table_id, player_id, gp::i_am_ready{player_id});
}

void ConnectionManager::call_mahjong(qint32 table_id, qint32 player_id)
{
    send_game_message(sink(), table_id, player_id, gp::declare_mahjong{});
}

void ConnectionManager::call_bonus(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::declare_bonus{tile_to_protocol(t), player_id});
}

void ConnectionManager::call_riichi(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::declare_riichi{tile_to_protocol(t), player_id});
}

void ConnectionManager::call_kong(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id,
                      gp::declare_kong{tile_to_protocol(t), gp::meld_visibility{0}, player_id});
}

void ConnectionManager::call_pong_to_kong(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::add_to_pong{tile_to_protocol(t), player_id});
}

void ConnectionManager::call_pong(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::declare_pong{tile_to_protocol(t), player_id});
}

void ConnectionManager::call_chow(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::declare_chow{tile_to_protocol(t), player_id});
}

void ConnectionManager::call_pass(qint32 table_id, qint32 player_id, bool autopass)
{
    send_game_message(sink(), table_id, player_id, gp::pass{player_id, autopass});
}

void ConnectionManager::call_pass(qint32 table_id, qint32 player_id)
{
    call_pass(table_id, player_id, false);
}

void ConnectionManager::discard_tile(qint32 table_id, qint32 player_id, tile t)
{
    send_game_message(sink(), table_id, player_id, gp::discard_tile{tile_to_protocol(t)});
}

void ConnectionManager::reactivate_table(qint32 table_id)
{
    send_game_message(sink(), table_id, -1, gp::i_am_active{});
}
