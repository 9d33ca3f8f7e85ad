#pragma once
// The application's graphics side: the platform answers the device core asks for (processors,
// physical memory). No real device and no rendering-API choice exist on this platform yet, so
// device creation finds none.

// Fills GfxDeviceServices and MeshDeviceServices; part of InstallEngineServices.
void InstallApplicationGraphics();
