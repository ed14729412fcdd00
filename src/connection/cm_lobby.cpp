// Lobby data of tables and tournaments: snapshots become whole records, updates become lists of
// field updaters, and the lobby subscriptions decide which objects the server describes.
//
// A value of the wrong kind for its key is logged and skipped, since the rest of the record is
// still good; a value out of range (seat counts included) or a malformed bonus table is a protocol
// error and ends the session wherever the list is applied.

#include "connection/cm.h"

#include "base/log.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_service_messages.h"
#include "protocol/senders.h"

#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace pp = platform_protocol;

namespace {

QString quoted(const std::string& text)
{
    return QLatin1Char('"') + QString::fromStdString(text) + QLatin1Char('"');
}

// Decodes the params to print them, so it can throw on one that cannot be decoded. Callers use it
// only while the debug log is kept.
QString paramsText(const std::vector<pp::param>& params)
{
    return QString::fromStdString(pp::params_to_string(params));
}

// Unknown keys are harmless and may come with many records, so the text is built only when the
// debug log is kept. The record goes on with its next param.
void logUnhandledKey(const std::string& key, const pp::param_value& value)
{
    if (!debugLogEnabled())
        return;
    qDebug().noquote() << QStringLiteral("unhandled key: '%1' => %2")
                              .arg(quoted(key), QString::fromStdString(pp::param_to_string(value)));
}

// The form for reset lists, where a key comes without a value.
void logUnhandledKey(const std::string& key)
{
    if (!debugLogEnabled())
        return;
    qDebug().noquote() << QStringLiteral("unhandled key: '%1'").arg(quoted(key));
}

// A warning, not a critical line: the log handler shows every critical line in a modal box, one
// per parameter, and the socket is not read while it is open.
void logBadParam(const std::string& key, const pp::param_value& value)
{
    // The type printed is the index of the variant's alternative, counted from 0, not the type
    // code the server sent.
    qWarning().noquote() << QStringLiteral("bad param: %1 type:%2").arg(quoted(key), QString::number(value.index()));
}

// Seconds since 1970 in local time; the server's number counts as unsigned.
QDateTime dateTimeFromSeconds(std::int32_t seconds)
{
    // The two casts must stay in this order. Going through quint32 first reads -2147483648 as
    // 2147483648, a moment in January 2038; widening the signed number directly would give a date
    // in 1901.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(static_cast<quint32>(seconds)));
}

// A count of seats from the server, within what a table can have; the lobby and the table window
// build a widget per seat.
int seatCount(int value, const char* what)
{
    // Both ends are allowed: 0 and maxSeats pass. With "bot count" and -1 the error reads "illegal
    // bot count -1", so `what` should be a phrase that fits after "illegal".
    if (value < 0 || value > TableCapacity::maxSeats)
        throw server_error(std::string("illegal ") + what + " " + std::to_string(value));
    return value;
}

// Settlement that a table without its own settlement key has for its game type.
int settlementForGameType(int gameType)
{
    // Used when GAME_TYPE is reset, to bring the settlement in line with the restored type. A game
    // type without a case of its own gets NoMoney.
    switch (gameType) {
    case GameType::SingleHand: return ValueColumnType::FeedingPenalty;
    case GameType::FullGame: return ValueColumnType::PlainPot;
    default: return ValueColumnType::NoMoney;
    }
}

const TableInfo& defaultTableInfo()
{
    // Static because the reset updaters keep a reference to this object and may run long after the
    // packet is gone. A local or temporary default would leave them with a dangling reference.
    static const TableInfo defaults;
    return defaults;
}

const TournamentInfo& defaultTournamentInfo()
{
    // Kept for the whole run for the same reason as the table defaults: reset updaters refer to it
    // instead of copying it.
    static const TournamentInfo defaults;
    return defaults;
}

// The updaters of a record: the params are decoded here, so that an unknown type code throws before
// anything is emitted; set and reset run when a receiver applies the list.
template<class Info>
std::vector<std::function<void(Info&)>> makeUpdates(const std::vector<pp::param>& params,
                                                    const std::vector<std::string>& resetKeys, const Info& defaults,
                                                    void (*set)(Info&, const std::string&, const pp::param_value&),
                                                    void (*reset)(Info&, const std::string&, const Info&))
{
    // The setters come first and the resets after them, so a key found in both lists ends at its
    // default. Receivers have to apply the list from front to back to get that result.
    std::vector<std::function<void(Info&)>> updates;
    updates.reserve(params.size() + resetKeys.size());
    // The decoding stands in the lambda's capture, so it runs now, while the list is made. Key and
    // decoded value are owned by the updater, which can therefore outlive the packet. Range checks
    // inside `set` run only when the updater is applied.
    for (const pp::param& p : params)
        updates.emplace_back([set, key = p.key, value = pp::decode_param_value(p.type, p.value)](Info& info) {
            set(info, key, value);
        });
    // The key is copied but the defaults are captured by reference, which is why callers must pass
    // an object that lives as long as the updaters.
    for (const std::string& key : resetKeys)
        updates.emplace_back([reset, key, &defaults](Info& info) { reset(info, key, defaults); });
    return updates;
}

// A snapshot's params written straight into its fresh record: nobody else holds the record yet, so
// no updaters need to be made and kept.
template<class Info>
void applySnapshotParams(Info& info, const std::vector<pp::param>& params,
                         void (*set)(Info&, const std::string&, const pp::param_value&))
{
    // Params are applied in the order sent, so the last of two equal keys wins. An exception
    // leaves before the caller emits, and the half-filled record is simply dropped.
    for (const pp::param& p : params)
        set(info, p.key, pp::decode_param_value(p.type, p.value));
}

// The game id and the rest of a lobby path "101/Regular/..."; `what` names the caller in errors.
std::pair<std::int32_t, std::string> splitLobbyPath(const QString& path, const char* what)
{
    // Only the first slash splits: "101/Regular/A" gives 101 and "Regular/A", and "101/" gives 101
    // and an empty rest. A path without a slash is refused even if it is a plain number.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        throw std::runtime_error(std::string("invalid path in ") + what);
    // toInt returns 0 on failure, which could also be a real number, so the flag and not the
    // result decides whether the first part was an integer.
    bool ok = false;
    const int gameId = path.left(slash).toInt(&ok, 10);
    if (!ok)
        throw std::runtime_error(std::string("path game-id part not an integer in ") + what);
    // The rest is sent as Latin-1 bytes, so characters outside that set do not survive the
    // conversion.
    return {gameId, path.mid(slash + 1).toLatin1().toStdString()};
}

} // namespace

