/*
 * Tests the cursors that turn block caches into a stream of typed values: CachedReader over
 * several readers, CachedWriter over a memory writer, and the side-file images that a reading
 * cursor can fetch from. A session runs from InitRead to EndRead or from InitWrite to EndWrite,
 * and one cursor may serve several in turn. GetContiguousData decides how a cursor reads: a
 * pointer lets it read straight from memory, null makes it lock blocks. Both ways must give the
 * same bytes and positions, and at most one out-of-bounds report per session, after which reads
 * yield zeros.
 */
#include <gtest/gtest.h>

#include <new>
#include <unistd.h>

#include "Runtime/Objects/Serialize/CachedReader.h"
#include "Runtime/Objects/Serialize/CachedWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Objects/Serialize/ResourceImage.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The part of the corruption report that names no file or position, so counting it counts reports
// whatever their cause.
const char* const kCorrupt = "is corrupted! Remove it and launch norvo again!";

// A memory reader that records which blocks are locked and how much is read directly. Unless told
// otherwise it hides its contiguous data, so cursors read it in blocks as they read a file.
class RecordingReader : public MemoryCacheReader
{
  public:
    explicit RecordingReader(const std::vector<uint8_t>& data, bool contiguous = false)
        : MemoryCacheReader(data), contiguous(contiguous)
    {
    }
    // Returning null is what sends a cursor down the block path; with contiguous set, the base
    // class's pointer goes through and no lock should be recorded.
    const uint8_t* GetContiguousData() const override
    {
        return contiguous ? MemoryCacheReader::GetContiguousData() : nullptr;
    }
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override
    {
        locked.push_back(block);
        MemoryCacheReader::LockCacheBlock(block, begin, end);
    }
    void DirectRead(void* destination, size_t position, size_t count) override
    {
        directBytes += count;
        MemoryCacheReader::DirectRead(destination, position, count);
    }
    bool contiguous;
    // Block numbers in the order of locking, repeats included, so a test can tell when a block was
    // fetched as well as whether it was.
    std::vector<size_t> locked;
    size_t directBytes = 0;
};

TEST(SerializeCachedReader, ReadEndingAtBlockEndStaysOnTheFastPath)
{
    std::vector<uint8_t> bytes = CountingBytes(1024);
    RecordingReader reader(bytes);
    CachedReader cursor;
    // The range runs from 248 to 248 + 776 = 1024. The first 8 bytes end at 256, exactly the end
    // of block 0.
    cursor.InitRead(reader, 248, 776);
    uint64_t value;
    cursor.Read(value);
    EXPECT_EQ(0, std::memcmp(&value, &bytes[248], 8));
    // Position 256 belongs to block 1, but that block is not locked until a read needs a byte from
    // it.
    EXPECT_EQ((std::vector<size_t>{0}), reader.locked);
    EXPECT_EQ(256u, cursor.GetPosition());
    uint8_t one;
    cursor.Read(one);
    EXPECT_EQ(bytes[256], one);
    EXPECT_EQ((std::vector<size_t>{0, 1}), reader.locked);

    // A value split by the block end.
    cursor.SetPosition(510);
    uint32_t split;
    // Takes bytes 510 and 511 from block 1 and bytes 512 and 513 from block 2.
    cursor.Read(split);
    EXPECT_EQ(0, std::memcmp(&split, &bytes[510], 4));
    EXPECT_EQ(514u, cursor.GetPosition());
    // Position 1024 is the end of the range, which is still a valid place to stop; EndRead returns
    // it and releases the last lock.
    EXPECT_EQ(1024u,
              [&]
              {
                  cursor.SetPosition(1024);
                  return cursor.EndRead();
              }());
    EXPECT_EQ(0, reader.GetLockCount());
}

