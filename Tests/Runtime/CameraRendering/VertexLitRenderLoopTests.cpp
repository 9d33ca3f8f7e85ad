// The vertex-lit loop's pass choice and sort orders.
#include "Runtime/CameraRendering/VertexLitRenderLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"

using namespace ShaderKit;

TEST(VertexLitPasses, SuitablePassesByLightmapAndRGBM)
{
    struct Case
    {
        int mode;
        bool lightmapped, rgbm;
        uint32_t required;
        bool expected;
    };
    // Always suits every lightmap state, Vertex only objects without a lightmap, VertexLM only
    // lightmapped ones without RGBM, and VertexLMRGBM only those with both. The last row is an
    // Always pass turned down because required bit 1 is absent from the first argument, 0.
    const Case cases[] = {
        {kLightModeAlways, false, false, 0, true},        {kLightModeAlways, true, true, 0, true},
        {kLightModeVertex, false, false, 0, true},        {kLightModeVertex, true, false, 0, false},
        {kLightModeVertexLM, true, false, 0, true},       {kLightModeVertexLM, true, true, 0, false},
        {kLightModeVertexLMRGBM, true, true, 0, true},    {kLightModeVertexLMRGBM, true, false, 0, false},
        {kLightModeVertexLM, false, false, 0, false},     {kLightModeForwardBase, false, false, 0, false},
        {kLightModeShadowCaster, false, false, 0, false}, {kLightModeAlways, false, false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IsVertexLitPassSuitable(0, c.required, c.mode, c.lightmapped, c.rgbm))
            << c.mode << " " << c.lightmapped << " " << c.rgbm;
    // With the required bit present the same pass is accepted, so the refusal in the last row came
    // from the bits alone.
    EXPECT_TRUE(IsVertexLitPassSuitable(1, 1, kLightModeAlways, false, false));
}

TEST(VertexLitPasses, LightmappedMeansAnIndexBelowTheLightmapCountWithItsTextureSet)
{
    std::vector<LightmapData> lightmaps(2);
    // Only instance IDs are set; the test creates no texture objects for them.
    lightmaps[0].m_Lightmap.SetInstanceID(12);
    lightmaps[1].m_IndirectLightmap.SetInstanceID(14); // only the far lightmap: not set
    const struct
    {
        int index;
        size_t count;
        bool lightmapped;
    } cases[] = {
        {0, 2, true},    {1, 2, false},   {2, 2, false}, // one past the count
        {0, 1, true},    {1, 1, false},   {0, 0, false},
        {-1, 2, false},  {254, 2, false}, // lightmapped but not in an atlas
        {255, 2, false},                  // none
    };
    for (const auto& c : cases)
    {
        // Each case sees only the first count entries, so index 0 is lightmapped with a count of 1
        // but not with a count of 0.
        const std::vector<LightmapData> some(lightmaps.begin(), lightmaps.begin() + long(c.count));
        EXPECT_EQ(c.lightmapped, IsVertexLitLightmapped(c.index, some)) << c.index << " of " << c.count;
    }
}

TEST(VertexLitPasses, OpaqueDrawsTheLowerStaticBatchFirstAndTransparentFarthestFirst)
{
    RenderObjectQueue queue(2);
    queue[0].staticBatchIndex = 7;
    queue[1].staticBatchIndex = 3;
    const VertexLitPassEntry a{0, kVertexLitPassFirst}, b{1, kVertexLitPassFirst};
    EXPECT_TRUE(VertexLitOpaqueLess(queue, b, a));
    // The reverse must be false as well: std::sort needs a strict order, in which two entries
    // never both come first.
    EXPECT_FALSE(VertexLitOpaqueLess(queue, a, b));

    // Opaque: first passes before distance, nearer first; transparent: distance before first passes.
    queue[0].staticBatchIndex = queue[1].staticBatchIndex = 0;
    // Distances are negative here and the smaller value is farther: -9 lies behind -1.
    queue[0].sortDistance = -9; // farther
    queue[1].sortDistance = -1;
    const VertexLitPassEntry farFirst{0, kVertexLitPassFirst}, nearSecond{1, 1};
    // Here the two orders agree for different reasons: the opaque one picks farFirst for its
    // first-pass flag, the transparent one for its distance.
    EXPECT_TRUE(VertexLitOpaqueLess(queue, farFirst, nearSecond));
    EXPECT_TRUE(VertexLitTransparentLess(queue, farFirst, nearSecond));
    // Moving the flag to the nearer object separates the orders: opaque still follows the flag,
    // transparent still follows the distance.
    const VertexLitPassEntry farSecond{0, 1}, nearFirst{1, kVertexLitPassFirst};
    EXPECT_TRUE(VertexLitOpaqueLess(queue, nearFirst, farSecond));
    EXPECT_TRUE(VertexLitTransparentLess(queue, farSecond, nearFirst));

    // Sorting layers come before everything, in both queues.
    queue[1].sortingLayer = -1;
    EXPECT_TRUE(VertexLitOpaqueLess(queue, nearSecond, farFirst));
    EXPECT_TRUE(VertexLitTransparentLess(queue, nearSecond, farFirst));
}

TEST(VertexLitPasses, TheOrdersAreTotal)
{
    RenderObjectQueue queue(6);
    for (size_t i = 0; i < queue.size(); ++i)
    {
        // With remainders by 3 and by 2, the six objects get six different pairs of distance and
        // lightmap. Objects 0 and 3, for example, tie on distance but differ in lightmap.
        queue[i].sortDistance = float(i % 3);
        queue[i].lightmapIndex = uint16_t(i % 2);
    }
    std::vector<VertexLitPassEntry> passes;
    // Each object gets two passes: p stays in the low bits of info, and pass 0 also carries the
    // first-pass flag.
    for (int i = 0; i < 6; ++i)
        for (uint32_t p = 0; p < 2; ++p)
            passes.push_back({i, p | (p == 0 ? uint32_t(kVertexLitPassFirst) : 0u)});
    for (const bool opaque : {true, false})
    {
        auto less = [&](const VertexLitPassEntry& a, const VertexLitPassEntry& b)
        { return opaque ? VertexLitOpaqueLess(queue, a, b) : VertexLitTransparentLess(queue, a, b); };
        // The same entries are sorted from two opposite starting orders. std::sort does not keep
        // the order of equal elements, so a pair that the comparison leaves tied could end up in
        // different places; matching results show that the order is decided by the entries
        // themselves.
        std::vector<VertexLitPassEntry> sorted = passes, reversed(passes.rbegin(), passes.rend());
        std::sort(sorted.begin(), sorted.end(), less);
        std::sort(reversed.begin(), reversed.end(), less);
        for (size_t i = 0; i < sorted.size(); ++i)
            EXPECT_TRUE(sorted[i].objectIndex == reversed[i].objectIndex && sorted[i].info == reversed[i].info);
    }
}