// Splits at each comma and keeps empty parts, so n commas always give n + 1 numbers: "60,,90"
// becomes 60, 0, 90. The position of a number stays meaningful, since an unreadable part still
// takes its place. An empty text gives a single 0.
void parse_int_list(std::vector<int>& list, const std::string& text)
{
    list.clear();
    // One more than the number of commas is the exact size of the result, so the vector allocates
    // at most once.
    list.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    // A comma is never part of a longer UTF-8 sequence, so the bytes split where the characters do.
    std::size_t from = 0;
    while (true) {
        // find returns npos when no comma is left; min turns that into the end of the text, so the
        // last part needs no special case.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const char* const first = text.data() + from;
        const char* const last = text.data() + comma;
        // A plain decimal part is read directly; any other as the text's number reading does,
        // which gives 0 for what it cannot read.
        long long value = 0;
        // The direct reading counts only if it used up the whole part. " 5" or "+5" fails it,
        // since from_chars takes neither blanks nor a plus sign, and then the slower Qt conversion
        // reads it as 5.
        if (const auto [end, error] = std::from_chars(first, last, value); error != std::errc() || end != last)
            value = QString::fromUtf8(first, last - first).toLongLong(nullptr, 10);
        // Larger numbers wrap to 32 bits: 3000000000 is stored as -1294967296. For round starts
        // dateTimeFromSeconds reads that as unsigned again and gets 3000000000 back.
        list.push_back(static_cast<std::int32_t>(value));
        // Tested after the number is stored, so the part after a trailing comma still counts: "5,"
        // gives 5 and 0.
        if (comma == text.size())
            break;
        from = comma + 1;
    }
}

