/*
 * Compares the vertex transform kernels and the batching routine above them with straightforward
 * reference arithmetic. A generated array of interleaved vertices feeds the kernels, which
 * transform positions, normals and tangents and copy colour and uv data as raw bytes into a packed
 * output. Further tests fix the mapping from present channels to a kernel table index, the sprite
 * vertex format, and the agreement of the batching routine's results under both settings of its
 * last flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/MeshRendering/TransformVertices.h"
#include "Runtime/MeshRendering/VertexTransformKernels.h"
#include "Tests/Runtime/MeshRendering/KernelReference.h"

namespace
{
const float kTolerance = 1e-4f;

// One interleaved source vertex of every channel: position, normal, colour, uv, uv2, tangent.
struct SourceVertex
{
    float position[3];
    float normal[3];
    // Colour, uv and uv2 must stay adjacent and in this order, because a kernel copies them as one
    // continuous run of up to 4 + 8 + 8 = 20 bytes.
    uint32_t color;
    float uv[2];
    float uv2[2];
    float tangent[4];
};

// Values depend on both vertex and component, and the sign of normals and of the tangent's w
// alternates, so a wrong stride or offset shows up. Normals are deliberately not of unit length.
std::vector<SourceVertex> MakeSource(int count)
{
    std::vector<SourceVertex> vertices(count);
    for (int v = 0; v < count; ++v)
    {
        SourceVertex& s = vertices[v];
        for (int i = 0; i < 3; ++i)
        {
            s.position[i] = 0.5f * v - i;
            s.normal[i] = 0.1f * (i + 1) * (v % 2 ? 1 : -1);
            s.tangent[i] = 0.2f * i - 0.05f * v;
        }
        s.tangent[3] = v % 2 ? 1.0f : -1.0f;
        s.color = 0xA0B0C0D0u + v;
        s.uv[0] = 0.1f * v;
        s.uv[1] = 0.2f * v;
        s.uv2[0] = -0.3f * v;
        s.uv2[1] = 7.0f + v;
    }
    return vertices;
}

void AppendFloats(std::vector<float>& out, const Vector3f& v)
{
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

TEST(MeshRenderingVertexTransformKernels, EveryMemberOfTheThreeFamiliesMatchesTheReference)
{
    // Copied-byte sizes by table index, and which channels make them up.
    const int kCopied[6] = {0, 4, 8, 12, 16, 20};
    const int count = 3;
    std::vector<SourceVertex> source = MakeSource(count);
    Matrix4x4f m = TestMatrix(1.25f);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(source.data());
    const uint8_t* end = begin + count * sizeof(SourceVertex);
    // The copied block starts at the colour, except for the two uv-only members.
    for (int family = 0; family < 3; ++family)
        for (int index = 0; index < 6; ++index)
        {
            // Index 2 copies 8 bytes (uv) and index 4 copies 16 (uv and uv2). Indices 1, 3 and 5
            // start 4 bytes earlier, at the colour, and index 0 copies nothing, so its offset has
            // no effect.
            const size_t copyOffset =
                index == 2 || index == 4 ? offsetof(SourceVertex, uv) : offsetof(SourceVertex, color);
            std::vector<float> expected;
            for (const SourceVertex& s : source)
            {
                Vector3f p(s.position[0], s.position[1], s.position[2]);
                AppendFloats(expected, m.MultiplyPoint3(p));
                // Family 0 writes positions, family 1 adds normals, and family 2 adds tangents as
                // well.
                if (family >= 1)
                    AppendFloats(expected, m.MultiplyVector3(Vector3f(s.normal[0], s.normal[1], s.normal[2])));
                const uint8_t* copy = reinterpret_cast<const uint8_t*>(&s) + copyOffset;
                for (int w = 0; w < kCopied[index] / 4; ++w)
                {
                    // The float only carries raw bits, colour included; its numeric value has no
                    // meaning here.
                    float word;
                    std::memcpy(&word, copy + 4 * w, 4);
                    expected.push_back(word);
                }
                // In the output the tangent comes after the copied block, although the normal
                // comes before it. With all channels a vertex takes 12 + 12 + 20 + 16 = 60 bytes.
                // The w component is not transformed.
                if (family == 2)
                {
                    AppendFloats(expected, m.MultiplyVector3(Vector3f(s.tangent[0], s.tangent[1], s.tangent[2])));
                    expected.push_back(s.tangent[3]);
                }
            }
            // The spare floats at the end hold a marker that reveals a write beyond the expected
            // size.
            std::vector<float> out(expected.size() + 8, 12345.0f);
            const void* copied = begin + copyOffset;
            if (family == 0)
                kTransformPositions[index](begin, end, copied, m, out.data(), sizeof(SourceVertex));
            else if (family == 1)
                kTransformPositionsNormals[index](begin, end, copied, m, out.data(), sizeof(SourceVertex));
            else
                kTransformPositionsNormalsTangents[index](begin, end, copied, m, out.data(), sizeof(SourceVertex),
                                                          begin + offsetof(SourceVertex, tangent));
            for (size_t i = 0; i < expected.size(); ++i)
            {
                // Copied words are compared bit for bit.
                uint32_t a, b;
                std::memcpy(&a, &out[i], 4);
                std::memcpy(&b, &expected[i], 4);
                // Identical bits pass at once; transformed values may differ slightly in rounding
                // and are then held to the tolerance.
                if (a != b)
                {
                    ASSERT_NEAR(out[i], expected[i], kTolerance) << family << "/" << index << " item " << i;
                }
            }
            EXPECT_EQ(out[expected.size()], 12345.0f) << "nothing is written past the last vertex";
        }
}

TEST(MeshRenderingVertexTransformKernels, TableIndexFollowsThePresentChannels)
{
    // The flags stand for colour, uv and uv2. The index times 4 is the number of bytes copied:
    // colour and uv give 3, hence 12 bytes.
    EXPECT_EQ(GetTransformKernelIndex(false, false, false), 0);
    EXPECT_EQ(GetTransformKernelIndex(true, false, false), 1);
    EXPECT_EQ(GetTransformKernelIndex(false, true, false), 2);
    EXPECT_EQ(GetTransformKernelIndex(true, true, false), 3);
    EXPECT_EQ(GetTransformKernelIndex(false, true, true), 4);
    EXPECT_EQ(GetTransformKernelIndex(true, true, true), 5);
    // Colour and uv2 without uv would leave an 8-byte gap in the source, which a single continuous
    // copy cannot skip, so there is no kernel.
    EXPECT_EQ(GetTransformKernelIndex(true, false, true), -1);
}

TEST(MeshRenderingVertexTransformKernels, SpriteKernelsUseTheMatrixColumns)
{
    // Each row is a position followed by a uv pair, 20 bytes in all; the byte size passed along
    // determines the number of vertices.
    const float source[2][5] = {{1, 2, 3, 0.25f, 0.75f}, {-1, 0, 0.5f, 1, 0}};
    Matrix4x4f m = TestMatrix(0.5f);
    const uint32_t color = 0x11223344u;
    struct Case
    {
        uint32_t mask;
        // Position 12 + colour 4 + uv 8 gives 24; a normal adds 12 and a tangent another 16. A
        // tangent requested without a normal is ignored, so the last case is 24 again.
        int stride;
    } cases[] = {{0, 24},
                 {kVertexChannelMaskNormal, 36},
                 {kVertexChannelMaskNormal | kVertexChannelMaskTangent, 52},
                 {kVertexChannelMaskTangent, 24}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(2 * c.stride + 4, 0xEE);
        uint8_t* end = TransformSpriteVertices(source, sizeof(source), m, out.data(), c.mask, color);
        ASSERT_EQ(end - out.data(), 2 * c.stride);
        EXPECT_EQ(out[2 * c.stride], 0xEE);
        for (int v = 0; v < 2; ++v)
        {
            const uint8_t* vertex = out.data() + v * c.stride;
            // Thirteen floats are exactly the largest vertex of 52 bytes; smaller formats fill
            // only the front part.
            float f[13];
            std::memcpy(f, vertex, c.stride);
            Vector3f p = m.MultiplyPoint3(Vector3f(source[v][0], source[v][1], source[v][2]));
            EXPECT_NEAR(f[0], p.x, kTolerance);
            EXPECT_NEAR(f[2], p.z, kTolerance);
            int at = 3;
            if (c.stride >= 36)
            {
                // Elements 8 to 10 are the matrix's third column, and the normal is that column
                // negated, the same for both vertices.
                EXPECT_EQ(f[3], -m[8]);
                EXPECT_EQ(f[5], -m[10]);
                at = 6;
            }
            // The colour sits among floats in the output, so its bits are copied out and compared
            // as an integer.
            uint32_t storedColor;
            std::memcpy(&storedColor, &f[at], 4);
            EXPECT_EQ(storedColor, color);
            EXPECT_EQ(f[at + 1], source[v][3]);
            EXPECT_EQ(f[at + 2], source[v][4]);
            if (c.stride == 52)
            {
                // The tangent is the matrix's first column, elements 0 to 2, with a fixed w of -1.
                EXPECT_EQ(f[9], m[0]);
                EXPECT_EQ(f[11], m[2]);
                EXPECT_EQ(f[12], -1.0f);
            }
        }
    }
}

// The batching routine gives the same bytes whichever path it takes.
TEST(MeshRenderingTransformVertices, KernelAndGenericPathsAgree)
{
    const int count = 4;
    std::vector<SourceVertex> source = MakeSource(count);
    uint8_t* base = reinterpret_cast<uint8_t*>(source.data());
    const int stride = sizeof(SourceVertex);
    // The order must follow the channel numbers, because bit c of a mask selects entry c.
    const size_t offsets[kMaxVertexChannels] = {offsetof(SourceVertex, position), offsetof(SourceVertex, normal),
                                                offsetof(SourceVertex, color),    offsetof(SourceVertex, uv),
                                                offsetof(SourceVertex, uv2),      offsetof(SourceVertex, tangent)};
    Matrix4x4f unit;
    unit.SetIdentity();
    // The matrix is stored by columns, so element 12 is the x translation, while element 5
    // stretches y and leaves the first column at length 1.
    unit.m_Data[12] = 3;
    unit.m_Data[5] = 2; // unit first column: the kernels may run
    Matrix4x4f scaled = TestMatrix(2);
    for (const Matrix4x4f* m : {&unit, &scaled})
        for (uint32_t mask : {0x3Fu, 0x0Fu, 0x21u, 0x07u, 0x19u})
        {
            StrideIterator<uint8_t> channels[kMaxVertexChannels];
            for (int c = 0; c < kMaxVertexChannels; ++c)
                if (mask & (1u << c))
                    channels[c] = StrideIterator<uint8_t>(base + offsets[c], stride);
            // A vertex with all channels needs 60 bytes, so 80 per vertex is enough for each mask.
            std::vector<uint8_t> single(count * 80), multi(count * 80);
            uint8_t* endSingle = TransformVertices(channels, single.data(), *m, count, false);
            uint8_t* endMulti = TransformVertices(channels, multi.data(), *m, count, true);
            // Equal lengths are required first, so the byte count taken from one output is valid
            // for both.
            ASSERT_EQ(endSingle - single.data(), endMulti - multi.data()) << mask;
            const size_t bytes = endSingle - single.data();
            for (size_t i = 0; i + 4 <= bytes; i += 4)
            {
                float a, b;
                std::memcpy(&a, &single[i], 4);
                std::memcpy(&b, &multi[i], 4);
                if (std::memcmp(&a, &b, 4) != 0)
                {
                    ASSERT_NEAR(a, b, kTolerance) << "mask " << mask << " byte " << i;
                }
            }
        }
}

TEST(MeshRenderingTransformVertices, NormalsUseTheMatrixScaledByItsFirstColumn)
{
    // Vertex 0 has the normal (-0.1, -0.2, -0.3), about 0.37 long, so a routine that renormalised
    // it would be noticed.
    SourceVertex vertex = MakeSource(1)[0];
    StrideIterator<uint8_t> channels[kMaxVertexChannels];
    channels[kVertexChannelVertex] = StrideIterator<uint8_t>(reinterpret_cast<uint8_t*>(&vertex), sizeof(vertex));
    channels[kVertexChannelNormal] =
        StrideIterator<uint8_t>(reinterpret_cast<uint8_t*>(&vertex) + offsetof(SourceVertex, normal), sizeof(vertex));
    Matrix4x4f m;
    m.SetIdentity();
    // The first column has length 4. Dividing the matrix by it leaves the identity for directions,
    // while positions still use the full scale.
    m.m_Data[0] = m.m_Data[5] = m.m_Data[10] = 4;
    float out[6];
    TransformVertices(channels, reinterpret_cast<uint8_t*>(out), m, 1, false);
    EXPECT_FLOAT_EQ(out[0], 4 * vertex.position[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(out[3 + i], vertex.normal[i]); // uniform scale 4 divided out, not renormalised
}
} // namespace
