#include "game_values/meld_tuple.h"

#include "game_values/debug_text.h"

#include <ostream>

std::string meld_tuple_to_string(const meld_tuple& m)
{
    return "Meld<" + std::string(meld_name(m.type)) + ' ' + tile_to_string(m.tile) + " concealed:"
        + std::to_string(m.concealed) + '>';
}

std::ostream& operator<<(std::ostream& out, const std::vector<meld_tuple>& melds)
{
    out << "Melds<";
    const char* separator = "";
    for (const meld_tuple& m : melds) {
        out << separator << meld_tuple_to_string(m);
        separator = ",";
    }
    return out << '>';
}

QDebug operator<<(QDebug debug, const std::vector<meld_tuple>& melds)
{
    return writeDebugText(debug, melds);
}