QUrl url_from_param(const std::string& text)
{
    if (text.empty())
        return QUrl();
    static const QRegularExpression withScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString address = QString::fromStdString(text);
    if (!withScheme.match(address).hasMatch())
        address.prepend(QStringLiteral("http://"));
    return QUrl(address);
}

// Registers the single packets as well as the list packets. The list handlers pass their elements
// to the single handlers directly, without going through this table again.
void ConnectionManager::addLobbyRows(DispatchTable& table)
{
    table.add<&ConnectionManager::handle_table_snapshot>();
    table.add<&ConnectionManager::handle_table_update>();
    table.add<&ConnectionManager::handle_table_removed>();
    table.add<&ConnectionManager::handle_tournament_snapshot>();
    table.add<&ConnectionManager::handle_tournament_update>();
    table.add<&ConnectionManager::handle_tournament_removed>();
    table.add<&ConnectionManager::handle_table_snapshot_list>();
    table.add<&ConnectionManager::handle_table_update_list>();
    table.add<&ConnectionManager::handle_tournament_snapshot_list>();
    table.add<&ConnectionManager::handle_tournament_update_list>();
    table.add<&ConnectionManager::handle_notify_registered>();
}

// Update lists -----------------------------------------------------------------------------------

TableInfoUpdates ConnectionManager::make_table_updates(const std::vector<pp::param>& params,
                                                       const std::vector<std::string>& resetKeys)
{
    // Returns work to be done, not a changed record: each receiver applies the updaters to the
    // TableInfo it holds, which happens in set_table_param and reset_table_param.
    return makeUpdates(params, resetKeys, defaultTableInfo(), &set_table_param, &reset_table_param);
}

TournamentInfoUpdates ConnectionManager::make_tournament_updates(const std::vector<pp::param>& params,
                                                                 const std::vector<std::string>& resetKeys)
{
    return makeUpdates(params, resetKeys, defaultTournamentInfo(), &set_tournament_param, &reset_tournament_param);
}

// Table keys -------------------------------------------------------------------------------------

void ConnectionManager::set_table_param(TableInfo& info, const std::string& key, const pp::param_value& value)
{
    // Compared by length first: a snapshot of a long list runs through these keys for every param.
    const std::string_view name = key;
    // std::get throws before the setter or assignment runs, so a value of the wrong kind leaves
    // the field as it was. Only that exception is caught; errors of seatCount and the converters
    // pass through to the caller.
    try {
        // Keys that are known but not used return silently near the end of this chain; without
        // that branch they would be logged as unhandled for each table that has them.
        if (name == "NUMBER_OF_BOTS")
            info.capacity.setBots(seatCount(std::get<int>(value), "bot count"));
        else if (name == "GAME_TYPE")
            info.gameType = game_type_from_protocol(std::get<int>(value));
        else if (name == "SETTLEMENT")
            info.value.setSettlement(settlement_from_protocol(std::get<int>(value)));
        else if (name == "SPEED")
            info.speed = std::get<int>(value);
        else if (name == "BET")
            info.value.setBet(std::get<int>(value));
        else if (name == "FEE")
            info.value.setFee(std::get<int>(value));
        else if (name == "RAKE")
            // The server's rake text is not shown; only its kind is checked.
            static_cast<void>(std::get<std::string>(value));
        else if (name == "BONUS_TABLE")
            info.value.setBonusTable(parse_bonus_table(std::get<std::string>(value)));
        else if (name == "MTT_ID")
            info.mttId = std::get<int>(value);
        else if (name == "RULESET")
            info.ruleset = ruleset_from_protocol(std::get<int>(value));
        else if (name == "ABORTED")
            info.aborted = std::get<int>(value) != 0;
        else if (name == "WIND_ROUNDS")
            info.windRounds = std::get<int>(value);
        else if (name == "MIN_PLAYERS" || name == "SCORE_LIMIT" || name == "SCORE_VALUE" || name == "MIN_SCORE")
            return;
        else
            logUnhandledKey(key, value);
    } catch (const std::bad_variant_access&) {
        logBadParam(key, value);
    }
}

