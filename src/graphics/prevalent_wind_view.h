#pragma once
// The marker of the round's prevalent wind; unlike the seat markers it never turns.

#include "graphics/wind_marker.h"

class PrevalentWindView : public WindMarker
{
public:
    PrevalentWindView();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QString windText(int wind) const override;
};
