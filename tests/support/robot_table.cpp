/*
 * Plays the server's side of a four-seat mahjong table: it deals, moves the robots, checks the
 * user's messages and scores the hands. phase_ holds the state, and three timers and receive()
 * drive it. discard() either lets the next seat draw or opens claims that resolveClaims() settles,
 * and both win() and washout() finish in endHand(), which prepares the next hand. Codes 0 to 26
 * are suit tiles in runs of nine, 27 to 33 honors, and 34 upwards bonus tiles. Hands stay sorted
 * throughout, which several methods rely on.
 */
#include "robot_table.h"

#include "mahjong_shape.h"

#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

constexpr int deadWallSize = 14;
constexpr int firstBonusTile = 34;
constexpr int dealtTiles = 13;
// End types of end_hand: a mahjong with scores, and a washout without a reason.
constexpr std::uint8_t mahjongEnd = 0, washoutEnd = 3;
// handPoints() takes any visibility other than 0 as concealed; melds made from a discard carry 0.
constexpr std::uint8_t concealedKongVisibility = 1;
// Stands where a claimed meld stores the place of the claimed tile, since a concealed kong has
// none.
constexpr std::uint8_t noClaimedPosition = 255;

gp::tile protocolTile(int code)
{
    return gp::tile{static_cast<std::int8_t>(code)};
}

std::vector<gp::tile> protocolTiles(const std::vector<int>& codes)
{
    std::vector<gp::tile> tiles;
    tiles.reserve(codes.size());
    for (const int code : codes)
        tiles.push_back(protocolTile(code));
    return tiles;
}

bool isBonus(int tile)
{
    return tile >= firstBonusTile;
}

// There is no upper bound, so bonus codes pass too; replaceBonusTiles() takes those out of a hand
// before its turn begins.
bool isHonor(int tile)
{
    return tile >= 27;
}

// Within a suit, tile % 9 is 0 for the lowest tile and 8 for the highest: 9 and 17 are the two
// terminals of the second suit.
bool isTerminalOrHonor(int tile)
{
    return isHonor(tile) || tile % 9 == 0 || tile % 9 == 8;
}

// The lowest tile of a chow needs two more above it in its suit: 6 gives 6, 7, 8, while 7 would
// run into 9, the next suit. Negative codes are turned down because claimOffers() counts up from
// tile - 2.
bool startsChow(int tile)
{
    return tile >= 0 && tile < 27 && tile % 9 <= 6;
}

int countOf(const std::vector<int>& hand, int tile)
{
    return static_cast<int>(std::count(hand.begin(), hand.end(), tile));
}

// Callers check that the hand holds the tiles; a missing one is skipped rather than erased past the end.
void take(std::vector<int>& hand, int tile, int count = 1)
{
    for (int k = 0; k < count; ++k)
        if (const auto at = std::find(hand.begin(), hand.end(), tile); at != hand.end())
            hand.erase(at);
}

// Inserts behind equal tiles and so keeps the hand sorted; ownDrawOffers() steps over equal
// neighbours and expireTimeToAct() takes the last tile as the highest.
void put(std::vector<int>& hand, int tile)
{
    hand.insert(std::upper_bound(hand.begin(), hand.end(), tile), tile);
}

// For a chow, tile is the lowest of the three, so 3 stands for 3, 4, 5.
std::vector<int> meldTiles(gp::meld_type type, int tile)
{
    switch (type) {
    case gp::meld_type::chow: return {tile, tile + 1, tile + 2};
    case gp::meld_type::pong: return {tile, tile, tile};
    case gp::meld_type::kong: return {tile, tile, tile, tile};
    case gp::meld_type::pair: return {tile, tile};
    default: return {tile};
    }
}

// Points of a pong or kong by its kind, in the order simples, terminals, honors.
struct SetPoints
{
    std::uint8_t element;
    int points;
};

SetPoints setPoints(bool kong, bool concealed, int tile)
{
    // Elements: 2-4 kongs, 5-7 concealed kongs, 8-10 pongs, 11-13 concealed pongs.
    const int kind = isHonor(tile) ? 2 : isTerminalOrHonor(tile) ? 1 : 0;
    // A concealed kong of honors gives 8 * 2 * 2 = 32 points under element 5 + 2 = 7; an exposed
    // pong of simples gives 2 under element 8.
    const int base = (kong ? 8 : 2) * (concealed ? 2 : 1) * (kind == 0 ? 1 : 2);
    const int first = kong ? (concealed ? 5 : 2) : (concealed ? 11 : 8);
    return {static_cast<std::uint8_t>(first + kind), base};
}

} // namespace

RobotTable::RobotTable(const Settings& settings, Clock& clock, FrameSink sink, QObject* parent)
    : QObject(parent), settings_(settings), clock_(clock), sink_(std::move(sink)), random_(settings.seed)
{
    // One timer serves the robots' readiness, turns and claims, and phase_ at the moment of firing
    // decides which. Starting it for one purpose replaces what it was waiting for before, and in
    // the remaining phases it does nothing.
    robotTimer_ = clock_.createTimer([this] {
        switch (phase_) {
        case Phase::SeatOffered:
        case Phase::BetweenHands: advanceReadiness(); break;
        case Phase::Turn:
            if (!isUser(current_))
                robotTurn();
            break;
        case Phase::Claims:
            // The robots' pause is over, but resolveClaims() still holds back while the user has
            // not answered.
            robotsDeciding_ = false;
            resolveClaims();
            break;
        default: break;
        }
    });
    actTimer_ = clock_.createTimer([this] { expireTimeToAct(); });
    readyTimer_ = clock_.createTimer([this] { readyTimeExpired(); });
    // With a fourth robot, the user's seat is played by that robot and keeps its default robot
    // flag; otherwise the flag is cleared here, so advanceReadiness() will not answer for the
    // player.
    if (settings_.fourthRobot) {
        seats_[user].id = settings_.fourthRobot->id;
        seats_[user].name = std::string(settings_.fourthRobot->name);
    } else {
        seats_[user].id = settings_.playerId;
        seats_[user].robot = false;
    }
    for (std::size_t k = 0; k < settings_.robots.size(); ++k) {
        seats_[k + 1].id = settings_.robots[k].id;
        seats_[k + 1].name = std::string(settings_.robots[k].name);
    }
}

RobotTable::~RobotTable() = default;

// Gives a copy of the hand; an id that sits at no seat gives an empty one.
std::vector<int> RobotTable::handOf(std::int32_t playerId) const
{
    for (const Seat& seat : seats_)
        if (seat.id == playerId)
            return seat.hand;
    return {};
}

// Frames a game message twice: once on its own, then inside a transport packet that names the
// table and the player.
template<class M>
void RobotTable::send(const M& message)
{
    sink_(finished_frame(pp::game_transport_packet{settings_.tableId, settings_.playerId, finished_frame(message)}));
}

