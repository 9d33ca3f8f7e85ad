#pragma once
// Clears every global of the texture library: the process-wide texture settings, the texture id map,
// the integration queue, the service table and the fonts' frame number. Main thread, no texture
// upload running.
void ResetTexturesTextGlobals();
