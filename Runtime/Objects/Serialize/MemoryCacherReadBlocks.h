#pragma once
// Reads data that already lies in memory split into equal blocks (a downloaded file, a clone's
// temporary blocks). The block addresses are the caller's and must outlive the reader.
#include "Runtime/Objects/Serialize/CacheReaderBase.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
  public:
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize);

    void DirectRead(void* destination, size_t position, size_t count) override;
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_Length; }
    const uint8_t* GetAddressOfMemory() const override { return m_Blocks ? m_Blocks[0] : nullptr; }

  private:
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
