/*
 * Keeps decoded bytes in a table of equal blocks, where a linear offset maps to block offset /
 * 102400 and position offset % 102400. AllocateArchiveBlocks builds the table, the copy and CRC
 * loops step through it one block at a time, and FreeArchiveBlocks releases it, given the same
 * count and labels. The copy and CRC loops pass over null entries.
 */
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Crc32.h"

#include <algorithm>
#include <cstring>

char** AllocateArchiveBlocks(uint32_t blockCount, MemLabel tableLabel, MemLabel blockLabel, bool& allBlocks)
{
    allBlocks = false;
    char** blocks = static_cast<char**>(NORVO_MALLOC_NULL(tableLabel, sizeof(char*) * blockCount));
    if (!blocks)
    {
        ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n",
                      (int)(sizeof(char*) * blockCount));
        return nullptr;
    }
    allBlocks = true;
    // Goes on after a failure so that every entry gets a value, since the other functions read the
    // entries without knowing which one failed.
    for (uint32_t i = 0; i < blockCount; ++i)
    {
        blocks[i] = static_cast<char*>(NORVO_MALLOC_NULL(blockLabel, kArchiveBlockSize));
        if (!blocks[i])
        {
            ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n", (int)kArchiveBlockSize);
            allBlocks = false;
        }
    }
    return blocks;
}

void FreeArchiveBlocks(char** blocks, uint32_t blockCount, MemLabel tableLabel, MemLabel blockLabel)
{
    if (!blocks)
        return;
    for (uint32_t i = 0; i < blockCount; ++i)
        NORVO_FREE(blockLabel, blocks[i]);
    NORVO_FREE(tableLabel, blocks);
}

void CopyIntoArchiveBlocks(char** blocks, uint32_t offset, const uint8_t* data, uint32_t length)
{
    while (length > 0)
    {
        uint32_t index = offset / kArchiveBlockSize;
        uint32_t within = offset % kArchiveBlockSize;
        // Offset 102300 with length 300 gives 100 bytes at the end of block 0, then 200 at the
        // start of block 1.
        uint32_t count = std::min(length, kArchiveBlockSize - within);
        if (blocks[index])
            memcpy(blocks[index] + within, data, count);
        data += count;
        offset += count;
        length -= count;
    }
}

uint32_t CrcUpdateArchiveBlocks(uint32_t crc, char* const* blocks, uint32_t start, uint32_t end)
{
    while (start < end)
    {
        uint32_t index = start / kArchiveBlockSize;
        uint32_t within = start % kArchiveBlockSize;
        uint32_t count = std::min(end - start, kArchiveBlockSize - within);
        // With a missing block the result covers only the bytes present.
        if (blocks[index])
            crc = CrcUpdate(crc, blocks[index] + within, count);
        start += count;
    }
    return crc;
}