// For packets of the platform itself, which are framed once and get no transport packet around
// them.
template<class M>
void RobotTable::sendPlatform(const M& packet)
{
    sink_(finished_frame(packet));
}

// Gives an absolute span in UTC milliseconds by the table's own clock, starting now; 0
// milliseconds makes start and end equal.
gp::timeout_type RobotTable::timeFromNow(int milliseconds) const
{
    const std::int64_t now = clock_.currentDateTimeUtc().toMSecsSinceEpoch();
    return gp::timeout_type{now, now + milliseconds};
}

// Reports a message that was not carried out, both as a note and to the client. It leaves the
// table's state as it is, so timers and open offers go on.
void RobotTable::refuse(const std::string& why)
{
    emit note(QStringLiteral("table %1 refused: %2").arg(settings_.tableId).arg(QString::fromStdString(why)));
    send(gp::client_error{why});
}

// Seating and readiness -------------------------------------------------------------------------

void RobotTable::seatPlayer()
{
    if (phase_ != Phase::Idle) {
        // A second join of the same seat: the state again, nothing else changes.
        sendGameData();
        return;
    }
    for (Seat& seat : seats_) {
        // Robots count as ready from the start here, so a seat offer waits for the user alone.
        seat.ready = seat.robot;
        seat.roundScore = 0;
        seat.wins = 0;
    }
    phase_ = Phase::SeatOffered;
    sendGameData();
    // No question goes out in this case: when the pause ends, advanceReadiness() finds everyone
    // ready and deals.
    if (settings_.seatWithoutReady) {
        seats_[user].ready = true;
        robotTimer_->start(settings_.robotPauseMs);
        return;
    }
    askReady();
}

// The first call on an idle table sets the game going, with all four seats ready so that one pause
// leads straight to the deal. On a table already running it just sends the state.
void RobotTable::showToWatcher()
{
    if (phase_ == Phase::Idle) {
        for (Seat& seat : seats_)
            seat.ready = true;
        phase_ = Phase::BetweenHands;
        robotTimer_->start(settings_.robotPauseMs);
    }
    sendGameData();
}

// Sends a full snapshot of the table without changing it. Other seats' hands appear as a count;
// the user's own tiles follow in a separate private message, and only while a hand is in play and
// nobody is merely watching.
void RobotTable::sendGameData()
{
    gp::game_data data;
    data.hand_id = handId_;
    const bool inPlay = isHandInPlay();
    for (int s = 0; s < 4; ++s) {
        const Seat& seat = seats_[static_cast<std::size_t>(s)];
        gp::player_data player;
        player.player_id = seat.id;
        player.hidden_tiles = static_cast<std::uint8_t>(inPlay ? seat.hand.size() : 0);
        for (const Meld& m : seat.melds)
            player.melds.push_back(gp::meld{m.type, gp::meld_visibility{static_cast<std::uint8_t>(m.visibility)},
                                            protocolTile(m.tile), m.claimedFrom, m.claimedPosition});
        if (inPlay) {
            player.bonus_tiles = protocolTiles(seat.bonus);
            player.discards = protocolTiles(seat.discards);
        }
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(windOf(s));
        player.round_score = seat.roundScore;
        player.hands_won = seat.wins;
        player.ready = seat.ready ? 1 : 0;
        data.players.push_back(std::move(player));
    }
    switch (phase_) {
    case Phase::Turn:
        data.state = gp::game_state::tile_claimed;
        data.current_turn = {seats_[static_cast<std::size_t>(current_)].id};
        break;
    case Phase::Claims:
        data.state = gp::game_state::tile_discarded;
        // Lists the three seats other than the discarder in turn order, whether or not they have
        // something to claim.
        for (int s = next(discarder_); s != discarder_; s = next(s))
            data.current_turn.push_back(seats_[static_cast<std::size_t>(s)].id);
        break;
    case Phase::HandOver: data.state = gp::game_state::hand_ended; break;
    // Between two hands of a game that goes on, its last hand ended; between games, none began (or, as some
    // services say, a hand ended where one was played).
    default:
        data.state = gameInProgress_ || (settings_.handEndedBetweenGames && handsStarted_ > 0)
                         ? gp::game_state::hand_ended
                         : gp::game_state::initial;
        break;
    }
    // Outside a hand the span is empty, as nobody has to act.
    const gp::timeout_type span = timeFromNow(inPlay ? settings_.timeToActMs : 0);
    data.time_to_act_start = span.start;
    data.time_to_act_end = span.end;
    const int wallSize = settings_.wall == Wall::Classic ? 144 : 136;
    // Outside a hand the figures are those of an untouched wall: 144 - 14 = 130 live tiles with
    // bonus tiles, 136 - 14 = 122 without.
    data.live_wall_tiles = static_cast<std::int16_t>(inPlay ? liveTiles_ : wallSize - deadWallSize);
    data.dead_wall_tiles = static_cast<std::int16_t>(inPlay ? deadTiles_ : deadWallSize);
    data.dead_wall_position = static_cast<std::int16_t>(deadWallPosition_);
    data.dead_wall_tiles_dealt = 0;
    // The prevalent wind moves on after four hands: hands 0 to 3 of a game give 0, hand 4 gives 1,
    // and hand 16 is back at 0.
    data.prevalent_wind = static_cast<gp::wind>((handsInGame_ / 4) % 4);
    send(data);
    if (inPlay && !isWatched())
        send(gp::private_player_data{protocolTiles(seats_[user].hand), true, false});
}

// Keeps the end of the span in readyBy_ so that askReadyAgain() can repeat the same deadline.
void RobotTable::askReady()
{
    const gp::timeout_type span = timeFromNow(settings_.readyTimeMs);
    readyBy_ = span.end;
    send(gp::are_you_ready{span});
    readyTimer_->start(settings_.readyTimeMs);
}

void RobotTable::askReadyAgain()
{
    // Only the next game's: between two hands the game goes on whatever he answers.
    if (phase_ != Phase::BetweenHands || gameInProgress_ || seats_[user].ready || isWatched() || !readyTimer_->isActive())
        return;
    const std::int64_t now = clock_.currentDateTimeUtc().toMSecsSinceEpoch();
    // The end is the first question's, and the timer is not restarted, so asking again grants no
    // extra time: 5 seconds into a 20 second span, 15 remain.
    send(gp::are_you_ready{gp::timeout_type{now, readyBy_}});
}

// Marks a seat ready and announces it once; a repeated ready is ignored. It does not deal by
// itself but leaves that to advanceReadiness() through the robot timer.
void RobotTable::onReady(int seat)
{
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    if (player.ready)
        return;
    player.ready = true;
    send(gp::i_am_ready{player.id});
    if (isUser(seat))
        readyTimer_->stop();
    // A pause already running is left alone, so the user's answer does not put off the robots'.
    if (!robotTimer_->isActive())
        robotTimer_->start(settings_.robotPauseMs);
}

