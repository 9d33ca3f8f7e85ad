/*
 * Empties the polygon, lets the sprite trace its outline into it and shifts the resulting points
 * in place.
 */
#include "Runtime/TexturesText/Sprites/TraceSpriteOutline.h"

#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"

void TraceSpriteOutline(Polygon2D& polygon, const Sprite& sprite, const Vector2f& offset, float detail,
                        int alphaTolerance, bool holeDetection)
{
    // Needed because GenerateShape can return without touching the polygon, which would leave the
    // old paths in place.
    polygon.Clear();
    // Clamped before narrowing, since 256 would otherwise wrap to 0.
    const uint8_t tolerance = uint8_t(alphaTolerance < 0 ? 0 : alphaTolerance > 255 ? 255 : alphaTolerance);
    sprite.GenerateOutline(detail, tolerance, holeDetection, polygon, 0);
    if (offset.x == 0 && offset.y == 0)
        return;
    for (Polygon2D::Path& path : polygon.GetPaths())
        for (Vector2f& point : path)
        {
            point.x += offset.x;
            point.y += offset.y;
        }
}
