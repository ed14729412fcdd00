#pragma once
// One declared meld of a player.

#include "game_values/meld.h"
#include "game_values/tile.h"

#include <QMetaType>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class QDebug;

struct meld_tuple
{
    meld type = CHOW;
    // The server's visibility 0, 1 or 2; with 0 every tile of the meld is shown face up.
    int concealed = 0;
    // The lowest tile of a chow, the repeated tile otherwise.
    ::tile tile;
    // Whose discard the meld took; -1 when it took none.
    std::int32_t claimedFrom = -1;
    // The claimed tile's code minus the meld's first tile; 255 when not given.
    std::uint8_t claimedPosition = 255;

    bool operator==(const meld_tuple&) const = default;
};

// "Meld<TYPE TILE concealed:N>".
std::string meld_tuple_to_string(const meld_tuple& m);
// "Melds<" the melds joined by "," ">".
std::ostream& operator<<(std::ostream& out, const std::vector<meld_tuple>& melds);
QDebug operator<<(QDebug debug, const std::vector<meld_tuple>& melds);

Q_DECLARE_METATYPE(meld_tuple)
Q_DECLARE_METATYPE(std::vector<meld_tuple>)