// Makes one robot ready per timer tick and deals on a later tick, when all are. If only the user
// is missing, the timer is left stopped, and onReady() starts it again once he answers.
void RobotTable::advanceReadiness()
{
    for (int s = 0; s < 4; ++s) {
        const Seat& seat = seats_[static_cast<std::size_t>(s)];
        if (seat.robot && !seat.ready) {
            onReady(s);
            robotTimer_->start(settings_.robotPauseMs);
            return;
        }
    }
    if (seats_[user].ready)
        startHand();
}

// An unanswered seat offer ends the table, while between hands the user is simply marked ready.
void RobotTable::readyTimeExpired()
{
    if (phase_ == Phase::SeatOffered) {
        emit note(QStringLiteral("table %1: the seat offer ran out").arg(settings_.tableId));
        // Set before the signal goes out, so a listener to seatExpired() finds the table idle.
        phase_ = Phase::Idle;
        robotTimer_->stop();
        sendPlatform(pp::kick_player_packet{settings_.tableId, 1});
        emit seatExpired();
    } else if (phase_ == Phase::BetweenHands) {
        // The next hand does not wait for a user who is away; he plays it.
        onReady(user);
    }
}

// The hand --------------------------------------------------------------------------------------

void RobotTable::buildWall()
{
    // Four copies of each of the 34 faces make 136 tiles; the Classic wall adds one each of codes
    // 34 to 41 for 144.
    std::vector<int> tiles;
    for (int face = 0; face < firstBonusTile; ++face)
        tiles.insert(tiles.end(), 4, face);
    if (settings_.wall == Wall::Classic)
        for (int bonus = firstBonusTile; bonus <= 41; ++bonus)
            tiles.push_back(bonus);
    // random_ is seeded once from the settings and also serves the robots' claims, so an added or
    // moved use of it changes the later play for the same seed.
    std::shuffle(tiles.begin(), tiles.end(), random_);
    // One queue holds both walls: live tiles leave at the front, replacements at the back. The two
    // counters alone mark the border between them.
    wall_.assign(tiles.begin(), tiles.end());
    deadTiles_ = deadWallSize;
    liveTiles_ = static_cast<int>(tiles.size()) - deadWallSize;
    // Below half the wall size, so at most 71, which fits the signed byte that start_hand carries
    // it in. It is only reported; the draws do not depend on it.
    deadWallPosition_ = static_cast<int>(random_() % (tiles.size() / 2));
}

// True means that no hand may be dealt now: either the timer has been set for the next round, or
// the last round is over and the table has stopped. Without rounds in the settings, hands are
// dealt at any time.
bool RobotTable::waitForRound()
{
    if (settings_.rounds.empty())
        return false;
    const QDateTime now = clock_.currentDateTimeUtc();
    // The first round that is not yet over decides, so the list has to be in order of time.
    for (const Settings::Round& round : settings_.rounds) {
        if (now < round.start) {
            emit note(QStringLiteral("table %1: no hand before the next round starts at %2")
                          .arg(settings_.tableId)
                          .arg(round.start.toString(Qt::ISODate)));
            // Everyone is ready by now: the timer that ends the wait deals the hand.
            robotTimer_->start(static_cast<int>(std::min<qint64>(now.msecsTo(round.start), std::numeric_limits<int>::max())));
            return true;
        }
        // A round includes its start but not its end: at the very end the loop moves on to the
        // next one.
        if (now < round.end)
            return false;
    }
    finishRounds();
    return true;
}

// True when a round is running now and will still be running at the given time. In a round from
// 10:00 to 11:00, asked at 10:50, 10:59 passes and 11:00 does not.
bool RobotTable::roundRunsUntil(const QDateTime& time) const
{
    const QDateTime now = clock_.currentDateTimeUtc();
    return std::any_of(settings_.rounds.begin(), settings_.rounds.end(),
                       [&](const Settings::Round& round) { return round.start <= now && time < round.end; });
}

void RobotTable::endRound()
{
    const QDateTime now = clock_.currentDateTimeUtc();
    // Looks for a round that has not begun, so the one being played is passed over even if some of
    // it is left.
    const auto next = std::find_if(settings_.rounds.begin(), settings_.rounds.end(),
                                   [&now](const Settings::Round& round) { return now < round.start; });
    if (next != settings_.rounds.end()) {
        // Nobody is asked to be ready for a hand that the next round deals: everyone counts as ready, and
        // its start deals it, though the round just played may not have ended yet.
        emit note(QStringLiteral("table %1: the round is over, the next hand waits for the next round").arg(settings_.tableId));
        for (Seat& seat : seats_)
            seat.ready = true;
        // The timer takes an int, so a wait above about 24.8 days is cut short; when it fires
        // early, startHand() asks waitForRound() again and the wait goes on.
        robotTimer_->start(static_cast<int>(std::min<qint64>(now.msecsTo(next->start), std::numeric_limits<int>::max())));
        return;
    }
    finishRounds();
}

// The table is stopped and roundsOver_ set before the signal, so a listener sees the final state.
void RobotTable::finishRounds()
{
    emit note(QStringLiteral("table %1: the last round is over, no more hands").arg(settings_.tableId));
    stop();
    roundsOver_ = true;
    emit roundsEnded(standing());
}

RobotTable::GameResult RobotTable::standing() const
{
    GameResult result;
    for (std::size_t s = 0; s < seats_.size(); ++s) {
        result.players[s] = seats_[s].id;
        result.scores[s] = seats_[s].roundScore;
    }
    result.feedings = feedings_;
    return result;
}

