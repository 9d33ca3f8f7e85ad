#pragma once
// The internal calls of NorvoEngine.Terrain and NorvoEngine.Tree. Registered by RegisterTerrainBindings;
// once per process.
void RegisterTerrainCoreBindings();
