#pragma once
// What a tile casts: the outline of its footprint on the table and how high it stands. Kept in a
// caster's item data so that the shadowed groups can gather it.

#include <QMetaType>
#include <QPolygonF>

struct ShadowGeometry
{
    QPolygonF polygon;
    int height = 0;
};

// Registers ShadowGeometry under its name, once; safe to call from any thread.
void registerShadowGeometryMetaType();

Q_DECLARE_METATYPE(ShadowGeometry)
