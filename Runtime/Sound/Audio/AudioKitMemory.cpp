/*
 * Hands the sound kit three callbacks that allocate with 16-byte alignment from the engine
 * allocator, under a label picked from the kit's type word.
 */
#include "Runtime/Sound/Audio/AudioKitMemory.h"

#include "Platform/SoundKit/SoundKitMemory.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
// By kit memory type 1..8.
const MemLabel kKitLabels[8] = {kMemFMOD,         kMemFMODStream, kMemFMODStream, kMemFMODSample,
                                kMemFMODExtraDSP, kMemFMOD,       kMemFMOD,       kMemAudioData};

// Only the low 16 bits choose the label: 0x20008 gives 8 and so kMemAudioData, while 0 or 9 falls
// back to kMemFMOD. Release repeats this lookup, since no label is stored.
MemLabel LabelOf(unsigned int type)
{
    unsigned int index = type & 0xFFFF;
    return index >= 1 && index <= 8 ? kKitLabels[index - 1] : kMemFMOD;
}

void* Allocate(unsigned int size, unsigned int type)
{
    return MallocWithLabel(size, 16, LabelOf(type), kAllocateOptionNone, __FILE__, __LINE__);
}

void* Reallocate(void* memory, unsigned int size, unsigned int type)
{
    return ReallocWithLabel(memory, size, 16, LabelOf(type), kAllocateOptionNone, __FILE__, __LINE__);
}

void Release(void* memory, unsigned int type)
{
    FreeWithLabel(memory, LabelOf(type));
}
} // namespace

void InstallAudioKitMemory()
{
    SoundKit::MemoryCallbacks callbacks;
    callbacks.allocate = &Allocate;
    callbacks.reallocate = &Reallocate;
    callbacks.release = &Release;
    SoundKit::SetMemoryCallbacks(callbacks);
}
