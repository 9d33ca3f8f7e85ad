#pragma once
// Clears the Metal code's process-wide state: the render context, the scratch indices and the
// fixed-function program caches (the engine's reset, after the device is gone or before it goes).
void ResetMetalGlobals();
