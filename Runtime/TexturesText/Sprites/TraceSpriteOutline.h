#pragma once
// Replaces the polygon's paths by the outlines traced from the sprite's texture pixels (sprite units
// around the pivot, no extrusion), then moves every point by offset. detail 0..1 (1 the most points),
// alphaTolerance 0..255 (clamped), holeDetection keeps the inner outlines as paths of their own. Pixels
// that cannot be read log the sprite's message and leave no path. Needs the sprite mesh generator in
// the texture services (the camera-rendering library installs it). Main thread.
class Polygon2D;
class Sprite;
struct Vector2f;

void TraceSpriteOutline(Polygon2D& polygon, const Sprite& sprite, const Vector2f& offset, float detail,
                        int alphaTolerance, bool holeDetection);
