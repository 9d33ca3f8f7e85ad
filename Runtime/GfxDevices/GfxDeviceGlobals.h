#pragma once
// The process-wide current device and, behind a threaded client, the real device. Written on the
// main thread during creation and shutdown only; read from the main thread, with a client from the
// render thread, and from a completion thread that reports finished frames (the pointers are atomic;
// a device must outlive what such a thread was given to do with it).
#include <pthread.h>

class GfxDevice;

enum GfxThreadingMode : int
{
    kGfxThreadingModeDirect = 0,      // the current device is a real device, or none
    kGfxThreadingModeThreaded = 1,    // a client with a worker thread
    kGfxThreadingModeNonThreaded = 2, // a client without one
};

// The current device; only while IsGfxDevice().
GfxDevice& GetGfxDevice();
// The device becomes the process's for the rest of its life (allocated with the label "GfxDevice";
// ResetGfxDeviceGlobals destroys it). Null clears it without destroying anything.
void SetGfxDevice(GfxDevice* device);
bool IsGfxDevice();

// The real device when one is set, else the current device.
GfxDevice& GetRealGfxDevice();
// Also records the calling thread as the render thread.
void SetRealGfxDevice(GfxDevice* device);
void RecordRenderThread();
pthread_t GetRenderThreadID();
// Destroys the real device (memory label "GfxDevice") and clears it.
void DestroyRealGfxDevice();

void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// Destroys the current device (and a real device behind it) and clears every global; engine reset
// and tests.
void ResetGfxDeviceGlobals();
