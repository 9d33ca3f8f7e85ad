#include <gtest/gtest.h>

#include "Runtime/Objects/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/FileCacherRead.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "Tests/Support/LogCapture.h"

namespace
{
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
        reader->DirectRead(out.data(), kBlock - 2, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + (kBlock - 2)));
    }
    EXPECT_EQ(path, file.GetPathName());
    EXPECT_EQ("none", blocks.GetPathName());
    EXPECT_EQ(bytes.data(), blocks.GetAddressOfMemory());

    MemoryCacheReader memory(bytes);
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
    file.UnlockCacheBlock(1);
    EXPECT_EQ(2u, file.GetCachedBlockCount());
    EXPECT_FALSE(file.IsBlockCached(1));
    file.UnlockCacheBlock(0);
    file.UnlockCacheBlock(2);
    EXPECT_EQ(2u, file.GetCachedBlockCount());

    // Relocking 0 makes 2 the oldest; a new block then evicts 2.
    file.LockCacheBlock(0, &b, &e);
    file.UnlockCacheBlock(0);
    file.LockCacheBlock(4, &b, &e);
    EXPECT_TRUE(file.IsBlockCached(0));
    EXPECT_FALSE(file.IsBlockCached(2));
    EXPECT_EQ(bytes[4096 + 17], b[17]);
    file.UnlockCacheBlock(4);
}

TEST(SerializeCacheReaders, FileErrorsAreReported)
{
    SerializeTempFolder folder;
    LogCapture log;
    {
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
    file.DirectRead(out.data(), 6, out.size());
    EXPECT_EQ(1u, log.CountContaining("m_FileSize - position < size"));
    EXPECT_EQ(bytes[6], out[0]);
    EXPECT_EQ(bytes[9], out[3]);
    EXPECT_EQ(0, out[4]);
}

TEST(SerializeCacheWriters, MemoryWriterGrowsPerBlockAndTrimsOnCompletion)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    uint8_t* b;
    uint8_t* e;
    writer.LockCacheBlock(3, &b, &e);
    EXPECT_EQ(1024u, buffer.size());
    EXPECT_EQ(buffer.data() + 768, b);
    EXPECT_EQ(256, e - b);
    writer.UnlockCacheBlock(3);
    EXPECT_EQ(0, writer.GetLockCount());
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
