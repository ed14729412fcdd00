#include "game_controller/table_records.h"

#include <QDebug>

#include <climits>

TableRecords::Record* TableRecords::enter(qint32 tableId, State state, bool keep)
{
    if (Record* record = find(tableId)) {
        set(tableId, *record, state);
        return record;
    }
    if (!keep && records_.size() >= maxRecords) {
        if (!std::exchange(fullTold_, true))
            qWarning().noquote() << QStringLiteral("more than %1 tables known: further ones not kept").arg(maxRecords);
        return nullptr;
    }
    Record& record = records_[tableId];
    record.arrival = arrivals_++;
    record.state = state;
    ++counts_[std::size_t(state)];
    return &record;
}

void TableRecords::set(qint32 tableId, Record& record, State state)
{
    const State from = std::exchange(record.state, state);
    --counts_[std::size_t(from)];
    ++counts_[std::size_t(state)];
    if (from != state)
        index(tableId, record, from);
}

void TableRecords::index(qint32 tableId, Record& record, State from)
{
    // What a state waited for goes with it.
    due_.erase({record.due, tableId});
    record.due = 0;
    if (from == State::SeatQuestion || from == State::WatchQuestion)
        questions_[from == State::WatchQuestion].erase(record.arrival);
    unqueueSeat(record, from);
}

void TableRecords::queueSeat(qint32 tableId, const Record& record)
{
    if (seats_.emplace(record.arrival, tableId).second && record.state == State::Seated)
        ++joinedQueued_;
}

void TableRecords::unqueueSeat(const Record& record, State state)
{
    if (seats_.erase(record.arrival) && state == State::Seated)
        --joinedQueued_;
}

void TableRecords::unqueueQuestion(const Record& record)
{
    questions_[0].erase(record.arrival);
    questions_[1].erase(record.arrival);
}

void TableRecords::erase(qint32 tableId)
{
    Record* record = find(tableId);
    if (!record)
        return;
    --counts_[std::size_t(record->state)];
    index(tableId, *record, record->state);
    places.erase(tableId);
    open_.erase(tableId);
    tournaments_.erase({record->tournamentId, tableId});
    records_.erase(tableId);
}

void TableRecords::wait(qint32 tableId, Record& record, qint64 due)
{
    due_.erase({record.due, tableId});
    record.due = due;
    due_.emplace(due, tableId);
}

std::vector<qint32> TableRecords::takeDue(qint64 now)
{
    std::vector<qint32> due;
    while (!due_.empty() && due_.begin()->first <= now) {
        const qint32 id = due_.begin()->second;
        due_.erase(due_.begin());
        if (Record* record = find(id))
            record->due = 0;
        due.push_back(id);
    }
    return due;
}

std::optional<qint32> TableRecords::nextQuestion(bool watch)
{
    if (questions_[watch].empty())
        return std::nullopt;
    const qint32 id = questions_[watch].begin()->second;
    questions_[watch].erase(questions_[watch].begin());
    return id;
}

void TableRecords::setTournament(qint32 tableId, Record& record, qint32 tournamentId)
{
    tournaments_.erase({record.tournamentId, tableId});
    record.tournamentId = tournamentId;
    tournaments_.emplace(tournamentId, tableId);
}

std::vector<qint32> TableRecords::seatsOf(qint32 tournamentId) const
{
    std::vector<qint32> tables;
    for (auto it = tournaments_.lower_bound({tournamentId, INT_MIN}); it != tournaments_.end() && it->first == tournamentId;
         ++it)
        tables.push_back(it->second);
    return tables;
}
