#pragma once
// What the graphics-device core needs from above it: the real devices (their own libraries, built
// on this one), the application shell's platform queries, and the texture and shader systems'
// reloads after a lost context. The application's assembly point fills it at start-up (main thread,
// before InitializeGfxDevice); a test installs its own. Every slot may be null; a null slot answers
// as noted.
#include <cstdint>

class GfxDevice;
class GfxThreadableDevice;

struct GfxDeviceServices
{
    // Real-device constructors per renderer; null: that renderer yields no device.
    GfxThreadableDevice* (*createGLES20)() = nullptr;
    GfxThreadableDevice* (*createGLES30)() = nullptr;
    GfxThreadableDevice* (*createMetal)() = nullptr;
    // The device client (its own library, above this one), made and started for the renderer with
    // the creation flags; null when it could not start. Null slot: no client can be made.
    GfxDevice* (*createClient)(int renderer, uint32_t flags, int ringSize, void* memoryBlock) = nullptr;
    // True: start-up runs the real device behind the client (a player option); null answers false.
    bool (*runsThroughClient)() = nullptr;

    // The shell's rendering-API choice (2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal); null answers 0.
    int (*renderingAPIChoice)() = nullptr;
    // null answers 1.
    int (*processorCount)() = nullptr;
    // Physical memory in megabytes; null or 0: not determined.
    int (*physicalMemoryMB)() = nullptr;
    // The current OpenGL ES context's extension string; null or a null answer: none yet.
    const char* (*extensionString)() = nullptr;

    // Reloads after a lost context (GfxDevice::ReloadGraphicsResources); null does nothing.
    void (*reloadAllTextures)() = nullptr;
    void (*reloadAllShaders)() = nullptr;
    void (*releaseAllRenderTextures)() = nullptr;
};

// Copies the table; an all-null table removes every service.
void SetGfxDeviceServices(const GfxDeviceServices& services);
const GfxDeviceServices& GetGfxDeviceServices();
