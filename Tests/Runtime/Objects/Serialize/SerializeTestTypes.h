/*
 * Supplies sample data and the round trip that tests put it through. MakeFilledComposite builds a
 * value, WriteToBuffer turns it into bytes, ReadFromBuffer fills a second value from them, and
 * ExpectEqualComposite compares the two. One Transfer routine per structure drives writing,
 * reading and type tree building alike, so the order of its TRANSFER lines is the stream layout.
 * Flags that change the layout or byte order must match between write and read.
 */
#pragma once
// Plain structures with transfer routines, and helpers that write them to and read them from byte
// buffers through the streamed visitors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

// Every scalar kind, in an order that needs alignment after the small ones.
struct SerializeTestScalars
{
    NORVO_DECLARE_SERIALIZE(SerializeTestScalars)
    int32_t m_Int = 0;
    uint32_t m_UInt = 0;
    float m_Float = 0;
    double m_Double = 0;
    int64_t m_Long = 0;
    uint64_t m_ULong = 0;
    int16_t m_Short = 0;
    uint16_t m_UShort = 0;
    int8_t m_SByte = 0;
    uint8_t m_Byte = 0;
    char m_Char = 0;
    bool m_Bool = false;
};

template <class TransferFunction> void SerializeTestScalars::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Int);
    TRANSFER(m_UInt);
    TRANSFER(m_Float);
    TRANSFER(m_Double);
    TRANSFER(m_Long);
    TRANSFER(m_ULong);
    TRANSFER(m_Short);
    TRANSFER(m_UShort);
    TRANSFER(m_SByte);
    TRANSFER(m_Byte);
    TRANSFER(m_Char);
    TRANSFER(m_Bool);
    // From an aligned start the fields take 36 + 4 + 4 = 44 bytes, so no padding is added here; a
    // field added or dropped above may change that.
    transfer.Align();
}

// Takes at least 20 bytes in the stream: 4 for time, 12 for value and 4 for the length of an empty
// label. The label "first" adds 5 characters and 3 bytes of padding, which makes 28.
struct SerializeTestKey
{
    NORVO_DECLARE_SERIALIZE(Keyframe)
    float time = 0;
    Vector3f value;
    std::string label;
};

template <class TransferFunction> void SerializeTestKey::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(value);
    TRANSFER(label);
}

// Strings, arrays of scalars and structures, math types and a nested structure.
struct SerializeTestComposite
{
    NORVO_DECLARE_SERIALIZE(SerializeTestComposite)
    std::string m_Name;
    bool m_Enabled = false;
    std::vector<int32_t> m_Ints;
    std::vector<Vector3f> m_Points;
    std::vector<SerializeTestKey> m_Keys;
    std::vector<std::string> m_Tags;
    std::vector<uint8_t> m_Bytes;
    Quaternionf m_Rotation;
    Matrix4x4f m_Matrix;
    SerializeTestScalars m_Scalars;
};

template <class TransferFunction> void SerializeTestComposite::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Enabled);
    // The bool takes one byte; three of padding bring the length of m_Ints back to a multiple of
    // 4.
    transfer.Align();
    TRANSFER(m_Ints);
    TRANSFER(m_Points);
    TRANSFER(m_Keys);
    TRANSFER(m_Tags);
    TRANSFER(m_Bytes);
    // A byte array is not padded by itself: five bytes after a 4-byte length end at 9, and this
    // moves on to 12.
    transfer.Align();
    TRANSFER(m_Rotation);
    TRANSFER(m_Matrix);
    TRANSFER(m_Scalars);
}

template <class T> std::vector<uint8_t> WriteToBuffer(T& data, uint32_t flags = 0)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer(flags);
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(data, "Base");
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

// Reads `data` from [position, position + size) of the buffer (the whole buffer by default) and
// returns the final position.
template <class T>
size_t ReadFromBuffer(T& data, const std::vector<uint8_t>& buffer, uint32_t flags = 0, size_t position = 0,
                      size_t size = static_cast<size_t>(-1))
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer(flags);
    // The default size means the rest of the buffer: 12 bytes read from position 2 leave 10. A
    // position past the end would make the subtraction wrap around.
    if (size == static_cast<size_t>(-1))
        size = buffer.size() - position;
    transfer.GetCachedReader().InitRead(reader, position, size);
    transfer.Transfer(data, "Base");
    // Counted from the start of the buffer, not of the range: reading 6 bytes from position 2 ends
    // at 8.
    return transfer.GetCachedReader().EndRead();
}

template <class T> void BuildTypeTree(T& data, TypeTree& tree, uint32_t flags = 0)
{
    // The tree comes from walking a live object, so a field that its flags or state leave out is
    // missing from the tree too.
    TypeTreeTransfer transfer(flags, tree, &data, sizeof(T));
    transfer.Transfer(data, "Base");
}

