#pragma once
// Reads data that already lies in memory split into equal blocks (a downloaded file, a clone's
// temporary blocks). The block addresses are the caller's, must outlive the reader and stay as they
// were when it was made. Blocks that lie end to end (a single one, or one buffer cut up) are handed
// out whole, so cursors read them without locking.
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
    const uint8_t* GetContiguousData() const override { return m_Contiguous; }

  private:
    const uint8_t* m_Contiguous = nullptr;
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