void ConnectionManager::reset_table_param(TableInfo& info, const std::string& key, const TableInfo& defaults)
{
    // Covers what arrives as params. Table capacity and seated count have no key here, as they
    // come in fixed fields of the packets.
    if (key == "NUMBER_OF_BOTS")
        info.capacity.setBots(defaults.capacity.bots());
    else if (key == "GAME_TYPE") {
        // The game type has to be restored first, because the settlement in the next line is
        // derived from it.
        info.gameType = defaults.gameType;
        // Resets run after the setters of the same list, so this replaces a settlement that the
        // list has just set. A default type of FullGame, for instance, would give PlainPot.
        info.value.setSettlement(settlementForGameType(info.gameType));
    } else if (key == "SPEED")
        info.speed = defaults.speed;
    else if (key == "BET")
        info.value.setBet(defaults.value.bet());
    else if (key == "FEE")
        info.value.setFee(defaults.value.fee());
    else if (key == "RAKE")
        info.value.setRakePercent(defaults.value.rakePercent());
    else if (key == "BONUS_TABLE")
        info.value.clearBonusTable();
    else if (key == "MTT_ID")
        info.mttId = defaults.mttId;
    else if (key == "RULESET")
        info.ruleset = defaults.ruleset;
    else if (key == "ABORTED")
        info.aborted = defaults.aborted;
    else if (key == "MIN_PLAYERS" || key == "SCORE_LIMIT" || key == "SCORE_VALUE" || key == "MIN_SCORE")
        return;
    else
        logUnhandledKey(key);
}

// Tournament keys --------------------------------------------------------------------------------

void ConnectionManager::set_tournament_param(TournamentInfo& info, const std::string& key,
                                             const pp::param_value& value)
{
    // Compared by length first: a snapshot of a long list runs through these keys for every param.
    const std::string_view name = key;
    // As with the table keys, a value of the wrong kind changes nothing and an error from a
    // converter passes through. The counts here are stored as sent: seatCount's limit applies to
    // tables, not to tournaments.
    try {
        if (name == "REGISTERED")
            info.registered = std::get<int>(value);
        else if (name == "ACTIVE_PLAYERS")
            info.activePlayers = std::get<int>(value);
        else if (name == "NAME")
            info.name = QString::fromStdString(std::get<std::string>(value));
        else if (name == "CAPACITY")
            info.capacity = std::get<int>(value);
        else if (name == "MIN_PLAYERS")
            info.minPlayers = std::get<int>(value);
        else if (name == "MAX_PLAYERS")
            info.maxPlayers = std::get<int>(value);
        else if (name == "SHORT_INFO_URL")
            info.shortInfoUrl = url_from_param(std::get<std::string>(value));
        else if (name == "INFO_URL")
            info.infoUrl = url_from_param(std::get<std::string>(value));
        else if (name == "NUMBER_OF_ROUNDS")
            info.numRounds = std::get<int>(value);
        else if (name == "BET")
            info.cost.bet = std::get<int>(value);
        else if (name == "FEE")
            info.cost.fee = std::get<int>(value);
        else if (name == "START")
            info.start = dateTimeFromSeconds(std::get<int>(value));
        else if (name == "END")
            info.end = dateTimeFromSeconds(std::get<int>(value));
        else if (name == "STATUS")
            info.status = tournament_status_from_protocol(static_cast<unsigned>(std::get<int>(value)));
        else if (name == "CLOSE_REGISTER")
            info.closeRegister = dateTimeFromSeconds(std::get<int>(value));
        else if (name == "CURRENT_ROUND")
            info.currentRound = std::get<int>(value);
        else if (name == "ROUNDS_START") {
            // The value is fetched and parsed before the old list is cleared, so a param of the
            // wrong kind keeps the earlier round starts.
            std::vector<int> seconds;
            parse_int_list(seconds, std::get<std::string>(value));
            // Each update brings the complete list, so the old entries must go first; otherwise
            // the new starts would be appended behind them.
            info.roundStarts.clear();
            info.roundStarts.reserve(static_cast<qsizetype>(seconds.size()));
            for (const std::int32_t s : seconds)
                info.roundStarts.append(dateTimeFromSeconds(s));
        } else if (name == "ROUNDS_LENGTH") {
            // Parsed like the round starts but kept as plain numbers. An entry that cannot be read
            // becomes 0, so length and start of a round keep the same position in their lists.
            std::vector<int> lengths;
            parse_int_list(lengths, std::get<std::string>(value));
            info.roundLengths = QList<int>(lengths.begin(), lengths.end());
        } else if (name == "RULESET")
            info.ruleset = ruleset_from_protocol(std::get<int>(value));
        else if (name == "ADDITIONAL_PAYOUT_AMOUNT")
            info.addedPot = std::get<int>(value);
        else if (name == "TOURNAMENT_ID")
            return;
        else if (name == "PERSISTENT_ID")
            info.persistentId = std::get<int>(value);
        else
            logUnhandledKey(key, value);
    } catch (const std::bad_variant_access&) {
        logBadParam(key, value);
    }
}