// Deals one hand, and begins a new game first when none of its hands has been played. It may
// return without dealing: outside a round, when a listener stops the table, or when a washout
// comes during the replacement of bonus tiles.
void RobotTable::startHand()
{
    // Has to come before waitForRound(), which may start this same timer for the next round.
    robotTimer_->stop();
    readyTimer_->stop();
    if (waitForRound())
        return;
    const bool newGame = handsInGame_ == 0;
    if (newGame) {
        emit gameStarting();
        // A listener to gameStarting() may have called stop(); dealing on would bring the stopped
        // table back to life.
        if (phase_ == Phase::Idle)
            return;
        for (Seat& seat : seats_) {
            seat.roundScore = 0;
            seat.wins = 0;
        }
        feedings_ = {};
        gameInProgress_ = true;
    }
    ++handId_;
    // Taken before the count goes up, so the first hand has seat 0 as dealer. The deal passes on
    // after each hand, whoever won, and the count runs on from game to game.
    dealer_ = handsStarted_ % 4;
    ++handsStarted_;
    for (Seat& seat : seats_) {
        seat.hand.clear();
        seat.melds.clear();
        seat.bonus.clear();
        seat.discards.clear();
        seat.lastDrawn = -1;
    }
    buildWall();
    emit note(QStringLiteral("table %1: hand %2 starts").arg(settings_.tableId).arg(handId_));

    gp::start_hand start;
    start.hand_id = handId_;
    // Turns seat-to-wind around into wind-to-player, because the message names its players by
    // wind.
    std::array<std::int32_t, 4> byWind{};
    for (int s = 0; s < 4; ++s)
        byWind[static_cast<std::size_t>(windOf(s))] = seats_[static_cast<std::size_t>(s)].id;
    start.east_player = byWind[0];
    start.south_player = byWind[1];
    start.west_player = byWind[2];
    start.north_player = byWind[3];
    for (const Seat& seat : seats_)
        start.round_scores.push_back(gp::round_score{seat.id, seat.roundScore, seat.wins});
    start.dead_wall_position = static_cast<std::int8_t>(deadWallPosition_);
    // True for hands 0, 4, 8 and so on, the same hands at which the prevalent wind is worked out
    // anew.
    start.new_round = handsInGame_ % 4 == 0;
    start.prevalent_wind = static_cast<gp::wind>((handsInGame_ / 4) % 4);
    phase_ = Phase::Turn;
    send(start);

    for (int k = 0; k < 4; ++k) {
        const int s = (dealer_ + k) % 4;
        // Each seat gets its 13 tiles in one go, dealer first. The message keeps the order of
        // drawing, while the hand itself is sorted.
        std::vector<int> dealt;
        for (int t = 0; t < dealtTiles; ++t)
            dealt.push_back(drawLive());
        for (const int tile : dealt)
            put(seats_[static_cast<std::size_t>(s)].hand, tile);
        sendDraw(s, dealt, false);
    }
    // Bonus tiles are replaced only after all four hands are dealt, in order from the dealer. A
    // false result means the hand has already ended in a washout, so nothing more may be drawn.
    for (int k = 0; k < 4; ++k)
        if (!replaceBonusTiles((dealer_ + k) % 4))
            return;
    // The dealer's fourteenth tile is an ordinary draw, which also opens his turn.
    drawFor(dealer_);
}

// Needs a live tile left: drawFor() checks for one, and the deal takes just 52 of at least 122.
int RobotTable::drawLive()
{
    const int tile = wall_.front();
    wall_.pop_front();
    --liveTiles_;
    return tile;
}

// The Classic dead wall must hold the tiles itself; in the other case the live tiles count too,
// since drawDead() uses those up first.
bool RobotTable::canDrawDead(int count) const
{
    return settings_.wall == Wall::Classic ? deadTiles_ >= count : liveTiles_ + deadTiles_ >= count;
}

// Takes replacements from the back of the wall. Callers ask canDrawDead() first, because an empty
// wall is not checked for here.
std::vector<int> RobotTable::drawDead(int count)
{
    std::vector<int> tiles;
    for (int k = 0; k < count; ++k) {
        tiles.push_back(wall_.back());
        wall_.pop_back();
        // The live wall shrinks in place of the dead one, which stays at 14 until no live tile is
        // left.
        if (settings_.wall == Wall::Riichi)
            (liveTiles_ > 0 ? liveTiles_ : deadTiles_) -= 1;
    }
    if (settings_.wall == Wall::Classic) {
        deadTiles_ -= count;
        // Two live tiles move over once two replacements are gone: 14 drops to 13 with no change,
        // then to 12 and back to 14. This happens once per call, so three tiles taken at once
        // leave 14 - 3 + 2 = 13.
        if (deadTiles_ <= deadWallSize - 2 && liveTiles_ > 1) {
            liveTiles_ -= 2;
            deadTiles_ += 2;
        }
    }
    return tiles;
}

// The user is shown the faces, with a message of its own for a single tile; for another seat only
// the number of tiles and the player go out.
void RobotTable::sendDraw(int seat, const std::vector<int>& tiles, bool fromDeadWall)
{
    if (isUser(seat)) {
        if (tiles.size() == 1)
            send(gp::tile_from_wall{protocolTile(tiles.front()), fromDeadWall});
        else
            send(gp::tiles_from_wall{protocolTiles(tiles), fromDeadWall});
        return;
    }
    send(gp::hidden_tiles_from_wall{static_cast<std::int8_t>(tiles.size()), fromDeadWall,
                                    seats_[static_cast<std::size_t>(seat)].id});
}

// Sets aside the bonus tiles in a hand and draws as many replacements, repeating because a
// replacement can be a bonus tile too. It returns false once washout() has ended the hand, and the
// caller must then leave the hand alone.
bool RobotTable::replaceBonusTiles(int seat)
{
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    for (;;) {
        std::vector<int> bonus;
        std::copy_if(player.hand.begin(), player.hand.end(), std::back_inserter(bonus), isBonus);
        if (bonus.empty())
            return true;
        for (const int tile : bonus) {
            take(player.hand, tile);
            player.bonus.push_back(tile);
        }
        send(gp::declare_bonus_tiles{protocolTiles(bonus), player.id});
        if (!canDrawDead(static_cast<int>(bonus.size()))) {
            washout();
            return false;
        }
        const std::vector<int> replacements = drawDead(static_cast<int>(bonus.size()));
        for (const int tile : replacements)
            put(player.hand, tile);
        // The last replacement counts as the tile just drawn, for a win or for the discard when
        // time runs out. If it is a bonus tile, the next pass replaces it.
        player.lastDrawn = replacements.back();
        sendDraw(seat, replacements, true);
    }
}

// Starts a seat's turn with a draw from the live wall; when that is empty the hand is a washout,
// even if dead tiles remain.
void RobotTable::drawFor(int seat)
{
    if (liveTiles_ <= 0) {
        washout();
        return;
    }
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    const int tile = drawLive();
    put(player.hand, tile);
    player.lastDrawn = tile;
    sendDraw(seat, {tile}, false);
    if (replaceBonusTiles(seat))
        beginTurn(seat, true);
}

// Lists what a seat can declare after its own draw. Mahjong comes first, and robotTurn() relies on
// that order to win rather than declare a kong.
std::vector<gp::meld_suggestion> RobotTable::ownDrawOffers(int seat) const
{
    const Seat& player = seats_[static_cast<std::size_t>(seat)];
    std::vector<gp::meld_suggestion> offers;
    // The number of melds is passed along because the hand lacks their sets: with one meld, 11
    // tiles are left to form three sets and a pair.
    if (mahjong_shape::isStandardShape(player.hand, static_cast<int>(player.melds.size())))
        offers.push_back({gp::meld_type::mahjong, protocolTile(player.lastDrawn)});
    // The hand is sorted: each distinct tile once.
    for (auto tile = player.hand.begin(); tile != player.hand.end();
         tile = std::upper_bound(tile, player.hand.end(), *tile))
        if (countOf(player.hand, *tile) == 4)
            offers.push_back({gp::meld_type::kong, protocolTile(*tile)});
    return offers;
}

