#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/TerrainSystem/Trees/TreeImposterTexture.h"

namespace
{
constexpr float kDegree = 3.14159265f / 180;
}

// One of aspect 2: a picture 256 wide, S = 257, nearest power 256; its rect keeps a texel clear on
// each side.
TEST(TreeImposterLayout, OneWidePrototypeTakesTwoHundredFiftySix)
{
    std::vector<Rectf> rects;
    EXPECT_EQ(TreeImposterTexture::LayOut({2.0f}, rects), 256);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].x, 1.0f / 256);
    EXPECT_FLOAT_EQ(rects[0].y, 0.0f);
    EXPECT_FLOAT_EQ(rects[0].width, 256.0f / 257 - 2.0f / 256);
    EXPECT_FLOAT_EQ(rects[0].height, 1.0f);
}

// Three of 0.5: S = 387, which is nearer 512 than 256 (131 against 125 favours the larger); twenty
// of 1: S = 5140, nearest 4096, clamped to 2048. Rects follow one another.
TEST(TreeImposterLayout, WidthIsTheNearestPowerOfTwoUpToTwoThousandFortyEight)
{
    std::vector<Rectf> rects;
    EXPECT_EQ(TreeImposterTexture::LayOut({0.5f, 0.5f, 0.5f}, rects), 512);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_FLOAT_EQ(rects[1].x, 128.0f / 387 + 1.0f / 512);
    EXPECT_EQ(TreeImposterTexture::LayOut(std::vector<float>(20, 1.0f), rects), 2048);
}

// A turn below 0.1 degrees on both axes keeps the pictures, one above redraws; angles wrap, and
// infinite last angles (a new texture) always redraw.
TEST(TreeImposterRedraw, OnlyATurnOfATenthOfADegreeRedraws)
{
    const float inf = INFINITY;
    const struct
    {
        float lastPitch, lastYaw, pitch, yaw;
        bool same;
    } cases[] = {
        {10 * kDegree, 20 * kDegree, 10.05f * kDegree, 20 * kDegree, true},
        {10 * kDegree, 20 * kDegree, 10 * kDegree, 20.05f * kDegree, true},
        {10 * kDegree, 20 * kDegree, 10.2f * kDegree, 20 * kDegree, false},
        {10 * kDegree, 20 * kDegree, 10 * kDegree, 19.8f * kDegree, false},
        {359.97f * kDegree, 0, 0.02f * kDegree, 0, true},
        {inf, inf, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeImposterTexture::IsSameView(c.lastPitch, c.lastYaw, c.pitch, c.yaw), c.same)
            << c.lastPitch << " " << c.pitch << " " << c.lastYaw << " " << c.yaw;
}

// Pitch 30: u = 0.1, p = 1 - cos 30; 65: x = 0.5, u = 0.5; 330 is looking up by 30.
TEST(TreeImposterFactors, PitchGivesTheBillboardFactors)
{
    const struct
    {
        float pitch, p, u;
    } cases[] = {
        {30, 1 - std::cos(30 * kDegree), 0.1f},
        {65, 1 - std::cos(65 * kDegree), 0.5f},
        {330, 1 - std::cos(30 * kDegree), 0.1f},
        {90, 1, 1},
    };
    for (const auto& c : cases)
    {
        float p = 0, u = 0;
        TreeImposterTexture::BillboardFactors(c.pitch * kDegree, p, u);
        EXPECT_NEAR(p, c.p, 1e-5f) << c.pitch;
        EXPECT_NEAR(u, c.u, 1e-5f) << c.pitch;
    }
}
