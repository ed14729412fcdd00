// The local game service's account: the demo balance and its ledger, every change sent to the client
// unasked, the buy-ins held at the user's money tables and settled by the final scores of each game,
// and demo deposits.
#include "local_game_service.h"

#include "param_samples.h"

#include "protocol/game_service_messages.h"
#include "protocol/senders.h"

#include <algorithm>

namespace pp = platform_protocol;
namespace gp = game_protocol;
using mahjong::test::intParamOf;

namespace {

// Protocol values of the SETTLEMENT key.
constexpr int feedingPenaltySettlement = 0, plainPotSettlement = 1, placeBonusSettlement = 2;
constexpr std::int16_t insufficientFundsKick = 2;

} // namespace

std::optional<LocalGameService::Stake> LocalGameService::stakeOf(const pp::table_snapshot_packet& table)
{
    const int settlement = intParamOf(table.params, "SETTLEMENT", -1);
    if (settlement != feedingPenaltySettlement && settlement != plainPotSettlement
        && settlement != placeBonusSettlement)
        return std::nullopt;
    Stake stake;
    stake.bet = intParamOf(table.params, "BET");
    stake.fee = intParamOf(table.params, "FEE");
    // What a player who discards the winning tile pays on top of his stake, as the client shows it.
    if (settlement == feedingPenaltySettlement)
        stake.penalty = std::int64_t(table.capacity - 2) * stake.bet / 2;
    return stake;
}

std::int64_t LocalGameService::payout(const Stake& stake, const RobotTable::GameResult& result, std::size_t seat)
{
    const int best = *std::max_element(result.scores.begin(), result.scores.end());
    const auto winners = std::count(result.scores.begin(), result.scores.end(), best);
    const std::int64_t pot = stake.bet * static_cast<std::int64_t>(result.players.size());
    std::int64_t back = stake.penalty;
    if (result.scores[seat] == best)
        back += pot / winners;
    back += std::int64_t(result.feedings[seat]) * stake.penalty;
    // A player never pays more than was held.
    return std::max<std::int64_t>(0, back);
}

void LocalGameService::changeBalance(std::int64_t amount, LedgerEntry::Kind kind, const QString& what)
{
    balance_ += amount;
    ledger_.push_back(LedgerEntry{kind, clock_.currentDateTimeUtc(), what, amount, balance_});
    emit note(QStringLiteral("balance %1 cents (%2%3: %4)")
                  .arg(balance_)
                  .arg(amount < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                  .arg(std::abs(amount))
                  .arg(what));
    pushBalance();
}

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
    if (cents < 1 || cents > maxDeposit)
        return false;
    changeBalance(cents, LedgerEntry::Deposit, QStringLiteral("Demo deposit"));
    return true;
}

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
    open->second.held = 0;
    changeBalance(payout(*stake, result, static_cast<std::size_t>(own - result.players.begin())), LedgerEntry::Table,
                  QStringLiteral("Pot of the game at %1").arg(QString::fromStdString(table->table_name)));

    if (holdBuyIn(tableId))
        return;
    // Not enough for another game: the table sends the user away, as the real service does.
    emit note(QStringLiteral("\"%1\" cannot pay for another game at table %2").arg(userName_).arg(tableId));
    if (server_.hasClient())
        server_.sendFrame(finished_frame(pp::kick_player_packet{tableId, insufficientFundsKick}));
    closeRobotTable(tableId);
}

void LocalGameService::releaseBuyIn(std::int32_t tableId)
{
    const auto open = robotTables_.find(tableId);
    if (open == robotTables_.end() || open->second.held == 0)
        return;
    const pp::table_snapshot_packet* table = findLobbyTable(tableId);
    const QString name = table ? QString::fromStdString(table->table_name) : QString::number(tableId);
    std::int64_t back = open->second.held;
    const bool forfeit = open->second.robots && open->second.robots->isGameInProgress();
    if (forfeit) {
        const std::optional<Stake> stake = table ? stakeOf(*table) : std::nullopt;
        back = stake ? stake->penalty : 0;
    }
    open->second.held = 0;
    changeBalance(back, LedgerEntry::Table,
                  forfeit ? QStringLiteral("Stake lost at %1: the game was left").arg(name)
                          : QStringLiteral("Buy-in given back at %1").arg(name));
}
