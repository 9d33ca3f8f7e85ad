/*
 * Serves each request from the newest block alone, opening another when it does not fit and
 * freeing every block in the destructor.
 */
#include "Runtime/LegacyNetworking/ScratchArena.h"

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
const size_t kBlockSize = 1024;
const size_t kAlignment = 4;
} // namespace

ScratchArena::~ScratchArena()
{
    for (Block& block : m_Blocks)
        NORVO_FREE(kMemNetwork, block.data);
}

void* ScratchArena::Allocate(size_t size)
{
    if (!m_Blocks.empty())
    {
        Block& last = m_Blocks.back();
        // Rounds the used count up to the next multiple of 4: after a 6-byte value the next one
        // starts at offset 8.
        const size_t offset = (last.used + kAlignment - 1) / kAlignment * kAlignment;
        if (offset + size <= last.size)
        {
            last.used = offset + size;
            std::memset(last.data + offset, 0, size);
            return last.data + offset;
        }
    }
    const size_t blockSize = size > kBlockSize ? size : kBlockSize;
    char* data = static_cast<char*>(NORVO_MALLOC_ALIGNED(kMemNetwork, blockSize, 16));
    if (!data)
        return nullptr;
    std::memset(data, 0, size);
    m_Blocks.push_back({data, blockSize, size});
    return data;
}
