#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Runtime/Objects/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct SerializeTestFixed
{
    NORVO_DECLARE_SERIALIZE(SerializeTestFixed)
    Vector3f m_Position;
    Quaternionf m_Rotation;
    Matrix4x4f m_Matrix;
    SerializeTestScalars m_Scalars;
};

template <class TransferFunction> void SerializeTestFixed::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Position);
    TRANSFER(m_Rotation);
    TRANSFER(m_Matrix);
    TRANSFER(m_Scalars);
}

struct SerializeTestByteThenInt
{
    NORVO_DECLARE_SERIALIZE(SerializeTestByteThenInt)
    uint8_t m_Byte = 0;
    int32_t m_Int = 0;
};

template <class TransferFunction> void SerializeTestByteThenInt::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Byte);
    transfer.Align();
    TRANSFER(m_Int);
}

struct SerializeTestStraddle
{
    NORVO_DECLARE_SERIALIZE(SerializeTestStraddle)
    std::vector<uint8_t> m_Prefix;
    std::vector<float> m_Floats;
    double m_Double = 0;
};

template <class TransferFunction> void SerializeTestStraddle::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Prefix);
    TRANSFER(m_Floats);
    TRANSFER(m_Double);
}

struct SerializeTestNameThenInt
{
    NORVO_DECLARE_SERIALIZE(SerializeTestNameThenInt)
    std::string m_Name;
    int32_t m_Value = 0;
};

template <class TransferFunction> void SerializeTestNameThenInt::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Value);
}

const char* const kCorrupt = "is corrupted! Remove it and launch norvo again!";

template <class T> void PutAt(std::vector<uint8_t>& buffer, size_t position, T value)
{
    std::memcpy(buffer.data() + position, &value, sizeof(T));
}

TEST(SerializeStreamedBinary, CompositeRoundTripsWithAndWithoutByteSwap)
{
    for (uint32_t flags : {0u, static_cast<uint32_t>(kSwapEndianess)})
    {
        SCOPED_TRACE(flags);
        SerializeTestComposite source = MakeFilledComposite();
        std::vector<uint8_t> bytes = WriteToBuffer(source, flags);
        SerializeTestComposite copy;
        LogCapture log;
        EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes, flags));
        EXPECT_EQ(0u, log.Count()) << log.All();
        ExpectEqualComposite(source, copy);
        EXPECT_EQ(0u, bytes.size() % 4);
    }
}

TEST(SerializeStreamedBinary, ScalarsHaveTheirNaturalWidthsAndByteOrder)
{
    SerializeTestScalars s;
    s.m_Int = 0x01020304;
    s.m_Short = 0x0506;
    s.m_Bool = true;
    std::vector<uint8_t> plain = WriteToBuffer(s);
    // 4+4+4+8+8+8 + 2+2+1+1+1+1 = 44 bytes, already a multiple of 4.
    ASSERT_EQ(44u, plain.size());
    EXPECT_EQ(0x04, plain[0]);
    EXPECT_EQ(0x06, plain[36]);
    EXPECT_EQ(1, plain[43]);

    std::vector<uint8_t> swapped = WriteToBuffer(s, kSwapEndianess);
    ASSERT_EQ(44u, swapped.size());
    EXPECT_EQ(0x01, swapped[0]);
    EXPECT_EQ(0x04, swapped[3]);
    EXPECT_EQ(0x05, swapped[36]);
}

TEST(SerializeStreamedBinary, StringIsLengthThenCharactersThenAlignment)
{
    std::string text = "hello";
    std::vector<uint8_t> bytes = WriteToBuffer(text);
    ASSERT_EQ(12u, bytes.size());
    EXPECT_EQ(5, bytes[0]);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 4, "hello", 5));
    EXPECT_EQ(0, bytes[9] | bytes[10] | bytes[11]);
}

