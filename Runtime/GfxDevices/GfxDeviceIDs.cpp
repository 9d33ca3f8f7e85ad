/*
 * Hands out ids from two atomic counters. The add returns the new value, so each counter starts
 * one below its first id: 10 yields 11.
 */
#include "Runtime/GfxDevices/GfxDeviceIDs.h"

#include "Runtime/Foundation/Threads/AtomicOps.h"

namespace
{
const int32_t kTextureIDStart = 10;
std::atomic<int32_t> gTextureIDCounter{kTextureIDStart};
std::atomic<int32_t> gComputeBufferIDCounter{0};
} // namespace

TextureID NextTextureID()
{
    return OSAtomicAdd32Barrier(1, &gTextureIDCounter);
}

ComputeBufferID NextComputeBufferID()
{
    return OSAtomicAdd32Barrier(1, &gComputeBufferIDCounter);
}

void ResetGfxDeviceIDs()
{
    gTextureIDCounter.store(kTextureIDStart);
    gComputeBufferIDCounter.store(0);
}
