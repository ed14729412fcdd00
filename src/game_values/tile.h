#pragma once
// One mahjong tile as the client and the game server number it.

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class QDebug;

// A tile code: 0-8 Bamboo, 9-17 Character, 18-26 Circle (1 to 9 each), 27-30 the winds East to
// North, 31-33 the Green, Red and White dragons, 34-37 the flowers, 38-41 the seasons, and 255 a
// face-down tile whose face the client does not know. Codes 42 to 254 are no tiles.
class tile
{
public:
    static constexpr std::uint8_t concealed_code = 255;
    static constexpr std::uint8_t last_face_code = 41;

    constexpr tile() = default;
    constexpr explicit tile(std::uint8_t code) : code_(code) {}

    constexpr std::uint8_t code() const { return code_; }

    constexpr bool isSuit() const { return code_ <= 26; }
    constexpr bool isWind() const { return code_ >= 27 && code_ <= 30; }
    constexpr bool isDragon() const { return code_ >= 31 && code_ <= 33; }
    constexpr bool isFlower() const { return code_ >= 34 && code_ <= 37; }
    constexpr bool isSeason() const { return code_ >= 38 && code_ <= 41; }
    constexpr bool isFace() const { return code_ <= last_face_code; }
    constexpr bool isConcealed() const { return code_ == concealed_code; }
    // A face or the face-down tile: every code the client may store and index tables with.
    constexpr bool isValid() const { return isFace() || isConcealed(); }

    // Suit 0 Bamboo, 1 Character, 2 Circle; number 1 to 9. Meaningful for suit tiles only.
    constexpr int suit() const { return code_ / 9; }
    constexpr int number() const { return code_ - 9 * suit() + 1; }

    // The tile `steps` codes further on (the next tiles of a run).
    constexpr tile operator+(int steps) const { return tile(static_cast<std::uint8_t>(code_ + steps)); }

    // Tiles order by their code read as a signed byte, so the face-down tile sorts first.
    friend constexpr bool operator==(tile a, tile b) { return a.code_ == b.code_; }
    friend constexpr std::strong_ordering operator<=>(tile a, tile b)
    {
        return static_cast<std::int8_t>(a.code_) <=> static_cast<std::int8_t>(b.code_);
    }

private:
    std::uint8_t code_ = concealed_code;
};

using tile_vector = std::vector<tile>;

// Upper-case debug text for the log, never translated: "BAMBOO 7", "EAST WIND", "CONCEALED".
std::string tile_to_string(tile t);
std::ostream& operator<<(std::ostream& out, tile t);
// The tiles' debug texts joined by ",".
std::ostream& operator<<(std::ostream& out, const tile_vector& tiles);
QDebug operator<<(QDebug debug, tile t);
QDebug operator<<(QDebug debug, const tile_vector& tiles);

// The tile's display name, translated in the context "Mahjong": "Bamboo 7", "East Wind".
QString tile_text(tile t);

// The tiles of a meld of the given kind: a run from its lowest tile, or copies of one tile.
tile_vector chow_tiles(tile first);
tile_vector pong_tiles(tile t);
tile_vector kong_tiles(tile t);
tile_vector pair_tiles(tile t);

Q_DECLARE_METATYPE(tile)
Q_DECLARE_METATYPE(tile_vector)
