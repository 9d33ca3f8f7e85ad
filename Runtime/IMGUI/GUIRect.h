#pragma once
// A rectangle in GUI space: pixels, origin at the top left of the screen, y downwards. Laid out as the
// managed Rect (x, y, width, height floats), so bindings pass it by reference as it stands.
struct GUIRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    GUIRect() = default;
    GUIRect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    // Left and top edges inclusive, right and bottom exclusive.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const GUIRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const GUIRect& o) const { return !(*this == o); }
};