// Hands the turn to a seat. drew is false after a claimed pong or chow, when the seat may only
// discard: no offers are made, and onUserMessage() turns down a kong or a mahjong.
void RobotTable::beginTurn(int seat, bool drew)
{
    phase_ = Phase::Turn;
    current_ = seat;
    drew_ = drew;
    discarder_ = -1;
    const Seat& player = seats_[static_cast<std::size_t>(seat)];
    if (isUser(seat)) {
        // Kept for the user as the current offers; they go out before the call to act and share
        // its time limit.
        userOffers_ = drew ? ownDrawOffers(seat) : std::vector<gp::meld_suggestion>{};
        if (!userOffers_.empty())
            send(gp::concealed_meld_suggestions{userOffers_, timeFromNow(settings_.timeToActMs)});
        send(gp::player_should_act{player.id, timeFromNow(settings_.timeToActMs)});
        actTimer_->start(settings_.timeToActMs);
        emit note(QStringLiteral("table %1: the user's turn").arg(settings_.tableId));
        return;
    }
    // A robot's span is just its pause, since robotTurn() follows when the timer fires.
    send(gp::player_should_act{player.id, timeFromNow(settings_.robotPauseMs)});
    robotTimer_->start(settings_.robotPauseMs);
}

// Acts on the first offer if there is one, and otherwise discards. A kong does not end the turn:
// its replacement tile leads back through beginTurn() to a new pause and a new decision.
void RobotTable::robotTurn()
{
    const int seat = current_;
    const Seat& robot = seats_[static_cast<std::size_t>(seat)];
    if (drew_) {
        for (const gp::meld_suggestion& offer : ownDrawOffers(seat)) {
            if (offer.type == gp::meld_type::mahjong) {
                win(seat, robot.lastDrawn, true);
                return;
            }
            concealedKong(seat, offer.tile.code);
            return;
        }
    }
    discard(seat, robotDiscard(seat));
}

int RobotTable::robotDiscard(int seat) const
{
    // The tile that helps least: few copies, no neighbours in its suit; honors go before suit tiles.
    const std::vector<int>& hand = seats_[static_cast<std::size_t>(seat)].hand;
    int best = hand.back();
    int bestValue = 1 << 20;
    for (const int tile : hand) {
        // A lone honor scores 4 and a lone suit tile 5. With 3, 4 and 30 in hand, 3 and 4 score 4
        // + 1 + 3 = 8 each, so 30 goes first.
        int value = 4 * countOf(hand, tile);
        if (!isHonor(tile)) {
            value += 1;
            for (const int step : {-2, -1, 1, 2}) {
                const int other = tile + step;
                // The suits must match, so 8 and 9 do not count as neighbours; a neighbour counts
                // once however many copies there are.
                if (other >= 0 && other < 27 && other / 9 == tile / 9 && countOf(hand, other) > 0)
                    value += step == -1 || step == 1 ? 3 : 2;
            }
        }
        // Among equal values the highest code goes, which keeps the choice the same for the same
        // hand.
        if (value < bestValue || (value == bestValue && tile > best)) {
            best = tile;
            bestValue = value;
        }
    }
    return best;
}

// Lists what a seat could make of another's discard, strongest first: mahjong, kong, pong, then
// chows. robotClaim() depends on that order.
std::vector<gp::meld_suggestion> RobotTable::claimOffers(int seat, int discarder, int tile) const
{
    const Seat& player = seats_[static_cast<std::size_t>(seat)];
    std::vector<gp::meld_suggestion> offers;
    std::vector<int> withDiscard = player.hand;
    put(withDiscard, tile);
    if (mahjong_shape::isStandardShape(withDiscard, static_cast<int>(player.melds.size())))
        offers.push_back({gp::meld_type::mahjong, protocolTile(tile)});
    const int held = countOf(player.hand, tile);
    // Three copies in hand offer both a kong and a pong, as the next test holds for them too.
    if (held == 3)
        offers.push_back({gp::meld_type::kong, protocolTile(tile)});
    if (held >= 2)
        offers.push_back({gp::meld_type::pong, protocolTile(tile)});
    // Only the next player in turn may chow: the discarder sits on his left.
    if (seat == next(discarder)) {
        // Tries the three chows that could contain the discard. For 10 these start at 8, 9 and 10;
        // 8 is out as the top of its suit, leaving 9-10-11 and 10-11-12 if the hand has the other
        // two. The offer names the lowest tile, not the discard.
        for (int low = tile - 2; low <= tile; ++low) {
            if (!startsChow(low) || low / 9 != tile / 9)
                continue;
            bool complete = true;
            for (int t = low; t < low + 3; ++t)
                if (t != tile && countOf(player.hand, t) == 0)
                    complete = false;
            if (complete)
                offers.push_back({gp::meld_type::chow, protocolTile(low)});
        }
    }
    return offers;
}

// Picks one answer from a robot's offers. Mahjong and kong are taken at once; a chow is only
// remembered, and an offer list without a taken claim gives a pass.
RobotTable::Claim RobotTable::robotClaim(int seat, const std::vector<gp::meld_suggestion>& offers)
{
    Claim choice;
    for (const gp::meld_suggestion& offer : offers) {
        const int tile = offer.tile.code;
        switch (offer.type) {
        case gp::meld_type::mahjong: return {Claim::Mahjong, seat, tile};
        case gp::meld_type::kong: return {Claim::Kong, seat, tile};
        case gp::meld_type::pong:
            // A pong of honors is always taken, one of suit tiles about half the time. After
            // declining, the robot may still take a chow further down the list.
            if (isHonor(tile) || random_() % 2 == 0)
                return {Claim::Pong, seat, tile};
            break;
        case gp::meld_type::chow:
            if (choice.kind == Claim::None && random_() % 3 == 0)
                choice = {Claim::Chow, seat, tile};
            break;
        default: break;
        }
    }
    return choice;
}

// Ends a turn: the tile moves to the discards, and all seats that could use it are found before
// anything else happens. The caller must have checked that the hand holds the tile.
void RobotTable::discard(int seat, int tile)
{
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    actTimer_->stop();
    robotTimer_->stop();
    take(player.hand, tile);
    player.discards.push_back(tile);
    player.lastDrawn = -1;
    discarder_ = seat;
    discardTile_ = tile;
    send(gp::tile_discarded{protocolTile(tile), player.id});

    // The user gets no offers on his own discard or when he only watches; then nothing waits for
    // his answer.
    userOffers_ = seat == user || isWatched() ? std::vector<gp::meld_suggestion>{} : claimOffers(user, seat, tile);
    userChoice_ = Claim{};
    robotChoices_.clear();
    std::vector<std::int32_t> waitingFor;
    if (!userOffers_.empty())
        waitingFor.push_back(seats_[user].id);
    for (int s = next(seat); s != seat; s = next(s)) {
        if (isUser(s))
            continue;
        const std::vector<gp::meld_suggestion> offers = claimOffers(s, seat, tile);
        if (offers.empty())
            continue;
        waitingFor.push_back(seats_[static_cast<std::size_t>(s)].id);
        // The robots choose now, but their choices stay unannounced until their pause is over.
        robotChoices_.push_back(robotClaim(s, offers));
    }
    // With no claim possible the claims phase is skipped and the next seat draws at once.
    if (waitingFor.empty()) {
        drawFor(next(seat));
        return;
    }
    phase_ = Phase::Claims;
    send(gp::waiting_for{0, timeFromNow(settings_.timeToActMs), waitingFor});
    userDeciding_ = !userOffers_.empty();
    if (userDeciding_) {
        send(gp::meld_suggestions{userOffers_, timeFromNow(settings_.timeToActMs)});
        actTimer_->start(settings_.timeToActMs);
        emit note(QStringLiteral("table %1: a claim offered to the user").arg(settings_.tableId));
    }
    // Set even if only the user has an offer: a quick answer from him then still waits for the end
    // of this pause.
    robotsDeciding_ = true;
    robotTimer_->start(settings_.robotPauseMs);
}

