#pragma once
// The requests a harness makes of the connection before each input, always in this order, so that
// the input's replies can answer them by number (see ReplyNumbers in frame_source.h):
//   service         1 set_screenname        2 change_password      3 query_screenname_info
//                   4 get_high_score_list   5 query_account_balance 6 query_current_time
//                   7 query_client_config   8 query_coming_events   9 query_web_page (help)
//                   10 query_localized_table_names                  11 query_lobby_summary
//                   12 query_allowed_tournaments
//   local service   1 query_web_page (account creation)             2 register_new_player
//   filtered join   1 by the lobby address "101/Regular"            2 by criteria

#include "connection/cm.h"

namespace fuzz {

inline void makeRequests(ConnectionManager& cm)
{
    cm.set_screenname(QStringLiteral("Me"));
    cm.change_password(QStringLiteral("secret"));
    cm.query_screenname_info(QStringLiteral("Mei"));
    cm.get_highscore_list(17);
    cm.query_account_balance();
    cm.query_current_time();
    cm.query_client_config();
    cm.query_coming_events();
    cm.query_web_page(WebPageRequest::HELP);
    cm.query_localized_table_names(QStringLiteral("en"), {});
    cm.query_lobby_summary();
    cm.tournaments_lobby_subscribe();
    cm.query_web_page(WebPageRequest::CREATE_ACCOUNT);
    cm.register_user(QStringLiteral("Me"), QStringLiteral("secret"), QStringLiteral("me@example.org"), QString());
    cm.filter_join(QStringLiteral("101/Regular"));
    cm.filter_join(4, 0, 0, 0);
}

} // namespace fuzz
