/*
 * Checks the lookup of light mode names and the word that packs a mode with a vegetation flag.
 */
#include "Runtime/Shading/PassLightMode.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace ShaderKit;

TEST(PassLightModeTest, TagNamesIgnoreCase)
{
    EXPECT_EQ(kLightModeForwardBase, FindLightMode("ForwardBase"));
    EXPECT_EQ(kLightModeShadowCollector, FindLightMode("shadowcollector"));
    EXPECT_EQ(kLightModeAlways, FindLightMode("ALWAYS"));
    EXPECT_EQ(-1, FindLightMode("Forward"));
    EXPECT_EQ(-1, FindLightMode(nullptr));
}

TEST(PassLightModeTest, WordFromTagsAndLighting)
{
    LogCapture log;
    // The mode sits above bit 16 and the flag in bit 0, so ShadowCaster with the flag gives (8 <<
    // 16) | 1.
    EXPECT_EQ(4u << 16, ComputeLightModeWord("ForwardBase", nullptr, true));
    EXPECT_EQ(1u << 16, ComputeLightModeWord(nullptr, nullptr, true));
    EXPECT_EQ(0u, ComputeLightModeWord(nullptr, nullptr, false));
    EXPECT_EQ((8u << 16) | 1u, ComputeLightModeWord("ShadowCaster", "softvegetation", false));
    // The flag is found as a whole word in a list, in either case.
    EXPECT_EQ(1u, ComputeLightModeWord(nullptr, "Blah SoftVegetation", false));
    EXPECT_EQ(0u, ComputeLightModeWord(nullptr, "vegetation", false));
    EXPECT_EQ(0u, log.Count());

    // An unknown mode logs a message and gives 0, even with lighting on.
    EXPECT_EQ(0u, ComputeLightModeWord("Forward", nullptr, true));
    EXPECT_EQ(1u, log.CountContaining("Invalid lightMode: Forward"));
    EXPECT_EQ(kLightModePrepassFinal, LightModeOfWord(ComputeLightModeWord("PrepassFinal", nullptr, false)));
}
