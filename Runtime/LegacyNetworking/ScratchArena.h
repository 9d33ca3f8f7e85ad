#pragma once
// Memory for the argument values of one arriving remote call: a chain of blocks of at least 1024 bytes
// (a larger value gets a block of its own size); each value sits at the next offset aligned to 4. Every
// block goes when the arena does. Not for managed object references: the collector does not see it.
#include <cstddef>
#include <vector>

class ScratchArena
{
  public:
    ScratchArena() = default;
    ~ScratchArena();
    ScratchArena(const ScratchArena&) = delete;
    ScratchArena& operator=(const ScratchArena&) = delete;

    // Zeroed; null only when the allocation failed.
    void* Allocate(size_t size);

  private:
    struct Block
    {
        char* data;
        size_t size;
        size_t used;
    };
    std::vector<Block> m_Blocks;
};
