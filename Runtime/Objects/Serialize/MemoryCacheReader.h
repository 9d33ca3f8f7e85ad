#pragma once
// Reads a byte range in memory that the caller owns and keeps alive: cursors read it straight; the
// 256-byte blocks serve callers that lock blocks themselves.
#include <vector>

#include "Runtime/Objects/Serialize/CacheReaderBase.h"

class MemoryCacheReader : public CacheReaderBase
{
  public:
    MemoryCacheReader(const void* data, size_t size);
    explicit MemoryCacheReader(const std::vector<uint8_t>& data);

    void DirectRead(void* destination, size_t position, size_t count) override;
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Size; }
    const uint8_t* GetAddressOfMemory() const override { return m_Data; }
    // Empty data may have no address; it goes through the blocks, which give a real one to count from.
    const uint8_t* GetContiguousData() const override { return m_Size ? m_Data : nullptr; }

    int GetLockCount() const { return m_LockCount; }

    static constexpr size_t kBlockSize = 256;

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    int m_LockCount = 0;
};
