#pragma once
// Index and vertex gathering for the device's batches. Every function writes only where it is told;
// the callers have checked that the room is there.
#include <cstdint>

#include "Runtime/Objects/Geometry/VertexLayout.h"

class Matrix4x4f;
struct SpriteVertex;

// Indices a strip gains beyond its own when it joins a batch that already holds indices: the
// degenerate pair, and one more when its count is odd so every strip starts with the same winding.
uint32_t GetStripJoinExtra(uint32_t batchIndexCount, uint32_t count);

// Appends count indices to scratch[indexCount], joining strips as above; indexCount grows by what
// was written.
void AppendStaticBatchIndices(uint16_t* scratch, uint32_t& indexCount, const uint16_t* source, uint32_t count,
                              bool strip);

// Writes the indices at byteOffset of source plus (batchVertexTotal - firstVertex); a strip joins
// the batch as above when batchVertexTotal is not 0. Answers the number written.
uint32_t CopyBatchIndicesWithOffset(uint16_t* destination, const uint16_t* source, uint32_t byteOffset, uint32_t count,
                                    uint32_t firstVertex, uint32_t batchVertexTotal, bool strip);

// The masked channels of vertexCount vertices from firstVertex, transformed, in the default layout.
// Answers the vertex count.
uint32_t BatchMeshVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexBufferData& vertices,
                           uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);

// Sprite vertices transformed into vertexDestination, and the indices plus batchVertexTotal into
// indexDestination.
void BatchSpriteVertices(uint8_t* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                         const Matrix4x4f& matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount, uint32_t color, uint32_t batchVertexTotal);

// The channels of the mask that the vertex data lacks.
uint32_t GetMissingChannels(const VertexBufferData& vertices, uint32_t channelMask);
