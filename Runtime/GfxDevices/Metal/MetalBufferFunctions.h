#pragma once
// Buffer helpers of the Metal device over the device of the render context, and the scratch
// buffer that holds indices made on the CPU (quads turned into triangles, caller-supplied indices).
// Main thread only.
#include <cstdint>

#include "Platform/Metal/MetalResources.h"

enum : uint32_t
{
    kMetalScratchMinBytes = 32768,
    kMetalScratchMaxIndices = 64000, // one request never holds more
};

// Options are always 0: shared storage, default cache mode. Null when the device refuses.
MTLBufferRef NewMetalBuffer(const void* bytes, uint32_t length);
uint8_t* BufferContents(const MTLBufferRef& buffer, uint32_t offset);
// Reuses `old` when its length equals `length` (copying the bytes in when given), else makes a new
// buffer and drops the old reference. *outLength receives the result's length (0 without one).
MTLBufferRef UpdateOrReplaceBuffer(MTLBufferRef old, const void* bytes, uint32_t length, uint32_t* outLength);

// Room for `count` 16-bit indices in the scratch buffer, at most kMetalScratchMaxIndices: *outBytes
// receives the bytes reserved (the caller draws outBytes / 2 indices, never more). The reservation
// becomes permanent with AdvanceScratchIndices once the draw is issued. Null without a buffer.
uint16_t* AcquireScratchIndices(uint32_t count, uint32_t* outBytes);
void AdvanceScratchIndices(uint32_t bytes);
const MTLBufferRef& GetScratchIndexBuffer();
uint32_t GetScratchIndexOffset();
uint32_t GetScratchIndexCapacity();
void ReleaseScratchIndices();
