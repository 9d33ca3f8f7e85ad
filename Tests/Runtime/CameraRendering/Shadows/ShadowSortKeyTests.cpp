// The draw orders of the shadow passes: the collector's receiver keys and the caster keys.
#include "Runtime/CameraRendering/Shadows/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/Shadows/ShadowCasters.h"

#include <gtest/gtest.h>

TEST(ShadowCollectorKeys, DepthTransformTypeAndStaticBatchBits)
{
    struct Case
    {
        float depth;
        int transformType;
        uint32_t batch;
        uint32_t expected;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 8191},                             // floor(0.5 x 16383)
        {1.5f, 0, 0, 16383},                            // behind the far plane
        {-0.25f, 0, 0, 0},                              // in front of the near plane
        {1.0f, 0, 0, 16383},                            // exactly on the far plane
        {0.0f, 7, 0, 3u << 14},                         // the low two bits of the transform type
        {0.0f, 0, 0x12345, 0x2345u << 16},              // the low 16 bits of the batch value
        {0.25f, 1, 2, (2u << 16) | (1u << 14) | 4095u}, // all three at once
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ShadowCollectorSortKey(c.depth, c.transformType, c.batch))
            << c.depth << " " << c.transformType << " " << c.batch;
}

TEST(ShadowCasterKeys, MaterialAboveBatchAboveTransformAboveDepth)
{
    EXPECT_EQ((uint64_t(7) << 32) | (5u << 16) | (2u << 14) | 16383u, ShadowCasterSortKey(7, 5, 2, 3.0f));
    EXPECT_EQ(uint64_t(0), ShadowCasterSortKey(0, 0, 0, -1.0f));
    // A nearer caster of the same material and renderer sorts first; another material sorts apart.
    EXPECT_LT(ShadowCasterSortKey(1, 9, 0, 0.2f), ShadowCasterSortKey(1, 9, 0, 0.8f));
    EXPECT_LT(ShadowCasterSortKey(1, 0xFFFF, 3, 1.0f), ShadowCasterSortKey(2, 0, 0, 0.0f));
}
