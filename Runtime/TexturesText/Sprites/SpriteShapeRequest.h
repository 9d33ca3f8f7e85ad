#pragma once
// What sprite code hands the sprite mesh generator and what it gets back, in pixels of the region
// (x to the right, y along the rows, row 0 first).
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"

struct ColorRGBA32;

struct SpriteShapeRequest
{
    const ColorRGBA32* pixels = nullptr; // width x height, packed rows
    int width = 0;
    int height = 0;
    float detail = 0; // generator detail: 0 keeps every traced vertex, 1 the fewest; < 0 automatic
    uint8_t alphaTolerance = 0;
    bool holeDetection = false;
    int extrude = 1; // pixels the solid area grows by, 1..32
    bool wantMesh = false;
};

struct SpriteShapeResult
{
    std::vector<std::vector<Vector2f>> paths;
    // Filled only when a mesh was asked for; indices are a triangle list into vertices.
    std::vector<Vector2f> vertices;
    std::vector<uint32_t> indices;
    bool hasBounds = false;         // false: there were no outlines
    float bounds[4] = {0, 0, 0, 0}; // x, y, width, height
};
