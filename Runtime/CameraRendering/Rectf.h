#pragma once
// An axis-aligned rectangle of floats: origin (x, y) at the bottom left, then width and height.
// Serialized as "Rectf" with the floats "x", "y", "width", "height".
struct Rectf
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Rectf() = default;
    Rectf(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }
    bool operator==(const Rectf& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const Rectf& o) const { return !(*this == o); }
    // Low edges inclusive, high edges exclusive.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

// The overlap of a and b; a size never becomes negative.
Rectf IntersectRects(const Rectf& a, const Rectf& b);

struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rounds the corners to whole pixels (origin by floor(v + 0.5), far edge by truncation).
RectInt RoundRectfToRectInt(const Rectf& rect);
