#include "MetalContextTest.h"

namespace
{
using MetalBufferFunctionsTest = MetalContextTest;

TEST_F(MetalBufferFunctionsTest, ScratchIndicesAreSizedCappedAndReplacedWhenFull)
{
    uint32_t bytes = 0;
    // A small request on a fresh buffer makes the 32 KiB minimum.
    ASSERT_NE(nullptr, AcquireScratchIndices(10, &bytes));
    EXPECT_EQ(20u, bytes);
    EXPECT_EQ(32768u, GetScratchIndexCapacity());
    AdvanceScratchIndices(bytes);

    // More than 64,000 indices reserve 128,000 bytes: the caller draws only what fits.
    ASSERT_NE(nullptr, AcquireScratchIndices(64001, &bytes));
    EXPECT_EQ(128000u, bytes);
    EXPECT_EQ(128000u, GetScratchIndexCapacity());
    EXPECT_EQ(0u, GetScratchIndexOffset());
    AdvanceScratchIndices(bytes);

    // Full: a fresh buffer of the same size, at offset 0; the old one stays with whoever holds it.
    const MTLBufferRef full = GetScratchIndexBuffer();
    ASSERT_NE(nullptr, AcquireScratchIndices(100, &bytes));
    EXPECT_NE(full, GetScratchIndexBuffer());
    EXPECT_EQ(0u, GetScratchIndexOffset());
    EXPECT_EQ(128000u, GetScratchIndexCapacity());
}

TEST_F(MetalBufferFunctionsTest, UpdateOrReplaceReusesABufferOfTheSameLength)
{
    uint32_t length = 0;
    const uint8_t first[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    MTLBufferRef buffer = UpdateOrReplaceBuffer(nullptr, first, 8, &length);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(8u, length);
    const uint8_t second[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    MTLBufferRef same = UpdateOrReplaceBuffer(buffer, second, 8, &length);
    EXPECT_EQ(buffer, same);
    EXPECT_EQ(9, same->contents()[7]);
    MTLBufferRef bigger = UpdateOrReplaceBuffer(same, nullptr, 16, &length);
    EXPECT_NE(buffer, bigger);
    EXPECT_EQ(16u, length);
    // A refused buffer leaves none, with a length of 0.
    Device().setMaxBufferLength(8);
    EXPECT_EQ(nullptr, UpdateOrReplaceBuffer(bigger, nullptr, 32, &length));
    EXPECT_EQ(0u, length);
}
} // namespace
