#pragma once
// The names of the table records' states, events and outcomes in the order of their enumerations, which the
// tests' generated rows carry.

#include "game_controller/table_records.h"

#include <iterator>

inline constexpr const char* stateNames[] = {
    "-", "JoinSent", "RejoinSent", "WatchSent", "Opening", "Seated", "Watching", "Leaving", "Unwatching",
    "LeaveDue", "GivenUp", "Left", "ReportedSeat", "ReportedWatch", "SeatQuestion", "WatchQuestion",
    "AwaitingSeat", "RemovedSeat", "SeatPending", "SeatJoinSent", "Finished"};
static_assert(std::size(stateNames) == TableRecords::stateCount);

inline constexpr const char* eventNames[] = {
    "Early", "Other", "Seat", "NoGame", "HandStart", "Move", "Ready", "HandEnd", "GameEnd", "RoundEnd",
    "Snapshot", "Removed", "Kicked", "KickedToWatch", "RoundOver", "Joined", "JoinedUnasked", "Watched",
    "WatchedUnasked", "LeaveDone", "UnwatchDone", "JoinRefused", "WatchRefused", "AlreadySeated", "LeaveRefused",
    "UnwatchRefused", "SeatReported", "WatchReported", "SeatNotice", "PickedUp", "JoinSent", "WatchSent", "Leave",
    "KickOk", "RemovalOk", "ScoresClosed", "Yes", "No", "WatchYes", "WatchNo", "TimeOut", "Turn", "TournamentOver", "LoginDone",
    "LinkClosed"};
static_assert(std::size(eventNames) == TableRecords::eventCount);

inline constexpr const char* outcomeNames[] = {
    "Keep", "Await", "Request", "Open", "Hold", "OpenHeld", "UndoWatch", "Refused", "RefusedPage", "Reask", "Tell",
    "Ask", "Report", "ReportWatch", "Queue", "QueueWatch", "Countdown", "Rejoin", "RejoinSeat", "Rewatch",
    "LeaveNow", "LeaveAtEnd", "Resume", "Remember", "AwaitReport", "Decline", "Unwatch", "UnwatchGiveUp",
    "LeaveUnasked", "LeaveAside", "AwaitNotice", "UnwatchUnasked", "UnwatchAside", "Out", "FollowSeat", "ClosePage",
    "CloseModel", "UnwatchAsked", "Close", "SeatRemoved", "UnwatchClose", "UnwatchScores", "ShowRemoval", "ShowKick",
    "ShowKickWatch", "SeatJoin", "SeatHold", "SeatQueue", "Adopt", "OpenSeat", "FollowQueued", "SeatUnknown",
    "SeatRef", "SeatRefOpen", "PlaceUp", "OpenTurn", "Twice", "Watcher", "RoundOut", "Finish", "PageRefusal",
    "RetryLeave", "BackToWatch", "NewGame"};
static_assert(std::size(outcomeNames) == TableRecords::outcomeCount);