// Moves four equal tiles from the hand into a meld and draws a replacement. Callers make sure that
// the hand holds all four.
void RobotTable::concealedKong(int seat, int tile)
{
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    actTimer_->stop();
    take(player.hand, tile, 4);
    player.melds.push_back({gp::meld_type::kong, tile, concealedKongVisibility, -1, noClaimedPosition});
    ++claims_;
    if (isUser(seat))
        ++userMelds_;
    send(gp::declare_kong{protocolTile(tile), gp::meld_visibility{concealedKongVisibility}, player.id});
    drawAfterKong(seat);
}

// A kong uses four tiles but counts as one set, so a replacement is due: 14 - 4 + 1 = 11 tiles,
// enough for three more sets and a pair. If none can be drawn the hand is a washout.
void RobotTable::drawAfterKong(int seat)
{
    if (!canDrawDead(1)) {
        washout();
        return;
    }
    Seat& player = seats_[static_cast<std::size_t>(seat)];
    const int replacement = drawDead(1).front();
    put(player.hand, replacement);
    player.lastDrawn = replacement;
    sendDraw(seat, {replacement}, true);
    if (replaceBonusTiles(seat))
        beginTurn(seat, true);
}

// Records the user's answer to a discard if it matches an open offer, with Claim::None as a pass.
// A refused claim leaves the offer and its timer running, so he can answer again.
void RobotTable::userClaim(Claim::Kind kind, int tile)
{
    if (phase_ != Phase::Claims || !userDeciding_) {
        refuse("no claim is open");
        return;
    }
    // Indexed by the kind of claim, so the order has to follow Claim::Kind. A pass is not checked
    // against the offers, so the entry it selects has no effect.
    const gp::meld_type types[] = {gp::meld_type::pong, gp::meld_type::chow, gp::meld_type::pong,
                                   gp::meld_type::kong, gp::meld_type::mahjong};
    const auto offered = std::find_if(userOffers_.begin(), userOffers_.end(), [&](const gp::meld_suggestion& offer) {
        // A mahjong matches whatever tile is given, since its message names none and the caller
        // passes 0; a chow is matched by its lowest tile.
        return offer.type == types[kind] && (kind == Claim::Mahjong || offer.tile.code == tile);
    });
    if (kind != Claim::None && offered == userOffers_.end()) {
        refuse("the claim was not offered");
        return;
    }
    actTimer_->stop();
    userDeciding_ = false;
    userChoice_ = {kind, user, kind == Claim::Mahjong ? discardTile_ : tile};
    emit note(QStringLiteral("table %1: the user %2").arg(settings_.tableId).arg(kind == Claim::None ? QStringLiteral("passes") : QStringLiteral("claims")));
    resolveClaims();
}

// Called when the user answers, when his time runs out and when the robots' pause ends. It acts
// only once neither side is still deciding, so whichever comes last settles the discard.
void RobotTable::resolveClaims()
{
    if (phase_ != Phase::Claims || userDeciding_ || robotsDeciding_)
        return;
    // Mahjong before a pong or kong before a chow; between equals, the nearest to the discarder's right.
    const auto rank = [](Claim::Kind kind) {
        switch (kind) {
        case Claim::Mahjong: return 3;
        case Claim::Pong:
        case Claim::Kong: return 2;
        case Claim::Chow: return 1;
        case Claim::None: break;
        }
        return 0;
    };
    // Counts seats onward from the discarder; adding 4 keeps the result from going negative. With
    // discarder 3, seat 0 is at distance 1 and seat 2 at distance 3.
    const auto distance = [this](int seat) { return (seat - discarder_ + 4) % 4; };
    Claim best;
    std::vector<Claim> all = robotChoices_;
    // If the user had no offer or let his time run out, this is still the empty choice set by
    // discard(), which the loop skips.
    all.push_back(userChoice_);
    for (const Claim& claim : all) {
        if (claim.kind == Claim::None)
            continue;
        if (best.kind == Claim::None || rank(claim.kind) > rank(best.kind)
            || (rank(claim.kind) == rank(best.kind) && distance(claim.seat) < distance(best.seat)))
            best = claim;
    }
    // Goes out even when nobody claims, and before the claim or the next draw is announced.
    send(gp::waiting_over{});
    if (best.kind == Claim::None) {
        drawFor(next(discarder_));
        return;
    }
    applyClaim(best);
}

// Carries out the winning claim on the last discard. A mahjong ends the hand, a pong or chow
// leaves the seat to discard, and a kong first draws a replacement.
void RobotTable::applyClaim(const Claim& claim)
{
    Seat& player = seats_[static_cast<std::size_t>(claim.seat)];
    Seat& from = seats_[static_cast<std::size_t>(discarder_)];
    const int tile = discardTile_;
    ++claims_;
    if (isUser(claim.seat))
        ++userMelds_;
    if (claim.kind == Claim::Mahjong) {
        // win() and the scoring expect the winning tile in the hand, as it is after a draw. The
        // tile also stays among the discarder's discards, because the removal comes only after
        // this branch.
        put(player.hand, tile);
        win(claim.seat, tile, false);
        return;
    }
    // The claimed tile is the one discard() added last, and nothing has been discarded since.
    from.discards.pop_back();
    // As the client does: a declared meld ends what counted as just drawn.
    player.lastDrawn = -1;
    const auto meld = [&](gp::meld_type type, int first) {
        // The place of the claimed tile within the meld: 4 claimed for 3-4-5 gives 1, while a pong
        // or kong gives 0.
        const std::uint8_t position = static_cast<std::uint8_t>(tile - first);
        player.melds.push_back({type, first, 0, from.id, position});
    };
    switch (claim.kind) {
    case Claim::Pong:
        take(player.hand, tile, 2);
        meld(gp::meld_type::pong, tile);
        send(gp::someone_declared_pong{protocolTile(tile), player.id});
        send(gp::declare_pong{protocolTile(tile), player.id});
        beginTurn(claim.seat, false);
        break;
    case Claim::Chow:
        // claim.tile is the lowest tile of the chow; the claimed one never was in this hand, so
        // just the other two are taken out.
        for (int t = claim.tile; t < claim.tile + 3; ++t)
            if (t != tile)
                take(player.hand, t);
        meld(gp::meld_type::chow, claim.tile);
        send(gp::someone_declared_chow{protocolTile(tile), player.id});
        send(gp::declare_chow{protocolTile(claim.tile), player.id});
        beginTurn(claim.seat, false);
        break;
    case Claim::Kong:
        take(player.hand, tile, 3);
        meld(gp::meld_type::kong, tile);
        send(gp::someone_declared_kong{protocolTile(tile), player.id});
        send(gp::declare_kong{protocolTile(tile), gp::meld_visibility{0}, player.id});
        drawAfterKong(claim.seat);
        break;
    default: break;
    }
}

