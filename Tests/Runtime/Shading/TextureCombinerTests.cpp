#include "Runtime/Shading/TextureCombiner.h"

#include <gtest/gtest.h>

using ShaderKit::DecodeCombiner;
using ShaderKit::DecodedCombiner;

TEST(TextureCombinerTest, DecodesWords)
{
    struct Case
    {
        uint32_t word;
        bool multiplyAdd;
        DecodedCombiner expected;
    };
    const Case cases[] = {
        {0x01010000, true, {0, {1, 0, 0}, {0, 0, 0}, 1}},  // default colour: replace texture
        {0x01050004, true, {0, {1, 0, 0}, {1, 1, 0}, 1}},  // default alpha
        {0x01018002, true, {5, {1, 2, 0}, {0, 0, 1}, 1}},  // lerp
        {0x0201A001, true, {8, {1, 1, 0}, {0, 0, 1}, 2}},  // multiply-add, scale 2
        {0x0201C001, true, {10, {1, 1, 0}, {0, 0, 1}, 2}}, // signed multiply-add
        {0x0201C001, false, {5, {1, 1, 0}, {0, 0, 1}, 2}}, // ... falls back to lerp
        {0x0401E301, true, {9, {1, 1, 3}, {0, 0, 1}, 4}},  // multiply-subtract
        {0x01019802, true, {5, {1, 2, 0}, {0, 0, 7}, 1}},  // third modifier: one minus alpha
        {0x01060106, true, {1, {2, 2, 0}, {1, 1, 0}, 1}},  // modulate, alpha of both
        {0x010E0604, true, {6, {2, 0, 0}, {3, 1, 0}, 1}},  // dot3 with modifiers
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        DecodedCombiner d = DecodeCombiner(c.word, c.multiplyAdd);
        EXPECT_EQ(c.expected.operation, d.operation);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.expected.sources[i], d.sources[i]) << i;
            EXPECT_EQ(c.expected.modifiers[i], d.modifiers[i]) << i;
        }
        EXPECT_EQ(c.expected.scale, d.scale);
    }
}
