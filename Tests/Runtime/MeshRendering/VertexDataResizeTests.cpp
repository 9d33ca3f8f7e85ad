/*
 * Checks that resizing vertex data preserves its contents when the vertex count, the stream
 * arrangement's offsets or the channel formats change. Tests fill a buffer in one layout, resize
 * it and read the channels back through fresh iterators. One test calls the channel copy directly
 * to reach a format pair it cannot convert, and the last covers the half-float decoding on which
 * the conversions' expected values rely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Math/FloatToHalfConverter.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/HalfFloat.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const uint32_t kPositionNormal = kVertexChannelMaskVertex | kVertexChannelMaskNormal;

// Needs a position channel of three full floats, which the byte and half layouts also keep. Each
// component varies differently with the vertex, so mixed-up vertices or components show.
void FillPositions(VertexData& data, float base)
{
    StrideIterator<Vector3f> p = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v)
        p[v] = Vector3f(base + v, base - v, base * v);
}

TEST(MeshRenderingVertexResize, GrowingKeepsTheOldVerticesInBothStreamLayouts)
{
    for (const VertexStreamsLayout* streams : {&kVertexStreamsSingle, &kVertexStreamsSkinning})
    {
        VertexData data;
        const uint32_t mask = kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0;
        data.Resize(4, mask, *streams, kVertexChannelsFloat);
        FillPositions(data, 2.0f);
        StrideIterator<float> uv = data.MakeStrideIterator<float>(kVertexChannelTexCoord0);
        for (int v = 0; v < 4; ++v)
            uv[v * 1] = 0.25f * v;
        // With separate streams this is 4 × 12 = 48; nine vertices push it to 108, rounded up to
        // 112.
        const uint32_t oldStream1 = data.GetStream(1).offset;

        data.Resize(9, mask, *streams, kVertexChannelsFloat);
        // Iterators address the old arrangement of the buffer, so both are fetched again after the
        // resize.
        StrideIterator<Vector3f> p = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        uv = data.MakeStrideIterator<float>(kVertexChannelTexCoord0);
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(p[v].x, 2.0f + v);
            EXPECT_EQ(p[v].z, 2.0f * v);
            EXPECT_EQ(uv[v], 0.25f * v);
        }
        if (streams == &kVertexStreamsSkinning)
        {
            EXPECT_NE(data.GetStream(1).offset, oldStream1); // stream 1 moved and was copied per channel
        }
    }
}

TEST(MeshRenderingVertexResize, HalfAndByteChannelsConvertToFloat)
{
    VertexData data;
    const uint32_t mask = kPositionNormal | kVertexChannelMaskTangent | kVertexChannelMaskTexCoord0;
    data.Resize(2, mask, kVertexStreamsSingle, kVertexChannelsByte);
    FillPositions(data, 1.0f);
    uint8_t* normal0 = static_cast<uint8_t*>(data.GetChannelPointer(kVertexChannelNormal));
    // A byte b becomes b / 255 × 2 - 1, so 255 gives 1, 0 gives -1 and 128 gives about 0.004.
    const uint8_t normalBytes[4] = {255, 0, 128, 7};
    std::memcpy(normal0, normalBytes, 4);
    // Adding one stride moves to vertex 1, so the conversion is also checked away from the start
    // of the buffer.
    uint8_t* tangent1 = static_cast<uint8_t*>(data.GetChannelPointer(kVertexChannelTangent)) + data.GetStream(0).stride;
    const uint8_t tangentBytes[4] = {0, 255, 255, 0};
    std::memcpy(tangent1, tangentBytes, 4);
    uint16_t* uv0 = static_cast<uint16_t*>(data.GetChannelPointer(kVertexChannelTexCoord0));
    uv0[0] = 0x3800; // 0.5
    uv0[1] = 0xC000; // -2

    data.Resize(2, mask, kVertexStreamsSingle, kVertexChannelsFloat);
    EXPECT_TRUE(data.ConformsToChannelsLayout(kVertexChannelsFloat));
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[1].x, 2.0f);
    // The iterator steps by whole vertices; taking the address of an element gives access to the
    // neighbouring components of the same vertex.
    const float* normal = &data.MakeStrideIterator<float>(kVertexChannelNormal)[0];
    EXPECT_FLOAT_EQ(normal[0], 1.0f);
    EXPECT_FLOAT_EQ(normal[1], -1.0f);
    EXPECT_NEAR(normal[2], 128 / 255.0f * 2 - 1, 1e-6f); // the fourth byte has no float component
    const float* tangent = &data.MakeStrideIterator<float>(kVertexChannelTangent)[1];
    EXPECT_FLOAT_EQ(tangent[0], -1.0f);
    // Unlike the normal, the tangent has four float components, so its last byte 0 is converted
    // too, to -1.
    EXPECT_FLOAT_EQ(tangent[3], -1.0f);
    const float* uv = &data.MakeStrideIterator<float>(kVertexChannelTexCoord0)[0];
    EXPECT_EQ(uv[0], 0.5f);
    EXPECT_EQ(uv[1], -2.0f);
}

TEST(MeshRenderingVertexResize, HalfNormalOfFourComponentsKeepsTheFirstThree)
{
    VertexData data;
    data.Resize(1, kPositionNormal, kVertexStreamsSingle, kVertexChannelsHalf);
    uint16_t* n = static_cast<uint16_t*>(data.GetChannelPointer(kVertexChannelNormal));
    const uint16_t halves[4] = {0x3C00, 0xBC00, 0x0000, 0x4000}; // 1, -1, 0, 2
    std::memcpy(n, halves, 8);
    data.Resize(1, kPositionNormal, kVertexStreamsSingle, kVertexChannelsFloat);
    const float* normal = &data.MakeStrideIterator<float>(kVertexChannelNormal)[0];
    EXPECT_EQ(normal[0], 1.0f);
    EXPECT_EQ(normal[1], -1.0f);
    EXPECT_EQ(normal[2], 0.0f);
    // Position and normal take 12 bytes each; a fourth float would need 28.
    EXPECT_EQ(data.GetStream(0).stride, 24); // nothing of the fourth half spills into the next vertex
}

TEST(MeshRenderingVertexResize, FloatToHalfConvertsInsteadOfLeavingGarbage)
{
    VertexData data;
    data.Resize(3, kPositionNormal, kVertexStreamsSingle, kVertexChannelsFloat);
    StrideIterator<Vector3f> n = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    // All of these values are exactly representable as half floats, so the round trip can be
    // compared for equality.
    for (int v = 0; v < 3; ++v)
        n[v] = Vector3f(0.5f * v, -1.0f, 0.25f);
    FillPositions(data, 3.0f);

    // Capture starts just before the conversion, so an unsupported-format message from it would be
    // counted.
    LogCapture log;
    data.Resize(3, kPositionNormal, kVertexStreamsSingle, kVertexChannelsHalf);
    EXPECT_EQ(log.Count(), 0u) << log.All();
    for (int v = 0; v < 3; ++v)
    {
        const uint16_t* half = &data.MakeStrideIterator<uint16_t>(kVertexChannelNormal)[v];
        EXPECT_EQ(HalfToFloat(half[0]), 0.5f * v);
        EXPECT_EQ(HalfToFloat(half[1]), -1.0f);
        EXPECT_EQ(HalfToFloat(half[2]), 0.25f);
        // The normal grows from three to four components, and the extra one must be a defined zero
        // instead of leftover memory.
        EXPECT_EQ(half[3], 0); // the added component
        EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v].x, 3.0f + v);
    }
}

TEST(MeshRenderingVertexResize, UnconvertibleChannelsAreReportedAndZeroed)
{
    ChannelInfo srcChannels[kMaxVertexChannels] = {};
    ChannelInfo dstChannels[kMaxVertexChannels] = {};
    StreamInfo streams[kMaxVertexStreams] = {};
    // A packed 4-byte colour is to become four floats, a pair for which the copy has no
    // conversion.
    srcChannels[kVertexChannelColor] = {0, 0, kChannelFormatColor, 1};
    dstChannels[kVertexChannelColor] = {0, 0, kChannelFormatFloat, 4};
    // Four floats fill the whole 16-byte stride, so two vertices cover all 32 destination bytes
    // and each must end up zero.
    streams[0].stride = 16;
    streams[0].channelMask = kVertexChannelMaskColor;
    uint8_t source[32];
    // Neither fill pattern is zero, so zeros can come neither from copied source bytes nor from an
    // untouched destination.
    std::memset(source, 0xAB, sizeof(source));
    uint8_t destination[32];
    std::memset(destination, 0xCD, sizeof(destination));

    LogCapture log;
    CopyChannels(2, kVertexChannelMaskColor, streams, srcChannels, source, streams, dstChannels, destination);
    // Two vertices are copied but a single message is expected: it is reported per channel, not
    // per vertex.
    EXPECT_EQ(log.CountContaining("Unsupported conversion of vertex formats"), 1u);
    for (uint8_t byte : destination)
        EXPECT_EQ(byte, 0);
}

// The table holds zero, normal values, the largest finite half and subnormals, where 0x0001 is
// 2^-24 and 0x03FF is 1023 times that.
TEST(MeshRenderingHalfFloat, ConvertsEveryClassOfValue)
{
    struct Case
    {
        uint16_t half;
        float value;
    } cases[] = {{0x0000, 0.0f},          {0x3C00, 1.0f},          {0xC000, -2.0f},         {0x7BFF, 65504.0f},
                 {0x0001, 5.9604645e-8f}, {0x03FF, 6.0975552e-5f}, {0x8001, -5.9604645e-8f}};
    for (const Case& c : cases)
        EXPECT_EQ(HalfToFloat(c.half), c.value) << std::hex << c.half;
    // Negative zero compares equal to zero, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)));
    EXPECT_EQ(HalfToFloat(0x7C00), INFINITY);
    EXPECT_EQ(HalfToFloat(0xFC00), -INFINITY);
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    // Every finite half survives a trip through the engine's float-to-half converter.
    gFloatToHalf.Init();
    // The range runs from 0 to 0x7BFF, so the sign bit is never set, and it stops before infinity
    // at 0x7C00. The first mismatch ends the test.
    for (uint32_t h = 0; h < 0x7C00; ++h)
        ASSERT_EQ(gFloatToHalf.Convert(HalfToFloat(static_cast<uint16_t>(h))), h);
}
} // namespace
