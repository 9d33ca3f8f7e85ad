#pragma once
// Clears every global of the graphics-device core: destroys the current and the real device,
// empties the services table, and returns the capability record, the id counters, the extension
// cache and the native texture map to their start. Main thread, while nothing renders.
void ResetGfxDevicesGlobals();
