#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "TerrainTestFixture.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// Normalized sample of one sample.
float StoredSample(const Heightmap& heightmap, int x, int z)
{
    float value = 0;
    heightmap.GetHeights(x, z, 1, 1, &value);
    return value * Heightmap::kMaxSample;
}
} // namespace

class Heightmaps : public TerrainTest
{
};

TEST_F(Heightmaps, ResolutionsRoundToAPatchGrid)
{
    struct Case
    {
        int resolution, side;
    } cases[] = {{10, 33},   {33, 33},   {65, 65},    {100, 129},   {129, 129},   {257, 257},
                 {513, 513}, {545, 513}, {561, 1025}, {1025, 1025}, {2049, 2049}, {4097, 4097}};
    for (const Case& c : cases)
        EXPECT_EQ(Heightmap::GetAdjustedSize(c.resolution), c.side) << c.resolution;

    Heightmap& heightmap = MakeData(513, Vector3f(512, 100, 512)).GetHeightmap();
    EXPECT_EQ(heightmap.GetWidth(), 513);
    EXPECT_EQ(heightmap.GetDepth(), 513);
    EXPECT_EQ(heightmap.GetLevels(), 5);
    EXPECT_EQ(heightmap.GetPatchCount(), 1365);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 1), 1024); // every level-0 patch comes first
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 5), 1364); // the root last
}

TEST_F(Heightmaps, WrittenValuesAreRoundedAndClampedToTheFullHeight)
{
    Heightmap& heightmap = MakeData(33, Vector3f(32, 10, 32)).GetHeightmap();
    struct Case
    {
        float value, stored;
    } cases[] = {{1.0f, 32766}, {1.5f, 32766}, {-0.2f, 0},     {0.5f, 16383},
                 {0.25f, 8192}, {0.1f, 3277},  {0.75f, 24575}, {std::nanf(""), 0}};
    for (const Case& c : cases)
    {
        heightmap.SetHeights(4, 7, 1, 1, &c.value, false);
        EXPECT_EQ(StoredSample(heightmap, 4, 7), c.stored) << c.value;
    }
}

TEST_F(Heightmaps, HeightsReadClampedCoordinatesInWorldUnits)
{
    Heightmap& heightmap = MakeData(33, Vector3f(32, 10, 32)).GetHeightmap();
    const float values[] = {0.25f, 0.75f};
    heightmap.SetHeights(0, 3, 1, 2, values, false); // samples (0, 3) and (0, 4)
    EXPECT_NEAR(heightmap.GetHeight(-5, 3), 2.5f, 1e-3f);
    EXPECT_NEAR(heightmap.GetHeight(0, 4), 7.5f, 1e-3f);
    EXPECT_NEAR(heightmap.GetHeight(40, 40), 0.0f, 1e-6f);
    EXPECT_EQ(heightmap.GetSize(), Vector3f(32, 10, 32));
}

// Samples rising by 500 per column along x: every point of a cell reads the line exactly.
TEST_F(Heightmaps, ARampInterpolatesExactly)
{
    TerrainData& data = MakeData(65, Vector3f(64, 32766, 64));
    FillHeights(data, [](int x, int) { return x * 500.0f / Heightmap::kMaxSample; });
    const Heightmap& heightmap = data.GetHeightmap();
    for (float u = 0; u <= 1.0f; u += 0.0371f)
        for (float v = 0; v <= 1.0f; v += 0.0413f)
            EXPECT_NEAR(heightmap.GetInterpolatedHeight(u, v), u * 64 * 500, 0.02f) << u << ", " << v;
    EXPECT_NEAR(heightmap.GetSteepness(0.5f, 0.5f), std::atan(500.0f) * 180 / float(M_PI), 0.01f);
}

// One raised sample: the cell is split on the diagonal from (x, z) to (x + 1, z + 1).
TEST_F(Heightmaps, CellsSplitOnTheRisingDiagonal)
{
    Heightmap& heightmap = MakeData(33, Vector3f(32, 1, 32)).GetHeightmap();
    const float one = 1;
    heightmap.SetHeights(11, 10, 1, 1, &one, false); // corner (x + 1, z) of cell (10, 10)
    // Below the diagonal (tx > tz) the corner pulls; above it the triangle is flat.
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(10.6f / 32, 10.2f / 32), 0.4f, 1e-3f);
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(10.2f / 32, 10.6f / 32), 0.0f, 1e-3f);
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(std::nanf(""), 0.5f), heightmap.GetHeight(0, 16), 1e-6f);
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(-1e30f, 1e30f), heightmap.GetHeight(0, 32), 1e-6f);
}