void ConnectionManager::reset_tournament_param(TournamentInfo& info, const std::string& key,
                                               const TournamentInfo& defaults)
{
    // The ids are not reset: TOURNAMENT_ID and PERSISTENT_ID are accepted without a log line and
    // the record keeps its identity.
    if (key == "REGISTERED")
        info.registered = defaults.registered;
    else if (key == "ACTIVE_PLAYERS")
        info.activePlayers = defaults.activePlayers;
    else if (key == "NAME")
        info.name = defaults.name;
    else if (key == "CAPACITY")
        info.capacity = defaults.capacity;
    else if (key == "MIN_PLAYERS")
        info.minPlayers = defaults.minPlayers;
    else if (key == "MAX_PLAYERS")
        info.maxPlayers = defaults.maxPlayers;
    else if (key == "SHORT_INFO_URL")
        info.shortInfoUrl = defaults.shortInfoUrl;
    else if (key == "INFO_URL")
        info.infoUrl = defaults.infoUrl;
    else if (key == "NUMBER_OF_ROUNDS")
        info.numRounds = defaults.numRounds;
    else if (key == "BET")
        info.cost.bet = defaults.cost.bet;
    else if (key == "FEE")
        info.cost.fee = defaults.cost.fee;
    else if (key == "START")
        info.start = defaults.start;
    else if (key == "END")
        info.end = defaults.end;
    else if (key == "STATUS")
        info.status = defaults.status;
    else if (key == "CLOSE_REGISTER")
        info.closeRegister = defaults.closeRegister;
    else if (key == "CURRENT_ROUND")
        info.currentRound = defaults.currentRound;
    else if (key == "ROUNDS_START")
        info.roundStarts = defaults.roundStarts;
    else if (key == "ROUNDS_LENGTH")
        info.roundLengths = defaults.roundLengths;
    else if (key == "ADDITIONAL_PAYOUT_AMOUNT")
        info.addedPot = defaults.addedPot;
    else if (key == "TOURNAMENT_ID" || key == "PERSISTENT_ID")
        return;
    else
        logUnhandledKey(key);
}

// Received packets -------------------------------------------------------------------------------

void ConnectionManager::handle_table_snapshot(const pp::table_snapshot_packet& packet)
{
    // The record is filled completely before the signal, so an illegal count or param means that
    // the receivers see nothing of this table. Fixed fields go in first and the params follow.
    TableInfo info;
    info.id = packet.table_id;
    info.address = QString::fromStdString(packet.lobby_path);
    info.name = QString::fromStdString(packet.table_name);
    // The check must come before setSeats in the next line, which takes the packet's number
    // directly and relies on it being in range.
    info.capacity.setCapacity(seatCount(packet.capacity, "table capacity"));
    info.value.setSeats(packet.capacity);
    info.capacity.setSeated(seatCount(packet.seated, "seated count"));
    applySnapshotParams(info, packet.params, &set_table_param);
    // The text of the lobby's lines is built only when it is kept: it costs more than the rest.
    if (debugLogEnabled()) {
        // One arg() call, so that a per cent sign in the name or address is never taken for a placeholder.
        qDebug().noquote() << QStringLiteral("Got table %1 name \"%2\" on address \"%3\" cap: %4 seat: %5\nparams: %6")
                                  .arg(QString::number(info.id), info.name, info.address,
                                       QString::number(info.capacity.capacity()),
                                       QString::number(info.capacity.seated()), paramsText(packet.params));
    }
    emit tableInfoUpdate(info);
}

