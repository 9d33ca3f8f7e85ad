/*
 * Checks the table that wires shader vertex sources to targets, along with its two bit masks and
 * the directlyWired flag. Bind and Unbind change the table and the masks, and the flag tells
 * whether the bound pairs still match the default wiring. A last test maps shader channel names to
 * source numbers.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(VertexChannelBindings, FreshBindingsAreDirectlyWired)
{
    VertexChannelBindings bindings;
    EXPECT_TRUE(bindings.directlyWired);
    EXPECT_EQ(0u, bindings.targetMask);
    EXPECT_EQ(0u, bindings.sourceMask);
    // -1 marks a target without a source, because 0 is itself a valid source number.
    for (int8_t source : bindings.sourceForTarget)
        EXPECT_EQ(-1, source);
}

TEST(VertexChannelBindings, DefaultPairsKeepDirectWiringUntilAnotherPairIsBound)
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    EXPECT_TRUE(bindings.directlyWired);
    EXPECT_EQ((1u << 1) | (1u << 2), bindings.targetMask);
    // The masks use different numbering: source 0 goes to target 1 and source 2 to target 2,
    // giving bits 0 and 2 here but bits 1 and 2 in targetMask.
    EXPECT_EQ((1u << 0) | (1u << 2), bindings.sourceMask);

    // Texture coordinate 0 belongs on target 5 by default, so target 6 breaks direct wiring until
    // it is unbound.
    bindings.Bind(kShaderChannelTexCoord0, 6);
    EXPECT_FALSE(bindings.directlyWired);
    EXPECT_EQ(kShaderChannelTexCoord0, bindings.sourceForTarget[6]);

    bindings.Unbind(6);
    EXPECT_TRUE(bindings.directlyWired);
    EXPECT_EQ(-1, bindings.sourceForTarget[6]);
    EXPECT_EQ(0u, bindings.targetMask & (1u << 6));
}

TEST(VertexChannelBindings, EveryDefaultPairIsDirect)
{
    VertexChannelBindings bindings;
    const int defaults[][2] = {{0, 1}, {1, 3}, {2, 2}, {3, 5}, {4, 6}, {5, 7}};
    for (const auto& pair : defaults)
        bindings.Bind(pair[0], pair[1]);
    EXPECT_TRUE(bindings.directlyWired);
    EXPECT_EQ(0x3Fu, bindings.sourceMask);
}

TEST(VertexChannelBindings, TargetZeroMarksTheSourceOnly)
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelNormal, 0);
    EXPECT_EQ(1u << 1, bindings.sourceMask);
    EXPECT_EQ(0u, bindings.targetMask);
    EXPECT_EQ(-1, bindings.sourceForTarget[0]);
    EXPECT_FALSE(bindings.directlyWired);
    // Nothing in the table is off the default wiring, so a recount restores it.
    bindings.RecalculateDirectlyWired();
    EXPECT_TRUE(bindings.directlyWired);
}

TEST(VertexChannelBindings, OutOfRangeValuesAreRefused)
{
    LogCapture log;
    VertexChannelBindings bindings;
    // Target 29, source -1 and target 40 each log one message and change nothing.
    bindings.Bind(0, 29);
    bindings.Bind(-1, 3);
    bindings.Unbind(40);
    EXPECT_EQ(3u, log.CountContaining("Vertex channel binding"));
    EXPECT_EQ(0u, bindings.sourceMask);
    EXPECT_TRUE(bindings.directlyWired);
}

struct ChannelNameCase
{
    const char* name;
    int channel;
};

TEST(VertexChannelBindings, ChannelFromShaderName)
{
    // Case is ignored, but the whole name must match: a trailing space gives -1.
    const ChannelNameCase cases[] = {{"VERTEX", 0},  {"normal", 1},     {"Color", 2}, {"TEXCOORD", 3}, {"texcoord1", 4},
                                     {"Tangent", 5}, {"TEXCOORD2", -1}, {"", -1},     {"VERTEX ", -1}};
    for (const ChannelNameCase& c : cases)
        EXPECT_EQ(c.channel, GetShaderChannelFromName(c.name)) << c.name;
}
} // namespace
