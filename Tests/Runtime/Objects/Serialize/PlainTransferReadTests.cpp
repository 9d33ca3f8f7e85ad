#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kCorrupt = "is corrupted! Remove it and launch norvo again!";

// One routine, two declarations: the plain one is read through its layout, the other field by field.
// Memory and stream both have a 3-byte gap after m_Visible; the stream is 28 bytes.
template <class T, class TransferFunction> void TransferPose(T& data, TransferFunction& transfer)
{
    transfer.Transfer(data.m_Position, "m_Position");
    transfer.Transfer(data.m_Mass, "m_Mass");
    transfer.Transfer(data.m_Visible, "m_Visible");
    transfer.Align();
    transfer.Transfer(data.m_Count, "m_Count");
    transfer.Transfer(data.m_Flags, "m_Flags");
    transfer.Transfer(data.m_Mode, "m_Mode");
    transfer.Align();
}

#define POSE_FIELDS                                                                                                    \
    Vector3f m_Position{9, 9, 9};                                                                                      \
    float m_Mass = 9;                                                                                                  \
    bool m_Visible = false;                                                                                            \
    int32_t m_Count = 9;                                                                                               \
    uint16_t m_Flags = 9;                                                                                              \
    uint8_t m_Mode = 9;

struct PlainPose
{
    NORVO_DECLARE_PLAIN_SERIALIZE(PlainPose)
    POSE_FIELDS
};
template <class TransferFunction> void PlainPose::Transfer(TransferFunction& transfer)
{
    TransferPose(*this, transfer);
}

struct FieldPose
{
    NORVO_DECLARE_SERIALIZE(FieldPose)
    POSE_FIELDS
};
template <class TransferFunction> void FieldPose::Transfer(TransferFunction& transfer)
{
    TransferPose(*this, transfer);
}

void ExpectSamePose(const PlainPose& plain, const FieldPose& byField)
{
    EXPECT_EQ(0, std::memcmp(&plain.m_Position, &byField.m_Position, sizeof(Vector3f)));
    EXPECT_EQ(plain.m_Mass, byField.m_Mass);
    EXPECT_EQ(plain.m_Visible, byField.m_Visible);
    EXPECT_EQ(plain.m_Count, byField.m_Count);
    EXPECT_EQ(plain.m_Flags, byField.m_Flags);
    EXPECT_EQ(plain.m_Mode, byField.m_Mode);
}

// A member between two transferred ones that the routine leaves alone.
struct WithCache
{
    NORVO_DECLARE_PLAIN_SERIALIZE(WithCache)
    int32_t m_First = 0;
    int32_t m_Cache = 77;
    int32_t m_Second = 0;
};
template <class TransferFunction> void WithCache::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_First);
    TRANSFER(m_Second);
}

// Declared plain, but its routine does work of its own when reading.
struct CountsReads
{
    NORVO_DECLARE_PLAIN_SERIALIZE(CountsReads)
    int32_t m_Value = 0;
    int m_Reads = 0;
};
template <class TransferFunction> void CountsReads::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Value);
    if (transfer.IsReading())
        ++m_Reads;
}

struct WithName
{
    NORVO_DECLARE_PLAIN_SERIALIZE(WithName)
    std::string m_Name;
    int32_t m_Value = 0;
};
template <class TransferFunction> void WithName::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Value);
}

struct NestsPlain
{
    NORVO_DECLARE_PLAIN_SERIALIZE(NestsPlain)
    PlainPose m_Pose;
    int32_t m_Tail = 0;
};
template <class TransferFunction> void NestsPlain::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Pose);
    TRANSFER(m_Tail);
}

struct NestsByField
{
    NORVO_DECLARE_PLAIN_SERIALIZE(NestsByField)
    FieldPose m_Pose;
};
template <class TransferFunction> void NestsByField::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Pose);
}

template <class T> std::vector<uint8_t> Write(T& object)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite write;
    write.GetCachedWriter().InitWrite(writer);
    object.Transfer(write);
    write.GetCachedWriter().EndWrite();
    return bytes;
}

template <class T>
size_t Read(CacheReaderBase& reader, size_t position, size_t size, T& object, uint32_t flags = kNoTransferFlags)
{
    StreamedBinaryRead read(flags);
    read.GetCachedReader().InitRead(reader, position, size);
    object.Transfer(read);
    return read.GetCachedReader().EndRead();
}

std::vector<uint8_t> PoseBytes()
{
    FieldPose pose;
    pose.m_Position = Vector3f(1.5f, -2, 3);
    pose.m_Mass = 4.25f;
    pose.m_Visible = true;
    pose.m_Count = -5;
    pose.m_Flags = 0xBEEF;
    pose.m_Mode = 6;
    std::vector<uint8_t> bytes = Write(pose);
    // A stored bool other than 0 or 1 must still read as true.
    bytes[16] = 2;
    return bytes;
}

