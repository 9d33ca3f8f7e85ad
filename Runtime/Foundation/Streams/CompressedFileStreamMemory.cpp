/*
 * Keeps the whole decoded archive in a table of fixed-size blocks, which the decoder fills
 * directly. The table is allocated at the first decode, when the total size is known, and is freed
 * only by the destructor, so file entries stay usable after Finish.
 */
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"

#include <algorithm>

CompressedFileStreamMemory::CompressedFileStreamMemory() = default;

CompressedFileStreamMemory::~CompressedFileStreamMemory()
{
    FreeArchiveBlocks(m_Blocks.load(), m_BlockCount, kMemNewDelete, kMemFile);
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    AddFileIfComplete(name, start, end);
}

uint8_t* CompressedFileStreamMemory::GetDecodeTarget(uint32_t processed, uint32_t& room)
{
    // Relaxed is enough here, since only the feeding thread stores the table.
    char** blocks = m_Blocks.load(std::memory_order_relaxed);
    if (!blocks)
    {
        bool allBlocks = false;
        m_BlockCount = ArchiveBlockCount(GetTotalSize());
        blocks = AllocateArchiveBlocks(m_BlockCount, kMemNewDelete, kMemFile, allBlocks);
        if (!allBlocks)
        {
            // A hole would silently lose data, so the stream stops here.
            SetError(Format("Could not allocate small decompress buffer block (size %d)", (int)kArchiveBlockSize));
            if (!blocks)
                return nullptr;
        }
        // Even an incomplete table is stored, so the destructor can free it; the error check below
        // then stops decoding.
        m_Blocks.store(blocks, std::memory_order_release);
    }
    if (HasError())
        return nullptr;
    // A piece never crosses a block border. With block size B and processed at 2B + 10, the target
    // is block 2 at offset 10 and room is at most B - 10.
    const uint32_t within = processed % kArchiveBlockSize;
    room = std::min(room, kArchiveBlockSize - within);
    return reinterpret_cast<uint8_t*>(blocks[processed / kArchiveBlockSize] + within);
}

void CompressedFileStreamMemory::Finish()
{
    if (!HasError())
    {
        // The directory comes first because the CRC runs over the files it lists.
        ReadDirectoryFromBlocks(true);
        if (!HasError())
            CheckCrc();
    }
    ReleaseDecoder();
}
