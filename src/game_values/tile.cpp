#include "game_values/tile.h"

#include "base/utils.h"
#include "game_values/debug_text.h"

#include <QCoreApplication>

#include <ostream>

namespace {

constexpr const char* suitWords[] = {"BAMBOO", "CHARACTER", "CIRCLE"};
constexpr const char* windWords[] = {"EAST", "SOUTH", "WEST", "NORTH"};
constexpr const char* dragonWords[] = {"GREEN", "RED", "WHITE"};
constexpr const char* flowerWords[] = {"PLUM BLOSSOM", "ORCHID", "CHRYSANTHEMUM", "BAMBOO"};
constexpr const char* seasonWords[] = {"SPRING", "SUMMER", "AUTUMN", "WINTER"};

QString suitName(int suit)
{
    switch (suit) {
    case 0: return QCoreApplication::translate("Mahjong", "Bamboo", "suit");
    case 1: return QCoreApplication::translate("Mahjong", "Character");
    default: return QCoreApplication::translate("Mahjong", "Circle");
    }
}

QString flowerName(int index)
{
    switch (index) {
    case 0: return QCoreApplication::translate("Mahjong", "Plum blossom");
    case 1: return QCoreApplication::translate("Mahjong", "Orchid");
    case 2: return QCoreApplication::translate("Mahjong", "Chrysanthemum");
    default: return QCoreApplication::translate("Mahjong", "Bamboo", "flower");
    }
}

QString seasonName(int index)
{
    switch (index) {
    case 0: return QCoreApplication::translate("Mahjong", "Spring");
    case 1: return QCoreApplication::translate("Mahjong", "Summer");
    case 2: return QCoreApplication::translate("Mahjong", "Autumn");
    default: return QCoreApplication::translate("Mahjong", "Winter");
    }
}

QString windTileName(int index)
{
    switch (index) {
    case 0: return QCoreApplication::translate("Mahjong", "East Wind");
    case 1: return QCoreApplication::translate("Mahjong", "South Wind");
    case 2: return QCoreApplication::translate("Mahjong", "West Wind");
    default: return QCoreApplication::translate("Mahjong", "North Wind");
    }
}

QString dragonTileName(int index)
{
    switch (index) {
    case 0: return QCoreApplication::translate("Mahjong", "Green Dragon");
    case 1: return QCoreApplication::translate("Mahjong", "Red Dragon");
    default: return QCoreApplication::translate("Mahjong", "White Dragon");
    }
}

tile_vector copies(tile t, std::size_t count)
{
    return tile_vector(count, t);
}

} // namespace

std::string tile_to_string(tile t)
{
    const int code = t.code();
    if (t.isConcealed())
        return "CONCEALED";
    if (t.isSuit())
        return std::string(suitWords[t.suit()]) + ' ' + std::to_string(t.number());
    if (t.isWind())
        return std::string(windWords[code - 27]) + " WIND";
    if (t.isDragon())
        return std::string(dragonWords[code - 31]) + " DRAGON";
    if (t.isFlower())
        return flowerWords[code - 34];
    if (t.isSeason())
        return seasonWords[code - 38];
    return "UNKNOWN TILE " + std::to_string(code);
}

std::ostream& operator<<(std::ostream& out, tile t)
{
    return out << tile_to_string(t);
}

std::ostream& operator<<(std::ostream& out, const tile_vector& tiles)
{
    const char* separator = "";
    for (const tile t : tiles) {
        out << separator << t;
        separator = ",";
    }
    return out;
}

QDebug operator<<(QDebug debug, tile t)
{
    return writeDebugText(debug, t);
}

QDebug operator<<(QDebug debug, const tile_vector& tiles)
{
    return writeDebugText(debug, tiles);
}

QString tile_text(tile t)
{
    const int code = t.code();
    if (t.isSuit())
        return QCoreApplication::translate("Mahjong", "%1 %L2", "Suit and number, e.g. Bamboo 7")
            .arg(suitName(t.suit()))
            .arg(t.number());
    if (t.isFlower())
        return QCoreApplication::translate("Mahjong", "%1 %L2", "Flower and number, e.g. Orchid 3")
            .arg(flowerName(code - 34))
            .arg(code - 33);
    if (t.isSeason())
        return QCoreApplication::translate("Mahjong", "%1 %L2", "Season and number, e.g. Winter 2")
            .arg(seasonName(code - 38))
            .arg(code - 37);
    if (t.isWind())
        return windTileName(code - 27);
    if (t.isDragon())
        return dragonTileName(code - 31);
    if (t.isConcealed())
        return QCoreApplication::translate("Mahjong", "Concealed");
    return undefinedText();
}

tile_vector chow_tiles(tile first)
{
    return {first, first + 1, first + 2};
}

tile_vector pong_tiles(tile t)
{
    return copies(t, 3);
}

tile_vector kong_tiles(tile t)
{
    return copies(t, 4);
}

tile_vector pair_tiles(tile t)
{
    return copies(t, 2);
}
