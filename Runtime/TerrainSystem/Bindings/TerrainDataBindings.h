#pragma once
// The internal calls of NorvoEngine.TerrainData: creation, users, heightmap and details
// (RegisterTerrainDataBindings), trees and splat maps (RegisterTerrainDataTreeSplatBindings). Every call
// on an existing asset resolves the wrapper first; a gone asset raises NullReferenceException. Main thread.
void RegisterTerrainDataBindings();
void RegisterTerrainDataTreeSplatBindings();
