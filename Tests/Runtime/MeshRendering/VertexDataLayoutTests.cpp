/*
 * Pins down how vertex data is arranged in memory: the stream and offset of each channel, strides,
 * stream alignment and total size. Most tests only compute a layout from a channel mask, a vertex
 * count, a stream table and a format table, then query the result. The last one allocates storage
 * as well and follows the buffer through a swap and a release.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/MeshRendering/VertexData.h"

namespace
{
TEST(MeshRenderingVertexLayout, SkinningLayoutPlacesEveryFloatChannel)
{
    VertexData data;
    data.ComputeLayout(kVertexChannelMaskAll, 7, kVertexStreamsSkinning, kVertexChannelsFloat);
    struct Expected
    {
        int channel, stream, offset;
    } expected[] = {{kVertexChannelVertex, 0, 0}, {kVertexChannelNormal, 0, 12},   {kVertexChannelTangent, 0, 24},
                    {kVertexChannelColor, 1, 0},  {kVertexChannelTexCoord0, 1, 4}, {kVertexChannelTexCoord1, 1, 12}};
    for (const Expected& e : expected)
    {
        EXPECT_EQ(data.GetChannel(e.channel).stream, e.stream) << e.channel;
        EXPECT_EQ(data.GetChannel(e.channel).offset, e.offset) << e.channel;
    }
    // Stream 0 holds position 12 + normal 12 + tangent 16 = 40 bytes, and stream 1 holds colour 4
    // + two uv pairs of 8 = 20.
    EXPECT_EQ(data.GetStream(0).stride, 40);
    EXPECT_EQ(data.GetStream(1).stride, 20);
    EXPECT_EQ(data.GetStream(1).offset, 288u); // 280 rounded up to 16
    EXPECT_EQ(data.GetVertexSize(), 60u);
    // Stream 1 takes 7 × 20 = 140 bytes; the end of the last stream is not rounded up.
    EXPECT_EQ(data.GetDataSize(), 288u + 140u);
    EXPECT_EQ(data.GetChannelMask(), uint32_t(kVertexChannelMaskAll));
}

TEST(MeshRenderingVertexLayout, EdgeMasks)
{
    VertexData data;
    // An empty mask is valid even with 10 vertices and simply takes no space.
    data.ComputeLayout(0, 10, kVertexStreamsSingle, kVertexChannelsFloat);
    EXPECT_EQ(data.GetVertexSize(), 0u);
    EXPECT_EQ(data.GetDataSize(), 0u);
    for (int s = 0; s < kMaxVertexStreams; ++s)
        EXPECT_EQ(data.GetStream(s).stride, 0);

    data.ComputeLayout(kVertexChannelMaskVertex | kVertexChannelMaskColor, 5, kVertexStreamsSkinning,
                       kVertexChannelsFloat);
    EXPECT_EQ(data.GetStream(0).stride, 12);
    EXPECT_EQ(data.GetStream(1).stride, 4);
    EXPECT_EQ(data.GetStream(1).offset, 64u); // 60 rounded up
    // Stream 1 starts at 64 and holds 5 colours of 4 bytes, so 64 + 20 = 84.
    EXPECT_EQ(data.GetDataSize(), 84u);
    // Absent channels are all zero.
    ChannelInfo zero = {0, 0, 0, 0};
    EXPECT_EQ(data.GetChannel(kVertexChannelNormal), zero);
    EXPECT_EQ(data.GetChannel(kVertexChannelTangent), zero);
}

TEST(MeshRenderingVertexLayout, ChannelLayoutTablesAndChoice)
{
    VertexData data;
    data.ComputeLayout(kVertexChannelMaskAll, 1, kVertexStreamsSingle, kVertexChannelsByte);
    // The terms are position, normal, colour, two uv sets and tangent; only the position keeps
    // full floats.
    EXPECT_EQ(data.GetStream(0).stride, 12 + 4 + 4 + 4 + 4 + 4);
    EXPECT_TRUE(data.ConformsToChannelsLayout(kVertexChannelsByte));
    EXPECT_FALSE(data.ConformsToChannelsLayout(kVertexChannelsHalf));
    EXPECT_TRUE(data.ConformsToStreamsLayout(kVertexStreamsSingle));
    EXPECT_FALSE(data.ConformsToStreamsLayout(kVertexStreamsSkinning));

    data.ComputeLayout(kVertexChannelMaskAll, 1, kVertexStreamsSingle, kVertexChannelsHalf);
    // Normal and tangent grow to four half floats, 8 bytes each, while the other channels keep
    // their byte-layout sizes.
    EXPECT_EQ(data.GetStream(0).stride, 12 + 8 + 4 + 4 + 4 + 8);

    // Addresses are compared because the choice returns a reference to one of the shared tables,
    // not a copy.
    EXPECT_EQ(&ChooseVertexChannelsLayout(2, true), &kVertexChannelsByte);
    EXPECT_EQ(&ChooseVertexChannelsLayout(1, true), &kVertexChannelsHalf);
    EXPECT_EQ(&ChooseVertexChannelsLayout(2, false), &kVertexChannelsFloat);
    EXPECT_EQ(&ChooseVertexChannelsLayout(0, true), &kVertexChannelsFloat);
    EXPECT_EQ(&ChooseVertexStreamsLayout(true), &kVertexStreamsSkinning);
    EXPECT_EQ(&ChooseVertexStreamsLayout(false), &kVertexStreamsSingle);

    VertexStreamsLayout streams = data.GetStreamsLayout();
    EXPECT_EQ(streams.channelMasks[0], uint32_t(kVertexChannelMaskAll));
    VertexChannelsLayout channels = data.GetChannelsLayout();
    EXPECT_EQ(channels.channels[kVertexChannelNormal].format, kChannelFormatFloat16);
    EXPECT_EQ(channels.channels[kVertexChannelNormal].dimension, 4);
}

TEST(MeshRenderingVertexLayout, StrideAccessAndSwap)
{
    VertexData data;
    data.Resize(3, kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0, kVertexStreamsSkinning,
                kVertexChannelsFloat);
    ASSERT_NE(data.GetDataPtr(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
    EXPECT_EQ(data.GetChannelPointer(kVertexChannelNormal), nullptr);
    // Without a colour the uv set opens stream 1, at 3 × 12 = 36 rounded up to 48.
    EXPECT_EQ(data.GetChannelPointer(kVertexChannelTexCoord0), data.GetDataPtr() + data.GetStream(1).offset);
    EXPECT_EQ(data.MakeStrideIterator<float>(kVertexChannelTexCoord0).GetStride(), 8);

    VertexData other;
    uint8_t* buffer = data.GetDataPtr();
    other.Swap(data);
    EXPECT_EQ(other.GetDataPtr(), buffer);
    EXPECT_EQ(other.GetVertexCount(), 3u);
    // The swap exchanges both sides, so the source takes over the null buffer of the fresh object.
    EXPECT_EQ(data.GetDataPtr(), nullptr);
    other.FreeData();
    EXPECT_EQ(other.GetDataPtr(), nullptr);
    EXPECT_EQ(other.GetVertexCount(), 3u); // the description stays
}
} // namespace
