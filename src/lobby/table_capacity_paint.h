#pragma once
// Draws the seats of a table as a row of icons, taken seats on the right and bots rightmost
// among them.

#include "game_values/table_capacity.h"

#include <Qt>

class QPainter;
class QPalette;
class QRect;

// The palette is not used; it is there for callers that paint item cells.
void paintTableCapacity(const TableCapacity& capacity, QPainter* painter, const QRect& rect, const QPalette& palette,
                        Qt::Alignment alignment);
