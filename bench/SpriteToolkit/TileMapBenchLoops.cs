// The tile map of the tile-map benchmark: 128 x 128 cells in 32 x 32 chunks, every cell a tile of a
// four-sprite collection without colliders (the benchmark's engine has no physics module), and its two loops: one tile changed and an incremental build, or a full one.
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class TileMapBenchLoops
    {
        const int kSize = 128;
        const int kChunk = 32;

        static sp2dTileMapComponent s_Map;
        static int s_Step;

        // Builds the map once; returns its number of chunk objects (16 when it built).
        public static int Prepare()
        {
            var collectionObject = new GameObject("Bench Tiles");
            var collection = collectionObject.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] { material };
            collection.definitions = new sp2dSpriteDefinition[4];
            for (int i = 0; i < 4; ++i)
                collection.definitions[i] = Tile("t" + i, material);
            var settings = ScriptableObject.CreateInstance<sp2dTileMapSettings>();
            settings.cellSize = new Vector3(1, 1, 0);
            var mapObject = new GameObject("Bench Map");
            s_Map = mapObject.AddComponent<sp2dTileMapComponent>();
            s_Map.settings = settings;
            s_Map.tileCollection = collection;
            s_Map.tilesX = s_Map.tilesY = kSize;
            s_Map.chunkTilesX = s_Map.chunkTilesY = kChunk;
            sp2dTileOps.SyncLayers(s_Map);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    s_Map.WriteTile(x, y, 0, (x + y) & 3);
            s_Map.ForceRebuild();
            int chunks = 0;
            foreach (sp2dTileChunk chunk in s_Map.layers[0].chunkSet.chunks)
                chunks += chunk.gameObject ? 1 : 0;
            return chunks;
        }

        static sp2dSpriteDefinition Tile(string name, Material material)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.material = material;
            definition.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0),
                                                   new Vector3(1, 1, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.bounds = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0) };
            return definition;
        }

        // One tile changed (a different cell each time), then Build.
        public static void ChangedTileBuilds(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                ++s_Step;
                int x = (s_Step * 37) % kSize, y = (s_Step * 11) % kSize;
                s_Map.WriteTile(x, y, 0, (s_Map.ReadTile(x, y, 0) + 1) & 3);
                s_Map.Build();
            }
        }

        // The same tile change, then ForceRebuild of the whole map.
        public static void ChangedTileForceRebuilds(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                ++s_Step;
                int x = (s_Step * 37) % kSize, y = (s_Step * 11) % kSize;
                s_Map.WriteTile(x, y, 0, (s_Map.ReadTile(x, y, 0) + 1) & 3);
                s_Map.ForceRebuild();
            }
        }
    }
}
