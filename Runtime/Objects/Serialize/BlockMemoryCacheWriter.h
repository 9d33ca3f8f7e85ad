#pragma once
// Writes into 256-byte blocks that it allocates itself with the label it is given. The blocks are
// kept between objects (CompleteWriting only trims the list), so one writer can serve many writes;
// read them back with MemoryCacherReadBlocks over GetBlocks().
#include <vector>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Objects/Serialize/CacheWriterBase.h"
#include "Runtime/Objects/Serialize/LabelAllocator.h"

class BlockMemoryCacheWriter : public CacheWriterBase
{
  public:
    explicit BlockMemoryCacheWriter(MemLabel label, size_t reservedBlocks = 0);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Keeps size / 256 + 1 blocks, so a full last block is followed by an empty one.
    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override { --m_LockCount; }
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Size; }

    uint8_t* const* GetBlocks() const { return m_Blocks.empty() ? nullptr : m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

    static constexpr size_t kBlockSize = 256;

  private:
    void ResizeBlocks(size_t count);

    size_t m_Size = 0;
    int m_LockCount = 0;
    MemLabel m_Label;
    std::vector<uint8_t*, LabelAllocator<uint8_t*, kMemFile>> m_Blocks;
};
