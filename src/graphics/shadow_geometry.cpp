/*
 * Registers the shadow meta-type once, however often it is called.
 */
#include "graphics/shadow_geometry.h"

void registerShadowGeometryMetaType()
{
    static const int id = qRegisterMetaType<ShadowGeometry>("ShadowGeometry");
    Q_UNUSED(id);
}
