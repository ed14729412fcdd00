#pragma once
// A seat's claim image as the table layouts place it; the game window's claim images implement it.

#include <QGraphicsPixmapItem>

class ClaimImageItem : public QGraphicsPixmapItem
{
public:
    // Centred on the item's position rather than beside it on the seat's side.
    virtual void setCentered(bool centered) = 0;
    virtual void setGameScale(double scale) = 0;
};