TEST_F(Heightmaps, AFlatMapHasNoErrorAndNoSteepness)
{
    TerrainData& data = MakeData(65, Vector3f(64, 50, 64));
    FillHeights(data, [](int, int) { return 0.3f; });
    const Heightmap& heightmap = data.GetHeightmap();
    for (int level = 0; level <= heightmap.GetLevels(); ++level)
        EXPECT_EQ(heightmap.GetMaximumError(0, 0, level), 0.0f) << level;
    EXPECT_EQ(heightmap.GetSteepness(0.3f, 0.7f), 0.0f);
}

// The touched patches: those whose span, one step of their level beyond the far edge, meets the
// rectangle with both ends counted.
TEST_F(Heightmaps, ADelayedEditLeavesUnknownErrorsWithRightBounds)
{
    TerrainData& data = MakeData(65, Vector3f(64, 10, 64));
    Heightmap& heightmap = data.GetHeightmap();
    const std::vector<float> values(3 * 2, 0.5f);
    heightmap.SetHeights(20, 40, 3, 2, values.data(), true); // x 20..22, z 40..41

    std::set<int> touched;
    for (int level = 0; level <= heightmap.GetLevels(); ++level)
    {
        const int step = 1 << level, perSide = 1 << (heightmap.GetLevels() - level);
        for (int pz = 0; pz < perSide; ++pz)
            for (int px = 0; px < perSide; ++px)
            {
                const bool meetsX = px * 16 * step <= 23 && px * 16 * step + 17 * step >= 20;
                const bool meetsZ = pz * 16 * step <= 42 && pz * 16 * step + 17 * step >= 40;
                const float error = heightmap.GetMaximumError(px, pz, level);
                if (meetsX && meetsZ)
                {
                    touched.insert(heightmap.GetPatchIndex(px, pz, level));
                    EXPECT_EQ(error, kInfinity) << px << ", " << pz << " at " << level;
                }
                else
                    EXPECT_EQ(error, 0.0f) << px << ", " << pz << " at " << level;
            }
    }
    // Patch (1, 2) of level 0 holds the edit: its bounds already reach 5 m.
    const AABB bounds = heightmap.GetPatchBounds(1, 2, 0);
    EXPECT_NEAR(bounds.m_Center.y + bounds.m_Extent.y, 5.0f, 1e-3f);
    EXPECT_NEAR(bounds.m_Center.y - bounds.m_Extent.y, 0.0f, 1e-3f);
    EXPECT_NEAR(bounds.m_Center.x - bounds.m_Extent.x, 16.0f, 1e-4f);

    std::vector<int> recomputed;
    heightmap.RecomputeDelayedPatches(recomputed);
    EXPECT_EQ(std::set<int>(recomputed.begin(), recomputed.end()), touched);
    EXPECT_EQ(recomputed.size(), touched.size());
    EXPECT_EQ(heightmap.GetMaximumError(1, 2, 0), 0.0f);
    EXPECT_GT(heightmap.GetMaximumError(0, 0, heightmap.GetLevels()), 0.0f);
    heightmap.RecomputeDelayedPatches(recomputed);
    EXPECT_TRUE(recomputed.empty());
}

// A bump on odd samples only shows at level 1 as the difference between the coarse grid's bilinear
// surface and the full samples.
TEST_F(Heightmaps, PatchErrorMeasuresTheCoarseGridAgainstTheSamples)
{
    TerrainData& data = MakeData(33, Vector3f(32, 8, 32));
    Heightmap& heightmap = data.GetHeightmap();
    const float half = 0.5f;
    heightmap.SetHeights(5, 5, 1, 1, &half, false);
    EXPECT_EQ(heightmap.GetMaximumError(0, 0, 0), 0.0f);
    EXPECT_NEAR(heightmap.GetMaximumError(0, 0, 1), 4.0f, 1e-3f);
    EXPECT_EQ(heightmap.GetMaximumError(1, 1, 0), 0.0f);
}
