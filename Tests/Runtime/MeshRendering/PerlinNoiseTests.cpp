#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/MeshRendering/PerlinNoise.h"

TEST(PerlinNoise, ZeroOnTheLatticeMirroredAndPeriodic)
{
    const float lattice[][2] = {{0, 0}, {1, 0}, {3, 7}, {255, 12}, {-4, 9}};
    for (const auto& p : lattice)
        EXPECT_EQ(0.0f, PerlinNoise(p[0], p[1])) << p[0] << " " << p[1];

    bool anyNonZero = false;
    for (float x = 0.05f; x < 6.0f; x += 0.37f)
    {
        for (float y = 0.11f; y < 6.0f; y += 0.53f)
        {
            float value = PerlinNoise(x, y);
            EXPECT_EQ(value, PerlinNoise(-x, y));
            EXPECT_EQ(value, PerlinNoise(x, -y));
            EXPECT_NEAR(value, PerlinNoise(x + 256.0f, y + 512.0f), 1e-4f); // the fraction rounds differently
            EXPECT_LE(std::fabs(value), 1.0f);
            anyNonZero = anyNonZero || value != 0.0f;
        }
    }
    EXPECT_TRUE(anyNonZero);
}

TEST(PerlinNoise, HugeAndNonFiniteCoordinatesStayBounded)
{
    // The cell is only needed modulo 256, so coordinates past the int range do not overflow.
    EXPECT_LE(std::fabs(PerlinNoise(3e10f, 1e20f)), 1.0f);
    // Non-finite ones have no cell (the sanitizer build checks that none is converted to an int).
    for (float odd : {NAN, INFINITY, -INFINITY})
    {
        const float noise = PerlinNoise(odd, 0.5f) + PerlinNoise(0.5f, odd);
        EXPECT_TRUE(std::isnan(noise) || std::fabs(noise) <= 2.0f) << odd;
    }
}
