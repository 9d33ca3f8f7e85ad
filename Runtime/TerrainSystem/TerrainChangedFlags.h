#pragma once
// The change bits a TerrainData sends its users with "OnTerrainChanged".
enum TerrainChangedFlags : int
{
    HeightmapChanged = 1,        // heights, resolution or size
    TreesChanged = 2,            // tree instances added, removed or moved
    HeightmapChangedDelayed = 4, // heights, with the level-of-detail errors left for later
    FlushRenderers = 8,          // prototypes replaced, data reloaded
    DropDirtyDetails = 16,       // detail layers edited
    DataDestroyed = 256,         // sent first while the data is destroyed, every member still intact
};
