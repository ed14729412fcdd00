#pragma once
// The tournament seats the server (or the main window) gives the player, kept until their tables'
// pages open or their joins fail. A player sits at a handful of tournament tables at most, and each
// page costs megabytes: a seat takes one of maxTables places and is joined; the others wait in the
// order they came and take the places that free. A place is held by a seat whose table is not known
// or whose join is unanswered, each until its time runs out, and by an open page of a table joined
// for a seat. A seat that gives up its place stays known: it still joins, and its answer counts. How
// many seats wait is told once a pass of the event loop. GUI thread only.

#include "base/clock.h"
#include "game_values/table_info.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>

class ConnectionManager;
class TableModel;

class TournamentSeats : public QObject
{
    Q_OBJECT

public:
    struct Seat
    {
        qint32 tournamentId = -1;
        bool joinRequested = false;
        // Handed back untouched when its page opens.
        int reason = 0;
        // Beyond the cap: no join asked and no lobby path subscribed until a place frees.
        bool waiting = false;
        // Its tournament's lobby path is subscribed for it.
        bool subscribed = false;
        // The join succeeded late, with every place taken: the table's record follows the game without
        // a page, and the seat waits in turn for a place to open it.
        bool joined = false;
        // The order of arrival, in which waiting seats take the places that free.
        quint64 arrival = 0;
        // While the seat holds a place (see placeHolders): the monotonic time it gives it up.
        qint64 holdsUntil = 0;
    };

    static constexpr std::size_t maxTables = 8;
    // How long a seat holds its place while its table is not known, and while its join is not answered.
    static constexpr int unlistedMs = 30000;
    static constexpr int joinUnansweredMs = 30000;

    // What the seats need to know of the open tables.
    class Tables
    {
    public:
        // Whether the table has a record: a seat there takes no new place.
        virtual bool isOpen(qint32 tableId) const = 0;
        // Whether the table's page takes a place: open, joined for a seat, its tournament not over.
        virtual bool takesPlace(qint32 tableId) const = 0;
        // The pages that take a place.
        virtual std::size_t placesTakenByPages() const = 0;
        // What the client knows of the table, to join it from.
        virtual std::optional<TableInfo> knownTable(qint32 tableId) const = 0;
        // The seat's join goes: the table as known then opens its page, whatever the lobby lists by then.
        virtual void joiningFor(qint32 tableId, const TableInfo& row) = 0;

    protected:
        ~Tables() = default;
    };

    TournamentSeats(Tables& tables, ConnectionManager* connection, Clock& clock, QObject* parent = nullptr);
    ~TournamentSeats() override;

    void setTableModel(TableModel* model) { tableModel = model; }
    // Places held keep the time they have left.
    void setClock(Clock& replacement);
    static QString lobbyPath(qint32 tournamentId);

    const std::map<qint32, Seat>& all() const { return seats; }
    Seat* find(qint32 tableId);
    // The places taken now.
    std::size_t taken() const;
    // Whether a seat at the table may take a place now: it holds one, its table is open, or one is free.
    bool hasPlaceFor(qint32 tableId) const;

    // A second seat for a table is only logged.
    void add(qint32 tournamentId, qint32 tableId, int reason);
    // A seat whose table was not known asks to join once it is.
    void onTableInfo(const TableInfo& info);
    // Waiting seats take the places that freed.
    void admitWaiting();
    // Drops the seat's bookkeeping: its place, its turn, its lobby path.
    void forget(qint32 tableId);
    // The seat's join succeeded with every place taken: it waits its turn to open the page.
    void waitJoined(qint32 tableId);

Q_SIGNALS:
    // A joined seat's turn came: its page opens (the seat is forgotten already).
    void joinedSeatsTurn(qint32 tournamentId, qint32 tableId, int reason);
    // How many seats wait for a place: once per pass of the event loop in which that number changed,
    // 0 once none waits any more.
    void waitingChanged(int waiting);

private:
    void admit(qint32 tableId, Seat& seat, std::optional<TableInfo> info);
    void requestJoin(qint32 tableId, Seat& seat, const TableInfo& info);
    void holdPlace(qint32 tableId, Seat& seat, int milliseconds);
    void waitForPlace(qint32 tableId, Seat& seat);
    void scheduleTimer();
    void onTimeout();
    // The number of waiting seats changed: it is told once the pass of the event loop is over.
    void queueNotice();
    void announce();

    Tables& tables;
    ConnectionManager* connection;
    Clock* clock;
    TableModel* tableModel = nullptr;
    std::map<qint32, Seat> seats;
    // The waiting seats' tables by arrival.
    std::map<quint64, qint32> waiting;
    quint64 arrivals = 0;
    // The seats holding a place until their time (a handful: at most the cap while they hold it).
    std::set<qint32> placeHolders;
    std::unique_ptr<Clock::Timer> timer;
    bool noticeQueued = false;
    // The number of waiting seats last told.
    int told = 0;
    // Waiting seats are logged, until none waits.
    bool logged = false;
};
