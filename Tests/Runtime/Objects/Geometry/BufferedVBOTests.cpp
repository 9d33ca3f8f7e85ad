/*
 * Checks the copy of vertex data that BufferedVBO keeps in its own block: which streams it takes,
 * where they land, and when the block is reused, replaced, mapped or freed. TestVBO stubs out the
 * drawing calls and lets UploadVertices fill the copy, so no device is needed. SourceData and
 * TwoStreamData supply counting bytes, which makes a copy from a wrong offset visible. The
 * expected sizes follow one rule: vertex count times stride, rounded up to 16 for each stream, and
 * 16 bytes more for the block.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Geometry/BufferedVBO.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>
#include <vector>

namespace
{
// A device buffer reduced to what the base keeps: it fills the copy on every update.
class TestVBO : public BufferedVBO
{
  public:
    explicit TestVBO(uint32_t selection = kFillAllModes, int* destroyed = nullptr)
        : m_Selection(selection), m_Destroyed(destroyed)
    {
    }
    ~TestVBO() override
    {
        if (m_Destroyed)
            ++*m_Destroyed;
    }
    void UploadVertices(const VertexBufferData& data) override { FillBufferedData(data, m_Selection); }
    void UploadIndices(const IndexBufferData&) override {}
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool IsBufferLost() const override { return false; }

  private:
    // Decides whether streams of mode kStreamModeNoAccess are copied too; the default takes them.
    uint32_t m_Selection;
    // Optional counter that belongs to the test. It has to outlive the buffer, whose destructor
    // increments it.
    int* m_Destroyed;
};

// Source vertex data: stream 0 (stride 12) at 0, stream 1 empty, stream 2 (stride 8) at 100,
// stream 3 (stride 4) at 200; the bytes count up from `seed`.
struct SourceData
{
    std::vector<uint8_t> bytes;
    VertexBufferData record;

    SourceData(uint32_t vertexCount, uint8_t seed) : bytes(512), record{}
    {
        // The values wrap at 256, but the streams used here end by byte 236, so no value occurs
        // twice within their range.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (uint8_t)(seed + i);
        // These channel values are only compared byte for byte and are not matched to the stream
        // masks below: channel 1 names stream 1, while mask 0x6 lists it under stream 2.
        // TwoStreamData has a table that fits.
        for (int c = 0; c < kMaxVertexChannels; ++c)
            record.channels[c] = {(uint8_t)(c % 4), (uint8_t)(4 * c), (uint8_t)(c + 1), (uint8_t)(c == 5 ? 0 : 3)};
        // Besides mask, offset and stride, the numbers are markers, such as 11, 12 and 13 for
        // stream 0. A fill must carry them over and change only the offset. At 9 vertices stream 0
        // runs to byte 108, past the start of stream 2, which does no harm because the source is
        // only read.
        record.streams[0] = {0x1, 0, 11, 12, 12, 13};
        record.streams[1] = {0, 50, 0, 0, 16, 0};
        record.streams[2] = {0x6, 100, 21, 22, 8, 23};
        record.streams[3] = {0x8, 200, 31, 32, 4, 33};
        // Points into this object's own vector, so a copied SourceData would still refer to the
        // bytes of the original.
        record.data = bytes.data();
        record.dataSize = (int32_t)bytes.size();
        record.vertexCount = vertexCount;
    }
};

void SetModes(VBO& vbo, VBOStreamMode s0, VBOStreamMode s1, VBOStreamMode s2, VBOStreamMode s3)
{
    vbo.SetStreamMode(0, s0);
    vbo.SetStreamMode(1, s1);
    vbo.SetStreamMode(2, s2);
    vbo.SetStreamMode(3, s3);
}

bool SameStream(const VertexStreamRecord& a, const VertexStreamRecord& b)
{
    // Compares the whole record, so a field added to it later is covered without a change here.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
} // namespace

TEST(BufferedVBOState, NewBufferHoldsNothingAndIsInNoList)
{
    TestVBO vbo;
    EXPECT_EQ(vbo.GetBufferedData(), nullptr);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 0);
    EXPECT_EQ(vbo.GetDataSize(), 0);
    EXPECT_EQ(vbo.GetVertexCount(), 0u);
    EXPECT_FALSE(vbo.IsInList());
    for (int c = 0; c < kMaxVertexChannels; ++c)
        EXPECT_EQ(vbo.GetChannel(c).dimension, 0);
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        EXPECT_EQ(vbo.GetStream(s).channelMask, 0u);
        EXPECT_EQ(vbo.GetStreamMode(s), kStreamModeNoAccess);
        EXPECT_FALSE(vbo.IsStreamLocked(s));
    }
    // Nothing to free: the buffer stays as it was.
    vbo.FreeBufferedData();
    vbo.ReleaseSourceData();
    EXPECT_EQ(vbo.GetBufferedData(), nullptr);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 0);
}

struct BufferedVBOFillCase
{
    uint32_t selection;
    // Expected offset inside the copy, checked only for streams marked as filled.
    uint32_t offsets[kMaxVertexStreams];
    bool filled[kMaxVertexStreams];
    uint32_t dataSize;
};

class BufferedVBOFill : public ::testing::TestWithParam<BufferedVBOFillCase>
{
};

TEST_P(BufferedVBOFill, LaysOutSelectedStreamsAt16ByteOffsetsAndCopiesTheirBytes)
{
    const BufferedVBOFillCase& c = GetParam();
    TestVBO vbo(c.selection);
    // Stream 3 is the one with a channel but no access, so it alone tells the two selections
    // apart.
    SetModes(vbo, kStreamModeWritePersist, kStreamModeWriteDiscard, kStreamModeWriteDiscard, kStreamModeNoAccess);
    SourceData source(5, 40);
    vbo.UploadVertices(source.record);

    EXPECT_EQ(vbo.GetDataSize(), (int32_t)c.dataSize);
    EXPECT_EQ(vbo.GetVertexCount(), 5u);
    // The block is 16 bytes larger than the data, so 144 bytes of streams give a footprint of 160.
    EXPECT_EQ(vbo.GetMemoryFootprint(), (int)c.dataSize + 16);
    ASSERT_NE(vbo.GetBufferedData(), nullptr);
    EXPECT_EQ((uintptr_t)vbo.GetBufferedData() % 32, 0u);
    EXPECT_EQ(std::memcmp(&vbo.GetChannel(0), source.record.channels, sizeof(source.record.channels)), 0);

    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamRecord& stream = vbo.GetStream(s);
        if (!c.filled[s])
        {
            // A stream left out gets an all-zero record, so its source offset and stride do not
            // leak into the layout.
            EXPECT_TRUE(SameStream(stream, VertexStreamRecord{})) << s;
            continue;
        }
        VertexStreamRecord expected = source.record.streams[s];
        // In the copy, stream 2 moves from source offset 100 to 64, right behind the padded stream
        // 0.
        expected.offset = c.offsets[s];
        EXPECT_TRUE(SameStream(stream, expected)) << s;
        EXPECT_EQ(std::memcmp(vbo.GetBufferedData() + stream.offset,
                              source.bytes.data() + source.record.streams[s].offset, 5u * stream.stride),
                  0)
            << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, BufferedVBOFill,
    ::testing::Values(
        // 5 x 12 = 60 -> 64, 5 x 8 = 40 -> 48, 5 x 4 = 20 -> 32; stream 1 carries no channel.
        BufferedVBOFillCase{BufferedVBO::kFillAllModes, {0, 0, 64, 112}, {true, false, true, true}, 144},
        // Without mode 0, stream 3 is left out.
        BufferedVBOFillCase{BufferedVBO::kFillMappableModes, {0, 0, 64, 0}, {true, false, true, false}, 112}));

TEST(BufferedVBOCopy, StaysInStepWithUpdatesAndMapping)
{
    TestVBO vbo;
    // The default selection copies all modes, so stream 3 takes up space in the block although it
    // cannot be mapped.
    SetModes(vbo, kStreamModeWritePersist, kStreamModeNoAccess, kStreamModeWriteDiscard, kStreamModeNoAccess);
    SourceData first(5, 1);
    vbo.UploadVertices(first.record);
    uint8_t* block = vbo.GetBufferedData();

    // Mapping hands out the copy itself; what is written there is what the buffer holds.
    StreamLock mapping{};
    ASSERT_TRUE(vbo.LockStream(mapping, 2));
    EXPECT_TRUE(vbo.IsStreamLocked(2));
    EXPECT_FALSE(vbo.IsStreamLocked(0));
    EXPECT_EQ(mapping.data, block + 64);
    EXPECT_EQ(mapping.channelMask, 0x6u);
    EXPECT_EQ(mapping.stride, 8u);
    EXPECT_EQ(mapping.vertexCount, 5u);
    // 5 vertices of 8 bytes are the whole of stream 2, so its last byte lies at 64 + 39.
    std::memset(mapping.data, 0x5A, 40);
    vbo.UnlockStream(2);
    EXPECT_FALSE(vbo.IsStreamLocked(2));
    EXPECT_EQ(vbo.GetBufferedData()[64 + 39], 0x5A);

    // A mode-0 stream cannot be mapped.
    EXPECT_FALSE(vbo.LockStream(mapping, 3));
    EXPECT_FALSE(vbo.IsStreamLocked(3));

    // Same layout and size: the block is refilled in place.
    SourceData second(5, 77);
    vbo.UploadVertices(second.record);
    EXPECT_EQ(vbo.GetBufferedData(), block);
    // The 0x5A bytes written through the mapping are gone: a new upload overwrites them with the
    // source.
    EXPECT_EQ(std::memcmp(vbo.GetBufferedData() + 64, second.bytes.data() + 100, 40), 0);

    // More vertices: a block of the new size with the new bytes.
    SourceData third(9, 3);
    vbo.UploadVertices(third.record);
    // 9 x 12 = 108 -> 112, 9 x 8 = 72 -> 80, 9 x 4 = 36 -> 48
    EXPECT_EQ(vbo.GetDataSize(), 112 + 80 + 48);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 112 + 80 + 48 + 16);
    EXPECT_EQ(vbo.GetVertexCount(), 9u);
    // Stream 2 starts at 112, behind the padded stream 0, and stream 3 at 112 + 80 = 192. Only the
    // 72 and 36 real bytes are compared, not the padding after them.
    EXPECT_EQ(std::memcmp(vbo.GetBufferedData() + 112, third.bytes.data() + 100, 72), 0);
    EXPECT_EQ(std::memcmp(vbo.GetBufferedData() + 192, third.bytes.data() + 200, 36), 0);

    // Without source bytes only the layout is taken.
    SourceData layoutOnly(2, 0);
    layoutOnly.record.data = nullptr;
    vbo.UploadVertices(layoutOnly.record);
    // 2 x 12 = 24 -> 32, 2 x 8 = 16 needs no padding, 2 x 4 = 8 -> 16. The block is allocated
    // although nothing is copied into it, so its contents are not checked.
    EXPECT_EQ(vbo.GetDataSize(), 32 + 16 + 16);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 32 + 16 + 16 + 16);
}

TEST(BufferedVBOCopy, FreeDropsTheBlockButKeepsTheLayout)
{
    TestVBO vbo;
    // All streams are mappable, so the refused lock further down can only come from the missing
    // block.
    SetModes(vbo, kStreamModeWritePersist, kStreamModeWritePersist, kStreamModeWritePersist, kStreamModeWritePersist);
    SourceData source(5, 9);
    vbo.UploadVertices(source.record);
    // Copied by value, so the later comparison sees the state before the free whatever the buffer
    // does to its own records.
    const VertexStreamRecord stream2 = vbo.GetStream(2);
    const VertexChannelRecord channel1 = vbo.GetChannel(1);

    vbo.FreeBufferedData();
    vbo.FreeBufferedData(); // a second call must not free the block again
    EXPECT_EQ(vbo.GetBufferedData(), nullptr);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 0);
    // Data size and footprint part here: 144 still describes the layout, while the footprint
    // counts only memory that is held.
    EXPECT_EQ(vbo.GetDataSize(), 144);
    EXPECT_EQ(vbo.GetVertexCount(), 5u);
    EXPECT_TRUE(SameStream(vbo.GetStream(2), stream2));
    EXPECT_EQ(std::memcmp(&vbo.GetChannel(1), &channel1, sizeof(channel1)), 0);

    // No copy: nothing can be mapped.
    StreamLock mapping{};
    EXPECT_FALSE(vbo.LockStream(mapping, 0));
    EXPECT_FALSE(vbo.IsStreamLocked(0));

    // The copy can come back, and go again through the generic release.
    vbo.UploadVertices(source.record);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 160);
    EXPECT_TRUE(vbo.LockStream(mapping, 0));
    VBO& base = vbo;
    base.ReleaseSourceData();
    EXPECT_EQ(base.GetMemoryFootprint(), 0);
}

TEST(BufferedVBOList, DestroyingALinkedBufferLeavesTheDeviceListWellFormed)
{
    // The head is a bare list element and not part of any buffer, so a walk must stop when it
    // comes back to it and never pass it to FromListNode.
    ListElement head;
    head.InitAsHead();
    int destroyed = 0;
    std::vector<VBO*> buffers;
    for (int i = 0; i < 3; ++i)
    {
        VBO* vbo = new TestVBO(BufferedVBO::kFillAllModes, &destroyed);
        // In a ring, inserting before the head appends at the tail.
        vbo->InsertBefore(&head);
        buffers.push_back(vbo);
    }
    SourceData source(4, 0);
    buffers[1]->SetStreamMode(0, kStreamModeWritePersist);
    // Only the middle buffer holds a block, so deleting it covers unlinking and freeing together.
    buffers[1]->UploadVertices(source.record);

    // Creation order from the head.
    std::vector<VBO*> walked;
    for (ListElement* node = head.GetNext(); node != &head; node = node->GetNext())
        walked.push_back(VBO::FromListNode(node));
    EXPECT_EQ(walked, buffers);

    delete buffers[1]; // still linked, and holding a copy
    EXPECT_EQ(destroyed, 1);
    walked.clear();
    for (ListElement* node = head.GetNext(); node != &head; node = node->GetNext())
        walked.push_back(VBO::FromListNode(node));
    EXPECT_EQ(walked, (std::vector<VBO*>{buffers[0], buffers[2]}));
    // The walk follows next links only, so the links back are checked separately.
    EXPECT_EQ(head.GetPrev(), buffers[2]);
    EXPECT_EQ(buffers[2]->GetPrev(), buffers[0]);

    // Unlinked first, as the device's delete does; destroying it then touches no neighbour.
    buffers[0]->RemoveFromList();
    EXPECT_FALSE(buffers[0]->IsInList());
    delete buffers[0];
    EXPECT_EQ(head.GetNext(), buffers[2]);
    EXPECT_EQ(buffers[2]->GetPrev(), &head);
    delete buffers[2];
    // An empty ring is a head linked to itself in both directions.
    EXPECT_EQ(head.GetNext(), &head);
    EXPECT_EQ(head.GetPrev(), &head);
    EXPECT_EQ(destroyed, 3);
}

TEST(BufferedVBOState, StreamIndexOutOfRangeIsReportedAndRefused)
{
    LogCapture capture;
    TestVBO vbo;
    // The valid indices are 0 to 3, so 4 is the first one past the end. The three bad calls,
    // through three different methods, log one message each.
    vbo.SetStreamMode(4, kStreamModeWritePersist);
    StreamLock mapping{};
    EXPECT_FALSE(vbo.LockStream(mapping, -1));
    EXPECT_FALSE(vbo.IsStreamLocked(7));
    EXPECT_EQ(capture.CountContaining("stream index out of range"), 3u);
}

namespace
{
// Stream 0 (stride 12: position) and stream 1 (stride 20: normal then uv), 3 vertices.
struct TwoStreamData
{
    std::vector<uint8_t> bytes;
    VertexBufferData record;

    // The source is packed without gaps: 3 x 12 = 36 bytes, then 3 x 20 = 60, which makes 96.
    TwoStreamData() : bytes(96), record{}
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (uint8_t)i;
        record.channels[0] = {0, 0, 0, 3};
        record.channels[1] = {1, 0, 0, 3};
        record.channels[3] = {1, 12, 0, 2};
        record.streams[0] = {0x1, 0, 0, 0, 12, 0};
        // Mask 0xA stands for channels 1 and 3, the two that name stream 1 above.
        record.streams[1] = {0xA, 36, 0, 0, 20, 0};
        record.data = bytes.data();
        record.dataSize = (int32_t)bytes.size();
        record.vertexCount = 3;
    }
};
} // namespace

TEST(BufferedVBOLayout, StreamsStartAt16ByteOffsetsAndChannelsAddressTheCopy)
{
    TestVBO vbo;
    TwoStreamData source;
    vbo.BufferAllStreams(source.record);
    EXPECT_EQ(vbo.GetStream(0).offset, 0u);
    EXPECT_EQ(vbo.GetStream(1).offset, 48u);
    // 36 -> 48 and 60 -> 64 add up to 112.
    EXPECT_EQ(vbo.GetDataSize(), 112);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 128);
    const uint8_t* block = vbo.GetBufferedData();
    EXPECT_EQ(vbo.GetBufferedStream(1), block + 48);
    EXPECT_EQ(std::memcmp(block + 48, source.bytes.data() + 36, 60), 0);

    // The same size keeps the block; another size replaces it.
    vbo.BufferAllStreams(source.record);
    EXPECT_EQ(vbo.GetBufferedData(), block);
    // With 2 vertices the streams need 24 -> 32 and 40 -> 48 bytes, so stream 1 now starts at 32.
    source.record.vertexCount = 2;
    vbo.BufferAllStreams(source.record);
    EXPECT_EQ(vbo.GetMemoryFootprint(), 32 + 48 + 16);

    int stride = -1;
    EXPECT_EQ(vbo.GetChannelDataAndStride(3, &stride), vbo.GetBufferedData() + 32 + 12);
    EXPECT_EQ(stride, 20);
    // Channel 2 has no data, so the pointer is null and the 20 left in stride by the previous call
    // is overwritten with 0.
    EXPECT_EQ(vbo.GetChannelDataAndStride(2, &stride), nullptr);
    EXPECT_EQ(stride, 0);

    int offsets[kMaxVertexChannels], strides[kMaxVertexChannels];
    vbo.GetChannelOffsetsAndStrides(offsets, strides);
    // Absent channels report 0 for both values, and channel 0 really does start at offset 0, so
    // only the stride tells the two apart.
    EXPECT_EQ((std::vector<int>(offsets, offsets + 6)), (std::vector<int>{0, 32, 0, 44, 0, 0}));
    EXPECT_EQ((std::vector<int>(strides, strides + 6)), (std::vector<int>{12, 20, 0, 20, 0, 0}));
}

TEST(BufferedVBOLayout, AccessibleStreamsLeaveStaticOnesOutAndModeQueriesNeedChannels)
{
    TestVBO vbo;
    TwoStreamData source;
    vbo.SetStreamMode(1, kStreamModeWriteDiscard);
    vbo.BufferAccessibleStreams(source.record);
    // Stream 0 was left at kStreamModeNoAccess and is skipped, so stream 1 moves to the front and
    // 3 x 20 = 60 -> 64 is the whole size.
    EXPECT_TRUE(SameStream(vbo.GetStream(0), VertexStreamRecord{}));
    EXPECT_EQ(vbo.GetStream(1).offset, 0u);
    EXPECT_EQ(vbo.GetDataSize(), 64);
    EXPECT_TRUE(vbo.HasStreamWithMode(kStreamModeWriteDiscard));
    EXPECT_FALSE(vbo.HasStreamWithMode(kStreamModeWritePersist));

    // A dynamic stream without channels does not count.
    TestVBO empty;
    empty.SetStreamMode(2, kStreamModeWriteDiscard);
    empty.BufferAllStreams(source.record);
    EXPECT_FALSE(empty.HasStreamWithMode(kStreamModeWriteDiscard));
}