inline SerializeTestComposite MakeFilledComposite()
{
    SerializeTestComposite c;
    c.m_Name = "Composite with a name longer than a few bytes";
    c.m_Enabled = true;
    for (int i = 0; i < 100; ++i)
        c.m_Ints.push_back(i * 7 - 300);
    c.m_Points = {Vector3f(1, 2, 3), Vector3f(-4.5f, 0.25f, 1e6f)};
    SerializeTestKey key;
    key.time = 0.5f;
    key.value = Vector3f(7, 8, 9);
    key.label = "first";
    c.m_Keys.push_back(key);
    // push_back stored a copy, so changing key leaves the first entry alone; the second keeps the
    // value (7, 8, 9).
    key.time = 1.5f;
    key.label = "";
    c.m_Keys.push_back(key);
    c.m_Tags = {"a", "bc", "", "defgh"};
    c.m_Bytes = {1, 2, 3, 4, 5};
    c.m_Rotation = Quaternionf(0.1f, 0.2f, 0.3f, 0.9f);
    for (int i = 0; i < 16; ++i)
        c.m_Matrix.m_Data[i] = static_cast<float>(i) + 0.5f;
    // A wrong width or sign would show: 0xDEADBEEF and 65000 do not fit the signed types of their
    // size, -2.0e100 overflows a float and -(1 << 40) needs more than 32 bits.
    c.m_Scalars.m_Int = -123456;
    c.m_Scalars.m_UInt = 0xDEADBEEF;
    c.m_Scalars.m_Float = 3.25f;
    c.m_Scalars.m_Double = -2.0e100;
    c.m_Scalars.m_Long = -(int64_t(1) << 40);
    c.m_Scalars.m_ULong = 0xFEDCBA9876543210ull;
    c.m_Scalars.m_Short = -1234;
    c.m_Scalars.m_UShort = 65000;
    c.m_Scalars.m_SByte = -100;
    c.m_Scalars.m_Byte = 200;
    c.m_Scalars.m_Char = 'q';
    c.m_Scalars.m_Bool = true;
    return c;
}

inline void ExpectEqualComposite(const SerializeTestComposite& a, const SerializeTestComposite& b)
{
    EXPECT_EQ(a.m_Name, b.m_Name);
    EXPECT_EQ(a.m_Enabled, b.m_Enabled);
    EXPECT_EQ(a.m_Ints, b.m_Ints);
    // ASSERT_EQ leaves this function on a size mismatch, so the loop cannot index past b; the
    // caller still runs on.
    ASSERT_EQ(a.m_Points.size(), b.m_Points.size());
    for (size_t i = 0; i < a.m_Points.size(); ++i)
        EXPECT_TRUE(a.m_Points[i] == b.m_Points[i]) << i;
    ASSERT_EQ(a.m_Keys.size(), b.m_Keys.size());
    for (size_t i = 0; i < a.m_Keys.size(); ++i)
    {
        EXPECT_EQ(a.m_Keys[i].time, b.m_Keys[i].time);
        EXPECT_TRUE(a.m_Keys[i].value == b.m_Keys[i].value);
        EXPECT_EQ(a.m_Keys[i].label, b.m_Keys[i].label);
    }
    EXPECT_EQ(a.m_Tags, b.m_Tags);
    EXPECT_EQ(a.m_Bytes, b.m_Bytes);
    // Compares bits rather than values: 0.0 and -0.0 would count as different.
    EXPECT_EQ(0, std::memcmp(&a.m_Rotation, &b.m_Rotation, sizeof(Quaternionf)));
    EXPECT_EQ(0, std::memcmp(a.m_Matrix.m_Data, b.m_Matrix.m_Data, sizeof(a.m_Matrix.m_Data)));
    const SerializeTestScalars& s = a.m_Scalars;
    const SerializeTestScalars& t = b.m_Scalars;
    EXPECT_EQ(s.m_Int, t.m_Int);
    EXPECT_EQ(s.m_UInt, t.m_UInt);
    EXPECT_EQ(s.m_Float, t.m_Float);
    EXPECT_EQ(s.m_Double, t.m_Double);
    EXPECT_EQ(s.m_Long, t.m_Long);
    EXPECT_EQ(s.m_ULong, t.m_ULong);
    EXPECT_EQ(s.m_Short, t.m_Short);
    EXPECT_EQ(s.m_UShort, t.m_UShort);
    EXPECT_EQ(s.m_SByte, t.m_SByte);
    EXPECT_EQ(s.m_Byte, t.m_Byte);
    EXPECT_EQ(s.m_Char, t.m_Char);
    EXPECT_EQ(s.m_Bool, t.m_Bool);
}
