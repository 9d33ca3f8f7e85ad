#pragma once
// The internal calls of NorvoEngine.ProceduralMaterial (inputs by name, caching, rebuilds, presets, the
// generated textures) and NorvoEngine.ProceduralTexture. Registered by the application's internal-call
// hook; once per process. A gone material or texture as `this` raises NullReferenceException; names no
// input has read as the neutral value and are ignored by writes.
void RegisterProceduralMaterialBindings();
