#pragma once
// Where a seat sits on the screen relative to the viewer.

#include <QMetaType>

enum orientation : int { BOTTOM = 0, RIGHT = 1, TOP = 2, LEFT = 3 };

// "BOTTOM", "RIGHT", "TOP" or "LEFT" for the log; "<undefined>" for any other value.
const char* orientation_name(int o);

Q_DECLARE_METATYPE(orientation)
