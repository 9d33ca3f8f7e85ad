#pragma once
// Writes into a growable byte array that the caller owns, in blocks of 256 bytes. Locking a block
// grows the array to cover it; CompleteWriting trims it to the written length.
#include <vector>

#include "Runtime/Objects/Serialize/CacheWriterBase.h"

class MemoryCacheWriter : public CacheWriterBase
{
  public:
    explicit MemoryCacheWriter(std::vector<uint8_t>& data) : m_Data(data) {}

    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Data.size(); }

    int GetLockCount() const { return m_LockCount; }

    static constexpr size_t kBlockSize = 256;

  private:
    std::vector<uint8_t>& m_Data;
    int m_LockCount = 0;
};
