/*
 * Checks two geometry copy helpers on small hand-written buffers: quad indices split into
 * triangles under a size limit, and one vertex stream copied out of a shared block.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Geometry/VBOUtility.h"

#include <vector>

TEST(ConvertQuadIndices, SplitsQuadsAndDropsThoseThatDoNotFit)
{
    const uint16_t quads[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<uint16_t> dest(20, 0xFFFF);
    // The limit counts bytes: 24 bytes hold 12 sixteen-bit indices, two quads of six, so the third
    // is dropped whole.
    uint16_t* end = ConvertQuadIndices(dest.data(), 24, quads, 3);
    EXPECT_EQ(end, dest.data() + 12);
    EXPECT_EQ(std::vector<uint16_t>(dest.begin(), dest.begin() + 13),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0xFFFF}));
    EXPECT_EQ(ConvertQuadIndices(dest.data(), 11, quads, 3), dest.data());
}

TEST(CopyVertexStream, CopiesOneStreamAndNothingWithoutData)
{
    const uint8_t bytes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    VertexBufferData data{};
    // Stream 1 starts at byte 6 with a stride of 4, so two vertices cover bytes 6 to 13.
    data.streams[1] = {0x2, 6, 0, 0, 4, 0};
    data.vertexCount = 2;
    data.data = bytes;
    std::vector<uint8_t> dest(10, 0xEE);
    CopyVertexStream(data, dest.data(), 1);
    EXPECT_EQ(dest, (std::vector<uint8_t>{6, 7, 8, 9, 10, 11, 12, 13, 0xEE, 0xEE}));
    data.data = nullptr;
    CopyVertexStream(data, dest.data(), 0);
    EXPECT_EQ(dest[0], 6);
}
