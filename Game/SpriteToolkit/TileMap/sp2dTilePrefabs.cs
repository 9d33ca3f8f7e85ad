using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // The prefab pass of a tile map build: a copy of the sprite's prefab on every prefab cell, reused by
    // cell between builds and parked under the prefab holder while a full build clears the chunks.
    public static partial class sp2dTileOps
    {
        public const string kPrefabHolderName = "Prefab Holder";

        // The records of the pass under way; a pass is not re-entrant (builds run on the main thread
        // and never nest).
        static readonly List<int> passXs = new List<int>();
        static readonly List<int> passYs = new List<int>();
        static readonly List<int> passLayers = new List<int>();
        static readonly List<GameObject> passCopies = new List<GameObject>();

        public static void PlacePrefabs(sp2dTileMapComponent map, bool force)
        {
            passXs.Clear();
            passYs.Clear();
            passLayers.Clear();
            passCopies.Clear();
            GameObject[] prefabs = map.settings.spritePrefabs ?? new GameObject[0];
            var counts = new int[prefabs.Length];
            sp2dTileLayerSettings[] layerSettings = map.settings.GetLayerSettings();
            for (int i = 0; i < map.layers.Length && i < layerSettings.Length; ++i)
            {
                Layer layer = map.layers[i];
                if (layer == null || layer.IsEmpty() || layerSettings[i].editorOnly)
                    continue;
                for (int cy = 0; cy < layer.chunkRows; ++cy)
                    for (int cx = 0; cx < layer.chunkColumns; ++cx)
                    {
                        sp2dTileChunk chunk = layer.GetChunk(cx, cy);
                        if (chunk == null || chunk.IsEmpty() || !(force || chunk.dirty))
                            continue;
                        PlacePrefabsInChunk(map, chunk, cx * layer.chunkTilesX, cy * layer.chunkTilesY, i, counts);
                    }
            }
            map.SetPlacedPrefabs(new List<int>(passXs), new List<int>(passYs), new List<int>(passLayers),
                                 new List<GameObject>(passCopies));
            passCopies.Clear();
        }

        public static void PlacePrefabsInChunk(sp2dTileMapComponent map, sp2dTileChunk chunk, int originX, int originY,
                                               int layerIndex, int[] counts)
        {
            if (!chunk.gameObject)
                return;
            Transform parent = chunk.gameObject.transform;
            GameObject[] prefabs = map.settings.spritePrefabs;
            float rowShift, unusedY;
            map.settings.OddRowShift(out rowShift, out unusedY);
            Vector3 cellSize = map.settings.cellSize;
            for (int y = 0; y < map.chunkTilesY; ++y)
                for (int x = 0; x < map.chunkTilesX; ++x)
                {
                    int index = y * map.chunkTilesX + x;
                    if (index >= chunk.tiles.Length)
                        continue;
                    int id = SpriteIdOf(chunk.tiles[index]);
                    if (id < 0 || id >= prefabs.Length || !prefabs[id])
                        continue;
                    counts[id] += 1;
                    GameObject prefab = prefabs[id];
                    GameObject copy = FindPlacedPrefab(map, originX + x, originY + y, layerIndex);
                    bool made = false;
                    if (!copy)
                    {
                        copy = Object.Instantiate(prefab, Vector3.zero, Quaternion.identity) as GameObject;
                        made = true;
                    }
                    if (!copy)
                        continue;
                    var position = new Vector3(cellSize.x * (x + ((originY + y) & 1) * rowShift), cellSize.y * y, 0);
                    sp2dTileSettings tileSettings = map.TileSettingsFor(id);
                    if (tileSettings != null && tileSettings.addPrefabPosition)
                        position += prefab.transform.position;
                    if (made)
                        copy.name = prefab.name + kSeparator + counts[id];
                    sp2dObjectUtil.SetParent(copy.transform, parent);
                    copy.transform.localPosition = position;
                    passXs.Add(originX + x);
                    passYs.Add(originY + y);
                    passLayers.Add(layerIndex);
                    passCopies.Add(copy);
                }
        }

        public static GameObject FindPlacedPrefab(sp2dTileMapComponent map, int x, int y, int layerIndex)
        {
            List<sp2dPlacedPrefab> records = map.placedPrefabs;
            if (records == null)
                return null;
            foreach (sp2dPlacedPrefab record in records)
                if (record != null && record.x == x && record.y == y && record.layerIndex == layerIndex)
                    return record.copy;
            return null;
        }

        // Before a full build: moves the copies still wanted under the prefab holder and keeps only their
        // records. A copy is wanted when it is a chunk object's child or its cell still shows a prefab.
        public static void ParkPlacedPrefabs(sp2dTileMapComponent map)
        {
            if (!map.renderRoot || map.layers == null)
                return;
            if (!map.prefabHolder)
            {
                map.prefabHolder = sp2dObjectUtil.NewGameObject(kPrefabHolderName);
                Transform t = map.prefabHolder.transform;
                sp2dObjectUtil.SetParent(t, map.renderRoot.transform);
                t.localPosition = Vector3.zero;
                t.localRotation = Quaternion.identity;
                t.localScale = Vector3.one;
            }
            int n = map.PlacedPrefabCount();
            var keep = new bool[n];
            foreach (Layer layer in map.layers)
                foreach (GameObject chunkObject in ChunkObjects(layer))
                {
                    Transform t = chunkObject.transform;
                    for (int c = 0; c < t.childCount; ++c)
                    {
                        GameObject child = t.GetChild(c).gameObject;
                        for (int r = 0; r < n; ++r)
                            if (map.placedPrefabs[r] != null && map.placedPrefabs[r].copy == child)
                            {
                                keep[r] = true;
                                break;
                            }
                    }
                }
            var xs = new List<int>();
            var ys = new List<int>();
            var layerIndices = new List<int>();
            var copies = new List<GameObject>();
            GameObject[] prefabs = map.settings.spritePrefabs ?? new GameObject[0];
            for (int i = 0; i < n; ++i)
            {
                int x, y, layerIndex;
                GameObject copy;
                map.GetPlacedPrefab(i, out x, out y, out layerIndex, out copy);
                if (!keep[i])
                {
                    int tile = x >= 0 && x < map.tilesX && y >= 0 && y < map.tilesY ? map.ReadTile(x, y, layerIndex)
                                                                                     : sp2dTileBits.Empty;
                    keep[i] = tile >= 0 && tile < prefabs.Length && prefabs[tile];
                }
                // A copy destroyed by game code has nothing left to park.
                if (keep[i] && copy)
                {
                    xs.Add(x);
                    ys.Add(y);
                    layerIndices.Add(layerIndex);
                    copies.Add(copy);
                    sp2dObjectUtil.SetParent(copy.transform, map.prefabHolder.transform);
                }
            }
            map.SetPlacedPrefabs(xs, ys, layerIndices, copies);
        }

        // Full builds only: parks the wanted copies, then destroys every other child of every chunk object.
        public static void ClearChunkChildren(sp2dTileMapComponent map)
        {
            if (map.layers == null)
                return;
            ParkPlacedPrefabs(map);
            foreach (Layer layer in map.layers)
                foreach (GameObject chunkObject in ChunkObjects(layer))
                {
                    Transform t = chunkObject.transform;
                    var children = new List<GameObject>(t.childCount);
                    for (int c = 0; c < t.childCount; ++c)
                        children.Add(t.GetChild(c).gameObject);
                    foreach (GameObject child in children)
                        sp2dObjectUtil.DestroyImmediate(child);
                }
        }

        static IEnumerable<GameObject> ChunkObjects(Layer layer)
        {
            if (layer == null || layer.chunkSet == null || layer.chunkSet.chunks == null)
                yield break;
            foreach (sp2dTileChunk chunk in layer.chunkSet.chunks)
                if (chunk != null && chunk.gameObject)
                    yield return chunk.gameObject;
        }
    }
}
