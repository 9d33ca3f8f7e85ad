/*
 * Tests the block caches that serialization reads from and writes to: file, memory and block-list
 * readers, then a growing buffer writer and a block-list writer. Block access follows one pattern:
 * lock a block, use the begin and end pointers it yields, unlock it. The reader tests also
 * truncate, rewrite or re-date a file while a reader has it open, and compare both the bytes
 * delivered and the messages logged. Each LogCapture therefore starts before the step whose
 * message it has to catch.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Runtime/Objects/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/FileCacherRead.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Measures a block by locking it and subtracting the pointers, so 0 means the block holds no data.
// The address passed out through begin is still used after the unlock; callers read it before they
// lock a different block, because a file reader may drop an unlocked block to make room for
// another.
size_t BlockLength(CacheReaderBase& reader, size_t block, const uint8_t** begin = nullptr)
{
    uint8_t* b;
    uint8_t* e;
    reader.LockCacheBlock(block, &b, &e);
    if (begin)
        *begin = b;
    size_t length = static_cast<size_t>(e - b);
    reader.UnlockCacheBlock(block);
    return length;
}

TEST(SerializeCacheReaders, BlocksCoverTheDataAndTheLastOneIsShort)
{
    const size_t kBlock = 7168;
    // Two full blocks and one byte give 14337 bytes, so block 2 has length 1 and block 3, wholly
    // past the end, has length 0.
    std::vector<uint8_t> bytes = CountingBytes(kBlock * 2 + 1);
    SerializeTempFolder folder;
    std::string path = folder.Write("data.assets", bytes);

    FileCacherRead file(path, kBlock, 2);
    std::vector<uint8_t*> blockAddresses = {bytes.data(), bytes.data() + kBlock, bytes.data() + 2 * kBlock};
    MemoryCacherReadBlocks blocks(blockAddresses.data(), bytes.size(), kBlock);
    CacheReaderBase* readers[] = {&file, &blocks};
    for (CacheReaderBase* reader : readers)
    {
        SCOPED_TRACE(reader->GetPathName());
        EXPECT_EQ(bytes.size(), reader->GetFileLength());
        EXPECT_EQ(kBlock, BlockLength(*reader, 0));
        const uint8_t* last;
        EXPECT_EQ(1u, BlockLength(*reader, 2, &last));
        EXPECT_EQ(bytes.back(), *last);
        EXPECT_EQ(0u, BlockLength(*reader, 3));
        // A direct read across all three blocks.
        std::vector<uint8_t> out(kBlock + 3);
        // Reads 7171 bytes from position 7166: the last 2 of block 0, the whole of block 1 and the
        // single byte of block 2, ending exactly where the data ends.
        reader->DirectRead(out.data(), kBlock - 2, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + (kBlock - 2)));
    }
    EXPECT_EQ(path, file.GetPathName());
    EXPECT_EQ("none", blocks.GetPathName());
    EXPECT_EQ(bytes.data(), blocks.GetAddressOfMemory());

    MemoryCacheReader memory(bytes);
    // The memory reader cuts the same data into 256-byte blocks: 56 * 256 is 14336, which leaves 1
    // byte for block 56 and none for block 57.
    EXPECT_EQ(256u, BlockLength(memory, 0));
    EXPECT_EQ(bytes.size() - 56 * 256, BlockLength(memory, 56));
    EXPECT_EQ(0u, BlockLength(memory, 57));
    EXPECT_EQ(0, memory.GetLockCount());
    EXPECT_EQ("MemoryStream", memory.GetPathName());
    EXPECT_EQ(bytes.data(), memory.GetAddressOfMemory());
    // Only readers whose data lies whole in memory hand it out for unlocked reading: blocks qualify
    // only when they lie end to end.
    EXPECT_EQ(bytes.data(), memory.GetContiguousData());
    EXPECT_EQ(bytes.data(), blocks.GetContiguousData());
    EXPECT_EQ(nullptr, file.GetContiguousData());
    EXPECT_EQ(nullptr, MemoryCacheReader(nullptr, 0).GetContiguousData());
    std::vector<uint8_t*> swapped = {blockAddresses[1], blockAddresses[0], blockAddresses[2]};
    EXPECT_EQ(nullptr, MemoryCacherReadBlocks(swapped.data(), bytes.size(), kBlock).GetContiguousData());
    // The second block starts one byte after the first one ends. A length of 7169 needs just one
    // byte from it, but that byte is not adjacent, so no single pointer can cover the data.
    std::vector<uint8_t*> gap = {bytes.data(), bytes.data() + kBlock + 1};
    EXPECT_EQ(nullptr, MemoryCacherReadBlocks(gap.data(), kBlock + 1, kBlock).GetContiguousData());
    // The last block's start counts; what follows the data does not.
    EXPECT_EQ(bytes.data(), MemoryCacherReadBlocks(blockAddresses.data(), 2 * kBlock, kBlock).GetContiguousData());
}

TEST(SerializeCacheReaders, FileCacheEvictsTheLeastRecentlyLockedUnlockedBlock)
{
    std::vector<uint8_t> bytes = CountingBytes(1024 * 5);
    SerializeTempFolder folder;
    FileCacherRead file(folder.Write("blocks", bytes), 1024, 2);
    uint8_t* b;
    uint8_t* e;
    file.LockCacheBlock(0, &b, &e);
    file.LockCacheBlock(1, &b, &e);
    file.LockCacheBlock(2, &b, &e);
    // All locked: nothing could be evicted, the cache holds more than its maximum.
    EXPECT_EQ(3u, file.GetCachedBlockCount());
    EXPECT_EQ(bytes[2048], b[0]);
    // Three blocks are held against a maximum of two, so the one just released goes at once, while
    // 0 and 2 are still locked and must stay.
    file.UnlockCacheBlock(1);
    EXPECT_EQ(2u, file.GetCachedBlockCount());
    EXPECT_FALSE(file.IsBlockCached(1));
    // The count is already at the maximum, so blocks released from here on stay cached.
    file.UnlockCacheBlock(0);
    file.UnlockCacheBlock(2);
    EXPECT_EQ(2u, file.GetCachedBlockCount());

    // Relocking 0 makes 2 the oldest; a new block then evicts 2.
    file.LockCacheBlock(0, &b, &e);
    file.UnlockCacheBlock(0);
    file.LockCacheBlock(4, &b, &e);
    EXPECT_TRUE(file.IsBlockCached(0));
    EXPECT_FALSE(file.IsBlockCached(2));
    // Block 4 starts at 4 * 1024 = 4096, so its byte 17 is byte 4113 of the file.
    EXPECT_EQ(bytes[4096 + 17], b[17]);
    file.UnlockCacheBlock(4);
}

TEST(SerializeCacheReaders, FileErrorsAreReported)
{
    SerializeTempFolder folder;
    LogCapture log;
    {
        // Opening fails inside the constructor with a message, but leaves a reader that answers
        // like one for an empty file.
        FileCacherRead missing(folder.Path("absent"), 256, 2);
        EXPECT_TRUE(log.Contains("Could not open file " + folder.Path("absent") + " for read"));
        EXPECT_EQ(0u, missing.GetFileLength());
        EXPECT_EQ(0u, BlockLength(missing, 0));
        EXPECT_EQ(nullptr, missing.GetAddressOfMemory());
        EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheReaderBase which does not support it"));
    }
    log.Clear();
    std::vector<uint8_t> bytes = CountingBytes(10);
    FileCacherRead file(folder.Write("short", bytes), 256, 2);
    std::vector<uint8_t> out(8, 0xFF);
    // Eight bytes are asked for at position 6 of a 10-byte file: the 4 that exist land in out[0]
    // to out[3], and out[4], the first one past the end, turns from 0xFF to 0.
    file.DirectRead(out.data(), 6, out.size());
    EXPECT_EQ(1u, log.CountContaining("m_FileSize - position < size"));
    EXPECT_EQ(bytes[6], out[0]);
    EXPECT_EQ(bytes[9], out[3]);
    EXPECT_EQ(0, out[4]);
}

// A build's copy step truncates a data file the player holds open and writes it again; a read in
// between finds the file empty.
TEST(SerializeCacheReaders, FileRewrittenInPlaceWhileOpenIsReadOnceWrittenAndReported)
{
    const size_t kBlock = 1024;
    std::vector<uint8_t> bytes = CountingBytes(kBlock * 3);
    SerializeTempFolder folder;
    const std::string path = folder.Write("data", bytes);
    FileCacherRead file(path, kBlock, 2);
    LogCapture log;
    ASSERT_EQ(0, truncate(path.c_str(), 0));
    // The delay lets the lock below meet the empty file first, so the reader has to wait for the
    // rewrite before it can deliver a full block.
    std::thread writer(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            folder.Write("data", bytes);
        });
    const uint8_t* block;
    ASSERT_EQ(kBlock, BlockLength(file, 1, &block));
    // The thread uses folder and bytes by reference, so it must end before they go out of scope.
    writer.join();
    EXPECT_TRUE(std::equal(block, block + kBlock, bytes.begin() + kBlock));
    EXPECT_EQ(1u, log.CountContaining("The file '" + path + "' was changed while the player was reading it"));
    // Reported once: the next read does not repeat it.
    std::vector<uint8_t> out(bytes.size());
    file.DirectRead(out.data(), 0, out.size());
    EXPECT_EQ(bytes, out);
    EXPECT_EQ(1u, log.CountContaining("was changed while the player was reading it"));
}

TEST(SerializeCacheReaders, FileChangedOrLeftShortWhileOpenIsReported)
{
    const size_t kBlock = 1024;
    std::vector<uint8_t> bytes = CountingBytes(kBlock * 3);
    SerializeTempFolder folder;
    {
        // Other bytes of the same length: only the file's time tells.
        const std::string path = folder.Write("changed", bytes);
        FileCacherRead file(path, kBlock, 2);
        LogCapture log;
        std::vector<uint8_t> other(bytes.rbegin(), bytes.rend());
        folder.Write("changed", other);
        // The access time is left alone and the modification time is set a minute ahead, so it
        // differs even if opening and rewriting fall within one tick of the file system's clock.
        const struct timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), later, 0));
        EXPECT_EQ(kBlock, BlockLength(file, 0));
        EXPECT_EQ(1u, log.CountContaining("The file '" + path +
                                          "' was changed while the player was reading it (3072 "
                                          "bytes when opened, 3072 now)"));
    }
    {
        // Cut short and never written again: what is missing reads as zeros, inside the ranges the
        // file had when it was opened, and the file is reported once.
        const std::string path = folder.Write("short", bytes);
        FileCacherRead file(path, kBlock, 2);
        LogCapture log;
        ASSERT_EQ(0, truncate(path.c_str(), 1500));
        const uint8_t* block;
        // Block 1 keeps the 1024 bytes it had at opening. The file now ends at 1500, so 1500 -
        // 1024 = 476 of them are real and the other 548 are zeros.
        ASSERT_EQ(kBlock, BlockLength(file, 1, &block));
        EXPECT_TRUE(std::equal(block, block + 476, bytes.begin() + kBlock));
        EXPECT_TRUE(std::all_of(block + 476, block + kBlock, [](uint8_t byte) { return byte == 0; }));
        EXPECT_EQ(1u, log.CountContaining("The file '" + path +
                                          "' was cut short while the player was reading it: "
                                          "476 of 1024 bytes at position 1024 could be read"));
        std::vector<uint8_t> out(bytes.size(), 0xFF);
        file.DirectRead(out.data(), 0, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1500, bytes.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + 1500, out.end(), [](uint8_t byte) { return byte == 0; }));
        EXPECT_EQ(1u, log.CountContaining("was cut short"));
        // The read ends at 3072, the length at opening, so it does not count as a request out of
        // range although the file is now shorter.
        EXPECT_EQ(0u, log.CountContaining("m_FileSize - position < size"));
    }
}

TEST(SerializeCacheWriters, MemoryWriterGrowsPerBlockAndTrimsOnCompletion)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    uint8_t* b;
    uint8_t* e;
    // Locking block 3 first grows the buffer to (3 + 1) * 256 = 1024 bytes and yields the range
    // from 768 on. Growth may move the vector's storage, so buffer.data() is asked for only after
    // the lock.
    writer.LockCacheBlock(3, &b, &e);
    EXPECT_EQ(1024u, buffer.size());
    EXPECT_EQ(buffer.data() + 768, b);
    EXPECT_EQ(256, e - b);
    writer.UnlockCacheBlock(3);
    EXPECT_EQ(0, writer.GetLockCount());
    // Completion cuts the whole-block size down to the real length, and the capacity with it, so
    // no slack stays allocated.
    EXPECT_TRUE(writer.CompleteWriting(900));
    EXPECT_EQ(900u, buffer.size());
    EXPECT_EQ(900u, buffer.capacity());
    EXPECT_FALSE(writer.WriteHeaderAndCloseFile());

    LogCapture log;
    EXPECT_EQ(nullptr, writer.GetAddressOfMemory());
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it"));
}

TEST(SerializeCacheWriters, BlockWriterKeepsOneBlockPastTheLength)
{
    struct Case
    {
        size_t length;
        size_t blocks;
    };
    // The expected count is length / 256 + 1: 255 still falls in block 0, 256 needs block 1 for
    // the position after the last byte, and 700 gives 2 + 1 = 3.
    const Case cases[] = {{0, 1}, {255, 1}, {256, 2}, {700, 3}};
    BlockMemoryCacheWriter writer(kMemTempAlloc, 256);
    for (const Case& c : cases)
    {
        uint8_t* b;
        uint8_t* e;
        writer.LockCacheBlock(c.length / 256, &b, &e);
        EXPECT_EQ(256, e - b);
        writer.UnlockCacheBlock(c.length / 256);
        EXPECT_TRUE(writer.CompleteWriting(c.length));
        EXPECT_EQ(c.blocks, writer.GetBlockCount()) << c.length;
        EXPECT_EQ(c.length, writer.GetFileLength());
    }
    EXPECT_EQ(0, writer.GetLockCount());
    EXPECT_EQ("MemoryStream", writer.GetPathName());
}
} // namespace
