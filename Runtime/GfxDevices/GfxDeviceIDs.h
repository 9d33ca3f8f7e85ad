#pragma once
// Process-wide id counters shared by every device; any thread may take an id.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

// The first texture id of a process is 11, the first compute-buffer id 1.
TextureID NextTextureID();
ComputeBufferID NextComputeBufferID();
// Back to the start (engine reset and tests; no device may be handing out ids).
void ResetGfxDeviceIDs();