void ConnectionManager::handle_table_update(const pp::table_update_packet& packet)
{
    if (debugLogEnabled())
        qDebug().noquote() << QStringLiteral("Update table %1 seat: %2").arg(packet.table_id).arg(packet.seated);
    // Both arguments are evaluated before the signal runs, so an illegal seated count or an
    // undecodable param throws with nothing emitted. A value that is out of range for its key
    // shows up later, when a receiver applies the list.
    emit tableInfoUpdate(packet.table_id, seatCount(packet.seated, "seated count"),
                         make_table_updates(packet.params, packet.reset_keys));
}

void ConnectionManager::handle_table_removed(const pp::table_removed_packet& packet)
{
    emit tableRemoved(packet.table_id);
}

void ConnectionManager::handle_tournament_snapshot(const pp::tournament_snapshot_packet& packet)
{
    if (debugLogEnabled()) {
        // Made before the log line starts: a param that cannot be decoded throws here.
        const QString params = paramsText(packet.params);
        qDebug().noquote() << QStringLiteral("tournament_snapshot, mttid: %1 address: %2 params: %3")
                                  .arg(QString::number(packet.tournament_id), QString::fromStdString(packet.lobby_path),
                                       params);
    }
    // Only the id is taken from the packet's fixed fields; the name and everything else come from
    // params. The lobby path appears in the log but is not kept in the record.
    TournamentInfo info;
    info.id = packet.tournament_id;
    applySnapshotParams(info, packet.params, &set_tournament_param);
    emit tournamentInfoUpdate(info);
}

void ConnectionManager::handle_tournament_update(const pp::tournament_update_packet& packet)
{
    if (debugLogEnabled()) {
        // Built first for the same reason as in the snapshot handler: a param that fails to decode
        // throws before a log line has been started.
        const QString params = paramsText(packet.params);
        qDebug().noquote() << QStringLiteral("tournament_update, mttid: %1 params: %2").arg(packet.tournament_id).arg(params);
    }
    // Carries the id and the updaters, not a record: a receiver that has no tournament with this
    // id has nothing to apply them to.
    emit tournamentInfoUpdate(packet.tournament_id, make_tournament_updates(packet.params, packet.reset_keys));
}

void ConnectionManager::handle_tournament_removed(const pp::tournament_removed_packet& packet)
{
    if (debugLogEnabled())
        qDebug().noquote() << QStringLiteral("tournament_removed, mttid: %1").arg(packet.tournament_id);
    emit tournamentRemoved(packet.tournament_id);
}

namespace {

// Emits the pair of batch signals around a list's handling, the second also when an element is
// refused.
class ListBatch
{
public:
    using Signal = void (ConnectionManager::*)();
    // Keeps only the finishing signal, since the starting one is emitted right here. An object
    // therefore stands for a batch that has begun.
    ListBatch(ConnectionManager* cm, Signal started, Signal finished) : cm_(cm), finished_(finished)
    {
        emit(cm_->*started)();
    }
    // Runs on normal exit and while an exception unwinds the stack, so receivers that hold back
    // work during a batch are always released. A destructor is noexcept by default: a directly
    // connected slot that lets an exception escape here would end the program.
    ~ListBatch() { emit(cm_->*finished_)(); }
    // A copy would emit the finishing signal a second time, so copying is ruled out.
    ListBatch(const ListBatch&) = delete;
    ListBatch& operator=(const ListBatch&) = delete;

private:
    // Not owned. The batch lives on the stack of one of the manager's own methods, so the pointer
    // is valid for its whole life.
    ConnectionManager* cm_;
    Signal finished_;
};

} // namespace