// A name read into a string that already holds one becomes exactly the stored characters, whichever
// of the two is longer, and the field after it reads from the right place.
TEST(SerializeStreamedBinary, StringReadReplacesWhatTheStringHeld)
{
    struct Case
    {
        const char* held;
        const char* stored;
    };
    const Case cases[] = {{"", "Collider"},
                          {"", "fifteen letters"},
                          {"", "sixteen letters!"},
                          {"Collider", "Collider"},
                          {"Collider", "Box"},
                          {"Box", ""},
                          {"Box", "a name longer than any short string keeps in place"},
                          {"a name longer than any short string keeps in place", "Sphere"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.held) + " -> " + c.stored);
        SerializeTestNameThenInt source;
        source.m_Name = c.stored;
        source.m_Value = 0x12345678;
        std::vector<uint8_t> bytes = WriteToBuffer(source);
        SerializeTestNameThenInt target;
        target.m_Name = c.held;
        LogCapture log;
        EXPECT_EQ(bytes.size(), ReadFromBuffer(target, bytes));
        EXPECT_EQ(c.stored, target.m_Name);
        EXPECT_EQ(std::strlen(c.stored), std::strlen(target.m_Name.c_str()));
        EXPECT_EQ(0x12345678, target.m_Value);
        EXPECT_EQ(0u, log.Count()) << log.All();
    }
}

// A name whose length or characters do not lie in the block is read the slow way even into a string
// that could hold it in place: across a block end (in both byte orders), and past the end of the
// object's range (empty, with one report).
TEST(SerializeStreamedBinary, NameOutsideTheBlockIsReadIntoAHeldString)
{
    const char* const held = "a name longer than the stored one";
    const size_t kBlockSize = 16;
    // From 8 the characters cross the block end, from 12 they start in the next block, and from 14
    // the length itself crosses it.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kSwapEndianess)})
        for (size_t at : {size_t(8), size_t(12), size_t(14)})
        {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", at " << at);
            SerializeTestNameThenInt source;
            source.m_Name = "Collider";
            source.m_Value = 0x12345678;
            std::vector<uint8_t> object = WriteToBuffer(source, flags);
            std::vector<uint8_t> bytes(at, 0xEE);
            bytes.insert(bytes.end(), object.begin(), object.end());
            std::vector<uint8_t> storage((bytes.size() + kBlockSize - 1) / kBlockSize * kBlockSize, 0xEE);
            std::memcpy(storage.data(), bytes.data(), bytes.size());
            std::vector<uint8_t*> blocks;
            for (size_t i = 0; i < storage.size(); i += kBlockSize)
                blocks.push_back(storage.data() + i);
            MemoryCacherReadBlocks reader(blocks.data(), bytes.size(), kBlockSize);

            StreamedBinaryRead read(flags);
            SerializeTestNameThenInt target;
            target.m_Name = held;
            LogCapture log;
            read.GetCachedReader().InitRead(reader, at, object.size(), at);
            read.Transfer(target, "Base");
            EXPECT_EQ(bytes.size(), read.GetCachedReader().EndRead());
            EXPECT_EQ("Collider", target.m_Name);
            EXPECT_EQ(0x12345678, target.m_Value);
            EXPECT_EQ(0u, log.Count()) << log.All();
        }

    SerializeTestNameThenInt source;
    source.m_Name = "Collider";
    std::vector<uint8_t> bytes = WriteToBuffer(source);
    SerializeTestNameThenInt target;
    target.m_Name = held;
    target.m_Value = 7;
    LogCapture log;
    ReadFromBuffer(target, bytes, 0, 0, 10);
    EXPECT_EQ("", target.m_Name);
    EXPECT_EQ(0, target.m_Value);
    EXPECT_EQ(1u, log.CountContaining(kCorrupt)) << log.All();
    EXPECT_EQ(1u, log.Count());
}