TEST(SerializeCachedReader, LargeReadsCopyWholeBlocksDirectly)
{
    std::vector<uint8_t> bytes = CountingBytes(4000);
    for (size_t start : {size_t(0), size_t(100), size_t(255)})
    {
        SCOPED_TRACE(start);
        RecordingReader reader(bytes);
        CachedReader cursor;
        cursor.InitRead(reader, 0, bytes.size());
        cursor.SetPosition(start);
        std::vector<uint8_t> out(3000);
        cursor.Read(out.data(), out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + start));
        EXPECT_EQ(start + 3000, cursor.GetPosition());
        // The unaligned head and the tail go through blocks, everything between directly.
        size_t head = (256 - start % 256) % 256;
        // The outer modulo turns a head of 256 into 0 for an aligned start. From 100 the head is
        // 156, leaving 2844 bytes, or 11 whole blocks: 2816 bytes read directly. Starts 0 and 255
        // come to the same 2816.
        EXPECT_EQ((3000 - head) / 256 * 256, reader.directBytes);
        cursor.EndRead();
        EXPECT_EQ(0, reader.GetLockCount());
    }
}

TEST(SerializeCachedReader, OutOfRangeReadsReportOnceAndGiveZeros)
{
    struct Case
    {
        size_t dataSize;
        size_t rangeStart, rangeSize;
        size_t readAt;
        const char* expected;
    };
    // Range past the object's end (inside the data), past the data, and before the range start.
    const Case cases[] = {
        {1024, 0, 300, 298, "[Position out of bounds! 302 > 300]"},
        {300, 0, 1024, 298, "[Position out of bounds! 302 > 300]"},
        {1024, 512, 100, 508, "[Position out of bounds! 508 < 512]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        std::vector<uint8_t> bytes = CountingBytes(c.dataSize);
        MemoryCacheReader reader(bytes);
        CachedReader cursor;
        LogCapture log;
        cursor.InitRead(reader, c.rangeStart, c.rangeSize);
        cursor.SetPosition(c.readAt);
        // Preset to all ones so that the zero expected below must have been written by the read.
        uint32_t value = 0xFFFFFFFF;
        cursor.Read(value);
        EXPECT_EQ(0u, value);
        EXPECT_TRUE(cursor.IsOutOfBounds());
        EXPECT_TRUE(log.Contains("The file 'MemoryStream' is corrupted! Remove it and launch norvo again!\n"))
            << log.All();
        EXPECT_TRUE(log.Contains(c.expected)) << log.All();
        // Later reads, large or small, report nothing more and give zeros.
        std::vector<uint8_t> big(600, 0xFF);
        cursor.Read(big.data(), big.size());
        EXPECT_EQ(std::vector<uint8_t>(600, 0), big);
        uint8_t small = 0xFF;
        cursor.Read(small);
        EXPECT_EQ(0, small);
        cursor.EndRead();
        EXPECT_EQ(1u, log.CountContaining(kCorrupt));
        // Counts every message, not just corruption reports, so neither the later reads nor
        // EndRead may log anything of their own.
        EXPECT_EQ(1u, log.Count());
        EXPECT_EQ(0, reader.GetLockCount());
    }
}

TEST(SerializeCachedReader, AlignAndSkipCountFromTheDataStart)
{
    std::vector<uint8_t> bytes = CountingBytes(600);
    MemoryCacheReader reader(bytes);
    CachedReader cursor;
    cursor.InitRead(reader, 5, 595);
    // The range starts at 5, yet the cursor moves to 8, the next multiple of 4 from the start of
    // the data; counting from the range would give 9.
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    cursor.Skip(300);
    EXPECT_EQ(308u, cursor.GetPosition());
    uint8_t b;
    cursor.Read(b);
    EXPECT_EQ(bytes[308], b);
    EXPECT_EQ(309u, cursor.EndRead());
}

TEST(SerializeCachedReader, BlocksOfAnySizeReadTheSameBytes)
{
    // 100-byte blocks are no power of two, so block numbers come from a division. Gaps between them
    // keep the cursor locking them one by one.
    std::vector<uint8_t> bytes = CountingBytes(1000);
    std::vector<uint8_t> spread(1200);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += 100)
    {
        // Each block gets 100 bytes in a stride of 120, so block 3 starts at 360 and 20 unused
        // bytes separate neighbours.
        blocks.push_back(&spread[offset / 100 * 120]);
        std::memcpy(blocks.back(), &bytes[offset], 100);
    }
    MemoryCacherReadBlocks reader(blocks.data(), bytes.size(), 100);
    CachedReader cursor;
    cursor.InitRead(reader, 96, 900);
    // Reads from 96, 199 and 599 cross a block edge, 300 starts on one, and 120 goes backwards
    // after 599.
    for (size_t at : {size_t(96), size_t(199), size_t(300), size_t(599), size_t(120)})
    {
        SCOPED_TRACE(at);
        cursor.SetPosition(at);
        uint64_t value = 0;
        cursor.Read(value);
        EXPECT_EQ(0, std::memcmp(&value, &bytes[at], 8));
        EXPECT_EQ(at + 8, cursor.GetPosition());
    }
    std::vector<uint8_t> out(333);
    cursor.SetPosition(101);
    // Covers 99 bytes of block 1, blocks 2 and 3 whole and 34 bytes of block 4: 333 in all, ending
    // at 434.
    cursor.Read(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 101));
    EXPECT_EQ(434u, cursor.EndRead());
}

