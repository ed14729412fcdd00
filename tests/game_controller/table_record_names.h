#pragma once
// The names of the table records' states and events in the order of their enumerations, which the
// tests' generated rows carry.

#include "game_controller/table_records.h"

#include <iterator>

inline constexpr const char* stateNames[] = {
    "-", "JoinSent", "RejoinSent", "WatchSent", "Seated", "Watching", "Leaving", "Unwatching", "LeaveDue", "Left",
    "ReportedSeat", "ReportedWatch", "SeatQuestion", "WatchQuestion", "AwaitingSeat", "RemovedSeat", "SeatPending",
    "SeatJoinSent"};
static_assert(std::size(stateNames) == TableRecords::stateCount);

inline constexpr const char* eventNames[] = {
    "Early", "Other", "Seat", "NoGame", "HandStart", "HandEnd", "GameEnd", "Snapshot", "Removed", "Kicked",
    "RoundOver", "Joined", "JoinedUnasked", "Watched", "WatchedUnasked", "Out", "JoinRefused", "WatchRefused",
    "AlreadySeated", "OutRefused", "SeatReported", "WatchReported", "SeatNotice", "PickedUp", "JoinSent",
    "WatchSent", "Leave", "Ok", "ScoresClosed", "Yes", "No", "TimeOut", "Turn", "TournamentOver", "LoginDone",
    "LinkClosed"};
static_assert(std::size(eventNames) == TableRecords::eventCount);
