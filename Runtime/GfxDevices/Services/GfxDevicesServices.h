#pragma once
// This library's part of the engine's assembly: the player's graphics slots (GraphicsServices)
// answered by the current device. Called by InstallEngineServices after InstallPlayerServices; the
// application then fills GfxDeviceServices with its own answers. ResetGfxDevicesGlobals
// (GfxDevicesReset.h) is the matching reset. Main thread, while no engine runs.
void InstallGfxDevicesServices();
