/*
 * Cuts each quad along the diagonal from its first to its third corner, so 4 5 6 7 becomes 4 5 6
 * and 4 6 7, with the winding kept.
 */
#include "Runtime/GfxDevices/GLES/QuadsToTrianglesGLES.h"

void ConvertQuadsToTriangles(const uint16_t* quads, uint32_t quadCount, std::vector<uint16_t>& triangles)
{
    // The resize may move the storage, so quads must not point into triangles.
    triangles.resize(size_t(quadCount) * 6);
    uint16_t* out = triangles.data();
    for (uint32_t q = 0; q < quadCount; ++q, quads += 4, out += 6)
    {
        out[0] = quads[0];
        out[1] = quads[1];
        out[2] = quads[2];
        out[3] = quads[0];
        out[4] = quads[2];
        out[5] = quads[3];
    }
}
