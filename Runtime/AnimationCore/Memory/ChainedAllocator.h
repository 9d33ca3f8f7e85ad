#pragma once
// An arena of heap blocks (label "Animation"): allocations are carved in order from the last block,
// a request that does not fit opens a new block (never back-filling the old one), and only Reset frees,
// all blocks at once. Assets keep their blobs in one of these; Reserve before reading a blob of known
// size makes it land in a single block.
//
//     kinemo::memory::ChainedAllocator chain(4096);
//     chain.Reserve(storedBlobSize);
//     ... read the blob with &chain as the transfer's user data ...
//     chain.Reset(); // in the owner's destructor or before re-reading
#include <cstddef>

#include "Runtime/AnimationCore/Memory/Allocator.h"

namespace kinemo
{
namespace memory
{
class ChainedAllocator : public Allocator
{
  public:
    explicit ChainedAllocator(uint32_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void*) override {}

    // Makes the following allocations come from a new block holding at least n more bytes in one piece;
    // the new block, or null (nothing changed) on failure or for n = 0.
    void* Reserve(uint32_t n);
    // Frees every block; the allocator is usable again with the same block size.
    void Reset();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    // Inspection for tests and statistics.
    size_t GetBlockCount() const;
    uint32_t GetLastBlockCapacity() const;
    const void* GetLastBlockData() const;
    const void* GetCurrentPosition() const { return m_Current; }

  private:
    struct Block;
    Block* NewBlock(uint32_t capacity);
    void Append(Block* block);

    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    char* m_Current = nullptr;
    uint32_t m_BlockSize;
};
} // namespace memory
} // namespace kinemo
