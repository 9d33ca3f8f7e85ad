/*
 * Checks the default size, format and dimension of six vertex channels, and strides summed from a
 * channel mask: 0x0D selects channels 0, 2 and 3, so 12 + 4 + 8 = 24.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/VertexChannelDefaults.h"

TEST(VertexChannelDefaults, TableAndStrides)
{
    const int sizes[6] = {12, 12, 4, 8, 8, 16}, formats[6] = {0, 0, 2, 0, 0, 0}, dims[6] = {3, 3, 1, 2, 2, 4};
    for (int c = 0; c < 6; ++c)
    {
        EXPECT_EQ(GetDefaultChannelByteSize(c), sizes[c]) << c;
        EXPECT_EQ(GetDefaultChannelFormat(c), formats[c]) << c;
        EXPECT_EQ(GetDefaultChannelDimension(c), dims[c]) << c;
    }
    EXPECT_EQ(GetDefaultVertexStride(0x3F), 60);
    EXPECT_EQ(GetDefaultVertexStride(0x0D), 24); // position, colour, uv0
    EXPECT_EQ(GetDefaultChannelByteSize(6), 0);
}
