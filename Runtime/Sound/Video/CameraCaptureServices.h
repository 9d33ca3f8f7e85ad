#pragma once
// What the camera texture needs of the application shell above it: the shell's camera capture. Filled
// by the application's assembly point (InstallShellMedia), which also points the shell's frame
// delivery at WebCamTexture::OnCameraFrame. A null slot lists no device and creates no capture. Main
// thread only; written while no frame runs.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class CameraCaptureController;

struct CameraCaptureServices
{
    typedef void (*AddDevice)(void* list, const char* name, bool isFrontFacing);
    // Calls add(list, ...) for every video device in the system's order.
    void (*listDevices)(void* list, AddDevice add) = nullptr;
    // Owned by the caller until stop; null on failure. frameRecord is handed back with every frame.
    CameraCaptureController* (*create)(int deviceIndex, int width, int height, int fps, void* frameRecord) = nullptr;
    void (*start)(CameraCaptureController* controller) = nullptr;
    void (*pause)(CameraCaptureController* controller) = nullptr;
    // Also frees the controller.
    void (*stop)(CameraCaptureController* controller) = nullptr;
    // The last frame's size (0 x 0 before the first).
    void (*frameSize)(CameraCaptureController* controller, int* width, int* height) = nullptr;
    // The last frame, bottom row first, packed BGRA rows; the size must be the last frame's.
    void (*readToMemory)(CameraCaptureController* controller, void* destination, int width, int height) = nullptr;
    int (*videoRotationDeg)(CameraCaptureController* controller) = nullptr;
    bool (*isFlipped)(CameraCaptureController* controller) = nullptr;
    // Whether the system has the texture cache camera frames can be made non-readable with.
    bool (*hasCameraTextureCache)() = nullptr;
    // On Metal: gives the id a shared 4 x 4 BGRA texture to show until the first frame arrives.
    void (*attachMetalPlaceholderTexture)(TextureID texture) = nullptr;
};

CameraCaptureServices& GetCameraCaptureServices();
