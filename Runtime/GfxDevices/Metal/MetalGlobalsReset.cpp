#include "Runtime/GfxDevices/Metal/MetalGlobalsReset.h"

#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"
#include "Runtime/GfxDevices/Metal/MetalProgram.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"

void ResetMetalGlobals()
{
    ClearFFPrograms();
    ReleaseScratchIndices();
    ResetMetalRenderContext();
}