// The hand's end ---------------------------------------------------------------------------------

int RobotTable::handPoints(int seat, int winningTile, bool selfDrawn, std::vector<gp::score_tuple>& points) const
{
    // A small fixed table: 20 for going mahjong, pongs and kongs by kind, pairs of dragons and
    // of the own or prevailing wind, 4 for each bonus tile.
    const Seat& player = seats_[static_cast<std::size_t>(seat)];
    // Adds up points under the same element, such as two exposed pongs of simples, and lists them
    // in the order of their elements. An exposed pong of simples, a pair of dragons and one bonus
    // tile make 20 + 2 + 2 + 4 = 28.
    std::map<std::uint8_t, int> byElement;
    byElement[1] = 20;
    for (const Meld& m : player.melds) {
        if (m.type == gp::meld_type::pong || m.type == gp::meld_type::kong) {
            const SetPoints set = setPoints(m.type == gp::meld_type::kong, m.visibility != 0, m.tile);
            byElement[set.element] += set.points;
        }
    }
    // The hand already holds the winning tile, also after a discard. If it cannot be split into
    // sets, just the fixed points, melds and bonus tiles count.
    const auto shape = mahjong_shape::standardShape(player.hand, static_cast<int>(player.melds.size()));
    for (const mahjong_shape::Group& group : shape.value_or(std::vector<mahjong_shape::Group>{})) {
        if (group.kind == mahjong_shape::Group::Pong) {
            // A pong completed by another player's discard counts as exposed.
            const bool concealed = selfDrawn || group.tile != winningTile;
            const SetPoints set = setPoints(false, concealed, group.tile);
            byElement[set.element] += set.points;
        } else if (group.kind == mahjong_shape::Group::Pair) {
            const int ownWind = 27 + windOf(seat);
            // handsInGame_ still counts only the hands before this one, so scoring has to come
            // before endHand() raises it. In hand 5 of a game this gives 27 + 1 = 28.
            const int prevailing = 27 + (handsInGame_ / 4) % 4;
            // Codes 31 to 33 are the dragons, after the four winds at 27 to 30.
            if (group.tile >= 31)
                byElement[16] += 2;
            else if (group.tile == ownWind && group.tile == prevailing)
                byElement[17] += 4;
            else if (group.tile == ownWind)
                byElement[18] += 2;
            else if (group.tile == prevailing)
                byElement[19] += 2;
        }
    }
    if (!player.bonus.empty())
        byElement[0] = 4 * static_cast<int>(player.bonus.size());
    int total = 0;
    for (const auto& [element, value] : byElement) {
        points.push_back(gp::score_tuple{element, value});
        total += value;
    }
    return total;
}

// Arranges a seat's tiles for the result: melds first, then the winner's hand split into its sets,
// then bonus tiles. Hands that are not the winner's, or cannot be split, appear as one group.
std::vector<gp::tile_group> RobotTable::tileGroups(int seat, int winningTile, bool winner) const
{
    const Seat& player = seats_[static_cast<std::size_t>(seat)];
    std::vector<gp::tile_group> groups;
    for (const Meld& m : player.melds)
        groups.push_back({0, protocolTiles(meldTiles(m.type, m.tile))});
    const auto shape = winner ? mahjong_shape::standardShape(player.hand, static_cast<int>(player.melds.size()))
                              : std::nullopt;
    if (shape) {
        // Marks the winning tile in the first group that contains it, though other groups may hold
        // the same face. The mark counts from 1, with 0 for none: winning on 5 in 3-4-5 gives 3.
        bool highlighted = false;
        for (const mahjong_shape::Group& group : *shape) {
            const gp::meld_type type = group.kind == mahjong_shape::Group::Chow   ? gp::meld_type::chow
                                       : group.kind == mahjong_shape::Group::Pong ? gp::meld_type::pong
                                                                                   : gp::meld_type::pair;
            const std::vector<int> tiles = meldTiles(type, group.tile);
            std::uint8_t highlight = 0;
            const auto at = std::find(tiles.begin(), tiles.end(), winningTile);
            if (!highlighted && at != tiles.end()) {
                highlight = static_cast<std::uint8_t>(at - tiles.begin() + 1);
                highlighted = true;
            }
            groups.push_back({highlight, protocolTiles(tiles)});
        }
    } else if (!player.hand.empty()) {
        groups.push_back({0, protocolTiles(player.hand)});
    }
    if (!player.bonus.empty())
        groups.push_back({0, protocolTiles(player.bonus)});
    return groups;
}

// Scores a won hand and sends all four hands with it. The winning tile must already be in the
// winner's hand, and the caller must have checked its shape.
void RobotTable::win(int seat, int winningTile, bool selfDrawn)
{
    Seat& winner = seats_[static_cast<std::size_t>(seat)];
    emit note(QStringLiteral("table %1: mahjong of %2").arg(settings_.tableId).arg(winner.id));
    ++mahjongs_;
    ++winner.wins;
    // A win on a discard counts +1 for the winner and -1 for the discarder, so the four counts add
    // up to 0.
    if (!selfDrawn) {
        ++feedings_[static_cast<std::size_t>(seat)];
        --feedings_[static_cast<std::size_t>(discarder_)];
    }
    send(gp::someone_declared_mahjong{winner.id});

    std::vector<gp::score_tuple> points;
    const int handScore = handPoints(seat, winningTile, selfDrawn, points);
    gp::end_hand end;
    end.hand_id = handId_;
    end.end_type = mahjongEnd;
    for (int s = 0; s < 4; ++s) {
        Seat& player = seats_[static_cast<std::size_t>(s)];
        const bool won = s == seat;
        // Each of the other three pays the full hand score, whoever discarded: 28 points give the
        // winner 84 and cost the others 28 each.
        const int settlement = won ? 3 * handScore : -handScore;
        player.roundScore += settlement;
        gp::score score;
        score.player_id = player.id;
        score.hand_score = won ? handScore : 0;
        score.round_score = player.roundScore;
        if (won) {
            score.points = points;
            score.points_total = handScore;
        }
        score.tile_groups = tileGroups(s, winningTile, won);
        score.won = won ? 1 : 0;
        score.settlement = settlement;
        end.scores.push_back(std::move(score));
    }
    endHand(end);
}

