#pragma once
// Decoded archive data lives in fixed 100 KB blocks, so a large archive never needs one huge
// allocation. A table has (size / kArchiveBlockSize + 1) entries; an entry is null when its block
// could not be allocated.
#include <cstdint>

#include "Runtime/Foundation/Memory/MemoryLabels.h"

enum : uint32_t
{
    kArchiveBlockSize = 102400,
    // Decoded archives larger than this are refused before anything is allocated for them.
    kMaxArchiveDecodedSize = 0x40000000,
};

inline uint32_t ArchiveBlockCount(uint32_t size)
{
    return size / kArchiveBlockSize + 1;
}

// Null when the table itself cannot be had. allBlocks is false when a block is missing; each
// missing block is reported on the console.
char** AllocateArchiveBlocks(uint32_t blockCount, MemLabel tableLabel, MemLabel blockLabel, bool& allBlocks);
void FreeArchiveBlocks(char** blocks, uint32_t blockCount, MemLabel tableLabel, MemLabel blockLabel);

// Copies data to decoded offset `offset`, split at block boundaries. The range must lie inside the
// table; bytes aimed at a missing block are dropped.
void CopyIntoArchiveBlocks(char** blocks, uint32_t offset, const uint8_t* data, uint32_t length);
// Folds the decoded bytes [start, end) into a running CRC-32 (see Crc32.h).
uint32_t CrcUpdateArchiveBlocks(uint32_t crc, char* const* blocks, uint32_t start, uint32_t end);
