/*
 * Tests the blending of cubemap face borders and the Cubemap texture built on it. The fixup tests
 * work on plain float faces: they keep values from before the call, run FixupCubemapEdges and
 * compare with averages worked out by hand. The fixture tests drive Cubemap through creation,
 * upload and serialization, reading what reached the device from m_Device.uploads. The last two
 * run SmoothEdges on whole mip chains, in 8-bit and in float format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/CubemapEdgeFixup.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class CubemapTest : public TextureTest
{
};

// Six float faces of size × size with one channel holding distinct values per face and texel.
struct FloatFaces
{
    explicit FloatFaces(int size, int channels = 1) : size(size), channels(channels)
    {
        for (int f = 0; f < 6; ++f)
        {
            storage[f].resize(size * size * channels);
            // The product is taken modulo 97 before the face's thousand is added, so face 4's
            // texel 511 holds 4000 + 3577 % 97 = 4085. Values within a face stay below 97 above
            // its base, so faces cannot be confused.
            for (size_t i = 0; i < storage[f].size(); ++i)
                storage[f][i] = static_cast<float>(f * 1000 + i * 7 % 97);
            // The image points into the storage vector, which must not be resized from here on.
            faces[f] = {size, size, channels, storage[f].data()};
        }
    }
    // Rows are stored one after another with the channels of a texel side by side, the layout the
    // face images describe.
    float& At(int face, int x, int y, int k = 0) { return storage[face][(y * size + x) * channels + k]; }

    int size;
    int channels;
    std::vector<float> storage[6];
    CubemapFaceImage faces[6];
};

// (face, x, y) of the texel at position p along a face edge, walked forward.
void EdgeTexel(int edge, int size, int p, int& x, int& y)
{
    // Edges 0 and 1 are the first and last column, with p as the row; 2 and 3 are the first and
    // last row, with p as the column. At size 8, edge 1 and p = 3 give (7, 3).
    x = edge == 0 ? 0 : edge == 1 ? size - 1 : p;
    y = edge == 2 ? 0 : edge == 3 ? size - 1 : p;
}

TEST(CubemapEdgeFixup, SharedEdgesAndCornersAgreeAfterTheFixup)
{
    // Each row is face, edge, face, edge; the twelve rows name every edge of the cube once.
    const int edges[12][4] = {{0, 0, 4, 1}, {0, 1, 5, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}, {1, 0, 5, 1}, {1, 1, 4, 0},
                              {1, 2, 2, 0}, {1, 3, 3, 0}, {4, 2, 2, 3}, {4, 3, 3, 2}, {5, 2, 2, 2}, {5, 3, 3, 3}};
    // Per face, the cube corner met at (0, 0), (end, 0), (0, end) and (end, end). Each of the
    // eight numbers appears on three faces.
    const int corners[6][4] = {{7, 6, 5, 4}, {2, 3, 0, 1}, {2, 6, 3, 7}, {1, 5, 0, 4}, {3, 7, 1, 5}, {6, 2, 4, 0}};
    // At size 2 each texel is a corner, 3 has a single middle texel and 8 has inner texels to
    // blend.
    for (int size : {2, 3, 8})
    {
        FloatFaces f(size, 2);
        FixupCubemapEdges(f.faces, kCubemapFixupSmoothBlend, 3);
        for (const auto& e : edges)
        {
            // Two edges run in opposite directions when their numbers are equal or add up to 3.
            // Face 0's edge 2 passes corners 7 then 6, while face 2's edge 1 passes 6 then 7.
            const bool reversed = e[1] == e[3] || e[1] + e[3] == 3;
            for (int p = 0; p < size; ++p)
            {
                int x0, y0, x1, y1;
                EdgeTexel(e[1], size, p, x0, y0);
                EdgeTexel(e[3], size, reversed ? size - 1 - p : p, x1, y1);
                for (int k = 0; k < 2; ++k)
                    EXPECT_FLOAT_EQ(f.At(e[0], x0, y0, k), f.At(e[2], x1, y1, k))
                        << "size " << size << " faces " << e[0] << "/" << e[2] << " p " << p;
            }
        }
        float cornerValue[8];
        bool seen[8] = {};
        for (int face = 0; face < 6; ++face)
            for (int c = 0; c < 4; ++c)
            {
                // Bit 0 of c picks the column and bit 1 the row, matching the order of the corner
                // table.
                const float v = f.At(face, c % 2 ? size - 1 : 0, c / 2 ? size - 1 : 0);
                const int cube = corners[face][c];
                // The first face to reach a corner just records its value; the other two are
                // compared with it.
                if (seen[cube])
                {
                    EXPECT_FLOAT_EQ(cornerValue[cube], v) << "corner " << cube;
                }
                cornerValue[cube] = v;
                seen[cube] = true;
            }
    }
}

TEST(CubemapEdgeFixup, SmallFacesAndZeroWidth)
{
    FloatFaces unchanged(4);
    const std::vector<float> before = unchanged.storage[0];
    // Either a width of zero or the mode without fixup is enough to leave the texels alone.
    FixupCubemapEdges(unchanged.faces, kCubemapFixupSmoothBlend, 0);
    FixupCubemapEdges(unchanged.faces, kCubemapFixupNone, 3);
    EXPECT_EQ(before, unchanged.storage[0]);

    FloatFaces single(1);
    float sum = 0;
    // The sum has to be taken before the fixup overwrites the texels. The faces hold 0, 1000 and
    // so on to 5000, so each must end at 15000 / 6 = 2500.
    for (int face = 0; face < 6; ++face)
        sum += single.At(face, 0, 0);
    FixupCubemapEdges(single.faces, kCubemapFixupSmoothBlend, 1);
    for (int face = 0; face < 6; ++face)
        EXPECT_FLOAT_EQ(sum / 6, single.At(face, 0, 0));

    // 3 × 3: corners and edge middles change, the centre cannot (reach 1).
    FloatFaces three(3);
    const float centre = three.At(2, 1, 1);
    FixupCubemapEdges(three.faces, kCubemapFixupSmoothBlend, 5);
    EXPECT_FLOAT_EQ(centre, three.At(2, 1, 1));
}

TEST(CubemapEdgeFixup, InnerTexelsMoveTowardsTheEdgeAverageBySmoothstep)
{
    // Face 0's left edge meets face 4's right edge, walked forward; at row 15 of 32 no other edge
    // reaches the texels.
    FloatFaces f(32);
    // Read before the fixup changes them: 62, 4085 and 14.
    const float edge = f.At(0, 0, 15), neighbour = f.At(4, 31, 15), inner = f.At(0, 7, 15);
    FixupCubemapEdges(f.faces, kCubemapFixupSmoothBlend, 8); // reach min(16, 8) = 8
    const float average = (edge + neighbour) * 0.5f;
    // Weight of the average seven texels in, one step before the reach ends: h = 1/64 * 2.75,
    // about 0.043. With the average at 2073.5, the inner texel goes from 14 to about 102.5.
    const float t = 1.0f / 8, h = t * t * (3 - 2 * t);
    EXPECT_NEAR(inner - h * (inner - average), f.At(0, 7, 15), 1e-3f); // seventh texel inward
    EXPECT_FLOAT_EQ(average, f.At(0, 0, 15));
}

TEST(CubemapEdgeFixup, LinearModesBlendOrOffsetTheInnerTexels)
{
    // Face 0's left edge at row 15 of 32 (no other edge reaches there), against face 4's right edge.
    FloatFaces blend(32);
    const float edge = blend.At(0, 0, 15), neighbour = blend.At(4, 31, 15), inner = blend.At(0, 1, 15);
    const float average = (edge + neighbour) * 0.5f;
    // The inner texel lies halfway through the reach of 2, so it becomes (69 + 2073.5) / 2 =
    // 1071.25.
    FixupCubemapEdges(blend.faces, kCubemapFixupLinearBlend, 2); // K = 1/2 at the one inner texel
    EXPECT_FLOAT_EQ((inner + average) * 0.5f, blend.At(0, 1, 15));

    FloatFaces offset(32);
    // A fresh set holds the same starting values, so edge and average from above still apply to
    // it.
    const float inner1 = offset.At(0, 1, 15), inner3 = offset.At(0, 3, 15);
    // This mode adds the edge's own change instead of pulling towards the average, so differences
    // between inner texels are not flattened in the same way. The edge rises by 2011.5; the texel
    // at 1 gets 3/4 of that and the one at 3 gets 1/4.
    FixupCubemapEdges(offset.faces, kCubemapFixupLinearOffset, 4); // the edge texel's change, scaled
    EXPECT_NEAR(inner1 - 0.75f * (edge - average), offset.At(0, 1, 15), 1e-3f);
    EXPECT_NEAR(inner3 - 0.25f * (edge - average), offset.At(0, 3, 15), 1e-3f);
}

TEST_F(CubemapTest, InitTextureWantsSquarePowerOfTwoFaces)
{
    Cubemap* cube = Make<Cubemap>();
    LogCapture log;
    EXPECT_FALSE(cube->InitTexture(64, 32, kTexFormatRGBA32, 0, 1, 0));
    EXPECT_TRUE(log.Contains("Cubemap faces must be square"));
    EXPECT_FALSE(cube->InitTexture(48, 48, kTexFormatRGBA32, 0, 1, 0));
    EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGBA32, kTexInitMipMap, 1, 0));
    // Six images are expected although the call asked for 1: a cubemap sets the count itself.
    EXPECT_EQ(6, cube->GetImageCount());
    EXPECT_EQ(4, cube->GetDimension());
}

TEST_F(CubemapTest, UploadSendsSixFacesAsOneCubeAndClamps)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, kTexInitMipMap, 6, 0));
    // The limit is set before the upload to show that it does not shrink the data handed over:
    // width 8 and all four levels, 8, 4, 2 and 1, are still expected.
    Texture::SetMasterTextureLimit(2, false);
    cube->Apply(true, false);
    ASSERT_EQ(1u, m_Device.uploads.size());
    const CapturedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(4, upload.dimension);
    EXPECT_EQ(cube->GetTextureID(), upload.texture);
    EXPECT_EQ(6u * cube->GetCompleteImageSize(), upload.bytes.size());
    EXPECT_EQ(cube->GetCompleteImageSize(), upload.depth); // bytes per face
    EXPECT_EQ(8, upload.width);
    EXPECT_EQ(4, upload.mipCount);
    EXPECT_EQ(kTexWrapClamp, cube->GetWrapMode());
}

TEST_F(CubemapTest, SixFacesSurviveTheSerializedForm)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6, 0));
    // The factor 31 makes the bytes run through all 256 values before repeating, so a shift by one
    // byte or by one 64-byte face would show in the comparison.
    for (int i = 0; i < cube->GetCompleteImageSize() * 6; ++i)
        cube->GetRawImageData()[i] = static_cast<uint8_t>(i * 31);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*cube, bytes, 0);
    Cubemap* copy = Make<Cubemap>();
    ReadObjectFromVector(*copy, bytes, 0);
    ASSERT_EQ(6, copy->GetImageCount());
    ASSERT_EQ(6u, copy->GetSourceTextures().size());
    EXPECT_EQ(0, std::memcmp(cube->GetRawImageData(), copy->GetRawImageData(), cube->GetCompleteImageSize() * 6));
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    // One upload in total, so building the first cubemap and reading the second must not have sent
    // anything of their own.
    ASSERT_EQ(1u, m_Device.uploads.size());
    EXPECT_EQ(4, m_Device.uploads[0].dimension);
}

TEST_F(CubemapTest, AWrongImageCountStopsTheUpload)
{
    Cubemap* cube = Make<Cubemap>();
    // The qualified call bypasses Cubemap's own InitTexture, which would set six images, and
    // leaves the object with one.
    ASSERT_TRUE(cube->Texture2D::InitTexture(8, 8, kTexFormatRGBA32, 0, 1, 0));
    LogCapture log;
    cube->Apply(false, false);
    EXPECT_TRUE(log.Contains("m_ImageCount != 6"));
    EXPECT_TRUE(m_Device.uploads.empty());
}

TEST_F(CubemapTest, SmoothEdgesAveragesTheOneTexelLevel)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(2, 2, kTexFormatRGBA32, kTexInitMipMap, 6, 0));
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                cube->SetPixel(face, x, y, ColorRGBAf(face * 0.1f, 0.5f, 0, 1));
    // Level 1 is written by hand, so its result cannot come from level 0. The temporary vector
    // lives until the call ends, which keeps its data pointer valid.
    cube->SetPixels(0, 0, 1, 1, 1, std::vector<ColorRGBAf>(1, ColorRGBAf(0.6f, 0, 0, 1)).data(), 1, 0);
    for (int face = 1; face < 6; ++face)
        cube->SetPixels(0, 0, 1, 1, 1, std::vector<ColorRGBAf>(1, ColorRGBAf(0, 0, 0, 1)).data(), 1, face);
    cube->SmoothEdges(1);
    ColorRGBAf level1;
    for (int face = 0; face < 6; ++face)
    {
        ASSERT_TRUE(cube->GetPixels(0, 0, 1, 1, 1, &level1, face));
        // Level 1 has one texel per face, so all six are averaged: 0.6 / 6 = 0.1, give or take one
        // 8-bit step.
        EXPECT_NEAR(0.1f, level1.r, 1.0f / 255) << face;
    }
}
TEST_F(CubemapTest, SmoothEdgesOfAFloatCubemapKeepsValuesAboveOne)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(2, 2, kTexFormatRGBAFloat, kTexInitMipMap, 6, 0));
    const int faceBytes = cube->GetCompleteImageSize();
    // Addresses a float texel by face and by index within the face's mip chain. Indices 0 to 3 are
    // level 0 and 4 is level 1, which follows directly.
    const auto texel = [&](int face, int index)
    { return reinterpret_cast<float*>(cube->GetRawImageData() + size_t(face) * faceBytes) + index * 4; };
    // Level 0 has four texels per face, level 1 one; face 0 is bright (red 3), the others red 1.
    for (int face = 0; face < 6; ++face)
        for (int index = 0; index < 5; ++index)
        {
            float* t = texel(face, index);
            t[0] = face == 0 ? 3.0f : 1.0f;
            t[1] = 0.25f;
            t[2] = 0;
            t[3] = 1;
        }
    cube->SmoothEdges(1);
    // Every level-0 texel is a corner shared by three faces: face 0's corners average 3, 1 and 1.
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_NEAR(5.0f / 3.0f, texel(0, index)[0], 1e-4f) << index;
        // Green is equal on all faces, so averaging must give it back unchanged.
        EXPECT_NEAR(0.25f, texel(0, index)[1], 1e-6f);
    }
    // The one-texel level blends face 0 in too: above one on every face.
    for (int face = 0; face < 6; ++face)
        EXPECT_LT(1.0f, texel(face, 4)[0]) << face;
}
} // namespace
