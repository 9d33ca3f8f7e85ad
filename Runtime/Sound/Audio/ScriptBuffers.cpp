/*
 * Makes two managed float arrays, one for the reader and one for the filter, and hands them to the
 * mixer through an atomic pointer. They are allocated once at full capacity; a shorter length is
 * written into the array's header instead of allocating again. The place of that length word is
 * found from a live array, and creation fails if it can't be found.
 */
#include "Runtime/Sound/Audio/ScriptBuffers.h"

#include <atomic>
#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
std::atomic<ScriptBuffers*> s_Published{nullptr};
// Byte offset of an array's length word in its header, found from a live array of known length.
ptrdiff_t s_LengthOffset = -1;

// Steps back from the first element one word at a time and takes the nearest word equal to the
// known length; the header's first word is not examined.
ptrdiff_t FindLengthOffset(ScriptingArray* array, size_t length)
{
    char* base = reinterpret_cast<char*>(array);
    char* elements = static_cast<char*>(Scripting::GetArrayElementPtr(array, 0, sizeof(float)));
    for (char* at = elements - sizeof(uintptr_t); at > base; at -= sizeof(uintptr_t))
    {
        uintptr_t word;
        std::memcpy(&word, at, sizeof(word));
        if (word == length)
            return at - base;
    }
    return -1;
}

ScriptingArray* CreatePinned(size_t capacity, uint32_t& handle)
{
    ScriptingClass* single = GetMonoManager().GetWellKnown().System_Single;
    ScriptingArray* array = Scripting::CreateArray(single, sizeof(float), capacity);
    if (!array)
        return nullptr;
    if (s_LengthOffset < 0)
        s_LengthOffset = FindLengthOffset(array, capacity);
    // The handle keeps the collector from freeing an array that only native code refers to.
    handle = Scripting::NewGCHandle(reinterpret_cast<ScriptingObject*>(array));
    return array;
}
} // namespace

ScriptBuffers* CreateScriptBuffers(size_t filterCapacity)
{
    if (!GetMonoManagerPtr() || !Scripting::GetCurrentDomain() || !GetMonoManager().GetWellKnown().System_Single)
        return nullptr;
    ScriptBuffers* buffers = new ScriptBuffers();
    buffers->reader = CreatePinned(ScriptBuffers::kReaderCapacity, buffers->readerHandle);
    buffers->filter = CreatePinned(filterCapacity, buffers->filterHandle);
    buffers->filterCapacity = filterCapacity;
    if (!buffers->reader || !buffers->filter || s_LengthOffset < 0)
    {
        // Also cleans up a half-made pair: only handles that were set are freed.
        DestroyScriptBuffers(buffers);
        return nullptr;
    }
    return buffers;
}

void DestroyScriptBuffers(ScriptBuffers* buffers)
{
    if (!buffers)
        return;
    if (buffers->readerHandle)
        Scripting::FreeGCHandle(buffers->readerHandle);
    if (buffers->filterHandle)
        Scripting::FreeGCHandle(buffers->filterHandle);
    delete buffers;
}

// Changes the length scripts see, not the memory: an array of capacity 4096 set to 1024 looks 1024
// long. A length over the capacity is refused, since scripts could then index past the elements.
bool SetScriptArrayLength(ScriptingArray* array, size_t capacity, size_t length)
{
    if (!array || length > capacity || s_LengthOffset < 0)
        return false;
    uintptr_t word = length;
    std::memcpy(reinterpret_cast<char*>(array) + s_LengthOffset, &word, sizeof(word));
    return true;
}

float* GetScriptArrayFloats(ScriptingArray* array)
{
    return static_cast<float*>(Scripting::GetArrayElementPtr(array, 0, sizeof(float)));
}

void PublishScriptBuffers(ScriptBuffers* buffers)
{
    // Release pairs with the mixer's acquire load, so a thread that sees the pointer also sees the
    // filled-in fields.
    s_Published.store(buffers, std::memory_order_release);
}

ScriptBuffers* GetPublishedScriptBuffersForMixer()
{
    return s_Published.load(std::memory_order_acquire);
}
