using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // The render meshes of a tile map's chunks: every tile's sprite geometry moved to its cell, turned and
    // mirrored by its flags, tinted by the cell's corner colours, one sub-mesh per material used.
    public static class sp2dTileMesher
    {
        public static void Build(sp2dTileMapComponent map, bool editing, bool force)
        {
            bool incremental = !force;
            sp2dTileMapSettings settings = map.settings;
            sp2dTileLayerSettings[] layerSettings = settings.GetLayerSettings();
            int n = layerSettings.Length;
            sp2dVertexColorGrid grid = map.vertexColors;
            for (int i = 0; i < n && i < map.layers.Length; ++i)
            {
                Layer layer = map.layers[i];
                if (layer == null || layer.IsEmpty())
                    continue;
                sp2dTileLayerSettings setting = layerSettings[i];
                bool withColors = grid != null && !grid.IsEmpty() && setting.useVertexColors;
                for (int cy = 0; cy < layer.chunkRows; ++cy)
                    for (int cx = 0; cx < layer.chunkColumns; ++cx)
                    {
                        int originX = cx * layer.chunkTilesX, originY = cy * layer.chunkTilesY;
                        sp2dTileChunk chunk = layer.GetChunk(cx, cy);
                        if (chunk == null)
                            continue;
                        sp2dVertexColorChunk tint = grid != null ? grid.TryGetChunk(cx, cy) : null;
                        if (incremental && !chunk.dirty && !(tint != null && tint.dirty))
                            continue;
                        if (chunk.mesh)
                            chunk.mesh.Clear();
                        if (chunk.IsEmpty())
                            continue;
                        if (editing || !setting.editorOnly)
                        {
                            BuildChunk(map, chunk, tint, withColors, !editing, originX, originY);
                            if (settings.applySortingLayers && chunk.gameObject)
                            {
                                Renderer renderer = chunk.gameObject.GetComponent<Renderer>();
                                if (renderer)
                                {
                                    renderer.sortingLayerName = setting.sortingLayerName;
                                    renderer.sortingOrder = setting.sortingOrder;
                                }
                            }
                        }
                    }
            }
        }

        // Clamp to [0, 1] that reads NaN (a zero cell size) as 0.
        static float Fraction(float value) { return value > 0f ? (value < 1f ? value : 1f) : 0f; }

        public static void BuildChunk(sp2dTileMapComponent map, sp2dTileChunk chunk, sp2dVertexColorChunk tintChunk,
                                      bool withColors, bool skipPrefabTiles, int originX, int originY)
        {
            var vertices = new List<Vector3>();
            var colors = new List<Color>();
            var uvs = new List<Vector2>();
            sp2dTileMapSettings settings = map.settings;
            sp2dSpriteCollectionData collection = map.GetEffectiveCollection();
            if (!collection)
                return;
            sp2dSpriteDefinition[] definitions = collection.definitions;
            int spriteCount = definitions.Length;
            GameObject[] prefabs = settings.spritePrefabs;
            sp2dSpriteDefinition firstValid = collection.GetFirstValidDefinition();
            bool buildNormals = firstValid != null && firstValid.normals != null && firstValid.normals.Length > 0;
            Color baseColor = withColors && map.vertexColors != null ? map.vertexColors.blankColor : Color.white;
            baseColor = (Color)(Color32)baseColor;
            if (tintChunk == null || tintChunk.IsEmpty())
                withColors = false;
            Material[] materials = collection.materials ?? new Material[0];
            var indexLists = new List<int>[materials.Length];
            for (int m = 0; m < indexLists.Length; ++m)
                indexLists[m] = new List<int>();
            float rowShift, unusedY;
            settings.OddRowShift(out rowShift, out unusedY);
            int s = map.chunkTilesX + 1;
            Vector3 cellSize = settings.cellSize;
            int x0, x1, dx, y0, y1, dy;
            sp2dTileOps.IterationBounds(settings.drawOrder, map.chunkTilesX, map.chunkTilesY, out x0, out x1, out dx, out y0,
                                        out y1, out dy);
            for (int y = y0; y != y1; y += dy)
                for (int x = x0; x != x1; x += dx)
                {
                    int index = y * map.chunkTilesX + x;
                    if (index >= chunk.tiles.Length)
                        continue;
                    int raw = chunk.tiles[index];
                    int id = sp2dTileOps.SpriteIdOf(raw);
                    if (id < 0 || id >= spriteCount || definitions[id] == null)
                        continue;
                    if (skipPrefabTiles && prefabs != null && id < prefabs.Length && prefabs[id])
                        continue;
                    bool flipH = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipHorizontal);
                    bool flipV = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipVertical);
                    bool rot = sp2dTileOps.HasFlag(raw, sp2dTileBits.Rotate90);
                    var cell = new Vector3(cellSize.x * (x + ((originY + y) & 1) * rowShift), cellSize.y * y, 0);
                    sp2dSpriteDefinition def = definitions[id];
                    int materialId = def.materialId;
                    if (def.positions == null || def.indices == null || materialId < 0 || materialId >= indexLists.Length)
                        continue;
                    int first = vertices.Count;
                    Color c00 = baseColor, c10 = baseColor, c01 = baseColor, c11 = baseColor;
                    bool tinted = withColors && (y + 1) * s + x + 1 < tintChunk.colors.Length;
                    if (tinted)
                    {
                        c00 = tintChunk.colors[y * s + x];
                        c10 = tintChunk.colors[y * s + x + 1];
                        c01 = tintChunk.colors[(y + 1) * s + x];
                        c11 = tintChunk.colors[(y + 1) * s + x + 1];
                    }
                    Vector3 boundsCentre = def.bounds != null && def.bounds.Length > 0 ? def.bounds[0] : Vector3.zero;
                    for (int i = 0; i < def.positions.Length; ++i)
                    {
                        Vector3 p = sp2dTileOps.TransformTilePoint(map, def, def.positions[i], flipH, flipV, rot);
                        Color color = baseColor;
                        if (tinted)
                        {
                            Vector3 q = p - boundsCentre + 0.5f * cellSize;
                            float tx = Fraction(q.x / cellSize.x), ty = Fraction(q.y / cellSize.y);
                            color = Color.Lerp(Color.Lerp(c00, c10, tx), Color.Lerp(c01, c11, tx), ty);
                        }
                        colors.Add(color);
                        vertices.Add(cell + p);
                        uvs.Add(def.uvs != null && i < def.uvs.Length ? def.uvs[i] : Vector2.zero);
                    }
                    bool reverse = flipH ^ flipV;
                    List<int> target = indexLists[materialId];
                    int count = def.indices.Length;
                    for (int i = 0; i < count; ++i)
                        target.Add(first + def.indices[reverse ? count - 1 - i : i]);
                }
            if (!chunk.mesh)
                chunk.mesh = sp2dObjectUtil.NewMesh();
            Mesh mesh = chunk.mesh;
            mesh.vertices = vertices.ToArray();
            mesh.uv = uvs.ToArray();
            mesh.colors = colors.ToArray();
            var used = new List<Material>();
            for (int m = 0; m < indexLists.Length; ++m)
                if (indexLists[m].Count > 0)
                    used.Add(collection.materialInstances != null && m < collection.materialInstances.Length
                                 ? collection.materialInstances[m]
                                 : materials[m]);
            if (used.Count > 0)
            {
                mesh.subMeshCount = used.Count;
                Renderer renderer = chunk.gameObject ? chunk.gameObject.GetComponent<Renderer>() : null;
                if (renderer)
                    renderer.materials = used.ToArray();
                int k = 0;
                for (int m = 0; m < indexLists.Length; ++m)
                    if (indexLists[m].Count > 0)
                        mesh.SetTriangles(indexLists[m].ToArray(), k++);
            }
            mesh.RecalculateBounds();
            if (buildNormals)
                mesh.RecalculateNormals();
            MeshFilter filter = chunk.gameObject ? chunk.gameObject.GetComponent<MeshFilter>() : null;
            if (filter)
                filter.sharedMesh = mesh;
        }
    }
}
