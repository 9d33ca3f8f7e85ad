/*
 * Checks the keyword registry, which gives a name its index on first lookup, and the bit set that
 * spreads those indices over two 32-bit words. A lookup of a new name changes the registry, so the
 * order of calls decides the expected numbers.
 */
#include "Runtime/Shading/ShaderKeywords.h"

#include "Tests/Runtime/Shading/ShadingTest.h"

using ShaderKeywordsTest = ShadingTest;

TEST_F(ShaderKeywordsTest, BuiltinsHaveFixedIndicesAndNewNamesFollow)
{
    EXPECT_EQ(0, GetShaderKeywordIndex("SPOT"));
    EXPECT_EQ(7, GetShaderKeywordIndex("SHADOWS_SCREEN"));
    EXPECT_EQ(18, GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"));
    // Built-ins fill 0 to 18, so the first new name gets 19.
    EXPECT_EQ(19, GetShaderKeywordIndex("MY_KEYWORD"));
    EXPECT_EQ(20, GetShaderKeywordIndex("spot")); // case-sensitive
    EXPECT_EQ(19, GetShaderKeywordIndex("MY_KEYWORD"));
}

TEST_F(ShaderKeywordsTest, CleanupRenumbersLaterNamesAndKeepsBuiltins)
{
    GetShaderKeywordIndex("FIRST");
    GetShaderKeywordIndex("SECOND");
    CleanupShaderKeywords();
    // FIRST held 19 and SECOND 20 before the cleanup freed both places.
    EXPECT_EQ(19, GetShaderKeywordIndex("SECOND"));
    EXPECT_EQ(13, GetShaderKeywordIndex("LIGHTMAP_ON"));
}

TEST_F(ShaderKeywordsTest, RegistryStopsAtSixtyFourNames)
{
    for (int i = 19; i < kMaxShaderKeywords; ++i)
        ASSERT_EQ(i, GetShaderKeywordIndex("K" + std::to_string(i)));
    // 64 is one past the last index and means the registry is full; names already held still
    // resolve.
    EXPECT_EQ(64, GetShaderKeywordIndex("ONE_TOO_MANY"));
    EXPECT_EQ(64, GetShaderKeywordIndex("ONE_TOO_MANY"));
    EXPECT_EQ(63, GetShaderKeywordIndex("K63"));
}

TEST_F(ShaderKeywordsTest, SetBitsLandInTheirWords)
{
    g_ShaderKeywords.Enable(3);
    g_ShaderKeywords.Enable(40);
    EXPECT_EQ(1u << 3, g_ShaderKeywords.low);
    // Index 40 is bit 40 - 32 = 8 of the high word.
    EXPECT_EQ(1u << 8, g_ShaderKeywords.high);
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(40));

    g_ShaderKeywords.Disable(40);
    EXPECT_EQ(1u << 3, g_ShaderKeywords.low);
    EXPECT_EQ(0u, g_ShaderKeywords.high);

    for (int outside : {64, 100, -1})
    {
        g_ShaderKeywords.Enable(outside);
        EXPECT_FALSE(g_ShaderKeywords.IsEnabled(outside));
    }
    EXPECT_EQ(1u << 3, g_ShaderKeywords.low);
    EXPECT_EQ(0u, g_ShaderKeywords.high);
    g_ShaderKeywords.Disable(64);
    EXPECT_EQ(1u << 3, g_ShaderKeywords.low);
}
