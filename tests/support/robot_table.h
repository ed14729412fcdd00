#pragma once
// One table of the local game service at which the user plays against three robot players. It
// speaks the game protocol as the server does: the table state and the seat offer after the join,
// the ready question, and each hand with winds, a seeded shuffled wall, the deal, draws and
// discards, bonus tiles declared and replaced from the dead wall, claims offered to the user with a
// time to act (chow on the left neighbour's discard, pong, kong, mahjong, pass), the concealed kong
// and the self-drawn mahjong offered after the user's own draw, robots that claim as well, and the
// hand's end with a small fixed score table or as a washout when the live wall runs out.
//
// Mahjong counts only in the standard shape (mahjong_shape.h). The user's time to act running out
// passes a claim or discards the drawn tile. Robots act after a pause so a user can follow them.
// Every wait runs on the clock's timers, so tests drive a table without waiting.
//
// A watched table seats a fourth robot where the user would sit: the user gets the table's state and
// then its events as a watcher does (no hidden tiles, no offers), and the robots play on by themselves.
// At the end of each game the table reports the final scores and the feeding penalties of its hands,
// from which the service settles the money. A tournament table deals hands only while one of its
// rounds runs: a hand that ends early enough for the next to be dealt before its round's end, however
// long the ready step takes, is followed by it (the ready question counts down to it); any other was the
// round's last, and the next waits for the next round's start without a ready question. After the last
// round's last hand the table's rounds are over.
//
// Messages leave through the sink as finished frames of the platform protocol (game messages in
// their transport packet). The table reads the user's game messages given to receive(). Not a part
// of the client.

#include "demo_players.h"

#include "base/clock.h"
#include "protocol/game_table_messages.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

class RobotTable : public QObject
{
    Q_OBJECT

public:
    // Classic: 144 tiles with flowers and seasons; a replacement tile comes from the dead wall, which
    // the live wall refills two tiles at a time. Riichi: 136 tiles without bonus tiles; a replacement
    // comes from the end of the live wall while it lasts. As the client counts both.
    enum class Wall { Classic, Riichi };

    struct Settings
    {
        std::int32_t tableId = 0;
        std::int32_t playerId = 0;
        std::array<demo_players::Robot, 3> robots{
            {demo_players::robots[0], demo_players::robots[1], demo_players::robots[2]}};
        Wall wall = Wall::Classic;
        // Hands of one game (1 single hand, 4 east only, 16 full game); scores start again after it.
        int handsPerGame = 1;
        // Tournament tables play without asking the user to be ready for the first hand.
        bool seatWithoutReady = false;
        // Set for a table the user only watches: this robot takes the user's seat.
        std::optional<demo_players::Robot> fourthRobot;
        // A tournament's rounds, in order: a hand is dealt only from a round's start until its end. None:
        // hands are dealt at any time.
        struct Round
        {
            QDateTime start;
            QDateTime end;
        };
        std::vector<Round> rounds;
        std::uint32_t seed = 1;
        int robotPauseMs = 900;
        int timeToActMs = 15000;
        int readyTimeMs = 30000;
        // Between two games its state says "hand ended", as after the last one's last hand.
        bool handEndedBetweenGames = false;
    };

    using FrameSink = std::function<void(const std::vector<unsigned char>& frame)>;

    // The outcome of one game, seat by seat (the user's seat first).
    struct GameResult
    {
        std::array<std::int32_t, 4> players{};
        std::array<int, 4> scores{};
        // Hands won on a discard: +1 for the winner of each, -1 for the player who fed him.
        std::array<int, 4> feedings{};
    };

    // Not owned; the clock must outlive the table.
    RobotTable(const Settings& settings, Clock& clock, FrameSink sink, QObject* parent = nullptr);
    ~RobotTable() override;

    const Settings& settings() const { return settings_; }

    // After the join reply: the table's state, then the seat offer (or the first hand).
    void seatPlayer();
    // After the watch reply of a watched table: its state, then its play (the first hand starts
    // after a robot's pause when none is under way).
    void showToWatcher();
    bool isWatched() const { return settings_.fourthRobot.has_value(); }
    // The table's state again, as the user gets it when he comes back to the seat kept for him.
    void sendState() { sendGameData(); }
    // The next game's ready request again, while the user's ready time runs: as he comes back to the seat kept
    // for him between two games.
    void askReadyAgain();
    void setHandEndedBetweenGames(bool handEnded) { settings_.handEndedBetweenGames = handEnded; }
    // One game message of the user to this table: the nested frame of its transport, length included.
    void receive(std::span<const unsigned char> frame);
    // The user's time to act (or to get ready) runs out now.
    void expireTimeToAct();
    // Ends the table's play at once (the user left): no timer fires and nothing is sent any more.
    void stop();

    // What the server knows, for tests that compare the client's picture with it.
    std::vector<int> handOf(std::int32_t playerId) const;
    int liveTiles() const { return liveTiles_; }
    int deadWallTiles() const { return deadTiles_; }

    bool isHandInPlay() const { return phase_ == Phase::Turn || phase_ == Phase::Claims; }
    // A tournament table after its last round's last hand: it deals no more.
    bool areRoundsOver() const { return roundsOver_; }
    // From the first hand of a game until its last hand has ended.
    bool isGameInProgress() const { return gameInProgress_; }
    int handsStarted() const { return handsStarted_; }
    int mahjongs() const { return mahjongs_; }
    int washouts() const { return washouts_; }
    // Claims made by anyone, and the user's own claims and concealed kongs.
    int claims() const { return claims_; }
    int userMelds() const { return userMelds_; }

Q_SIGNALS:
    void note(const QString& line);
    void handEnded(bool washout);
    void gameEnded(const RobotTable::GameResult& result);
    // A game's first hand is about to be dealt; a listener may end the table (the user cannot pay for it).
    void gameStarting();
    // The user let the seat offer run out; the table has kicked him and is over.
    void seatExpired();
    // A tournament table's last round has ended with its last hand: the standing of its seats (the
    // user's seat first), by the scores of the game under way.
    void roundsEnded(const RobotTable::GameResult& standing);

private:
    enum class Phase { Idle, SeatOffered, BetweenHands, Turn, Claims, HandOver };

