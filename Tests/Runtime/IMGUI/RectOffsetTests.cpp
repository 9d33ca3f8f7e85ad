#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/IMGUI/RectOffset.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"
#include "Tests/Runtime/Objects/Serialize/TypeTreeLayout.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(IMGUIRectOffsetTransfer, TypeTreeBytesAndRoundTrip)
{
    RectOffset offset;
    offset.left = 1;
    offset.right = -2;
    offset.top = 300;
    offset.bottom = -40000;
    TypeTree tree;
    BuildTypeTree(offset, tree);
    EXPECT_STREQ("RectOffset", tree.m_Type.c_str());
    const std::vector<std::string> expected = {
        "m_Left int size=4 v1 flags=0x0",
        "m_Right int size=4 v1 flags=0x0",
        "m_Top int size=4 v1 flags=0x0",
        "m_Bottom int size=4 v1 flags=0x0",
    };
    EXPECT_EQ(expected, FlattenTypeTree(tree));

    std::vector<uint8_t> bytes = WriteToBuffer(offset);
    ASSERT_EQ(StreamBytesOfTypeTree(tree, 0), bytes.size());
    const int32_t inOrder[4] = {1, -2, 300, -40000};
    EXPECT_EQ(0, std::memcmp(inOrder, bytes.data(), sizeof(inOrder)));

    RectOffset copy;
    EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes));
    EXPECT_EQ(0, std::memcmp(&offset, &copy, sizeof(RectOffset)));
}

TEST(IMGUIRectOffsetTransfer, TruncatedStreamReadsZerosWithoutPassingItsEnd)
{
    RectOffset offset;
    offset.left = 5;
    offset.right = 6;
    offset.top = 7;
    offset.bottom = 8;
    std::vector<uint8_t> full = WriteToBuffer(offset);
    std::vector<uint8_t> bytes(full.begin(), full.begin() + 10);
    RectOffset copy = offset;
    LogCapture log;
    ReadFromBuffer(copy, bytes);
    EXPECT_TRUE(log.Contains("is corrupted!")) << log.All();
    EXPECT_EQ(5, copy.left);
    EXPECT_EQ(6, copy.right);
    EXPECT_EQ(0, copy.top);
    EXPECT_EQ(0, copy.bottom);
}
} // namespace
