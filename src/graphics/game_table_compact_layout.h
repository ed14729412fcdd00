#pragma once
// The compact table: the four seats' discards in one block, a short wall stub under it, the melds
// and concealed hands around the block, the own hand below.

#include "graphics/game_table_layout.h"

class GameTableCompactLayout : public GameTableLayout
{
public:
    // Puts a compact wall in the host.
    explicit GameTableCompactLayout(GameTableHost& host);

    QSize minimumSize() const override;
    void layout() override;
};
