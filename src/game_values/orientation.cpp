#include "game_values/orientation.h"

const char* orientation_name(int o)
{
    switch (o) {
    case BOTTOM: return "BOTTOM";
    case RIGHT: return "RIGHT";
    case TOP: return "TOP";
    case LEFT: return "LEFT";
    default: return "<undefined>";
    }
}
