#pragma once
// Reads a file through a small cache of blocks: at most `maximumBlocks` unlocked blocks stay cached
// and the least recently locked unlocked block is evicted first. Serialized files use 7168-byte
// blocks and 2 blocks.
//
// The player keeps its data files open for as long as it runs, and a build or an installer may
// rewrite one of them in place meanwhile. A read that finds the file shorter than it was when opened
// waits a little for the writer to finish and reads again; a file that still falls short, or whose
// size or modification time differ from the ones it was opened with (looked at a few times a second
// while it is read), is reported once as changed.
// Whatever the file cannot give reads as zeros, never more than the block or destination holds.
#include <cstdio>
#include <map>

#include "Runtime/Objects/Serialize/CacheReaderBase.h"

class FileCacherRead : public CacheReaderBase
{
  public:
    // A file that cannot be opened is reported; the reader then reads zeros.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maximumBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(void* destination, size_t position, size_t count) override;
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileSize; }

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(size_t block) const { return m_Blocks.count(block) != 0; }

  private:
    struct CacheBlock
    {
        uint8_t* data = nullptr;
        int lockCount = 0;
        uint64_t lastUse = 0;
    };

    void EvictOneBlock();
    // Fills with file bytes; whatever the file cannot give reads as zeros.
    void ReadFromFile(void* destination, size_t position, size_t count);
    size_t ReadOnce(void* destination, size_t position, size_t count);
    // Reports the file once when it came up short or no longer matches what was opened.
    void CheckUnchanged(bool cameUpShort, size_t position, size_t got, size_t wanted);

    std::map<size_t, CacheBlock> m_Blocks;
    uint64_t m_UseCounter = 0;
    size_t m_BlockSize;
    size_t m_MaximumBlocks;
    size_t m_FileSize = 0;
    // The open file's modification time, in nanoseconds.
    int64_t m_ModifiedNanoseconds = 0;
    bool m_ReportedChange = false;
    bool m_StayedShort = false;
    // When the file's size and time were last compared, in nanoseconds of the monotonic clock; 0: never.
    uint64_t m_LastChangeCheck = 0;
    std::string m_Path;
    FILE* m_File = nullptr;
};