TEST(SerializeStreamedBinary, TypeTreeByteSizeEqualsBytesWritten)
{
    SerializeTestScalars scalars;
    TypeTree tree;
    BuildTypeTree(scalars, tree);
    EXPECT_EQ(static_cast<int>(WriteToBuffer(scalars).size()), tree.m_ByteSize);

    SerializeTestFixed fixed;
    TypeTree fixedTree;
    BuildTypeTree(fixed, fixedTree);
    EXPECT_EQ(12 + 16 + 64 + 44, fixedTree.m_ByteSize);
    EXPECT_EQ(static_cast<int>(WriteToBuffer(fixed).size()), fixedTree.m_ByteSize);
}

// An object that starts 2 bytes into the stream: after its 1-byte field the cursor aligns to
// stream position 4, not to 2 + 4.
TEST(SerializeStreamedBinary, AlignmentIsReckonedFromTheStreamStart)
{
    SerializeTestByteThenInt data;
    std::vector<uint8_t> buffer(12, 0);
    buffer[2] = 9;
    PutAt<int32_t>(buffer, 4, 777);
    EXPECT_EQ(8u, ReadFromBuffer(data, buffer, 0, 2, 6));
    EXPECT_EQ(9, data.m_Byte);
    EXPECT_EQ(777, data.m_Int);
}

TEST(SerializeStreamedBinary, ValuesAndArraysCrossingBlockBoundariesReadBack)
{
    // 253 bytes of prefix put the following ints across the 256-byte block end.
    SerializeTestStraddle source, copy;
    source.m_Prefix.assign(249, 0xAB);
    for (int i = 0; i < 1000; ++i)
        source.m_Floats.push_back(i * 0.5f);
    source.m_Double = 1.0 / 3.0;
    std::vector<uint8_t> bytes = WriteToBuffer(source);
    EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes));
    EXPECT_EQ(source.m_Prefix, copy.m_Prefix);
    EXPECT_EQ(source.m_Floats, copy.m_Floats);
    EXPECT_EQ(source.m_Double, copy.m_Double);
}

// The clone path: one block writer reused for several objects, read back through its blocks.
TEST(SerializeStreamedBinary, BlockWriterAndBlockReaderRoundTrip)
{
    BlockMemoryCacheWriter writer(kMemTempAlloc, 256);
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        SerializeTestComposite source = MakeFilledComposite();
        source.m_Ints.resize(50 + round * 200, round);
        StreamedBinaryWrite write(kIgnoreGameObjectLink);
        write.GetCachedWriter().InitWrite(writer);
        write.Transfer(source, "Base");
        size_t length = write.GetCachedWriter().GetPosition();
        ASSERT_TRUE(write.GetCachedWriter().EndWrite());
        ASSERT_GT(length, 256u);
        EXPECT_EQ(length / 256 + 1, writer.GetBlockCount());

        MemoryCacherReadBlocks reader(writer.GetBlocks(), writer.GetFileLength(), 256);
        StreamedBinaryRead read(kIgnoreGameObjectLink);
        read.GetCachedReader().InitRead(reader, 0, writer.GetFileLength());
        SerializeTestComposite copy;
        read.Transfer(copy, "Base");
        EXPECT_EQ(length, read.GetCachedReader().EndRead());
        ExpectEqualComposite(source, copy);
    }
}

