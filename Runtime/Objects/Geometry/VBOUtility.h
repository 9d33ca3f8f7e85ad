#pragma once
// Small copies the devices' vertex buffers share when they take an upload.
#include <cstdint>

#include "Runtime/Objects/Geometry/VertexLayout.h"

// Copies vertexCount x stride bytes of the stream to dest; nothing when the data pointer is null.
void CopyVertexStream(const VertexBufferData& data, void* dest, int stream);
// Quads (a, b, c, d) as the triangles (a, b, c) and (a, c, d). Converts the quads that fit in
// destBytes and drops the rest; returns the position after the last index written.
uint16_t* ConvertQuadIndices(uint16_t* dest, int destBytes, const uint16_t* quads, int quadCount);