TEST(SerializeCachedReader, EachNewReaderIsMeasuredAgain)
{
    // The second reader lives where the first did, so only its identity tells the cursor it is shorter.
    std::vector<uint8_t> bytes = CountingBytes(1024);
    alignas(MemoryCacheReader) unsigned char storage[sizeof(MemoryCacheReader)];
    CachedReader cursor;
    LogCapture log;
    MemoryCacheReader* reader = new (storage) MemoryCacheReader(bytes.data(), 1024);
    cursor.InitRead(*reader, 0, 600);
    cursor.SetPosition(500);
    EXPECT_EQ(500u, cursor.EndRead());
    // The storage is a plain byte array, so the destructor has to be called by hand, and only
    // after EndRead, while the cursor no longer needs the reader.
    reader->~MemoryCacheReader();
    reader = new (storage) MemoryCacheReader(bytes.data(), 400);
    cursor.InitRead(*reader, 0, 600);
    cursor.SetPosition(500);
    // Moving to 500 is enough to be out of bounds, before any read. A limit of 600 kept from the
    // first reader would have let it pass.
    EXPECT_TRUE(cursor.IsOutOfBounds());
    EXPECT_TRUE(log.Contains("[Position out of bounds! 500 > 400]")) << log.All();
    cursor.EndRead();
    reader->~MemoryCacheReader();
}

TEST(SerializeCachedReader, RangeCheckOfAHugeSizeFails)
{
    std::vector<uint8_t> bytes = CountingBytes(64);
    MemoryCacheReader reader(bytes);
    CachedReader cursor;
    LogCapture log;
    cursor.InitRead(reader, 0, 64);
    // position + size wraps to 8, inside the data: the check must not be fooled by it.
    EXPECT_FALSE(cursor.CheckReadRange(16, UINT64_MAX - 7));
    // A failed check puts the cursor out of bounds and reports, just as a failed read does, though
    // nothing was read.
    EXPECT_TRUE(cursor.IsOutOfBounds());
    EXPECT_EQ(1u, log.CountContaining(kCorrupt));
    cursor.EndRead();
}