// The inline reads take values as they stand only within the locked block and the object's range,
// and never when the data is in the other byte order: in memory and in blocks laid out of order, in
// both byte orders, one visitor reads a composite and then scalars whose range stops 8 bytes short
// (from the 16-bit fields on: zeros, with one report).
TEST(SerializeStreamedBinary, InlineReadsKeepToBlockRangeAndByteOrder)
{
    struct Case
    {
        size_t blockSize; // 0: one buffer in memory
        uint32_t flags;
    };
    const Case cases[] = {{0, 0}, {0, kSwapEndianess}, {256, 0}, {256, kSwapEndianess}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "block size " << c.blockSize << ", flags " << c.flags);
        SerializeTestComposite composite = MakeFilledComposite();
        SerializeTestScalars scalars = composite.m_Scalars;
        std::vector<uint8_t> bytes = WriteToBuffer(composite, c.flags);
        const size_t scalarsAt = bytes.size();
        std::vector<uint8_t> tail = WriteToBuffer(scalars, c.flags);
        ASSERT_EQ(44u, tail.size());
        bytes.insert(bytes.end(), tail.begin(), tail.end());

        std::vector<uint8_t> storage;
        std::vector<uint8_t*> blocks;
        std::unique_ptr<CacheReaderBase> reader;
        if (c.blockSize == 0)
            reader.reset(new MemoryCacheReader(bytes));
        else
        {
            // Each block in the slot of the one mirrored to it, so no two neighbours touch.
            const size_t count = (bytes.size() + c.blockSize - 1) / c.blockSize;
            storage.assign(count * c.blockSize, 0xEE);
            for (size_t i = 0; i < count; ++i)
            {
                blocks.push_back(storage.data() + (count - 1 - i) * c.blockSize);
                std::memcpy(blocks.back(), bytes.data() + i * c.blockSize,
                            std::min(c.blockSize, bytes.size() - i * c.blockSize));
            }
            reader.reset(new MemoryCacherReadBlocks(blocks.data(), bytes.size(), c.blockSize));
            ASSERT_EQ(nullptr, reader->GetContiguousData());
        }

        StreamedBinaryRead read(c.flags);
        CachedReader& cursor = read.GetCachedReader();
        LogCapture log;
        SerializeTestComposite compositeCopy;
        cursor.InitRead(*reader, 0, scalarsAt);
        read.Transfer(compositeCopy, "Base");
        EXPECT_EQ(scalarsAt, cursor.EndRead());
        ExpectEqualComposite(composite, compositeCopy);
        EXPECT_EQ(0u, log.Count()) << log.All();

        SerializeTestScalars scalarsCopy = scalars;
        cursor.InitRead(*reader, scalarsAt, 36);
        read.Transfer(scalarsCopy, "Base");
        cursor.EndRead();
        EXPECT_EQ(scalars.m_Int, scalarsCopy.m_Int);
        EXPECT_EQ(scalars.m_Float, scalarsCopy.m_Float);
        EXPECT_EQ(scalars.m_ULong, scalarsCopy.m_ULong);
        EXPECT_EQ(0, scalarsCopy.m_Short);
        EXPECT_EQ(0, scalarsCopy.m_UShort);
        EXPECT_EQ(0, scalarsCopy.m_Byte);
        EXPECT_FALSE(scalarsCopy.m_Bool);
        EXPECT_EQ(1u, log.CountContaining(kCorrupt)) << log.All();
        EXPECT_EQ(1u, log.Count());
    }
}

TEST(SerializeStreamedBinary, TruncatedDataReadsZerosWithOneReport)
{
    SerializeTestComposite source = MakeFilledComposite();
    std::vector<uint8_t> bytes = WriteToBuffer(source);
    for (size_t keep : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 4})
    {
        SCOPED_TRACE(keep);
        std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + keep);
        SerializeTestComposite copy = MakeFilledComposite();
        LogCapture log;
        ReadFromBuffer(copy, truncated);
        EXPECT_EQ(1u, log.CountContaining(kCorrupt)) << log.All();
        EXPECT_EQ(1u, log.Count());
        // The last four bytes lie past every cut: read as zeros, not as stale bytes.
        EXPECT_EQ(0, copy.m_Scalars.m_Char);
        EXPECT_FALSE(copy.m_Scalars.m_Bool);
        if (keep < bytes.size() - 44)
        {
            EXPECT_EQ(0, copy.m_Scalars.m_Int);
            EXPECT_EQ(0.0, copy.m_Scalars.m_Double);
        }
    }
}

