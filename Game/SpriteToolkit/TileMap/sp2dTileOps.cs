using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // Tile-value helpers, layer sync, loop orders and the layer and chunk objects of a tile map build.
    // The prefab pass is in sp2dTilePrefabs.cs.
    public static partial class sp2dTileOps
    {
        // Names of generated objects; the separator is shared by chunk names and prefab copies.
        public const string kRenderRootSuffix = " Render Data";
        public const string kChunkPrefix = "Chunk ";
        public const string kSeparator = " ";
        // Each chunk visited sits this much nearer the camera than the one before.
        public const float kChunkDepthStep = 0.000001f;

        public static int SpriteIdOf(int tile)
        {
            return tile == sp2dTileBits.Empty ? sp2dTileBits.Empty : tile & sp2dTileBits.SpriteIdMask;
        }

        public static bool HasFlag(int tile, int flag) { return tile != sp2dTileBits.Empty && (tile & flag) != 0; }

        public static void SetFlag(ref int tile, int flag, bool on)
        {
            if (tile == sp2dTileBits.Empty)
                return;
            tile = on ? tile | flag : tile & ~flag;
        }

        public static void ToggleFlag(ref int tile, int flag)
        {
            if (tile == sp2dTileBits.Empty)
                return;
            tile = (tile & flag) != 0 ? tile & ~flag : tile | flag;
        }

        // Turns and mirrors a point of a tile's sprite about the centre of its cell.
        public static Vector3 TransformTilePoint(sp2dTileMapComponent map, sp2dSpriteDefinition definition, Vector3 point,
                                                 bool flipH, bool flipV, bool rot90)
        {
            Vector2 d = TurnAboutCell(map.settings, new Vector2(point.x, point.y), flipH, flipV, rot90);
            return new Vector3(d.x, d.y, point.z);
        }

        public static Vector2 TransformTilePoint2D(sp2dTileMapComponent map, sp2dSpriteDefinition definition,
                                                   Vector2 point, bool flipH, bool flipV, bool rot90)
        {
            return TurnAboutCell(map.settings, point, flipH, flipV, rot90);
        }

        static Vector2 TurnAboutCell(sp2dTileMapSettings settings, Vector2 point, bool flipH, bool flipV, bool rot90)
        {
            if (!flipH && !flipV && !rot90)
                return point;
            float cx = settings.cellOrigin.x + 0.5f * settings.cellSize.x;
            float cy = settings.cellOrigin.y + 0.5f * settings.cellSize.y;
            float dx = point.x - cx, dy = point.y - cy;
            if (rot90)
            {
                float t = dx;
                dx = dy;
                dy = -t;
            }
            if (flipH)
                dx = -dx;
            if (flipV)
                dy = -dy;
            return new Vector2(cx + dx, cy + dy);
        }

        // Matches the map's layers to its settings by id; creates the colour grid. True when the number
        // of non-empty layers changed.
        public static bool SyncLayers(sp2dTileMapComponent map)
        {
            sp2dTileLayerSettings[] settings = map.settings.GetLayerSettings();
            int n = settings.Length;
            bool changed;
            if (map.layers == null)
            {
                map.layers = new Layer[n];
                for (int i = 0; i < n; ++i)
                    map.layers[i] = NewLayer(map, settings[i].id);
                changed = true;
            }
            else
            {
                var synced = new Layer[n];
                for (int i = 0; i < n; ++i)
                {
                    foreach (Layer existing in map.layers)
                        if (existing != null && existing.id == settings[i].id)
                        {
                            synced[i] = existing;
                            break;
                        }
                    if (synced[i] == null)
                        synced[i] = NewLayer(map, settings[i].id);
                }
                changed = CountNonEmpty(synced) != CountNonEmpty(map.layers);
                map.layers = synced;
            }
            if (map.vertexColors == null)
                map.vertexColors = new sp2dVertexColorGrid(map.tilesX, map.tilesY, map.chunkTilesX, map.chunkTilesY);
            return changed;
        }

        static Layer NewLayer(sp2dTileMapComponent map, int id)
        {
            return new Layer(id, map.tilesX, map.tilesY, map.chunkTilesX, map.chunkTilesY);
        }

        static int CountNonEmpty(Layer[] layers)
        {
            int count = 0;
            foreach (Layer layer in layers)
                if (layer != null && !layer.IsEmpty())
                    ++count;
            return count;
        }

        // Two nested loops: rows (y) outer from y0 while y != y1 by dy, cells (x) inner likewise.
        public static void IterationBounds(int order, int countX, int countY, out int x0, out int x1, out int dx,
                                           out int y0, out int y1, out int dy)
        {
            if (order < 0 || order > 3)
            {
                Debug.LogError("Tile map draw order " + order + " is not one of 0-3; drawing rows and cells upwards");
                order = 0;
            }
            bool xDown = order == (int)sp2dTileDrawOrder.XDownYUp || order == (int)sp2dTileDrawOrder.XDownYDown;
            bool yDown = order == (int)sp2dTileDrawOrder.XUpYDown || order == (int)sp2dTileDrawOrder.XDownYDown;
            x0 = xDown ? countX - 1 : 0;
            x1 = xDown ? -1 : countX;
            dx = xDown ? -1 : 1;
            y0 = yDown ? countY - 1 : 0;
            y1 = yDown ? -1 : countY;
            dy = yDown ? -1 : 1;
        }

        public static Vector3 ChunkOffset(sp2dTileMapComponent map, int x, int y)
        {
            return new Vector3(map.settings.cellSize.x * x, map.settings.cellSize.y * y, 0);
        }

        // Creates, names, places and removes the render root, layer and chunk objects.
        public static void CreateRenderObjects(sp2dTileMapComponent map, bool editing, Dictionary<Layer, bool> activeStates)
        {
            sp2dTileMapSettings settings = map.settings;
            if (!map.renderRoot)
                map.renderRoot = sp2dObjectUtil.NewGameObject(map.gameObject.name + kRenderRootSuffix);
            map.renderRoot.transform.position = map.transform.position;
            sp2dTileLayerSettings[] layerSettings = settings.GetLayerSettings();
            float z = 0;
            for (int i = 0; i < map.layers.Length && i < layerSettings.Length; ++i)
            {
                Layer layer = map.layers[i];
                sp2dTileLayerSettings setting = layerSettings[i];
                float depth = setting.depth;
                if (i != 0)
                    z -= depth;
                if (layer.IsEmpty() && layer.gameObject)
                {
                    sp2dObjectUtil.DestroyImmediate(layer.gameObject);
                    layer.gameObject = null;
                }
                else if (!layer.IsEmpty() && !layer.gameObject)
                {
                    layer.gameObject = sp2dObjectUtil.NewGameObject("");
                    sp2dObjectUtil.SetParent(layer.gameObject.transform, map.renderRoot.transform);
                }
                if (layer.gameObject)
                {
                    bool wasActive;
                    if (!editing && activeStates.TryGetValue(layer, out wasActive) && wasActive != layer.gameObject.activeSelf)
                        layer.gameObject.SetActive(wasActive);
                    layer.gameObject.name = setting.name ?? "";
                    Transform t = layer.gameObject.transform;
                    t.localPosition = new Vector3(0, 0, settings.fixedLayerDepth ? -depth : z);
                    t.localRotation = Quaternion.identity;
                    t.localScale = Vector3.one;
                    layer.gameObject.layer = setting.objectLayer;
                }
                if (!layer.IsEmpty())
                    CreateChunkObjects(map, layer, setting, editing);
            }
        }

        static void CreateChunkObjects(sp2dTileMapComponent map, Layer layer, sp2dTileLayerSettings setting, bool editing)
        {
            int x0, x1, dx, y0, y1, dy;
            IterationBounds(map.settings.drawOrder, layer.chunkColumns, layer.chunkRows, out x0, out x1, out dx, out y0,
                            out y1, out dy);
            float chunkZ = 0;
            for (int cy = y0; cy != y1; cy += dy)
                for (int cx = x0; cx != x1; cx += dx)
                {
                    sp2dTileChunk chunk = layer.GetChunk(cx, cy);
                    if (chunk == null)
                        continue;
                    bool empty = !editing && chunk.IsEmpty();
                    if (empty && chunk.HasGenerated())
                        chunk.DisposeGenerated(map);
                    if (!empty && !chunk.gameObject)
                    {
                        chunk.gameObject = sp2dObjectUtil.NewGameObject(kChunkPrefix + cy + kSeparator + cx);
                        sp2dObjectUtil.SetParent(chunk.gameObject.transform, layer.gameObject.transform);
                        MeshFilter filter = chunk.gameObject.AddComponent<MeshFilter>();
                        // The engine API has no managed mesh-renderer class; the engine class is added by name.
                        chunk.gameObject.AddComponent("MeshRenderer");
                        chunk.mesh = sp2dObjectUtil.NewMesh();
                        filter.mesh = chunk.mesh;
                    }
                    if (chunk.gameObject)
                    {
                        Transform t = chunk.gameObject.transform;
                        Vector3 offset = ChunkOffset(map, cx * map.chunkTilesX, cy * map.chunkTilesY);
                        t.localPosition = new Vector3(offset.x, offset.y, offset.z + chunkZ);
                        t.localRotation = Quaternion.identity;
                        t.localScale = Vector3.one;
                        chunk.gameObject.layer = setting.objectLayer;
                        if (editing)
                            chunk.DisposeColliders(map);
                    }
                    chunkZ -= kChunkDepthStep;
                }
        }
    }
}
