#pragma once
// The robot players of the local stand-ins for the service. The local game service lists them in its
// tables' seats and seats them at its robot tables; the local chat server gives the first of them
// accounts as the user's demo friends. Their ids lie far above the ids handed out at login.

#include <array>
#include <cstdint>
#include <string_view>

namespace demo_players {

struct Robot
{
    std::int32_t id;
    std::string_view name;
};

inline constexpr std::array<Robot, 12> robots{{
    {900001, "Mei"},   {900002, "Hiro"},  {900003, "Lin"},  {900004, "Kenji"},
    {900005, "Sofia"}, {900006, "Tomas"}, {900007, "Aiko"}, {900008, "Wei"},
    {900009, "Yuki"},  {900010, "Ravi"},  {900011, "Noor"}, {900012, "Jun"},
}};

// The first robots are the demo friends of the local chat server.
inline constexpr std::size_t friendCount = 3;

// The lobby room of the local chat server, where the first friend greets.
inline constexpr std::string_view lobbyRoom = "lobby@conference.localhost";

// The friend who publishes a seat (the second one) sits at this table of the local game service's lobby:
// its lobby path, a slash and its table id.
inline constexpr std::string_view seatedFriendTable = "101/Regular/Classic-single/1";

} // namespace demo_players
