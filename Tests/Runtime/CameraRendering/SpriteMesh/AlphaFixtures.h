/*
 * Paints small RGBA pictures from a coverage predicate, so that a sprite mesh test can state its
 * alpha as a shape. PaintAlpha asks the predicate once at each pixel centre, Disc and Ring build
 * such predicates, and Solid reads the painted alpha back when a mesh is compared with the
 * picture.
 */
#pragma once
// Alpha pictures for the sprite mesh tests: RGBA pixels, row 0 first, opaque where a shape covers
// the pixel centre.
#include <cmath>
#include <functional>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"

struct AlphaPicture
{
    int width = 0, height = 0;
    std::vector<ColorRGBA32> pixels;

    // There is no bounds check: x and y must lie inside the picture.
    bool Solid(int x, int y) const { return pixels[size_t(x + y * width)].a != 0; }
};

inline AlphaPicture PaintAlpha(int width, int height, const std::function<bool(float x, float y)>& covers)
{
    AlphaPicture picture;
    picture.width = width;
    picture.height = height;
    // Rows are the outer loop because Solid finds a pixel at x + y * width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(covers(float(x) + 0.5f, float(y) + 0.5f) ? ColorRGBA32(200, 100, 50, 255)
                                                                              : ColorRGBA32(0, 0, 0, 0));
    return picture;
}

inline std::function<bool(float, float)> Disc(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) <= radius; };
}

inline std::function<bool(float, float)> Ring(float cx, float cy, float inner, float outer)
{
    return [=](float x, float y)
    {
        const float d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    };
}
