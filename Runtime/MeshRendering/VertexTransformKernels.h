#pragma once
// Kernels that write transformed copies of vertices, tightly packed, into a batching buffer. Source
// positions, copied bytes and tangents are read with one source stride; each vertex writes
// M * (p, 1), then M3 * n (the normal follows the position in the source), then the copied bytes
// (colour, uv, uv2 as they lie in the source), then (M3 * t.xyz, t.w). Normals and tangents are not
// renormalised. The loop processes at least one vertex: never pass an empty range. Pure functions.
#include <cstdint>

class Matrix4x4f;

typedef void (*TransformVerticesKernel)(const void* positions, const void* positionsEnd, const void* copied,
                                        const Matrix4x4f& matrix, void* destination, int sourceStride);
typedef void (*TransformVerticesTangentKernel)(const void* positions, const void* positionsEnd, const void* copied,
                                               const Matrix4x4f& matrix, void* destination, int sourceStride,
                                               const void* tangents);

// Each table holds six members for 0, 4, 8, 12, 16 and 20 copied bytes.
extern const TransformVerticesKernel kTransformPositions[6];
extern const TransformVerticesKernel kTransformPositionsNormals[6];
extern const TransformVerticesTangentKernel kTransformPositionsNormalsTangents[6];

// The table index for the optional channels between normal and tangent: 0 none, 1 colour, 2 uv,
// 3 colour and uv, 4 uv and uv2, 5 all three. Colour and uv2 without uv has no member (-1).
int GetTransformKernelIndex(bool hasColor, bool hasUV0, bool hasUV1);

// Sprite vertices (position, then two texture coordinates; stride 20) with one colour for all:
// plain writes position, colour, uv (24 bytes); the normal form adds -(column 2 of M) after the
// position (36); the tangent form also adds (column 0 of M, -1) at the end (52).
typedef void (*TransformSpriteKernel)(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                      void* destination, uint32_t color);
void TransformSpriteVerticesPlain(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                  void* destination, uint32_t color);
void TransformSpriteVerticesNormals(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                    void* destination, uint32_t color);
void TransformSpriteVerticesNormalsTangents(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                            void* destination, uint32_t color);
