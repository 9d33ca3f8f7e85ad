#pragma once
// Creating the one graphics device at start-up (main thread, before anything renders).
//
//   if (!InitializeGfxDevice()) { /* the shell ends start-up */ }
//   GfxDevice& device = GetGfxDevice();
#include <cstdint>

class GfxDevice;
class GfxThreadableDevice;

enum GfxCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1, // the client runs the real device on a worker thread
    kGfxCreatePassThrough = 2,
    kGfxCreateDirect = 4, // the real device itself, no client; the other bits are ignored
    kGfxCreateRemote = 8,
    kGfxCreateWorkerWithoutThread = 16,
};

// The renderer for the shell's rendering-API choice: 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal,
// anything else none.
int GetRendererForAPIChoice(int apiChoice);

// Creates the device for the shell's choice, makes it current (also when there is none), derives
// the capability flags; false when no device could be made.
bool InitializeGfxDevice();

// Null on failure. Without the direct bit the device client is made through the device services
// (threading mode 1 with a worker thread, 2 without; back to 0 when it cannot start).
GfxDevice* CreateClientOrRealGfxDevice(int renderer, uint32_t flags, int ringSize, void* memoryBlock);

// OpenGL ES 2.0, OpenGL ES 3.0 or Metal through the device services; null for other renderers and
// for renderers without a constructor. The caller owns the device (memory label "GfxDevice").
GfxThreadableDevice* CreateRealGfxDevice(int renderer, bool passThrough);