void ConnectionManager::handle_table_snapshot_list(const pp::table_snapshot_list_packet& packet)
{
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement and announce the end before the first table. An empty list still emits both
    // signals.
    const ListBatch batch(this, &ConnectionManager::tableSnapshotsStarted, &ConnectionManager::tableSnapshotsFinished);
    // Tables are signalled one by one, so those ahead of a refused element have already reached
    // the receivers when the exception leaves.
    for (const pp::table_snapshot_packet& snapshot : packet.snapshots)
        handle_table_snapshot(snapshot);
}

void ConnectionManager::handle_table_update_list(const pp::table_update_list_packet& packet)
{
    // No batch signals here: receivers get these updates exactly as if they had come in separate
    // packets.
    for (const pp::table_update_packet& update : packet.updates)
        handle_table_update(update);
}

void ConnectionManager::handle_tournament_snapshot_list(const pp::tournament_snapshot_list_packet& packet)
{
    const ListBatch batch(this, &ConnectionManager::tournamentListStarted, &ConnectionManager::tournamentListFinished);
    for (const pp::tournament_snapshot_packet& snapshot : packet.snapshots)
        handle_tournament_snapshot(snapshot);
}

void ConnectionManager::handle_tournament_update_list(const pp::tournament_update_list_packet& packet)
{
    // Updates share their pair of signals with the snapshot list, so a receiver cannot tell from
    // the start signal which of the two kinds follows.
    const ListBatch batch(this, &ConnectionManager::tournamentListStarted, &ConnectionManager::tournamentListFinished);
    for (const pp::tournament_update_packet& update : packet.updates)
        handle_tournament_update(update);
}

void ConnectionManager::handle_notify_registered(const pp::notify_registered_packet& packet)
{
    emit notifyRegistered(std::vector<qint32>(packet.tournament_ids.begin(), packet.tournament_ids.end()));
}

// Subscriptions ----------------------------------------------------------------------------------

void ConnectionManager::check_lobby_path(const QString& path)
{
    // Called for its exceptions alone; the split parts are thrown away. A path that passes here
    // will also be accepted by subscribe and unsubscribe.
    splitLobbyPath(path, "lobby path check");
}

// The same test as splitLobbyPath, answered with a bool instead of an exception. The two must
// change together, or a path approved here could throw when it is subscribed.
bool ConnectionManager::is_lobby_path(const QString& path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    bool ok = false;
    // The view reads the digits in place, without copying the part before the slash. Only the flag
    // matters; the number itself is not used.
    [[maybe_unused]] const int gameId = QStringView(path).left(slash).toInt(&ok, 10);
    return ok;
}

void ConnectionManager::lobby_table_subscribe(const QString& path)
{
    // A malformed path throws here, before anything is sent. For "101/Regular/A" the packet
    // carries 101 and "Regular/A" as separate fields.
    auto [gameId, rest] = splitLobbyPath(path, "subscribe");
    send_message(sink(), pp::lobby_subscribe_packet{0, gameId, std::move(rest)});
}

void ConnectionManager::lobby_table_unsubscribe(const QString& path)
{
    // Splits the path just as subscribing does, so the same text gives the same game id and rest
    // in both packets.
    auto [gameId, rest] = splitLobbyPath(path, "unsubscribe");
    send_message(sink(), pp::lobby_unsubscribe_packet{0, gameId, std::move(rest)});
}

void ConnectionManager::lobby_table_query(const char* path)
{
    // Unlike the subscriptions, the path is sent as it is, without a game id in front, and the
    // client's own game_id goes along. A null pointer is sent as an empty path, since a
    // std::string must not be built from null.
    send_message(sink(), pp::lobby_table_query_packet{game_id, path ? path : "", 0});
}

void ConnectionManager::tournaments_lobby_subscribe()
{
    // Tournaments are asked for through the game service and not with a lobby path. The request
    // carries the value pid_ has at the time of the call.
    send_service_transport_message(sink(), pid_, game_protocol::query_allowed_tournaments{});
}
