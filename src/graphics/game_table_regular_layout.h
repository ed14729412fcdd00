#pragma once
// The regular table: the square wall in the middle, the discards inside the square, the melds
// and concealed hands outside it, the own hand below.

#include "graphics/game_table_layout.h"

class GameTableRegularLayout : public GameTableLayout
{
public:
    // Puts a square wall in the host.
    explicit GameTableRegularLayout(GameTableHost& host);

    QSize minimumSize() const override;
    void layout() override;
};
