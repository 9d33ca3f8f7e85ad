/*
 * Lends one shared buffer to requests of the usual dictionary size and serves the rest from the
 * heap. The first matching request allocates the buffer. LzmaFree recognises it by address and
 * only marks it free, so the next matching request reuses it. One mutex guards both the pointer
 * and the in-use flag.
 */
#include "Runtime/Foundation/Streams/LzmaAllocator.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

namespace
{
Mutex& SharedDictionaryMutex()
{
    static Mutex* mutex = new Mutex(); // outlives every static destructor that might free
    return *mutex;
}

void* s_SharedDictionary = nullptr;
bool s_SharedDictionaryInUse = false;

void FreeSharedDictionary()
{
    Mutex::AutoLock lock(SharedDictionaryMutex());
    if (s_SharedDictionaryInUse)
        return; // a decoder still holds it; it goes back to the heap when that one frees it
    NORVO_FREE(kMemFile, s_SharedDictionary);
    // Cleared so that a later LzmaAlloc allocates a new buffer instead of handing out freed
    // memory.
    s_SharedDictionary = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RegisterSharedDictionary(nullptr, FreeSharedDictionary);
} // namespace

void* LzmaAlloc(size_t size)
{
    if (size == kLzmaSharedDictionarySize)
    {
        Mutex::AutoLock lock(SharedDictionaryMutex());
        // One borrower at a time: a second request for 0x800000 bytes falls through to the heap.
        if (!s_SharedDictionaryInUse)
        {
            if (!s_SharedDictionary)
                s_SharedDictionary = NORVO_MALLOC_NULL(kMemFile, size);
            if (s_SharedDictionary)
            {
                s_SharedDictionaryInUse = true;
                return s_SharedDictionary;
            }
        }
    }
    return NORVO_MALLOC_NULL(kMemFile, size);
}

void LzmaFree(void* ptr)
{
    if (!ptr)
        return;
    {
        Mutex::AutoLock lock(SharedDictionaryMutex());
        if (ptr == s_SharedDictionary)
        {
            s_SharedDictionaryInUse = false;
            return;
        }
    }
    NORVO_FREE(kMemFile, ptr);
}

bool IsLzmaSharedDictionaryInUse()
{
    Mutex::AutoLock lock(SharedDictionaryMutex());
    return s_SharedDictionaryInUse;
}
