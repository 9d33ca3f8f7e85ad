/*
 * Drives the byte stream, the error stream and the allocator used with the physics kit directly,
 * with no physics scene. The stream tests move separate read and write positions over one buffer,
 * which is either borrowed or owned. The other tests go through global accessors, so what gets
 * reported is caught in a scoped log capture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Physics3D/ErrorStream.h"
#include "Runtime/Physics3D/KitAllocator.h"
#include "Runtime/Physics3D/MemoryStream.h"
#include "Tests/Support/LogCapture.h"

TEST(MemoryStream, StoresGrowByAPageOrByTwiceTheStore)
{
    std::vector<uint8_t> big(5000, 7);
    MemoryStream large(nullptr, 0);
    large.StoreBuffer(big.data(), 5000);
    // Twice the 5000 bytes stored beats one page.
    EXPECT_EQ(large.GetCapacity(), 10000u);
    EXPECT_EQ(large.GetWritePosition(), 5000u);
    MemoryStream small(nullptr, 0);
    small.StoreBuffer(big.data(), 10);
    // Twice 10 is only 20, so the 4096 page wins.
    EXPECT_EQ(small.GetCapacity(), 4096u);
    small.StoreBuffer(big.data(), 4086); // fills it exactly
    EXPECT_EQ(small.GetCapacity(), 4096u);
}

TEST(MemoryStream, ReadsStopAtTheBytesWritten)
{
    MemoryStream stream(nullptr, 64);
    stream.StoreDword(0x01020304);
    stream.StoreFloat(2.5f);
    EXPECT_EQ(stream.ReadDword(), 0x01020304u);
    EXPECT_EQ(stream.ReadFloat(), 2.5f);
    EXPECT_EQ(stream.ReadDword(), 0u); // past the bytes written, though within the capacity
    uint8_t destination[4] = {9, 9, 9, 9};
    // The read position is 8, and 8 + 0xFFFFFFFF wraps to 7 in 32 bits, so a bounds check that
    // adds the two would let this through.
    EXPECT_FALSE(stream.ReadBuffer(destination, 0xFFFFFFFFu));
    EXPECT_EQ(destination[0], 9);
    EXPECT_EQ(stream.GetReadPosition(), 8u);
}

TEST(MemoryStream, BorrowedDataIsReadAndCopiedBeforeAStore)
{
    const uint8_t data[4] = {1, 2, 3, 4};
    MemoryStream stream(data, 4);
    EXPECT_FALSE(stream.OwnsBuffer());
    EXPECT_EQ(stream.ReadWord(), 0x0201);
    // The first store replaces the borrowed array with an owned copy, and the read position of 2
    // carries over.
    stream.StoreByte(5);
    EXPECT_TRUE(stream.OwnsBuffer());
    EXPECT_EQ(stream.ReadWord(), 0x0403);
    EXPECT_EQ(stream.ReadByte(), 5);
    EXPECT_EQ(data[0], 1);
}

TEST(ErrorStream, KitChatterIsDroppedAndErrorsCarryFileAndLine)
{
    LogCapture log;
    GetErrorStream().ReportError(206, "chatter", "kit.cpp", 12);
    EXPECT_EQ(log.Count(), 0u);
    GetErrorStream().ReportError(1, "bad parameter", "kit.cpp", 77);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Prints()[0].level, 0);
    EXPECT_TRUE(log.Contains("bad parameter"));
    EXPECT_TRUE(log.Contains("kit.cpp"));
    EXPECT_TRUE(log.Contains("77"));
    EXPECT_EQ(GetErrorStream().ReportAssertViolation("odd", "kit.cpp", 3), 0);
    GetErrorStream().Print("hello");
    // One error, one assert and one print; the chatter adds nothing.
    EXPECT_EQ(log.Count(), 3u);
}

TEST(KitAllocator, BlocksAreAlignedAndResizable)
{
    void* block = GetKitAllocator().Allocate(24);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    std::memset(block, 3, 24);
    block = GetKitAllocator().Reallocate(block, 4000);
    // Byte 23 is the last of the old 24, so growing must carry the contents over to their end.
    EXPECT_EQ(static_cast<uint8_t*>(block)[23], 3);
    GetKitAllocator().Free(block);
}
