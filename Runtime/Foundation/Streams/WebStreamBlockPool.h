#pragma once
// Spare 128 KB download blocks shared by every WebStream; at most kMaxSpareBlocks are kept.
// Any thread.
#include <cstdint>

enum : uint32_t
{
    kWebStreamBlockSize = 0x20000,
    kWebStreamMaxSpareBlocks = 4,
};

// Null when memory is short.
uint8_t* AcquireWebStreamPoolBlock();
void ReleaseWebStreamPoolBlock(uint8_t* block);
int GetWebStreamSpareBlockCount();
// Frees every spare block (shutdown, and tests).
void FreeWebStreamSpareBlocks();
