#pragma once
// What the client does about the tables it knows, or is told of, without an open model (GameController
// keeps the open ones, and tables the records' states): the seats and watches the server reports at
// login and the questions about them, one box of a kind at a time in the order the tables came; the
// places the player gives up, at once or at the game's end; the tournament seat awaited for a table
// whose events came first; and the tables it has no record of, left once within a log budget that a
// server naming ever new tables spends. GUI thread only.

#include "base/clock.h"
#include "connection/table_log_budget.h"
#include "game_controller/known_tables.h"
#include "game_values/table_info.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ConnectionManager;

class UnopenedTables : public QObject
{
    Q_OBJECT

public:
    // What it needs to know of the open tables and the tournament seats.
    class Tables
    {
    public:
        // The lobby's row, else the record's.
        virtual std::optional<TableInfo> knownTable(qint32 tableId) const = 0;
        // A tournament seat answers for the table's events: its page opens in turn.
        virtual bool hasSeat(qint32 tableId) const = 0;
        // The player is registered for a tournament, or plays in one.
        virtual bool inTournament() const = 0;

    protected:
        ~Tables() = default;
    };

    static constexpr std::size_t maxStrayTables = TableLogBudget::maxTables;
    // How long a seat reported at login waits for a later snapshot of its table to be asked from.
    static constexpr int reportWaitMs = 5000;
    // How long events showing the player seated at a table without record wait for its tournament seat.
    static constexpr int seatNoticeWaitMs = 30000;

    UnopenedTables(KnownTables& known, Tables& tables, ConnectionManager* connection, Clock& clock,
                   QObject* parent = nullptr);
    ~UnopenedTables() override;
    void setClock(Clock& replacement);

    void onSeatReported(qint32 tableId);
    void onWatchReported(qint32 tableId);
    void onQuestionAnswered(qint32 tableId, bool yes);
    void forgetSession();
    // Every snapshot: the last is a seat notice's own; a later one asks about the login's table.
    void onSnapshot(const TableInfo& info);
    void onAlreadySeated(qint32 tableId);
    // An event of a table whose record has no model, or that has none.
    void onEvent(qint32 tableId, bool ownSeat);
    // What such an event told of the game: whether one runs on.
    void onGameNews(qint32 tableId, bool running);
    // The lobby removed a table whose record has no model.
    void onRemoved(qint32 tableId);
    void onJoinSucceededUnasked(qint32 tableId);
    void onWatchSucceededUnasked(qint32 tableId);
    // The client leaves, or stops watching, a table it has no record of, once a session within the budget;
    // why: the line told, with %1 the table, none when empty.
    void leaveStray(qint32 tableId, bool seat, const QString& why);
    // A join or watch succeeded at a table the client knew nothing of: the player is taken out at once.
    void undo(qint32 tableId, bool joined);

Q_SIGNALS:
    // The player is to be asked about the table, from the row given; asked again while its box is open,
    // the box comes in front.
    void askAboutTable(qint32 tableId, KnownTables::Question question, const TableInfo& table);
    // The player's join or watch of a table the client knew nothing of, undone.
    void requestUndone(qint32 tableId, bool joined);

private:
    using Record = KnownTables::Record;
    using State = KnownTables::State;
    using Question = KnownTables::Question;
    static constexpr unsigned eventsTold = 1u << 0;
    static constexpr unsigned awaitingTold = 1u << 1;
    static constexpr unsigned leftTold = 1u << 2;
    static constexpr unsigned unwatchedTold = 1u << 3;

    void ask(qint32 tableId, Record& record, Question question);
    // The next question of a kind whose box is not open is asked.
    void askNext(bool watch);
    // The place at the table is given up: a leave (none at a tournament's table), or an unwatch.
    void giveUp(qint32 tableId, bool seat);
    void waitUntil(Record& record, int milliseconds);
    void scheduleDue();
    void onDue();

    KnownTables& known;
    Tables& tables;
    ConnectionManager* connection;
    Clock* clock;
    std::unique_ptr<Clock::Timer> dueTimer;
    std::optional<TableInfo> lastSnapshot;
    // The tables whose question of a kind (rejoin, go on watching) is open; 0 when none is.
    qint32 asking[2] = {0, 0};
    // Lines about tables without model, and what the client did about those without record.
    TableLogBudget strays{QStringLiteral("events of more than %1 tables that are not open: those of further "
                                         "tables dropped untold")};
};
