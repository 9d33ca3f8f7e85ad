/*
 * Checks how a NetworkViewID is packed into 16 or 32 bits on the network, how it prints and
 * compares, and how it is serialized to disk. Write picks the shorter form when prefix and id fit,
 * and refuses ids that fit neither form. Read resets the id to unassigned when bits are missing.
 * The two formats differ in content: the network form carries the level prefix, the serialized one
 * stores just id and type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
// SceneID takes only the id, so the prefix is set afterwards.
NetworkViewID Scene(uint32_t id, uint32_t prefix)
{
    NetworkViewID view = NetworkViewID::SceneID(id);
    view.levelPrefix = prefix;
    return view;
}

struct WireCase
{
    NetworkViewID id;
    uint32_t bits;
};

TEST(NetworkViewIDWire, EachIdTakesTheSmallestFormThatHoldsItAndReadsBack)
{
    // The values sit on the limits of each form. In 16 bits, two lead bits leave 14: prefix 15
    // takes four and scene id 1023 ten, or allocated id 16383 takes all 14. Scene id 1024 or
    // prefix 16 needs one bit more and moves to 32 bits. There, three lead bits leave 29: 14 for
    // the scene id and 15 for the prefix, or all 29 for an allocated id.
    const WireCase cases[] = {
        {Scene(5, 2), 16},
        {Scene(1023, 15), 16},
        {Scene(1024, 0), 32},
        {Scene(5, 16), 32},
        {Scene(16383, 32767), 32},
        {NetworkViewID::AllocatedID(16383), 16},
        {NetworkViewID::AllocatedID(16384), 32},
        {NetworkViewID::AllocatedID(536870911), 32},
    };
    for (const WireCase& c : cases)
    {
        BitStream stream;
        ASSERT_TRUE(c.id.Write(stream)) << c.id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits) << c.id.ToString();
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream)) << c.id.ToString();
        EXPECT_EQ(back, c.id) << c.id.ToString();
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
}

// The sixteen bits are 0, 0, 0010, 00000101, 00: two lead bits, prefix 2 in four bits, the low
// byte of id 5, then the id's upper two bits.
TEST(NetworkViewIDWire, SceneId5WithPrefix2IsTheBytes08And14)
{
    BitStream stream;
    ASSERT_TRUE(Scene(5, 2).Write(stream));
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 2u);
    EXPECT_EQ(stream.GetData()[0], 0x08);
    EXPECT_EQ(stream.GetData()[1], 0x14);
}

// Each id is one past a limit of the 32-bit form: 2 to the 14th for a scene id, 2 to the 15th for
// a prefix, 2 to the 29th for an allocated id. A refused write must leave the stream empty, or the
// reader would lose its place.
TEST(NetworkViewIDWire, IdsBeyondEveryFormAreNotWritten)
{
    for (const NetworkViewID& id : {Scene(16384, 0), Scene(0, 32768), NetworkViewID::AllocatedID(536870912)})
    {
        BitStream stream;
        EXPECT_FALSE(id.Write(stream)) << id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewIDWire, TooFewBitsFailAndLeaveTheUnassignedId)
{
    BitStream fifteen;
    const uint8_t bytes[2] = {0x08, 0x14};
    fifteen.WriteBits(bytes, 15);
    NetworkViewID id = Scene(9, 9);
    EXPECT_FALSE(id.Read(fifteen));
    EXPECT_EQ(id, NetworkViewID::GetUnassigned());

    BitStream full;
    // 100000 is above 16383, so this takes the 32-bit form, which is then copied without its last
    // bit.
    ASSERT_TRUE(NetworkViewID::AllocatedID(100000).Write(full));
    BitStream thirtyOne;
    thirtyOne.WriteBits(full.GetData(), 24);
    // WriteBits takes the bits of a partial byte from its low end, hence the shift.
    uint8_t last = full.GetData()[3] >> 1; // the first 7 of the last 8 bits
    thirtyOne.WriteBits(&last, 7);
    ASSERT_EQ(thirtyOne.GetNumberOfBitsUsed(), 31u);
    id = Scene(9, 9);
    EXPECT_FALSE(id.Read(thirtyOne));
    EXPECT_EQ(id, NetworkViewID::GetUnassigned());
}

// Two 1 bits select this form and the third is the type bit. Read succeeds but yields the
// unassigned id and stops there, leaving the other 64 - 3 = 61 bits for the caller.
TEST(NetworkViewIDWire, TheReserved64BitFormReadsAfterItsTypeBit)
{
    BitStream stream;
    stream.Write1();
    stream.Write1();
    stream.Write1(); // allocated
    const uint8_t zeros[8] = {};
    stream.WriteBits(zeros, 61);
    NetworkViewID id = Scene(3, 3);
    ASSERT_TRUE(id.Read(stream));
    EXPECT_EQ(id, NetworkViewID::GetUnassigned());
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 61u);
}

TEST(NetworkViewID, TextsAndEquality)
{
    EXPECT_EQ(Scene(5, 2).ToString(), "SceneID: 5 Level Prefix: 2");
    EXPECT_EQ(NetworkViewID::AllocatedID(51).ToString(), "AllocatedID: 51");
    NetworkViewID odd = NetworkViewID::AllocatedID(7);
    odd.m_Type = 2; // any type but 1 prints as allocated
    EXPECT_EQ(odd.ToString(), "AllocatedID: 7");

    const NetworkViewID unassigned = NetworkViewID::GetUnassigned();
    EXPECT_EQ(unassigned, NetworkViewID());
    EXPECT_NE(unassigned, NetworkViewID::SceneID(0)) << "a scene id differs by its type alone";
    EXPECT_NE(unassigned, NetworkViewID::AllocatedID(1));
    EXPECT_NE(Scene(1, 1), Scene(1, 2)) << "the level prefix counts";
    EXPECT_FALSE(Scene(1, 1) != Scene(1, 1));
}

TEST(NetworkViewIDSerialized, IdAndTypeAreStoredAndTheLevelPrefixStays)
{
    TypeTree tree;
    NetworkViewID id = Scene(42, 7);
    TypeTreeTransfer typeTransfer(0, tree, nullptr, 0);
    typeTransfer.Transfer(id, "m_ViewID");
    const TypeTree* view = &tree; // the first field transferred is the tree's root
    EXPECT_EQ(view->m_Name, "m_ViewID");
    EXPECT_EQ(view->m_Type, "NetworkViewID");
    ASSERT_EQ(view->m_Children.size(), 2u);
    EXPECT_EQ(view->m_Children.front().m_Name, "m_ID");
    EXPECT_EQ(view->m_Children.front().m_Type, "unsigned int");
    EXPECT_EQ(view->m_Children.back().m_Name, "m_Type");
    EXPECT_EQ(view->m_Children.back().m_ByteSize, 4);

    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite write;
    write.GetCachedWriter().InitWrite(writer);
    id.Transfer(write);
    // The writer is cached, so the bytes are compared only after EndWrite.
    write.GetCachedWriter().EndWrite();
    // Id 42 and type 1 as little-endian integers. The prefix, 7, appears nowhere.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{42, 0, 0, 0, 1, 0, 0, 0}));

    MemoryCacheReader reader(bytes);
    NetworkViewID back = NetworkViewID::AllocatedID(0);
    // Reading must not touch the prefix: 3 has to survive, and a 7 would mean it had been stored
    // after all.
    back.levelPrefix = 3;
    StreamedBinaryRead read(0);
    read.GetCachedReader().InitRead(reader, 0, bytes.size());
    back.Transfer(read);
    read.GetCachedReader().EndRead();
    EXPECT_EQ(back.m_ID, 42u);
    EXPECT_EQ(back.m_Type, 1u);
    EXPECT_EQ(back.levelPrefix, 3u);
}
} // namespace
