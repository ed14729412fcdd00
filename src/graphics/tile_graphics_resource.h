#pragma once
// One choice of tile design: its display name (translated in the context "TileGraphics") and the
// resource path of its file.

#include <QString>

struct TileGraphicsResource
{
    QString name;
    QString path;
};
