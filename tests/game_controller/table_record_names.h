#pragma once
// The names of the table records' states, events and outcomes, which the tests' generated rows carry.

#include "game_controller/table_records.h"

inline const char* stateName(TableRecords::State state)
{
    return TableRecords::name(state);
}
inline const char* stateName(std::size_t state)
{
    return TableRecords::name(TableRecords::State(state));
}
inline const char* eventName(TableRecords::Event event)
{
    return TableRecords::name(event);
}
inline const char* eventName(std::size_t event)
{
    return TableRecords::name(TableRecords::Event(event));
}
inline const char* outcomeName(TableRecords::Outcome outcome)
{
    return TableRecords::name(outcome);
}
