/*
 * Transforms runs of vertices by a matrix and writes them tightly packed. Two template loops do
 * the work: one for mesh vertices with optional normals, copied bytes and tangents, the other for
 * sprites with a single colour. Their instantiations are reached through function tables, indexed
 * by GetTransformKernelIndex, and through three named sprite functions. The kernels keep no state
 * and check no sizes, so the caller must provide a destination large enough for every vertex.
 */
#include "Runtime/MeshRendering/VertexTransformKernels.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/VertexBytes.h"

namespace
{
// Writes and moves past.
inline void Append3(uint8_t*& out, const Vector3f& v)
{
    Store3(out, v);
    out += 12;
}

// Each vertex writes 12 bytes of position, 12 more with a normal, kCopied bytes, and 16 with a
// tangent: 52 for normal, tangent and 12 copied bytes. With kCopied 0 or kTangents false the
// matching pointer is not read, so the wrappers can pass null tangents.
template <bool kNormals, bool kTangents, int kCopied>
void TransformKernel(const void* positions, const void* positionsEnd, const void* copied, const Matrix4x4f& m,
                     void* destination, int stride, const void* tangents)
{
    const uint8_t* p = static_cast<const uint8_t*>(positions);
    const uint8_t* end = static_cast<const uint8_t*>(positionsEnd);
    const uint8_t* c = static_cast<const uint8_t*>(copied);
    const uint8_t* t = static_cast<const uint8_t*>(tangents);
    uint8_t* out = static_cast<uint8_t*>(destination);
    do
    {
        Append3(out, m.MultiplyPoint3(Load3(p)));
        if (kNormals)
            Append3(out, m.MultiplyVector3(Load3(p + 12)));
        if (kCopied)
        {
            std::memcpy(out, c, kCopied);
            out += kCopied;
            // Steps by the source stride, not by kCopied, because the copied bytes sit inside
            // interleaved vertices.
            c += stride;
        }
        if (kTangents)
        {
            Append3(out, m.MultiplyVector3(Load3(t)));
            // The tangent's fourth component is copied unchanged; the matrix applies to the first
            // three.
            std::memcpy(out, t + 12, 4);
            out += 4;
            t += stride;
        }
        p += stride;
    } while (p < end);
}

template <int kCopied>
void Positions(const void* p, const void* end, const void* c, const Matrix4x4f& m, void* d, int stride)
{
    TransformKernel<false, false, kCopied>(p, end, c, m, d, stride, nullptr);
}
template <int kCopied>
void PositionsNormals(const void* p, const void* end, const void* c, const Matrix4x4f& m, void* d, int stride)
{
    TransformKernel<true, false, kCopied>(p, end, c, m, d, stride, nullptr);
}
template <int kCopied>
void PositionsNormalsTangents(const void* p, const void* end, const void* c, const Matrix4x4f& m, void* d, int stride,
                              const void* t)
{
    TransformKernel<true, true, kCopied>(p, end, c, m, d, stride, t);
}

template <bool kNormal, bool kTangent>
void SpriteKernel(const void* source, const void* sourceEnd, const Matrix4x4f& m, void* destination, uint32_t color)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Normal and tangent depend on the matrix alone, so they are worked out once for the whole
    // run. Neither is normalised, so a scale in the matrix shows in their length.
    const Vector3f normal(-m[8], -m[9], -m[10]);
    const float tangent[4] = {m[0], m[1], m[2], -1.0f};
    do
    {
        Append3(out, m.MultiplyPoint3(Load3(in)));
        if (kNormal)
            Append3(out, normal);
        std::memcpy(out, &color, 4);
        // The source holds uv right after the 12-byte position; the output puts the colour between
        // them.
        std::memcpy(out + 4, in + 12, 8);
        out += 12;
        if (kTangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
        in += 20;
    } while (in < end);
}
} // namespace

// Entry i copies 4 * i bytes, which is what makes the computed index valid for all three tables.
const TransformVerticesKernel kTransformPositions[6] = {Positions<0>,  Positions<4>,  Positions<8>,
                                                        Positions<12>, Positions<16>, Positions<20>};
const TransformVerticesKernel kTransformPositionsNormals[6] = {PositionsNormals<0>,  PositionsNormals<4>,
                                                               PositionsNormals<8>,  PositionsNormals<12>,
                                                               PositionsNormals<16>, PositionsNormals<20>};
const TransformVerticesTangentKernel kTransformPositionsNormalsTangents[6] = {
    PositionsNormalsTangents<0>,  PositionsNormalsTangents<4>,  PositionsNormalsTangents<8>,
    PositionsNormalsTangents<12>, PositionsNormalsTangents<16>, PositionsNormalsTangents<20>};

// The index is the number of copied bytes divided by four: a colour counts 1 and each uv set 2.
// Colour and uv give 3 - 0 - 0 + 0 = 3, or 12 bytes; no channels give 3 - 1 - 2 + 0 = 0. Lone uv2
// gives 2, the same 8-byte copy as lone uv. Test for -1 before indexing a table.
int GetTransformKernelIndex(bool hasColor, bool hasUV0, bool hasUV1)
{
    if (hasColor && hasUV1 && !hasUV0)
        return -1;
    return 3 - (hasColor ? 0 : 1) - 2 * (hasUV0 ? 0 : 1) + 2 * (hasUV1 ? 1 : 0);
}

void TransformSpriteVerticesPlain(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                  void* destination, uint32_t color)
{
    SpriteKernel<false, false>(source, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesNormals(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                    void* destination, uint32_t color)
{
    SpriteKernel<true, false>(source, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesNormalsTangents(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                            void* destination, uint32_t color)
{
    SpriteKernel<true, true>(source, sourceEnd, matrix, destination, color);
}
