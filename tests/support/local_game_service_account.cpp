// The local game service's account: the demo balance and its ledger, every change sent to the client
// unasked, the buy-ins held at the user's money tables and settled by the final scores of each game,
// and demo deposits.
#include "local_game_service.h"

#include "param_samples.h"

#include "protocol/game_service_messages.h"
#include "protocol/senders.h"

#include <algorithm>
#include <utility>

namespace pp = platform_protocol;
namespace gp = game_protocol;
using mahjong::test::intParamOf;

namespace {

// Protocol values of the SETTLEMENT key.
constexpr int feedingPenaltySettlement = 0, plainPotSettlement = 1, placeBonusSettlement = 2;
// Sent in the kick packet when the balance does not cover the stake of another game.
constexpr std::int16_t insufficientFundsKick = 2;

} // namespace

// Gives no value for a table that plays without money, and the callers take that as nothing to
// hold, to check or to settle. A table that lacks the SETTLEMENT key reads as -1, which is none of
// the three money settlements, so it counts as free.
std::optional<LocalGameService::Stake> LocalGameService::stakeOf(const pp::table_snapshot_packet& table)
{
    const int settlement = intParamOf(table.params, "SETTLEMENT", -1);
    if (settlement != feedingPenaltySettlement && settlement != plainPotSettlement
        && settlement != placeBonusSettlement)
        return std::nullopt;
    // With a feeding penalty the capacity sets its size: at a table of 4 with a bet of 100 it is
    // (4 - 2) * 100 / 2 = 100.
    Stake stake;
    stake.bet = intParamOf(table.params, "BET");
    stake.fee = intParamOf(table.params, "FEE");
    // What a player who discards the winning tile pays on top of his stake, as the client shows it.
    if (settlement == feedingPenaltySettlement)
        stake.penalty = std::int64_t(table.capacity - 2) * stake.bet / 2;
    return stake;
}

// What comes back of the hold after a game. With four players, a bet of 100 and a penalty of 100,
// a lone winner with feedings of 1 gets 100 + 400 + 100 = 600, the feeder with -1 gets 100 - 100 =
// 0, and the two others get their penalty hold of 100. The fee never comes back.
std::int64_t LocalGameService::payout(const Stake& stake, const RobotTable::GameResult& result, std::size_t seat)
{
    // The scores must not be empty, since the iterator is read at once.
    const int best = *std::max_element(result.scores.begin(), result.scores.end());
    const auto winners = std::count(result.scores.begin(), result.scores.end(), best);
    const std::int64_t pot = stake.bet * static_cast<std::int64_t>(result.players.size());
    std::int64_t back = stake.penalty;
    // Winners with equal scores share by whole division: a pot of 400 among three gives 133 each,
    // and the odd cent goes to nobody.
    if (result.scores[seat] == best)
        back += pot / winners;
    // The count is negative for a player who fed others and positive for one who was fed.
    back += std::int64_t(result.feedings[seat]) * stake.penalty;
    // A player never pays more than was held.
    return std::max<std::int64_t>(0, back);
}

// Splits payout() into ledger lines. Their amounts must add up to what payout() returns, because
// settleGame() books the lines and not the payout.
std::vector<LocalGameService::StatementLine> LocalGameService::settlement(const Stake& stake,
                                                                          const RobotTable::GameResult& result,
                                                                          std::size_t seat)
{
    const int best = *std::max_element(result.scores.begin(), result.scores.end());
    const auto winners = std::count(result.scores.begin(), result.scores.end(), best);
    const std::int64_t pot = stake.bet * static_cast<std::int64_t>(result.players.size());
    const std::int64_t share = result.scores[seat] == best ? pot / winners : 0;
    std::vector<StatementLine> lines;
    // A lost stake is booked with 0, as the money left the balance when it was held; the line only
    // tells the player what became of it.
    if (share == 0)
        lines.push_back({QStringLiteral("Stake lost"), 0});
    else
        lines.push_back({winners == 1 ? QStringLiteral("Pot won") : QStringLiteral("Pot shared"), share});
    if (stake.penalty == 0)
        return lines;
    // What the feedings move comes out of the hold, and beyond it out of the pot won (payout()).
    const std::int64_t penalties = payout(stake, result, seat) - share;
    // For a feeder, penalties is what is left of the hold. At a penalty of 100 and one feeding it
    // is 0; a winner of 400 with two feedings gets 300 in all, so his line reads -100.
    if (result.feedings[seat] < 0) {
        lines.push_back({QStringLiteral("Feeding penalty paid"), penalties});
        return lines;
    }
    lines.push_back({QStringLiteral("Feeding penalty hold given back"), stake.penalty});
    // One feeding won at a penalty of 100 makes penalties 200: 100 is the hold coming back and the
    // other 100 is the gain.
    if (penalties > stake.penalty)
        lines.push_back({QStringLiteral("Feeding penalties won"), penalties - stake.penalty});
    return lines;
}

void LocalGameService::changeBalance(std::int64_t amount, LedgerEntry::Kind kind, const QString& what)
{
    recordChange(amount, kind, what);
    pushBalance();
}

