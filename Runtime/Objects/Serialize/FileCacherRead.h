#pragma once
// Reads a file through a small cache of blocks: at most `maximumBlocks` unlocked blocks stay cached
// and the least recently locked unlocked block is evicted first. Serialized files use 7168-byte
// blocks and 2 blocks.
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

    std::map<size_t, CacheBlock> m_Blocks;
    uint64_t m_UseCounter = 0;
    size_t m_BlockSize;
    size_t m_MaximumBlocks;
    size_t m_FileSize = 0;
    std::string m_Path;
    FILE* m_File = nullptr;
};
