#pragma once
// One record per table the client knows beyond the lobby's list: what the player holds there and what
// he asked, as one state (GameController's header tables how it changes), with the table as the client
// knew it when it asked or was told, and, for an open table, its model and window. A record goes when
// no state holds it any more; a server naming ever new tables finds no room past maxRecords.

#include "base/player_input.h"
#include "game_values/table_info.h"

#include <QPointer>
#include <QtGlobal>

#include <map>
#include <optional>

class GameModel;
class GameWindow;

class KnownTables
{
public:
    enum class State : quint8 {
        Joining,
        WatchAsked,
        Seated,
        Watching,
        Asked,
        Declined,
        LeftInPlay,
        Leaving,
        RemovedSeat,
        AwaitingSeat,
    };
    // What an Asked record asks, or waits to ask: the login's seat waits for the table's next snapshot
    // (or its own, past `due`), the login's watch for any snapshot.
    enum class Question : quint8 { ReportedSeat, ReportedWatch, Rejoin, AlreadySeated, Watch };

    struct Record
    {
        State state = State::Joining;
        // The table as the client knew it when it asked, or as the server reported it; newer snapshots replace it.
        std::optional<TableInfo> row;
        GameModel* model = nullptr;
        // The main window's pages hold the window; it may go before the controller does.
        QPointer<GameWindow> window;
        Question question = Question::Rejoin;
        // Its question's box is open.
        bool shown = false;
        // The order of arrival, in which the questions of a kind are asked.
        quint64 arrival = 0;
        // ReportedSeat: when its own snapshot is asked from; AwaitingSeat: when it is left (monotonic ms).
        qint64 due = 0;
        // What the table's events told, for a record without model: a game runs (so it is, until told not).
        bool gameOn = true;
        // The lobby removed the table, and nothing of it came since: the table counts as gone.
        bool gone = false;
        // A tournament picked the table up to be watched on: closing its scores unwatches it.
        bool keepWatching = false;
        // Joined for a tournament seat: its page takes a place under the seats' cap.
        bool joinedForSeat = false;
        // The tournament's last round ended here: the page, left open for its scores, takes no place.
        bool tournamentOver = false;
        // The player's input that the join came from, until the seat it asked for is offered.
        PlayerInput::Serial joinCause = 0;
    };

    static constexpr std::size_t maxRecords = 32768;

    Record* find(qint32 tableId);
    const Record* find(qint32 tableId) const;
    // The table's record, made when there is none, in that state and with the row given (else the one it
    // had); null past maxRecords, told once, unless the table is to be opened (the player asked for it).
    Record* enter(qint32 tableId, State state, const std::optional<TableInfo>& row = std::nullopt, bool open = false);
    void erase(qint32 tableId) { records_.erase(tableId); }
    // A snapshot, or an update, of a table with a row, which the row takes.
    void update(const TableInfo& info);
    void update(qint32 tableId, int seated, const TableInfoUpdates& updates);

    std::map<qint32, Record>& all() { return records_; }
    const std::map<qint32, Record>& all() const { return records_; }

private:
    std::map<qint32, Record> records_;
    quint64 arrivals_ = 0;
    bool fullTold_ = false;
};
