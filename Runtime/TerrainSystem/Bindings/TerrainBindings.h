#pragma once
// The internal calls of NorvoEngine.TerrainData, NorvoEngine.TerrainCollider (its terrain data),
// NorvoEngine.Terrain and NorvoEngine.Tree. Registered by the application's internal-call hook after the
// 3D physics bindings; once per process.
void RegisterTerrainBindings();
