/*
 * Checks how a NetAddress is parsed from text, printed and carried in a BitStream, what the
 * unassigned guid and address hold, and what ResolveHostName gives back. Each test builds its own
 * objects, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetAddress.h"

namespace
{
TEST(NetAddress, TextsWithAndWithoutPortRoundTrip)
{
    NetAddress address;
    ASSERT_TRUE(address.FromString("192.168.1.5:25000"));
    EXPECT_EQ(address.ToString(), "192.168.1.5:25000");
    EXPECT_EQ(address.ToString(false), "192.168.1.5");
    ASSERT_TRUE(address.FromString("10.0.0.1"));
    EXPECT_EQ(address.ToString(), "10.0.0.1:25000") << "a text without port keeps the port";
}

TEST(NetAddress, MalformedTextsChangeNothing)
{
    NetAddress address;
    ASSERT_TRUE(address.FromString("1.2.3.4:5"));
    for (const char* text : {"", "1.2.3", "1.2.3.4:", "1.2.3.4:65536", "1.2.3.4:-1", "1.2.3.4:80x", "host:80"})
    {
        EXPECT_FALSE(address.FromString(text)) << text;
        EXPECT_EQ(address.ToString(), "1.2.3.4:5") << text;
    }
}

TEST(NetAddress, InsideMessagesTheAddressIsInvertedThenThePortBigEndian)
{
    NetAddress address;
    // Port 258 is 0x0102, so its two bytes differ and a swapped order would show; 127 is 0x7F,
    // which inverts to 0x80.
    ASSERT_TRUE(address.FromString("127.0.0.1:258"));
    BitStream stream;
    address.Write(stream);
    const uint8_t* bytes = stream.GetData();
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 6u);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFE);
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[5], 0x02);
    NetAddress back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back, address);
    // The first Read used up all six bytes, so a second one has nothing left and must report it.
    EXPECT_FALSE(back.Read(stream));
}

TEST(NetAddress, GuidTextIsDecimalAndUnassignedValuesAreAllOnes)
{
    NetGuid guid;
    guid.g = 18446744073709551615ull;
    EXPECT_EQ(guid, kUnassignedNetGuid);
    guid.g = 1234567890123ull;
    EXPECT_EQ(guid.ToString(), "1234567890123");
    EXPECT_EQ(kUnassignedNetAddress.ToString(), "255.255.255.255:65535");
}

TEST(NetAddress, HostNamesResolveToDottedText)
{
    EXPECT_EQ(ResolveHostName("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ResolveHostName("localhost"), "127.0.0.1");
    EXPECT_EQ(ResolveHostName(""), "");
}
} // namespace
