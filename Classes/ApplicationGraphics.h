#pragma once
// The application's graphics side: the platform answers the device core asks for (processors,
// physical memory, the shell's rendering-API choice), the devices this build has (OpenGL ES 2 and 3)
// and the threaded device client.

// Fills GfxDeviceServices and MeshDeviceServices; part of InstallEngineServices.
void InstallApplicationGraphics();
// The player option: start-up makes the device client instead of the real device (main thread,
// before graphics start). ResetApplicationGraphics clears it.
void SetGfxDeviceThroughClient(bool throughClient);
void ResetApplicationGraphics();
