#pragma once
// The application's graphics side: the platform answers the device core asks for (processors,
// physical memory, the shell's rendering-API choice). Device constructors join as the devices land;
// until then device creation finds none and the shell runs its frames without one.

// Fills GfxDeviceServices and MeshDeviceServices; part of InstallEngineServices.
void InstallApplicationGraphics();