// Runs one mixed sequence of reads and records every byte read, position and bounds state.
std::vector<size_t> ReadMixed(CacheReaderBase& reader, size_t start, size_t size, size_t origin)
{
    std::vector<size_t> trace;
    CachedReader cursor;
    cursor.InitRead(reader, start, size, origin);
    // Appends the bytes just read, then position, bounds state and bytes left. With a null pointer
    // and length 0 it adds the three state values alone, for steps that move without reading.
    auto note = [&](const void* data, size_t length)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        trace.insert(trace.end(), bytes, bytes + length);
        trace.push_back(cursor.GetPosition());
        trace.push_back(cursor.IsOutOfBounds());
        trace.push_back(cursor.GetBytesLeftInRange());
    };
    for (int round = 0; round < 6; ++round)
    {
        // Targets start from fixed values, so a read that left its target alone would still give a
        // repeatable trace rather than leftover stack bytes.
        uint8_t one = 0xEE;
        cursor.Read(one);
        note(&one, 1);
        uint32_t four = 0xEEEEEEEE;
        cursor.Read(four);
        note(&four, 4);
        cursor.Align();
        note(nullptr, 0);
        uint64_t eight = ~0ull;
        cursor.Read(eight);
        note(&eight, 8);
        // Run lengths are 3, 100, 197, 294, 391 and 488. They add up to 1473, more than the 1300
        // bytes of the caller's data, so each trace also covers running past the end.
        std::vector<uint8_t> run(round * 97 + 3, 0xEE);
        cursor.Read(run.data(), run.size());
        note(run.data(), run.size());
        cursor.Skip(round);
        note(nullptr, 0);
    }
    trace.push_back(cursor.EndRead());
    return trace;
}

TEST(SerializeCachedReader, DataInMemoryReadsAsBlocksDoWithoutLocking)
{
    // Starts on and around what are block edges to the block path, ranges to the data end and short of it.
    std::vector<uint8_t> bytes = CountingBytes(1300);
    struct Case
    {
        size_t start, size, origin;
    };
    // The case of 253 and 300 ends at 553, short of the data. For 700 and SIZE_MAX the sum wraps
    // to 699, below the start, so the end cannot be found by plain addition.
    const Case cases[] = {{0, 1300, 0},   {1, 1299, 1},   {3, 1297, 0},  {250, 1050, 250}, {253, 300, 1},
                          {255, 1045, 3}, {256, 1044, 0}, {509, 791, 2}, {1290, 10, 0},    {700, SIZE_MAX, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", size " + std::to_string(c.size));
        RecordingReader blocks(bytes), memory(bytes, true);
        std::vector<size_t> expected;
        size_t blockReports = 0;
        {
            // This capture has its own scope so that the report from the block run is not counted
            // with the one from the memory run.
            LogCapture log;
            expected = ReadMixed(blocks, c.start, c.size, c.origin);
            blockReports = log.CountContaining(kCorrupt);
        }
        LogCapture log;
        EXPECT_EQ(expected, ReadMixed(memory, c.start, c.size, c.origin));
        EXPECT_EQ(blockReports, log.CountContaining(kCorrupt));
        // At most one report is allowed in either run, as the count above has to match this one.
        EXPECT_GE(1u, blockReports);
        // Shows that the two runs really took different paths; without this, equal traces could
        // come from the same path used twice.
        EXPECT_FALSE(blocks.locked.empty());
        EXPECT_TRUE(memory.locked.empty());
        EXPECT_EQ(0u, memory.directBytes);
        EXPECT_EQ(0, blocks.GetLockCount());
        EXPECT_EQ(0, memory.GetLockCount());
    }
}

