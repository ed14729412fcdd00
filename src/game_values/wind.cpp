/*
 * Turns wind values into text: a fixed English name for the log and two translated wordings for
 * display, each chosen by a switch over the four winds.
 */
#include "game_values/wind.h"

#include <QCoreApplication>

// Takes an int rather than a wind, so a number outside 0 to 3 can be logged too.
const char* wind_name(int w)
{
    switch (w) {
    case EAST: return "EAST";
    case SOUTH: return "SOUTH";
    case WEST: return "WEST";
    case NORTH: return "NORTH";
    default: return "<undefined>";
    }
}

QString wind_text(wind w)
{
    switch (w) {
    case EAST: return QCoreApplication::translate("Mahjong", "East");
    case SOUTH: return QCoreApplication::translate("Mahjong", "South");
    case WEST: return QCoreApplication::translate("Mahjong", "West");
    case NORTH: return QCoreApplication::translate("Mahjong", "North");
    }
    // A value outside the enum ends here with a null string.
    return QString();
}

QString prevalent_wind_text(wind w)
{
    switch (w) {
    case EAST: return QCoreApplication::translate("Mahjong", "Prevalent wind: East");
    case SOUTH: return QCoreApplication::translate("Mahjong", "Prevalent wind: South");
    case WEST: return QCoreApplication::translate("Mahjong", "Prevalent wind: West");
    case NORTH: return QCoreApplication::translate("Mahjong", "Prevalent wind: North");
    }
    return QString();
}