// Ends a hand without a winner. It adds no scores, and endHand() recognises a washout by exactly
// that.
void RobotTable::washout()
{
    emit note(QStringLiteral("table %1: washout").arg(settings_.tableId));
    ++washouts_;
    gp::end_hand end;
    end.hand_id = handId_;
    end.end_type = washoutEnd;
    endHand(end);
}

// Closes a hand after a win or a washout: it stops play, sends the result, ends the game if this
// was its last hand, and sets up the wait for the next one.
void RobotTable::endHand(const gp::end_hand& end)
{
    actTimer_->stop();
    robotTimer_->stop();
    userDeciding_ = false;
    robotsDeciding_ = false;
    const bool washedOut = end.scores.empty();
    ++handsInGame_;
    gp::end_hand message = end;
    // Washouts count towards the length of a game as well. Resetting the count to 0 is what makes
    // startHand() begin a new game.
    message.end_of_game = handsInGame_ >= settings_.handsPerGame;
    if (message.end_of_game)
        handsInGame_ = 0;
    phase_ = Phase::HandOver;
    send(message);
    if (message.end_of_game) {
        gameInProgress_ = false;
        emit gameEnded(standing());
        // A listener may have ended the table (the user cannot pay for the next game).
        if (phase_ == Phase::Idle)
            return;
    }
    phase_ = Phase::BetweenHands;
    // The robots lose their readiness too and regain it one by one in advanceReadiness().
    for (Seat& seat : seats_)
        seat.ready = false;
    // The next hand comes once everyone is ready: at the latest when the ready time has run out and the robots
    // have taken their pauses. A hand that could come only after its round's end waits for the next round.
    const QDateTime latestDeal = clock_.currentDateTimeUtc().addMSecs(settings_.readyTimeMs + 4 * settings_.robotPauseMs);
    // With 20 seconds to get ready and pauses of 1 second, a round that ends within the next 24
    // seconds deals no further hand.
    const bool lastOfRound = !settings_.rounds.empty() && !roundRunsUntil(latestDeal);
    if (!lastOfRound) {
        if (!isWatched())
            askReady();
        robotTimer_->start(settings_.robotPauseMs);
    }
    // Comes after the timers are started, so a listener that calls stop() cancels them as well.
    emit handEnded(washedOut);
    if (lastOfRound)
        endRound();
}

// The user's messages ----------------------------------------------------------------------------

void RobotTable::stop()
{
    // Stopping the timers and going idle ends play at once without sending anything. Hands, scores
    // and counters keep their values.
    robotTimer_->stop();
    actTimer_->stop();
    readyTimer_->stop();
    phase_ = Phase::Idle;
}

// Does what running out of time means in the current phase: a discard, a pass or the end of the
// wait for readiness. In a robot's turn it does nothing.
void RobotTable::expireTimeToAct()
{
    if (phase_ == Phase::Turn && isUser(current_)) {
        send(gp::timeout_occurred{});
        const Seat& self = seats_[user];
        // Discards the tile just drawn; after a claimed pong or chow there is none, so the last
        // and thus highest tile of the sorted hand goes.
        discard(user, self.lastDrawn >= 0 ? self.lastDrawn : self.hand.back());
    } else if (phase_ == Phase::Claims && userDeciding_) {
        send(gp::timeout_occurred{});
        userDeciding_ = false;
        actTimer_->stop();
        resolveClaims();
    } else if (phase_ == Phase::SeatOffered || phase_ == Phase::BetweenHands) {
        readyTimeExpired();
    }
}

// Unwraps one message from the client and acts on it. Standard exceptions from reading or handling
// it become a refusal and do not reach the caller.
void RobotTable::receive(std::span<const unsigned char> frame)
{
    try {
        styx_istream in(nested_message(frame));
        onUserMessage(in);
    } catch (const std::exception& e) {
        refuse(std::string("unreadable message: ") + e.what());
    }
}

void RobotTable::onUserMessage(styx_istream& in)
{
    // Fills in the message it is given and returns it. Each case reads its message before changing
    // the table, so one that cannot be read leaves the game as it was.
    const auto read = [&in]<class M>(M message) {
        in >> message;
        return message;
    };
    const bool ownTurn = phase_ == Phase::Turn && isUser(current_);
    // A watcher's client may still answer pings and report that it is active; its other messages
    // are refused.
    if (isWatched() && in.class_id() != gp::ping_response::class_id && in.class_id() != gp::i_am_active::class_id) {
        refuse("a watcher does not play");
        return;
    }
    switch (in.class_id()) {
    case gp::i_am_ready::class_id:
        read(gp::i_am_ready{});
        // A ready message in any other phase is ignored without a refusal.
        if (phase_ == Phase::SeatOffered || phase_ == Phase::BetweenHands)
            onReady(user);
        break;
    case gp::discard_tile::class_id: {
        const int tile = read(gp::discard_tile{}).tile.code;
        if (!ownTurn || countOf(seats_[user].hand, tile) == 0)
            refuse("discard out of turn or of a tile not in the hand");
        else {
            emit note(QStringLiteral("table %1: the user discards").arg(settings_.tableId));
            discard(user, tile);
        }
        break;
    }
    case gp::declare_kong::class_id: {
        const int tile = read(gp::declare_kong{}).tile.code;
        // The same message means a concealed kong in the user's own turn and a claim on a discard
        // otherwise.
        if (ownTurn) {
            if (drew_ && countOf(seats_[user].hand, tile) == 4)
                concealedKong(user, tile);
            else
                refuse("no concealed kong of that tile");
        } else {
            userClaim(Claim::Kong, tile);
        }
        break;
    }
    case gp::declare_mahjong::class_id:
        read(gp::declare_mahjong{});
        if (ownTurn) {
            const Seat& self = seats_[user];
            // drew_ rules out a win straight after a claimed pong or chow, when the seat has to
            // discard first.
            if (drew_ && mahjong_shape::isStandardShape(self.hand, static_cast<int>(self.melds.size()))) {
                actTimer_->stop();
                win(user, self.lastDrawn, true);
            } else {
                refuse("mahjong needs four sets and a pair");
            }
        } else {
            userClaim(Claim::Mahjong, 0);
        }
        break;
    case gp::declare_pong::class_id: userClaim(Claim::Pong, read(gp::declare_pong{}).tile.code); break;
    case gp::declare_chow::class_id: userClaim(Claim::Chow, read(gp::declare_chow{}).tile.code); break;
    case gp::pass::class_id:
        read(gp::pass{});
        // A pass that arrives when no claim is open is ignored, whereas a late pong, chow, kong or
        // mahjong is refused.
        if (phase_ == Phase::Claims && userDeciding_)
            userClaim(Claim::None, 0);
        break;
    // Accepted without reading them further, as nothing at the table depends on them.
    case gp::ping_response::class_id:
    case gp::i_am_active::class_id: break;
    default: refuse("message " + std::to_string(in.class_id()) + " is not played here"); break;
    }
}
