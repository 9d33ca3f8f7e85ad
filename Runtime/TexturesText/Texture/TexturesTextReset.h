#pragma once
// Clears every global of the texture library: the process-wide texture settings, the texture id map,
// the integration queue and the service table. Main thread, no texture
// upload running.
void ResetTexturesTextGlobals();
