#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Player/Utility/WeldVertices.h"

namespace
{
TEST(PlayerWeldVertices, DistinctVerticesAreLeftAlone)
{
    std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    std::vector<uint16_t> indices = {0, 1, 2};
    std::vector<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(3u, positions.size());
    EXPECT_EQ(1.0f, positions[1].x);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), indices);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), remap);
}

TEST(PlayerWeldVertices, QuadOfTwoTrianglesKeepsFourVertices)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(1, 1, 0);
    std::vector<Vector3f> positions = {a, b, c, c, b, d};
    std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 5};
    std::vector<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(4u, positions.size());
    EXPECT_EQ(d.x, positions[3].x);
    EXPECT_EQ(d.y, positions[3].y);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), indices);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), remap);
}

TEST(PlayerWeldVertices, SignedZeroMergesNaNNeverDoes)
{
    const float nan = std::nanf("");
    std::vector<Vector3f> positions = {Vector3f(0.0f, 1, 2), Vector3f(nan, 0, 0), Vector3f(-0.0f, 1, 2),
                                       Vector3f(nan, 0, 0), Vector3f(5, 5, 5)};
    std::vector<uint16_t> indices = {4, 3, 2, 1, 0, 9};
    std::vector<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(4u, positions.size());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 0, 2, 3}), remap);
    // The index 9 names no input vertex and stays as it was.
    EXPECT_EQ((std::vector<uint16_t>{3, 2, 0, 1, 0, 9}), indices);
}

TEST(PlayerWeldVertices, EmptyInput)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> remap(4);
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_TRUE(remap.empty());
}

TEST(PlayerWeldVertices, ManyDuplicatesCollapseInFirstOccurrenceOrder)
{
    // 300 vertices on a 10-point cycle: exercises bucket chains with several entries.
    std::vector<Vector3f> positions;
    for (int i = 0; i < 300; ++i)
        positions.push_back(Vector3f(static_cast<float>(i % 10), static_cast<float>((i % 10) * 3), 0.5f));
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < 300; ++i)
        indices.push_back(i);
    std::vector<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(10u, positions.size());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<float>(i), positions[static_cast<size_t>(i)].x);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(i % 10, indices[static_cast<size_t>(i)]);
}
} // namespace
