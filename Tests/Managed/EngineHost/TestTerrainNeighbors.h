#pragma once
// What a native terrain holds as its neighbours, which managed code cannot read back. Test-only internal
// call NorvoTests.TerrainNeighbors::Of (a terrain's native handle; out left, top, right, bottom): the
// handles of the four neighbour cores the terrain keeps, 0 for none.
void RegisterTestTerrainNeighborInternalCalls();
