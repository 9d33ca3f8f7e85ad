/*
 * Fills caller-owned buffers from upload data, copying a vertex stream byte for byte or expanding
 * quads into triangle indices.
 */
#include "Runtime/Objects/Geometry/VBOUtility.h"

#include <algorithm>
#include <cstring>

void CopyVertexStream(const VertexBufferData& data, void* dest, int stream)
{
    if (!data.data)
        return;
    const VertexStreamRecord& record = data.streams[stream];
    std::memcpy(dest, data.data + record.offset, (size_t)data.vertexCount * record.stride);
}

uint16_t* ConvertQuadIndices(uint16_t* dest, int destBytes, const uint16_t* quads, int quadCount)
{
    // Six 16-bit indices take 12 bytes: 30 bytes hold 2 of 5 quads, and a negative count gives 0.
    const int count = std::max(0, std::min(destBytes / 12, quadCount));
    for (int q = 0; q < count; ++q, quads += 4)
    {
        *dest++ = quads[0];
        *dest++ = quads[1];
        *dest++ = quads[2];
        *dest++ = quads[0];
        *dest++ = quads[2];
        *dest++ = quads[3];
    }
    return dest;
}
