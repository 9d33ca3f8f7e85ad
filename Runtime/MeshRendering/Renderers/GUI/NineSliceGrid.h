#pragma once
// The textured screen quad of GUI textures, cut into nine cells by four pixel borders so that the
// corners keep their size however the rectangle is stretched: 16 vertices (row by row, four columns)
// and 54 indices, in the layout of the device's dynamic buffer (position, colour, first uv). Pure.
#include <cstdint>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"

struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24, "a GUI vertex is 24 bytes");

struct NineSliceBorders
{
    int left = 0, right = 0, top = 0, bottom = 0; // pixels
};

enum NineSliceRowOrder
{
    // Rows from y up to y + height, v from 0 to 1 (GUI texture components).
    kRowsUpward,
    // Rows from y + height down to y, v from src.y to src.y + src.height (immediate-mode drawing).
    kRowsDownward,
};

static constexpr int kNineSliceVertexCount = 16;
static constexpr int kNineSliceIndexCount = 54;

// Screen positions are rounded to whole pixels (floor of v + 0.5); textureWidth and textureHeight
// are the texture's data size, by which the borders become texture coordinates.
void BuildNineSliceGrid(const Rectf& screen, const Rectf& source, const NineSliceBorders& borders, int textureWidth,
                        int textureHeight, ColorRGBA32 color, NineSliceRowOrder order, GUIVertex* vertices,
                        uint16_t* indices);