    struct Meld
    {
        game_protocol::meld_type type;
        int tile;
        int visibility;
        std::int32_t claimedFrom;
        std::uint8_t claimedPosition;
    };

    struct Seat
    {
        std::int32_t id = 0;
        std::string name;
        bool robot = true;
        std::vector<int> hand;
        std::vector<Meld> melds;
        std::vector<int> bonus;
        std::vector<int> discards;
        int lastDrawn = -1;
        bool ready = false;
        int roundScore = 0;
        int wins = 0;
    };

    struct Claim
    {
        enum Kind { None, Chow, Pong, Kong, Mahjong };
        Kind kind = None;
        int seat = -1;
        // A chow's lowest tile, else the claimed tile.
        int tile = 0;
    };

    static constexpr int user = 0;
    // Whether the seat is the user's own (a watched table has none).
    bool isUser(int seat) const { return seat == user && !seats_[user].robot; }

    template<class M>
    void send(const M& message);
    template<class M>
    void sendPlatform(const M& packet);
    game_protocol::timeout_type timeFromNow(int milliseconds) const;
    int windOf(int seat) const { return (seat - dealer_ + 4) % 4; }
    int next(int seat) const { return (seat + 1) % 4; }

    // Seating and readiness.
    void sendGameData();
    void askReady();
    void onReady(int seat);
    void advanceReadiness();
    void readyTimeExpired();

    // The hand.
    void startHand();
    // Outside the rounds of a tournament table: the deal waits for the next round's start (none comes
    // after the last round), and true.
    bool waitForRound();
    // A tournament table's hand ended: whether the round under way still runs at that time, so that a hand
    // dealt by then follows in it.
    bool roundRunsUntil(const QDateTime& time) const;
    // The hand that ended was its round's last: the next waits for the next round without a ready
    // question, or, after the last round, the rounds are over.
    void endRound();
    // No hand follows any more: the table stops and tells its seats' standing.
    void finishRounds();
    // The seats' scores and feedings in the game under way, or the one just ended.
    GameResult standing() const;
    void buildWall();
    int drawLive();
    bool canDrawDead(int count) const;
    // Replacement tiles, counted off the walls as the client counts one draw of that many tiles.
    std::vector<int> drawDead(int count);
    void sendDraw(int seat, const std::vector<int>& tiles, bool fromDeadWall);
    // Declares the bonus tiles in the hand and draws their replacements; false when the wall ran out.
    bool replaceBonusTiles(int seat);
    void drawFor(int seat);
    void beginTurn(int seat, bool drew);
    std::vector<game_protocol::meld_suggestion> ownDrawOffers(int seat) const;
    std::vector<game_protocol::meld_suggestion> claimOffers(int seat, int discarder, int tile) const;
    void robotTurn();
    int robotDiscard(int seat) const;
    Claim robotClaim(int seat, const std::vector<game_protocol::meld_suggestion>& offers);
    void discard(int seat, int tile);
    void concealedKong(int seat, int tile);
    // The replacement tile of a kong, then the seat's turn again.
    void drawAfterKong(int seat);
    void userClaim(Claim::Kind kind, int tile);
    void resolveClaims();
    void applyClaim(const Claim& claim);
    void win(int seat, int winningTile, bool selfDrawn);
    void washout();
    void endHand(const game_protocol::end_hand& end);
    std::vector<game_protocol::tile_group> tileGroups(int seat, int winningTile, bool winner) const;
    int handPoints(int seat, int winningTile, bool selfDrawn, std::vector<game_protocol::score_tuple>& points) const;
    void refuse(const std::string& why);

    // Readers of the user's messages.
    void onUserMessage(styx_istream& in);

    Settings settings_;
    Clock& clock_;
    FrameSink sink_;
    std::mt19937 random_;
    std::unique_ptr<Clock::Timer> robotTimer_;
    std::unique_ptr<Clock::Timer> actTimer_;
    std::unique_ptr<Clock::Timer> readyTimer_;
    std::array<Seat, 4> seats_;
    Phase phase_ = Phase::Idle;
    std::deque<int> wall_;
    int liveTiles_ = 0;
    int deadTiles_ = 0;
    int deadWallPosition_ = 4;
    std::int64_t handId_ = 0;
    int dealer_ = 0;
    int handsInGame_ = 0;
    int handsStarted_ = 0;
    // The seat to act, and whether it drew (so self-drawn offers apply).
    int current_ = 0;
    bool drew_ = false;
    // The discard awaiting claims.
    int discarder_ = -1;
    int discardTile_ = 0;
    std::vector<game_protocol::meld_suggestion> userOffers_;
    bool userDeciding_ = false;
    bool robotsDeciding_ = false;
    Claim userChoice_;
    std::vector<Claim> robotChoices_;
    int mahjongs_ = 0;
    int washouts_ = 0;
    int claims_ = 0;
    int userMelds_ = 0;
    bool gameInProgress_ = false;
    std::array<int, 4> feedings_{};
    bool roundsOver_ = false;
    // When the ready time asked last runs out (ms since the epoch).
    std::int64_t readyBy_ = 0;
};
