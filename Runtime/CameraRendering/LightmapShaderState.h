#pragma once
// Per-object lightmap set-up for the render loops: the lightmap keywords of the global set, the
// lightmap textures and the scale-offset built-ins. Main thread only.
class LightmapSettings;

// True when the object uses a lightmap: its index is below the lightmap count and that entry's
// first texture is set. setMatrix also writes "norvo_LightmapMatrix" (vertex-lit passes).
bool SetupLightmapShaderState(const LightmapSettings* settings, int lightmapIndex, const float tilingOffset[4],
                              bool setMatrix);
// The scene's lightmap settings, null while none is loaded.
const LightmapSettings* GetCurrentLightmapSettings();
