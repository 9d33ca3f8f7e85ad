#pragma once
// Hands out memory from blocks of a fixed size, one after another, and takes it back only all at
// once: for many small objects of one lifetime (a frame's renderers). A request larger than a block
// gets a block of its own size. Blocks come from the "PoolAlloc" label. Not thread-safe.
//
//   BlockAllocator pool(8192);
//   void* memory = pool.Allocate(sizeof(Item), alignof(Item));
//   pool.Reset(false); // everything handed out is gone; the first block stays for reuse
#include <cstddef>
#include <vector>

class BlockAllocator
{
  public:
    explicit BlockAllocator(size_t blockSize) : m_BlockSize(blockSize) {}
    ~BlockAllocator();
    BlockAllocator(const BlockAllocator&) = delete;
    BlockAllocator& operator=(const BlockAllocator&) = delete;

    // `alignment` is a power of two of at most 16.
    void* Allocate(size_t size, size_t alignment);
    // Frees every block but the first and rewinds it, or with `freeAll` every block.
    void Reset(bool freeAll);
    size_t GetBlockCount() const { return m_Blocks.size(); }

  private:
    struct Block
    {
        char* memory;
        size_t size;
    };
    size_t m_BlockSize;
    std::vector<Block> m_Blocks;
    size_t m_Used = 0; // in the last block
};