// Books a change without telling the client, so that several lines can be followed by a single
// pushBalance().
void LocalGameService::recordChange(std::int64_t amount, LedgerEntry::Kind kind, const QString& what)
{
    balance_ += amount;
    // The entry stores the balance after the change, so the balance has to be updated first.
    ledger_.push_back(LedgerEntry{kind, clock_.currentDateTimeUtc(), what, amount, balance_});
    emit note(QStringLiteral("balance %1 cents (%2%3: %4)")
                  .arg(balance_)
                  .arg(amount < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                  .arg(std::abs(amount))
                  .arg(what));
}

// Stays silent until the client has asked for its balance once, because the push is addressed with
// the ids of that request. The sequence number -1 replaces the request's own, since nothing was
// asked this time.
void LocalGameService::pushBalance()
{
    if (!balanceRequest_ || !server_.hasClient())
        return;
    const pp::service_transport_packet& asked = *balanceRequest_;
    server_.sendFrame(finished_frame(pp::service_transport_packet{
        asked.player_id, -1, asked.service, asked.flag, finished_frame(gp::current_account_balance{balance_})}));
}

bool LocalGameService::deposit(std::int64_t cents)
{
    // An amount outside 1 to maxDeposit leaves balance and ledger untouched.
    if (cents < 1 || cents > maxDeposit)
        return false;
    changeBalance(cents, LedgerEntry::Deposit, QStringLiteral("Demo deposit"));
    return true;
}

// False means only that the balance is too small. The robot table must already be open, as the
// held amount is stored in its entry; without an entry, a lobby table or a stake there is nothing
// to hold and the answer is true.
bool LocalGameService::holdBuyIn(std::int32_t tableId)
{
    const auto open = robotTables_.find(tableId);
    const pp::table_snapshot_packet* table = findLobbyTable(tableId);
    if (open == robotTables_.end() || !table)
        return true;
    const std::optional<Stake> stake = stakeOf(*table);
    if (!stake)
        return true;
    if (balance_ < stake->held())
        return false;
    // A held amount other than 0 marks a buy-in that is still to be settled or released.
    open->second.held = stake->held();
    changeBalance(-stake->held(), LedgerEntry::Table, QStringLiteral("Buy-in held at %1").arg(QString::fromStdString(table->table_name)));
    return true;
}

void LocalGameService::settleGame(std::int32_t tableId, const RobotTable::GameResult& result)
{
    const auto open = robotTables_.find(tableId);
    const pp::table_snapshot_packet* table = findLobbyTable(tableId);
    if (open == robotTables_.end() || open->second.held == 0 || !table)
        return;
    const std::optional<Stake> stake = stakeOf(*table);
    if (!stake)
        return;
    const auto own = std::find(result.players.begin(), result.players.end(), userId_);
    if (own == result.players.end())
        return;
    // Cleared before the booking, so that closing the table below does not release the same buy-in
    // again and the next startGame() holds a new one.
    open->second.held = 0;
    const QString name = QString::fromStdString(table->table_name);
    for (const StatementLine& line : settlement(*stake, result, static_cast<std::size_t>(own - result.players.begin())))
        recordChange(line.amount, LedgerEntry::Table, QStringLiteral("%1 at %2").arg(line.what, name));
    // One push after all the lines: the client hears the final balance and no steps between.
    pushBalance();
    // Sending the user away erases the table's entry, so the iterator must not be used after it.
    if (balance_ < stake->held())
        sendAwayPenniless(tableId);
}

void LocalGameService::startGame(std::int32_t tableId)
{
    const auto open = robotTables_.find(tableId);
    // The first game's buy-in was held at the join; a watcher pays nothing.
    if (open == robotTables_.end() || open->second.held != 0 || !open->second.robots || open->second.robots->isWatched())
        return;
    if (!holdBuyIn(tableId))
        sendAwayPenniless(tableId);
    // Requests held past a new game's start are answered once its first hand is dealt.
    if (modes_.requestsHeldPastNewGame)
        QMetaObject::invokeMethod(this, [this] {
            // A disconnect may have emptied the list before the queued call runs.
            if (heldTableRequests_.empty())
                return;
            emit note(QStringLiteral("the requests held past a new game's start are answered"));
            // The list is moved out first, since requests arriving while the mode is on are
            // appended to the member.
            for (const auto& answer : std::exchange(heldTableRequests_, {}))
                for (const std::vector<unsigned char>& frame : answer())
                    server_.sendFrame(frame);
        }, Qt::QueuedConnection);
}

void LocalGameService::sendAwayPenniless(std::int32_t tableId)
{
    // As the real service does: the table sends the user away.
    emit note(QStringLiteral("\"%1\" cannot pay for another game at table %2").arg(userName_).arg(tableId));
    if (server_.hasClient())
        server_.sendFrame(finished_frame(pp::kick_player_packet{tableId, insufficientFundsKick}));
    closeRobotTable(tableId);
}

// Has to run while the table's entry still exists, as closeRobotTable() does. The whole hold comes
// back between games; during a game only the feeding penalty part does.
void LocalGameService::releaseBuyIn(std::int32_t tableId)
{
    const auto open = robotTables_.find(tableId);
    if (open == robotTables_.end() || open->second.held == 0)
        return;
    const pp::table_snapshot_packet* table = findLobbyTable(tableId);
    // The table may have left the lobby list meanwhile; its number then serves as the name.
    const QString name = table ? QString::fromStdString(table->table_name) : QString::number(tableId);
    const std::int64_t held = std::exchange(open->second.held, 0);
    if (!open->second.robots || !open->second.robots->isGameInProgress()) {
        changeBalance(held, LedgerEntry::Table, QStringLiteral("Buy-in given back at %1").arg(name));
        return;
    }
    recordChange(0, LedgerEntry::Table, QStringLiteral("Stake lost at %1: the game was left").arg(name));
    if (const std::optional<Stake> stake = table ? stakeOf(*table) : std::nullopt; stake && stake->penalty > 0)
        recordChange(stake->penalty, LedgerEntry::Table, QStringLiteral("Feeding penalty hold given back at %1").arg(name));
    pushBalance();
}
