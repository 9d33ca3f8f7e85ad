#pragma once
// Writes transformed copies of mesh or sprite vertices into a batching buffer, tightly packed in the
// engine's channel order. Main thread or a batching job; touches nothing but its arguments.
#include <cstdint>

#include "Runtime/MeshRendering/VertexData.h"

class Matrix4x4f;

// channels: the first element and stride of each of the six channels (null for absent ones). Writes
// per vertex: position M * (p, 1); normal N * n; colour, uv, uv2 copied; tangent (N * t.xyz, t.w), with
// N the 3x3 part of M divided by the length of its first column (unchanged when that length is at most
// 1e-6). multiStream: the channels do not all lie in one interleaved stream. Returns the end of what
// was written.
uint8_t* TransformVertices(const StrideIterator<uint8_t> channels[kMaxVertexChannels], uint8_t* destination,
                           const Matrix4x4f& matrix, int vertexCount, bool multiStream);

// Sprite vertices (20 bytes each: position, uv) with one colour; the normal (0x02) and tangent (0x20)
// bits of channelMask choose whether a normal, and a tangent with it, are written. Returns the end of
// what was written; nothing is written for an empty source.
uint8_t* TransformSpriteVertices(const void* source, uint32_t sourceBytes, const Matrix4x4f& matrix,
                                 uint8_t* destination, uint32_t channelMask, uint32_t color);