TEST(SerializeCachedReader, DataInMemoryChecksItsEnds)
{
    std::vector<uint8_t> bytes = CountingBytes(1024);
    MemoryCacheReader reader(bytes);
    CachedReader cursor;
    {
        // A value across a 256-byte edge, and a read that ends at the data's end, stay in bounds.
        LogCapture log;
        cursor.InitRead(reader, 254, 770);
        uint32_t split = 0;
        cursor.Read(split);
        EXPECT_EQ(0, std::memcmp(&split, &bytes[254], 4));
        cursor.SetPosition(1016);
        uint64_t last = 0;
        cursor.Read(last);
        EXPECT_EQ(0, std::memcmp(&last, &bytes[1016], 8));
        EXPECT_EQ(0u, cursor.GetBytesLeftInRange());
        EXPECT_FALSE(cursor.IsOutOfBounds());
        EXPECT_EQ(1024u, cursor.EndRead());
        EXPECT_EQ(0u, log.Count()) << log.All();
    }
    struct Case
    {
        size_t start, size;
        const char* expected;
    };
    // One byte past the data, a range whose end would wrap past the address space, a start past the data.
    const Case cases[] = {{1020, 100, "[Position out of bounds! 1025 > 1024]"},
                          {1020, SIZE_MAX - 100, "[Position out of bounds! 1025 > 1024]"},
                          {1100, 8, "[Position out of bounds! 1100 > 1024]"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        LogCapture log;
        // One cursor serves all the cases, so InitRead has to clear the out-of-bounds state left
        // by the previous one; otherwise the next report would be missing.
        cursor.InitRead(reader, c.start, c.size);
        // This value is not compared, because it holds real data in the first two cases and only
        // the third starts out of bounds.
        uint32_t four = 0xFFFFFFFF;
        cursor.Read(four);
        uint8_t one = 0xFF;
        cursor.Read(one);
        EXPECT_EQ(0u, one);
        EXPECT_TRUE(cursor.IsOutOfBounds());
        cursor.EndRead();
        EXPECT_EQ(1u, log.CountContaining(kCorrupt));
        EXPECT_TRUE(log.Contains(c.expected)) << log.All();
    }
}

// An align may carry the cursor past the end of the object's range without reading: ending the read
// there reports it once, in memory and in blocks alike.
TEST(SerializeCachedReader, EndingPastTheRangeAfterAnAlignReports)
{
    std::vector<uint8_t> bytes = CountingBytes(1024);
    MemoryCacheReader inMemory(bytes);
    // Gaps between the blocks keep them from being read as one.
    std::vector<uint8_t> spread(1200);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += 256)
    {
        blocks.push_back(&spread[offset / 256 * 300]);
        std::memcpy(blocks.back(), &bytes[offset], 256);
    }
    MemoryCacherReadBlocks inBlocks(blocks.data(), bytes.size(), 256);
    for (CacheReaderBase* reader : {static_cast<CacheReaderBase*>(&inMemory), static_cast<CacheReaderBase*>(&inBlocks)})
    {
        CachedReader cursor;
        LogCapture log;
        // The range is 100 to 105. The read at 100 and the align lead to 104, the read there ends
        // at 105, and the last align goes on to 108, three past the end.
        cursor.InitRead(*reader, 100, 5);
        uint8_t one = 0;
        cursor.Read(one);
        cursor.Align();
        cursor.Read(one);
        EXPECT_EQ(bytes[104], one);
        cursor.Align();
        EXPECT_EQ(108u, cursor.EndRead());
        EXPECT_EQ(1u, log.CountContaining(kCorrupt)) << log.All();
        EXPECT_TRUE(log.Contains("[Position out of bounds! 108 > 105]")) << log.All();

        // Ending exactly at the range end is no fault.
        LogCapture quiet;
        cursor.InitRead(*reader, 100, 8);
        cursor.Read(one);
        cursor.Align();
        cursor.Read(one);
        cursor.Align();
        EXPECT_EQ(108u, cursor.EndRead());
        EXPECT_EQ(0u, quiet.Count()) << quiet.All();
    }
}

TEST(SerializeCachedReader, ShortReadsCopyExactlyTheirBytes)
{
    // Every short length, ending inside the data and at its very end, with guards around the target.
    std::vector<uint8_t> bytes = CountingBytes(300);
    MemoryCacheReader reader(bytes);
    CachedReader cursor;
    for (size_t length = 0; length <= 20; ++length)
        for (size_t start : {size_t(3), bytes.size() - length})
        {
            SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(start));
            // Eight guard bytes on either side catch a copy that rounds a short length up to a
            // wider move.
            std::vector<uint8_t> out(length + 16, 0xEE);
            cursor.InitRead(reader, start, bytes.size() - start);
            cursor.Read(out.data() + 8, length);
            EXPECT_EQ(start + length, cursor.EndRead());
            EXPECT_TRUE(std::equal(bytes.begin() + start, bytes.begin() + start + length, out.begin() + 8));
            EXPECT_EQ(std::vector<uint8_t>(8, 0xEE), std::vector<uint8_t>(out.begin(), out.begin() + 8));
            EXPECT_EQ(std::vector<uint8_t>(8, 0xEE), std::vector<uint8_t>(out.end() - 8, out.end()));
        }
}

