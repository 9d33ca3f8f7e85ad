#pragma once
// Camera-facing ribbon geometry for line and trail renderers. For every point of a world-space
// polyline BuildLineStrip writes two vertices into a locked dynamic-buffer chunk, offset to either
// side across the view in camera space; the caller draws them as a non-indexed triangle strip with
// the device's world matrix set to the camera-to-world matrix. Pure: no allocation, any thread.
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

// The 24-byte vertex of channel mask 13 (position, colour, first texture coordinate).
struct LineStripVertex
{
    Vector3f position; // camera space
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(LineStripVertex) == 24, "a strip vertex is 24 bytes");

struct LineParameters
{
    static constexpr int kColorTableSize = 5;

    // Per draw: 2 × count vertices are written here.
    LineStripVertex* outVertices = nullptr;
    // Per draw: min x, y, z then max x, y, z, widened by every input point (not by the widths).
    float* bounds = nullptr;
    // Null: start and end colour are blended; else five colours spread evenly along the line.
    const ColorRGBA32* colorTable = nullptr;
    ColorRGBA32 startColor;
    ColorRGBA32 endColor;
    // Per draw: only its affine part is used.
    Matrix4x4f worldToCamera; // identity until set
    float startWidth = 1.0f;  // full ribbon width at the first point, world units
    float endWidth = 1.0f;
};

// count >= 2 (callers return before otherwise). Widths and colours follow the point index, not the
// distance along the line; each point faces along its forward segment (the last along the last one).
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count);
