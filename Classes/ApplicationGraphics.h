#pragma once
// The application's graphics side: the platform answers the device core asks for (processors,
// physical memory, the shell's rendering-API choice) and the devices this build has (OpenGL ES 2).

// Fills GfxDeviceServices and MeshDeviceServices; part of InstallEngineServices.
void InstallApplicationGraphics();
