/*
 * Checks that tag names map to numbers counted from 0, whatever their letter case.
 */
#include "Runtime/Shading/ShaderTags.h"

#include "Tests/Runtime/Shading/ShadingTest.h"

using ShaderTagsTest = ShadingTest;

TEST_F(ShaderTagsTest, IdsCountInOrderAndIgnoreCase)
{
    EXPECT_EQ(0, ShaderKit::GetTagID("Queue"));
    EXPECT_EQ(1, ShaderKit::GetTagID("Transparent"));
    EXPECT_EQ(0, ShaderKit::GetTagID("QUEUE"));
    EXPECT_STREQ("Queue", ShaderKit::GetTagName(0)); // the first form stays
    EXPECT_STREQ("<unknown tag>", ShaderKit::GetTagName(7));
    ShaderKit::ShaderTagMap tags;
    // A tag's name and its value are numbered by the same registry, so a map entry is a pair of
    // IDs.
    tags[ShaderKit::GetTagID("RenderType")] = ShaderKit::GetTagID("true");
    EXPECT_TRUE(ShaderKit::TagValueIs(tags, "RENDERTYPE", "True"));
    EXPECT_EQ(nullptr, ShaderKit::FindTagValue(tags, "LightMode"));
}
