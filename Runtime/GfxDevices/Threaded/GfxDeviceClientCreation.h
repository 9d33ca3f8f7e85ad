#pragma once
// Makes and starts the device client for device creation (the createClient slot of the device
// services, filled by the application's assembly point). Main thread, before anything renders.
//
//     GfxDevice* device = CreateGfxDeviceClient(kGfxRendererOpenGLES30, kGfxCreateThreaded, 0, nullptr);
//
// Flags are the creation flags: threaded (a worker thread owns the real device), remote (no worker
// and no real device; ringSize bytes at memoryBlock carry the commands), worker-without-thread.
// Null when the worker could not make the real device; the client is then destroyed. The caller
// owns the client (memory label "GfxDevice"); destroying it quits and joins the worker.
#include <cstdint>

class GfxDevice;

GfxDevice* CreateGfxDeviceClient(int renderer, uint32_t flags, int ringSize, void* memoryBlock);
