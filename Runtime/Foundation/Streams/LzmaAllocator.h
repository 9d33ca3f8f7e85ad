#pragma once
// Memory for the LZMA decoders. A request of exactly kLzmaSharedDictionarySize (the 8 MB
// dictionary of the usual archives) is served from one process-wide buffer while that buffer is
// free, so back-to-back downloads do not reallocate it; every other request is a plain "File"
// allocation. Any thread.
#include <cstddef>

enum : size_t
{
    kLzmaSharedDictionarySize = 0x800000,
    // The largest dictionary an archive may ask for: that of the strongest LZMA preset. A header
    // asking for more is damaged and is refused before anything is allocated for it.
    kLzmaMaxDictionarySize = 0x4000000,
};

void* LzmaAlloc(size_t size);
void LzmaFree(void* ptr);
// Test support: whether the shared buffer exists and is handed out now.
bool IsLzmaSharedDictionaryInUse();
