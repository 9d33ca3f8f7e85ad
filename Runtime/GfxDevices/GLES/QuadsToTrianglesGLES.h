#pragma once
// GLES draws no quads: each quad (a, b, c, d) of 16-bit indices becomes the triangles (a, b, c) and
// (a, c, d). Shared by the ES 2 and ES 3 vertex buffers.
#include <cstdint>
#include <vector>

// Resizes triangles to quadCount × 6 indices and fills it.
void ConvertQuadsToTriangles(const uint16_t* quads, uint32_t quadCount, std::vector<uint16_t>& triangles);
