#include "game_values/tournament_info.h"

#include "base/utils.h"
#include "game_values/money_texts.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <ostream>

namespace {

std::string isoDate(const QDateTime& time)
{
    return time.toString(Qt::ISODate).toStdString();
}

std::string quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

} // namespace

TournamentInfo::TournamentInfo() : name(notAvailableText()) {}

void applyTournamentInfoUpdates(TournamentInfo& info, const TournamentInfoUpdates& updates)
{
    for (const auto& update : updates)
        update(info);
}

bool isTournamentActive(const TournamentInfo& info)
{
    switch (info.status) {
    case TournamentInfo::Done:
    case TournamentInfo::Cancelled:
    case TournamentInfo::Aborted:
        return false;
    default:
        return info.status != -1;
    }
}

int tournamentPot(const TournamentInfo& info)
{
    // Wrapped to 32 bits rather than overflowing on figures from the server.
    return static_cast<qint32>(qint64(info.cost.bet) * info.registered + info.addedPot);
}

std::optional<qint64> tournamentBuyIn(const TournamentInfo& info)
{
    // A negative fee is no more a price than the unset bet.
    if (info.cost.bet < 0 || info.cost.fee < 0)
        return std::nullopt;
    return qint64(info.cost.bet) + info.cost.fee;
}

std::optional<int> knownTournamentPot(const TournamentInfo& info)
{
    if (info.cost.bet < 0 || info.registered < 0)
        return std::nullopt;
    return tournamentPot(info);
}

QString tournamentBuyInText(const TournamentInfo& info)
{
    const std::optional<qint64> buyIn = tournamentBuyIn(info);
    if (!buyIn || *buyIn > std::numeric_limits<int>::max())
        return notAvailableText();
    return costAmountText(static_cast<int>(*buyIn));
}

QString tournamentPotText(const TournamentInfo& info)
{
    const std::optional<int> pot = knownTournamentPot(info);
    return pot ? prizeAmountText(*pot) : notAvailableText();
}

QString tournamentStatusName(int status)
{
    switch (status) {
    case TournamentInfo::Open: return QCoreApplication::translate("TournamentInfo", "Open");
    case TournamentInfo::Closed: return QCoreApplication::translate("TournamentInfo", "Closed");
    case TournamentInfo::Seating: return QCoreApplication::translate("TournamentInfo", "Seating");
    case TournamentInfo::Playing: return QCoreApplication::translate("TournamentInfo", "Playing");
    case TournamentInfo::Paused: return QCoreApplication::translate("TournamentInfo", "Paused");
    case TournamentInfo::Done: return QCoreApplication::translate("TournamentInfo", "Done");
    case TournamentInfo::Cancelled: return QCoreApplication::translate("TournamentInfo", "Cancelled");
    case TournamentInfo::Aborted: return QCoreApplication::translate("TournamentInfo", "Aborted");
    default: return QCoreApplication::translate("TournamentInfo", "<undefined>");
    }
}

QString tournamentRoundsText(const TournamentInfo& info)
{
    // Only the lengths present count when the server sent fewer than numRounds.
    const qsizetype rounds = qMin<qsizetype>(info.numRounds, info.roundLengths.size());
    if (info.numRounds <= 0 || rounds <= 0)
        return QString();
    const int first = info.roundLengths.front();
    bool allEqual = true;
    qint64 total = 0;
    for (qsizetype i = 0; i < rounds; ++i) {
        allEqual = allEqual && info.roundLengths[i] == first;
        total += info.roundLengths[i];
    }
    if (allEqual)
        return QCoreApplication::translate("TournamentInfo", "%1x%2", "i.e. 4x20 minutes, %1='4'', %2='20 minutes'")
            .arg(QString::number(info.numRounds), formatMinutes(first));
    return formatMinutes(static_cast<int>(std::clamp<qint64>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

std::ostream& operator<<(std::ostream& out, const TournamentInfo& info)
{
    return out << "TournamentInfo {"
               << " id: " << info.id << " name: " << quoted(info.name) << " capacity: " << info.capacity
               << " registered: " << info.registered << " activePlayers: " << info.activePlayers
               << " status: " << tournamentStatusName(info.status).toStdString()
               << " minPlayers: " << info.minPlayers << " maxPlayers: " << info.maxPlayers
               << " start: " << isoDate(info.start) << " end: " << isoDate(info.end)
               << " closeRegister: " << isoDate(info.closeRegister)
               << " shortInfoUrl: " << quoted(info.shortInfoUrl.toString())
               << " infoUrl: " << quoted(info.infoUrl.toString()) << " numRounds: " << info.numRounds
               << " currentRound: " << info.currentRound << " bet: " << info.cost.bet
               << " is_registered: " << (info.is_registered ? 1 : 0) << " }";
}
