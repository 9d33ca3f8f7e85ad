/*
 * Makes and refills Metal buffers on the render context's device, and sub-allocates CPU-written
 * indices from one scratch buffer kept in file statics. A caller acquires room, writes the
 * indices, draws at the current offset and then advances by the bytes it was given; two acquires
 * with no advance between them can return the same address. An acquire may replace the buffer and
 * set the offset back to 0, so both must be read after it, not before.
 */
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"

#include <algorithm>
#include <cstring>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"

namespace
{
MTLBufferRef s_Scratch;
int32_t s_ScratchCapacity = 0;
uint32_t s_ScratchOffset = 0;
} // namespace

MTLBufferRef NewMetalBuffer(const void* bytes, uint32_t length)
{
    MTLDevice* device = GetMetalRenderContext().device.get();
    if (!device)
        return nullptr;
    return bytes ? device->newBufferWithBytes(bytes, length, 0) : device->newBufferWithLength(length, 0);
}

uint8_t* BufferContents(const MTLBufferRef& buffer, uint32_t offset)
{
    return buffer ? buffer->contents() + offset : nullptr;
}

MTLBufferRef UpdateOrReplaceBuffer(MTLBufferRef old, const void* bytes, uint32_t length, uint32_t* outLength)
{
    MTLBufferRef result;
    if (old && old->length() == length)
    {
        if (bytes)
            memcpy(old->contents(), bytes, length);
        result = std::move(old);
    }
    else
        result = NewMetalBuffer(bytes, length);
    if (outLength)
        *outLength = result ? result->length() : 0;
    return result;
}

uint16_t* AcquireScratchIndices(uint32_t count, uint32_t* outBytes)
{
    const uint32_t bytes = 2 * std::min(count, (uint32_t)kMetalScratchMaxIndices);
    // Small requests still ask for the minimum: 100 indices need 200 bytes but make a buffer of
    // 32,768, while 20,000 indices need 40,000 and get exactly that.
    const int32_t wanted = (int32_t)std::max(bytes, (uint32_t)kMetalScratchMinBytes);
    if (s_ScratchCapacity < wanted)
    {
        s_Scratch.reset();
        s_ScratchCapacity = wanted;
        s_ScratchOffset = 0;
        s_Scratch = NewMetalBuffer(nullptr, (uint32_t)wanted);
    }
    // At offset 32,700 of 32,768, a request for 100 bytes does not fit and starts a fresh buffer.
    if (s_ScratchOffset + bytes > (uint32_t)s_ScratchCapacity)
    {
        // Queued GPU work keeps its own reference, so indices already submitted stay intact.
        s_Scratch = NewMetalBuffer(nullptr, (uint32_t)s_ScratchCapacity);
        s_ScratchOffset = 0;
    }
    *outBytes = s_Scratch ? bytes : 0;
    return s_Scratch ? (uint16_t*)(s_Scratch->contents() + s_ScratchOffset) : nullptr;
}

void AdvanceScratchIndices(uint32_t bytes)
{
    s_ScratchOffset += bytes;
}

const MTLBufferRef& GetScratchIndexBuffer()
{
    return s_Scratch;
}

uint32_t GetScratchIndexOffset()
{
    return s_ScratchOffset;
}

uint32_t GetScratchIndexCapacity()
{
    return (uint32_t)s_ScratchCapacity;
}

void ReleaseScratchIndices()
{
    s_Scratch.reset();
    s_ScratchCapacity = 0;
    s_ScratchOffset = 0;
}