TEST(SerializePlainTransferRead, LayoutIsMadeFromTheRoutine)
{
    struct Case
    {
        const char* name;
        PlainTransferLayout layout;
        bool plain;
        size_t runs, runBytes;
    };
    PlainPose pose;
    WithCache cache;
    CountsReads counts;
    WithName name;
    NestsPlain nests;
    NestsByField nestsByField;
    const Case cases[] = {
        {"gap after a bool", MakePlainTransferLayout(pose), true, 2, 24},
        {"member left alone", MakePlainTransferLayout(cache), true, 2, 8},
        {"asks the visitor", MakePlainTransferLayout(counts), false, 0, 0},
        {"string", MakePlainTransferLayout(name), false, 0, 0},
        {"nested plain structure", MakePlainTransferLayout(nests), true, 3, 28},
        {"nested structure read by field", MakePlainTransferLayout(nestsByField), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.plain, c.layout.IsPlain());
        if (c.plain)
        {
            EXPECT_EQ(c.runs, c.layout.GetRunCount());
            EXPECT_EQ(c.runBytes, c.layout.GetRunBytes());
        }
    }
}

TEST(SerializePlainTransferRead, ReadsWhatTheRoutineReads)
{
    std::vector<uint8_t> bytes = PoseBytes();
    ASSERT_EQ(28u, bytes.size());
    MemoryCacheReader reader(bytes);
    PlainPose plain;
    FieldPose byField;
    EXPECT_EQ(28u, Read(reader, 0, bytes.size(), plain));
    EXPECT_EQ(28u, Read(reader, 0, bytes.size(), byField));
    ExpectSamePose(plain, byField);
    EXPECT_EQ(0xBEEF, plain.m_Flags);
    uint8_t visible;
    std::memcpy(&visible, &plain.m_Visible, 1);
    EXPECT_EQ(1, visible);
}

TEST(SerializePlainTransferRead, TruncatedDataGivesTheRoutinesFieldsAndReport)
{
    std::vector<uint8_t> bytes = PoseBytes();
    MemoryCacheReader reader(bytes);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        PlainPose plain;
        FieldPose byField;
        LogCapture plainLog;
        const size_t plainEnd = Read(reader, 0, length, plain);
        const size_t plainReports = plainLog.CountContaining(kCorrupt);
        plainLog.Clear();
        const size_t fieldEnd = Read(reader, 0, length, byField);
        EXPECT_EQ(fieldEnd, plainEnd);
        EXPECT_EQ(plainLog.CountContaining(kCorrupt), plainReports);
        EXPECT_EQ(1u, plainReports);
        ExpectSamePose(plain, byField);
    }
}

TEST(SerializePlainTransferRead, RunsAcrossBlocksAndSwappedBytesReadAsTheRoutineDoes)
{
    // Objects at every offset modulo the 16-byte block, so runs start and end on both sides of a boundary.
    std::vector<uint8_t> one = PoseBytes();
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i)
        bytes.insert(bytes.end(), one.begin(), one.end());
    const size_t kBlock = 16;
    bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += kBlock)
        blocks.push_back(bytes.data() + offset);
    MemoryCacherReadBlocks reader(blocks.data(), 4 * one.size(), kBlock);
    for (uint32_t flags : {static_cast<uint32_t>(kNoTransferFlags), static_cast<uint32_t>(kSwapEndianess)})
    {
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(testing::Message() << "flags " << flags << " object " << i);
            PlainPose plain;
            FieldPose byField;
            EXPECT_EQ(Read(reader, i * one.size(), one.size(), byField, flags),
                      Read(reader, i * one.size(), one.size(), plain, flags));
            ExpectSamePose(plain, byField);
        }
    }
}

// Two runs with a bool each, read through 16-byte blocks that do not lie in order in memory: a run
// that crosses a block end is read field by field and the runs after it from the new block, each bool
// stored as 2 still reading as true.
template <class T, class TransferFunction> void TransferFlagPair(T& data, TransferFunction& transfer)
{
    transfer.Transfer(data.m_First, "m_First");
    transfer.Transfer(data.m_FirstOn, "m_FirstOn");
    transfer.Align();
    transfer.Transfer(data.m_Second, "m_Second");
    transfer.Transfer(data.m_SecondOn, "m_SecondOn");
    transfer.Transfer(data.m_Mode, "m_Mode");
    transfer.Align();
}
#define FLAG_PAIR_FIELDS                                                                                               \
    int32_t m_First = 9;                                                                                               \
    bool m_FirstOn = false;                                                                                            \
    int32_t m_Second = 9;                                                                                              \
    bool m_SecondOn = false;                                                                                           \
    uint8_t m_Mode = 9;