// Lengths are bounded by the bytes left in the object's range: a corrupt length is one report and
// an empty container, never an allocation of that size.
TEST(SerializeStreamedBinary, LengthsThatDoNotFitTheRangeAreRejected)
{
    struct Case
    {
        int32_t length;
        const char* what;
    };
    const Case cases[] = {{0x7FFFFFFF, "huge"}, {-1, "negative"}, {13, "one past the data"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A length followed by 12 bytes and then another string the reader never reaches.
        std::vector<uint8_t> buffer(16, 'x');
        PutAt<int32_t>(buffer, 0, c.length);
        std::string text = "keep";
        LogCapture log;
        ReadFromBuffer(text, buffer);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(1u, log.CountContaining(kCorrupt)) << log.All();
        EXPECT_EQ(1u, log.Count());

        std::vector<SerializeTestKey> keys(3);
        LogCapture vectorLog;
        ReadFromBuffer(keys, buffer);
        EXPECT_TRUE(keys.empty());
        EXPECT_EQ(1u, vectorLog.CountContaining(kCorrupt)) << vectorLog.All();
    }

    // The bound uses each element's smallest stream size: 3 ints need 12 bytes, 4 do not fit.
    std::vector<uint8_t> buffer(16, 0);
    PutAt<int32_t>(buffer, 0, 3);
    std::vector<int32_t> ints;
    LogCapture log;
    ReadFromBuffer(ints, buffer);
    EXPECT_EQ(3u, ints.size());
    EXPECT_EQ(0u, log.Count());
    PutAt<int32_t>(buffer, 0, 4);
    ReadFromBuffer(ints, buffer);
    EXPECT_TRUE(ints.empty());
    EXPECT_EQ(1u, log.CountContaining(kCorrupt));
}

TEST(SerializeStreamedBinary, CorruptBoolByteReadsAsTrue)
{
    std::vector<uint8_t> buffer = {7, 0, 0, 0};
    bool value = false;
    ReadFromBuffer(value, buffer);
    EXPECT_TRUE(value);
}

TEST(SerializeStreamedBinary, TypelessDataRoundTripsAndSizeZeroLeavesTheCursor)
{
    uint8_t payload[5] = {1, 2, 3, 4, 5};
    std::vector<uint8_t> buffer;
    {
        MemoryCacheWriter writer(buffer);
        StreamedBinaryWrite write;
        write.GetCachedWriter().InitWrite(writer);
        uint32_t size = 5;
        write.TransferTypeless(&size, "m_Data");
        write.TransferTypelessData(size, payload);
        int32_t after = 42;
        write.Transfer(after, "m_After");
        write.GetCachedWriter().EndWrite();
    }
    ASSERT_EQ(16u, buffer.size());

    MemoryCacheReader reader(buffer);
    StreamedBinaryRead read;
    CachedReader& cursor = read.GetCachedReader();
    cursor.InitRead(reader, 0, buffer.size());
    uint32_t size = 0;
    read.TransferTypeless(&size, "m_Data");
    ASSERT_EQ(5u, size);
    uint8_t out[5] = {};
    read.TransferTypelessData(size, out);
    EXPECT_EQ(0, std::memcmp(payload, out, 5));
    EXPECT_EQ(12u, cursor.GetPosition());
    read.TransferTypelessData(0, nullptr);
    EXPECT_EQ(12u, cursor.GetPosition());
    int32_t after = 0;
    read.Transfer(after, "m_After");
    EXPECT_EQ(42, after);
    EXPECT_EQ(16u, cursor.EndRead());

    // A null destination skips the bytes (and aligns).
    cursor.InitRead(reader, 0, buffer.size());
    read.TransferTypeless(&size, "m_Data");
    read.TransferTypelessData(size, nullptr);
    EXPECT_EQ(12u, cursor.GetPosition());
    cursor.EndRead();
}
} // namespace
