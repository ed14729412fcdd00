#pragma once
// One multi-table tournament as the client knows it. The server sends a tournament as a snapshot
// and afterwards as lists of field updaters that every holder applies to its own copy.

#include "game_values/ruleset.h"
#include "game_values/tournament_cost.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

struct TournamentInfo
{
    // -1 while the server has not said.
    enum status_t : int { Open = 0, Closed = 1, Seating = 2, Playing = 3, Paused = 4, Done = 5, Cancelled = 6, Aborted = 7 };

    TournamentInfo();

    int id = -1;
    // The number web pages use to point at the tournament.
    int persistentId = -1;
    status_t status = static_cast<status_t>(-1);
    // Kept by the client, never sent by the server.
    bool is_registered = false;
    QString name;
    int capacity = -1;
    int registered = -1;
    int activePlayers = -1;
    int minPlayers = -1;
    QDateTime start;
    QDateTime end;
    QDateTime closeRegister;
    int maxPlayers = -1;
    int numRounds = -1;
    int currentRound = -1;
    QList<QDateTime> roundStarts;
    // Seconds, one per round.
    QList<int> roundLengths;
    QUrl infoUrl;
    QUrl shortInfoUrl;
    Ruleset::enum_t ruleset = Ruleset::Classic;
    TournamentCost cost;
    // Money the house adds to the pot, in cents.
    int addedPot = 0;

    bool operator==(const TournamentInfo&) const = default;
};

// The changed fields of one tournament, each element setting or resetting one field.
using TournamentInfoUpdates = std::vector<std::function<void(TournamentInfo&)>>;

// Calls each element on the record in order. An element without a target throws
// std::bad_function_call; the elements already applied stay applied.
void applyTournamentInfoUpdates(TournamentInfo& info, const TournamentInfoUpdates& updates);

// False while the status is unknown and once the tournament is done, cancelled or aborted.
bool isTournamentActive(const TournamentInfo& info);
// bet x registered + added pot, in cents; the fee does not reach the pot.
int tournamentPot(const TournamentInfo& info);
// What the player pays, bet plus fee in cents; nothing while the server has not sent them.
std::optional<qint64> tournamentBuyIn(const TournamentInfo& info);
// tournamentPot; nothing while the bet or the registrations are unknown.
std::optional<int> knownTournamentPot(const TournamentInfo& info);
// costAmountText of the buy-in and prizeAmountText of the pot; "N/A" for what is unknown.
QString tournamentBuyInText(const TournamentInfo& info);
QString tournamentPotText(const TournamentInfo& info);
// "Open" to "Aborted", translated in the context "TournamentInfo"; "<undefined>" otherwise.
QString tournamentStatusName(int status);
// "%1x%2" (rounds x minutes) when every round is as long as the first, else the total minutes.
QString tournamentRoundsText(const TournamentInfo& info);

// "TournamentInfo { id: ... }" for the log.
std::ostream& operator<<(std::ostream& out, const TournamentInfo& info);

Q_DECLARE_METATYPE(TournamentInfo)
Q_DECLARE_METATYPE(TournamentInfo::status_t)
Q_DECLARE_METATYPE(TournamentInfoUpdates)