struct PlainFlagPair
{
    NORVO_DECLARE_PLAIN_SERIALIZE(PlainFlagPair)
    FLAG_PAIR_FIELDS
};
template <class TransferFunction> void PlainFlagPair::Transfer(TransferFunction& transfer)
{
    TransferFlagPair(*this, transfer);
}
struct FieldFlagPair
{
    NORVO_DECLARE_SERIALIZE(FieldFlagPair)
    FLAG_PAIR_FIELDS
};
template <class TransferFunction> void FieldFlagPair::Transfer(TransferFunction& transfer)
{
    TransferFlagPair(*this, transfer);
}

TEST(SerializePlainTransferRead, RunsAfterABlockEndReadFromTheNextBlock)
{
    FieldFlagPair source;
    source.m_First = 0x01020304;
    source.m_Second = -7;
    source.m_Mode = 5;
    std::vector<uint8_t> one = Write(source);
    ASSERT_EQ(16u, one.size());
    one[4] = 2;
    one[12] = 2;
    // Objects 4, 8 and 12 bytes past a block start: each run lies across a block end in one of them.
    const size_t kBlock = 16, kStride = 20, kCount = 4;
    std::vector<uint8_t> bytes(kCount * kStride, 0xEE);
    for (size_t i = 0; i < kCount; ++i)
        std::memcpy(bytes.data() + i * kStride, one.data(), one.size());
    const size_t blockCount = (bytes.size() + kBlock - 1) / kBlock;
    std::vector<uint8_t> storage(blockCount * kBlock, 0xEE);
    std::vector<uint8_t*> blocks;
    for (size_t b = 0; b < blockCount; ++b)
    {
        blocks.push_back(storage.data() + (blockCount - 1 - b) * kBlock);
        std::memcpy(blocks.back(), bytes.data() + b * kBlock, std::min(kBlock, bytes.size() - b * kBlock));
    }
    MemoryCacherReadBlocks reader(blocks.data(), bytes.size(), kBlock);
    ASSERT_EQ(nullptr, reader.GetContiguousData());
    for (size_t i = 0; i < kCount; ++i)
    {
        SCOPED_TRACE(testing::Message() << "object at " << i * kStride);
        PlainFlagPair plain;
        LogCapture log;
        EXPECT_EQ(i * kStride + 16, Read(reader, i * kStride, one.size(), plain));
        EXPECT_EQ(0u, log.Count()) << log.All();
        EXPECT_EQ(0x01020304, plain.m_First);
        EXPECT_EQ(-7, plain.m_Second);
        EXPECT_EQ(5, plain.m_Mode);
        uint8_t on[2];
        std::memcpy(&on[0], &plain.m_FirstOn, 1);
        std::memcpy(&on[1], &plain.m_SecondOn, 1);
        EXPECT_EQ(1, on[0]);
        EXPECT_EQ(1, on[1]);
    }
}

TEST(SerializePlainTransferRead, MembersOutsideTheRoutineAndItsOwnWorkAreKept)
{
    WithCache source;
    source.m_First = 1;
    source.m_Second = 2;
    std::vector<uint8_t> cacheBytes = Write(source);
    MemoryCacheReader cacheReader(cacheBytes);
    WithCache cache;
    cache.m_Cache = 55;
    Read(cacheReader, 0, cacheBytes.size(), cache);
    EXPECT_EQ(1, cache.m_First);
    EXPECT_EQ(55, cache.m_Cache);
    EXPECT_EQ(2, cache.m_Second);

    CountsReads counted;
    counted.m_Value = 8;
    std::vector<uint8_t> countBytes = Write(counted);
    MemoryCacheReader countReader(countBytes);
    CountsReads read;
    Read(countReader, 0, countBytes.size(), read);
    Read(countReader, 0, countBytes.size(), read);
    EXPECT_EQ(8, read.m_Value);
    EXPECT_EQ(2, read.m_Reads);

    NestsPlain nests;
    nests.m_Pose.m_Count = 12;
    nests.m_Tail = 13;
    std::vector<uint8_t> nestBytes = Write(nests);
    MemoryCacheReader nestReader(nestBytes);
    NestsPlain nestsRead;
    EXPECT_EQ(nestBytes.size(), Read(nestReader, 0, nestBytes.size(), nestsRead));
    EXPECT_EQ(12, nestsRead.m_Pose.m_Count);
    EXPECT_EQ(13, nestsRead.m_Tail);
}
} // namespace
