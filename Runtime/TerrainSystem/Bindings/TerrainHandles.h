#pragma once
// The handles managed Terrain behaviours hold for their TerrainCore: small numbers into a table rather
// than native addresses, so a handle that was never made, or is already cleaned up, is recognised
// instead of dereferenced. The table owns the cores. Main thread only.
#include <cstdint>

class TerrainCore;

// A new handle (never 0) owning the core.
intptr_t AddTerrainHandle(TerrainCore* core);
// Null for 0, an unknown handle or one already removed.
TerrainCore* FindTerrainHandle(intptr_t handle);
// Destroys the core; an unknown or already removed handle does nothing.
void RemoveTerrainHandle(intptr_t handle);
// The handle of a core that has one; 0 otherwise.
intptr_t FindHandleOfTerrain(const TerrainCore* core);
