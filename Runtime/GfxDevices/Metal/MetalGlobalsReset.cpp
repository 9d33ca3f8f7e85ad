/*
 * Empties the program caches, textures and scratch indices first, and deletes the render context,
 * which holds the device, last.
 */
#include "Runtime/GfxDevices/Metal/MetalGlobalsReset.h"

#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"
#include "Runtime/GfxDevices/Metal/MetalProgram.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"

void ResetMetalGlobals()
{
    ClearFFPrograms();
    ClearMetalTextures();
    ReleaseScratchIndices();
    ResetMetalRenderContext();
}
