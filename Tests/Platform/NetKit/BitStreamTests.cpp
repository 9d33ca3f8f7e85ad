#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes Contents(const BitStream& stream)
{
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

TEST(BitStream, BitsGoMostSignificantFirstAndAPartialByteGivesItsLowBits)
{
    BitStream stream;
    stream.Write0();
    stream.Write0();
    const uint8_t prefix = 2;
    stream.WriteBits(&prefix, 4);
    const uint8_t id[2] = {5, 0}; // 10 bits of the value 5, low byte first
    stream.WriteBits(id, 10);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 16u);
    EXPECT_EQ(Contents(stream), (Bytes{0x08, 0x14}));

    uint8_t readPrefix = 0xff;
    uint8_t readId[2] = {0xff, 0xff};
    bool bit = true;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_FALSE(bit);
    ASSERT_TRUE(stream.IgnoreBits(1));
    ASSERT_TRUE(stream.ReadBits(&readPrefix, 4));
    ASSERT_TRUE(stream.ReadBits(readId, 10));
    EXPECT_EQ(readPrefix, 2);
    EXPECT_EQ(readId[0], 5);
    EXPECT_EQ(readId[1], 0);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, IntegersAreBigEndianAtAnyBitOffset)
{
    BitStream stream;
    stream.Write1();
    stream.WriteUInt32(0x01020304u);
    stream.WriteUInt16(0xA0B0);
    stream.WriteUInt64(0x1122334455667788ull);
    // The first bit shifts every later byte right by one.
    EXPECT_EQ(Contents(stream)[0], 0x80);
    EXPECT_EQ(Contents(stream)[1], 0x81);
    bool bit = false;
    uint32_t word = 0;
    uint16_t half = 0;
    uint64_t wide = 0;
    ASSERT_TRUE(stream.ReadBit(bit) && stream.ReadUInt32(word) && stream.ReadUInt16(half) && stream.ReadUInt64(wide));
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(half, 0xA0B0);
    EXPECT_EQ(wide, 0x1122334455667788ull);

    BitStream aligned;
    aligned.WriteUInt32(1);
    EXPECT_EQ(Contents(aligned), (Bytes{0, 0, 0, 1}));
}

TEST(BitStream, AReadPastTheEndFailsAndConsumesNothing)
{
    const uint8_t bytes[2] = {0xAB, 0xCD};
    BitStream stream(bytes, 2);
    uint32_t word = 0;
    EXPECT_FALSE(stream.ReadUInt32(word));
    EXPECT_FALSE(stream.IgnoreBits(17));
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    uint16_t half = 0;
    EXPECT_TRUE(stream.ReadUInt16(half));
    EXPECT_EQ(half, 0xABCD);
    bool bit = false;
    EXPECT_FALSE(stream.ReadBit(bit));
}

TEST(BitStream, WriteStreamAppendsTheUnreadBits)
{
    BitStream source;
    source.Write1();
    source.WriteUInt8(0x5A);
    BitStream target;
    target.Write0();
    target.WriteStream(source);
    EXPECT_EQ(target.GetNumberOfBitsUsed(), 10u);
    EXPECT_EQ(Contents(target), (Bytes{0x56, 0x80})); // 0 1 01011010 -> 01010110 10
}

TEST(StringCompressor, TextsRoundTripAndLongOnesAreCutToTheLimit)
{
    BitStream stream;
    stream.Write1(); // the codec works at any bit offset
    StringCompressor::EncodeString("hello", 4096, stream);
    StringCompressor::EncodeString(std::string(5000, 'x'), 5000, stream);
    StringCompressor::EncodeString("", 4096, stream);
    stream.IgnoreBits(1);
    std::string text;
    ASSERT_TRUE(StringCompressor::DecodeString(text, 4096, stream));
    EXPECT_EQ(text, "hello");
    ASSERT_TRUE(StringCompressor::DecodeString(text, 5000, stream));
    EXPECT_EQ(text, std::string(4096, 'x'));
    ASSERT_TRUE(StringCompressor::DecodeString(text, 4096, stream));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(StringCompressor::DecodeString(text, 4096, stream));
}

TEST(StringCompressor, ACountBeyondTheBytesOrTheLimitFailsAndRewinds)
{
    BitStream shortText;
    shortText.WriteUInt16(10);
    shortText.WriteBytes("abc", 3);
    std::string text = "stale";
    EXPECT_FALSE(StringCompressor::DecodeString(text, 4096, shortText));
    EXPECT_EQ(text, "");
    EXPECT_EQ(shortText.GetReadOffset(), 0u);

    BitStream tooLong;
    StringCompressor::EncodeString("abcdef", 4096, tooLong);
    EXPECT_FALSE(StringCompressor::DecodeString(text, 5, tooLong));
}
} // namespace