TEST(SerializeCachedReader, CorruptLengthInMemoryReadsAsEmpty)
{
    // A string and an array whose stored lengths exceed what is left, one so large it would wrap.
    for (int32_t length : {int32_t(13), int32_t(0x7FFFFFFF), int32_t(-4)})
    {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes(16, 'a');
        std::memcpy(bytes.data(), &length, 4);
        std::memcpy(bytes.data() + 8, &length, 4);
        MemoryCacheReader reader(bytes);
        StreamedBinaryRead read;
        LogCapture log;
        read.GetCachedReader().InitRead(reader, 0, 8);
        // The string and the array below start out non-empty, so an empty result shows that the
        // transfer cleared them.
        std::string name = "kept?";
        read.Transfer(name, "name");
        EXPECT_EQ("", name);
        read.GetCachedReader().EndRead();
        // A new session gives the array a clean bounds state, hence two reports in total, one per
        // transfer.
        read.GetCachedReader().InitRead(reader, 8, 8);
        std::vector<uint32_t> values(3, 1);
        read.Transfer(values, "values");
        EXPECT_TRUE(values.empty());
        read.GetCachedReader().EndRead();
        EXPECT_EQ(2u, log.CountContaining(kCorrupt)) << log.All();
    }
}

TEST(SerializeCachedWriter, WritesAcrossBlocksAndAlignsWithZeros)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    CachedWriter cursor;
    cursor.InitWrite(writer);
    std::vector<uint8_t> bytes = CountingBytes(1000);
    cursor.Write(bytes.data(), 254);
    uint32_t split = 0xA1B2C3D4;
    // Goes to positions 254 to 257, two bytes on each side of the block edge at 256.
    cursor.Write(split);
    cursor.Write(bytes.data() + 258, 742);
    EXPECT_EQ(1000u, cursor.GetPosition());
    cursor.Align();
    EXPECT_EQ(1000u, cursor.GetPosition());
    uint8_t one = 7;
    cursor.Write(one);
    // The first align at 1000 had nothing to do. Here the position is 1001, so three zero bytes
    // are added to reach 1004, and EndWrite trims the buffer to that length.
    cursor.Align();
    EXPECT_EQ(1004u, cursor.GetPosition());
    EXPECT_TRUE(cursor.EndWrite());
    EXPECT_EQ(0, writer.GetLockCount());

    ASSERT_EQ(1004u, buffer.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 254, buffer.begin()));
    EXPECT_EQ(0, std::memcmp(&split, &buffer[254], 4));
    EXPECT_TRUE(std::equal(bytes.begin() + 258, bytes.end(), buffer.begin() + 258));
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 0, 0}), std::vector<uint8_t>(buffer.begin() + 1000, buffer.end()));

    // Seeking back overwrites in place.
    std::vector<uint8_t> again;
    MemoryCacheWriter second(again);
    cursor.InitWrite(second);
    cursor.Write(bytes.data(), 600);
    cursor.SetPosition(10);
    cursor.Write(split);
    // Returns to the end of the data before finishing, so that the position again equals the 600
    // bytes written.
    cursor.SetPosition(600);
    cursor.EndWrite();
    ASSERT_EQ(600u, again.size());
    EXPECT_EQ(0, std::memcmp(&split, &again[10], 4));
    // The overwrite covers bytes 10 to 13, so byte 14 must still be the one from the first write.
    EXPECT_EQ(bytes[14], again[14]);
}

