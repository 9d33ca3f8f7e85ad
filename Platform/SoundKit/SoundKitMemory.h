#pragma once
// Where the kit's sample memory comes from: the installed callbacks, else the C heap. Set before the
// first system is created; the functions are called from any kit thread.
#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
enum MemoryType : unsigned int
{
    kMemoryNormal = 1,
    kMemoryStreamFile = 2,
    kMemoryStreamDecode = 3,
    kMemorySampleData = 4,
    kMemoryDSPBuffer = 5,
    kMemoryPlugin = 6,
    kMemoryPersistent = 7,
    kMemoryRecord = 8,
};

// Null members keep the C heap for that operation's family (all three are used together).
Result SetMemoryCallbacks(const MemoryCallbacks& callbacks);
void* KitAllocate(unsigned int size, unsigned int type);
void* KitReallocate(void* memory, unsigned int size, unsigned int type);
void KitFree(void* memory, unsigned int type);
} // namespace SoundKit