TEST(SerializeResourceImage, GroupLoadsTheSideFilesThatExist)
{
    SerializeTempFolder folder;
    std::string path = folder.Path("level0");
    std::vector<uint8_t> image = CountingBytes(5000);
    folder.Write("level0.res", image);
    folder.Write("level0.resS", CountingBytes(10));

    ResourceImageGroup group;
    LoadResourceImageGroup(path, group);
    // There is no side file for this slot, and a missing one leaves it null without failing the
    // load.
    EXPECT_EQ(nullptr, group.resourceImages[kResourceImageGPU]);
    ASSERT_NE(nullptr, group.resourceImages[kResourceImageDefault]);
    ASSERT_NE(nullptr, group.resourceImages[kStreamedResourceImage]);
    EXPECT_EQ(5000, group.resourceImages[kResourceImageDefault]->GetSize());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(group.resourceImages[kResourceImageDefault]->GetData()) % 16);
    EXPECT_TRUE(group.resourceImages[kStreamedResourceImage]->IsStreamed());
    EXPECT_EQ(path + ".resS", group.resourceImages[kStreamedResourceImage]->GetPath());

    std::vector<uint8_t> object(16, 0);
    MemoryCacheReader reader(object);
    CachedReader cursor;
    cursor.InitRead(reader, 0, object.size());
    cursor.SetResourceImageGroup(group);

    LogCapture log;
    // No image has been made active yet, so the fetch gives null and logs a message naming the
    // reader.
    EXPECT_EQ(nullptr, cursor.FetchResourceImageData(0, 8));
    EXPECT_TRUE(log.Contains("Resource image for 'MemoryStream' couldn't be loaded!"));

    cursor.SetActiveResourceImage(kResourceImageDefault);
    // Ends at 4096 + 800 = 4896, inside the 5000-byte image.
    const uint8_t* data = cursor.FetchResourceImageData(4096, 8 * 100);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, std::memcmp(data, &image[4096], 800));
    // A stored offset or size past the image is refused, not turned into a wild pointer.
    log.Clear();
    // Ends at 5096, past the 5000 bytes; the next call starts before the image.
    EXPECT_EQ(nullptr, cursor.FetchResourceImageData(4096, 1000));
    EXPECT_EQ(nullptr, cursor.FetchResourceImageData(-8, 8));
    EXPECT_EQ(2u, log.CountContaining("Resource image data out of range"));

    cursor.SetActiveResourceImage(kStreamedResourceImage);
    StreamedResourceInfo info;
    // Nothing is read here: offset and size come back as given, together with the path for a later
    // read, although this side file holds only 10 bytes.
    EXPECT_TRUE(cursor.GetStreamedResourceInfo(64, 128, info));
    EXPECT_EQ(64, info.offset);
    EXPECT_EQ(128, info.size);
    EXPECT_EQ(path + ".resS", info.path);
    cursor.ClearActiveResourceImage();
    cursor.EndRead();
    // Comes after the cursor has dropped its active image and ended its session, and sets the
    // group's slots back to null.
    UnloadResourceImageGroup(group);
    EXPECT_EQ(nullptr, group.resourceImages[kResourceImageDefault]);
}
TEST(SerializeResourceImage, SideFileBeyondThirtyTwoBitsIsRefused)
{
    // A sparse file: its size would wrap a 32-bit count into a negative allocation.
    SerializeTempFolder folder;
    const std::string path = folder.Path("level0.res");
    folder.Write("level0.res", CountingBytes(1));
    // Extends the file to 2147483648 + 16 bytes without storing them. The cast comes before the
    // shift because 1 << 31 does not fit a 32-bit int.
    ASSERT_EQ(0, truncate(path.c_str(), (off_t(1) << 31) + 16));

    LogCapture log;
    ResourceImage image(path, false);
    EXPECT_TRUE(log.Contains("Resource image '" + path + "' is too large (2147483664 bytes)"));
    // The refused image stays empty: its size is 0, not the negative number a 32-bit count would
    // have given.
    EXPECT_EQ(0, image.GetSize());
    EXPECT_FALSE(image.IsStreamed());
}
} // namespace
