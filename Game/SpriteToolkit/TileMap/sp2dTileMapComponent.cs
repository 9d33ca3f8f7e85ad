using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // A grid of sprites in chunked layers, drawn as one mesh per layer and chunk under a render root of
    // its own, with welded colliders and prefab copies on prefab cells. Builds itself at start-up when its
    // stored geometry is missing or stale; Build rebuilds only the chunks that changed. Owns the render
    // root and everything under it, and destroys them with itself.
    public class sp2dTileMapComponent : MonoBehaviour, sp2dSpriteCollectionUser
    {
        // The authoring tool's platforms (start-up decides differently there).
        const int kEditorPlatformA = 0;
        const int kEditorPlatformB = 7;

        public string editorKey = "";
        public sp2dTileMapSettings settings;
        public GameObject renderRoot;
        public sp2dSpriteCollectionData tileCollection;
        public Layer[] layers;
        public sp2dVertexColorGrid vertexColors;
        public GameObject prefabHolder;
        public List<sp2dPlacedPrefab> placedPrefabs = new List<sp2dPlacedPrefab>();
        public Object editorSource;
        public int builtCollectionStamp;
        public int tilesX = 128;
        public int tilesY = 128;
        public int chunkTilesX = 32;
        public int chunkTilesY = 32;
        public bool editing;

        public sp2dSpriteCollectionData GetTileCollection() { return tileCollection; }

        public void SetTileCollection(sp2dSpriteCollectionData collection) { tileCollection = collection; }

        public sp2dSpriteCollectionData GetEffectiveCollection()
        {
            return tileCollection ? tileCollection.GetEffectiveInstance() : null;
        }

        public bool IsEditing() { return editing; }

        public Layer[] GetLayers() { return layers; }

        public void SetLayers(Layer[] value) { layers = value; }

        public sp2dVertexColorGrid GetVertexColors() { return vertexColors; }

        public void SetVertexColors(sp2dVertexColorGrid value) { vertexColors = value; }

        public GameObject GetPrefabHolder() { return prefabHolder; }

        public void SetPrefabHolder(GameObject value) { prefabHolder = value; }

        Layer LayerAt(int layer)
        {
            return layers != null && layer >= 0 && layer < layers.Length ? layers[layer] : null;
        }

        public int ReadTile(int x, int y, int layer)
        {
            Layer l = LayerAt(layer);
            return l == null ? sp2dTileBits.Empty : l.ReadTile(x, y);
        }

        public int ReadFlags(int x, int y, int layer)
        {
            Layer l = LayerAt(layer);
            return l == null ? 0 : l.ReadFlags(x, y);
        }

        public void WriteTile(int x, int y, int layer, int tile)
        {
            Layer l = LayerAt(layer);
            if (l != null)
                l.WriteTile(x, y, tile);
        }

        public void WriteFlags(int x, int y, int layer, int flags)
        {
            Layer l = LayerAt(layer);
            if (l != null)
                l.WriteFlags(x, y, flags);
        }

        public void EraseTile(int x, int y, int layer)
        {
            Layer l = LayerAt(layer);
            if (l != null)
                l.EraseTile(x, y);
        }

        public bool WorldToTile(Vector3 position, out int x, out int y)
        {
            float fx, fy;
            bool inside = WorldToTileFraction(position, out fx, out fy);
            x = TruncateToInt(fx);
            y = TruncateToInt(fy);
            return inside;
        }

        // Truncation towards zero that gives 0 for NaN and saturates instead of overflowing.
        static int TruncateToInt(float value)
        {
            if (float.IsNaN(value))
                return 0;
            if (value >= int.MaxValue)
                return int.MaxValue;
            if (value <= int.MinValue)
                return int.MinValue;
            return (int)value;
        }

        public bool WorldToTileFraction(Vector3 position, out float fx, out float fy)
        {
            fx = fy = 0;
            if (!settings)
                return false;
            Vector3 p = transform.worldToLocalMatrix.MultiplyPoint(position);
            if (settings.gridLayout == (int)sp2dTileLayout.Orthogonal)
            {
                fx = (p.x - settings.cellOrigin.x) / settings.cellSize.x;
                fy = (p.y - settings.cellOrigin.y) / settings.cellSize.y;
            }
            else if (settings.gridLayout == (int)sp2dTileLayout.StaggeredIsometric && settings.cellSize.x != 0)
            {
                float a = Mathf.Atan2(settings.cellSize.y, settings.cellSize.x / 2);
                fx = (p.x - settings.cellOrigin.x) / settings.cellSize.x;
                fy = (p.y - settings.cellOrigin.y) / settings.cellSize.y;
                float h = fy * 0.5f;
                int iy = TruncateToInt(h);
                float ry = h - iy;
                float rx = fx % 1f;
                fx = TruncateToInt(fx);
                fy = 2 * iy;
                if (rx > 0.5f && ry > 0.5f)
                {
                    if (Mathf.Atan2(1 - ry, (rx - 0.5f) * 2) < a)
                        fy += 1;
                }
                else if (rx > 0.5f && ry < 0.5f)
                {
                    if (Mathf.Atan2(ry, (rx - 0.5f) * 2) < a)
                        fy -= 1;
                }
                else if (rx < 0.5f && ry > 0.5f)
                {
                    if (Mathf.Atan2(ry - 0.5f, rx * 2) > a)
                    {
                        fy += 1;
                        fx -= 1;
                    }
                }
                else if (rx < 0.5f && ry < 0.5f)
                {
                    if (Mathf.Atan2(ry, (0.5f - rx) * 2) < a)
                    {
                        fy -= 1;
                        fx -= 1;
                    }
                }
            }
            else
                return false;
            // NaN fails every comparison, so it lands outside.
            return fx >= 0 && fx < tilesX && fy >= 0 && fy < tilesY;
        }

        // World position of the lower-left corner of cell (x, y).
        public Vector3 TileToWorld(int x, int y)
        {
            if (!settings)
                return transform.position;
            float column = x;
            if (settings.gridLayout == (int)sp2dTileLayout.StaggeredIsometric && (y & 1) == 1)
                column += 0.5f;
            var local = new Vector3(column * settings.cellSize.x + settings.cellOrigin.x,
                                    y * settings.cellSize.y + settings.cellOrigin.y, 0);
            return transform.localToWorldMatrix.MultiplyPoint(local);
        }

        public int SpriteIdAt(Vector3 position, int layer)
        {
            Layer l = LayerAt(layer);
            int x, y;
            if (l == null || !WorldToTile(position, out x, out y))
                return sp2dTileBits.Empty;
            return l.ReadTile(x, y);
        }

        public sp2dTileSettings TileSettingsFor(int spriteId) { return settings ? settings.GetTileSettings(spriteId) : null; }

        // The corner colours interpolated under a world position, on the orthogonal grid.
        public Color BlendedColorAt(Vector3 position)
        {
            if (vertexColors == null || vertexColors.IsEmpty() || !settings)
                return Color.white;
            Vector3 p = transform.worldToLocalMatrix.MultiplyPoint(position);
            float fx = (p.x - settings.cellOrigin.x) / settings.cellSize.x;
            float fy = (p.y - settings.cellOrigin.y) / settings.cellSize.y;
            if (float.IsNaN(fx) || float.IsNaN(fy) || float.IsInfinity(fx) || float.IsInfinity(fy))
                return vertexColors.blankColor;
            int ix = TruncateToInt(fx), iy = TruncateToInt(fy);
            if (ix < 0 || ix >= tilesX || iy < 0 || iy >= tilesY)
                return vertexColors.blankColor;
            int offset;
            sp2dVertexColorChunk chunk = vertexColors.FindChunkAndOffset(ix, iy, out offset);
            int s = vertexColors.chunkTilesX + 1;
            if (chunk == null || chunk.IsEmpty() || offset + s + 1 >= chunk.colors.Length)
                return vertexColors.blankColor;
            Color c00 = chunk.colors[offset], c10 = chunk.colors[offset + 1];
            Color c01 = chunk.colors[offset + s], c11 = chunk.colors[offset + s + 1];
            float tx = (p.x - (ix * settings.cellSize.x + settings.cellOrigin.x)) / settings.cellSize.x;
            float ty = (p.y - (iy * settings.cellSize.y + settings.cellOrigin.y)) / settings.cellSize.y;
            return Color.Lerp(Color.Lerp(c00, c10, tx), Color.Lerp(c01, c11, tx), ty);
        }

        public bool UsesCollection(sp2dSpriteCollectionData collection)
        {
            if (!tileCollection || !collection)
                return false;
            return collection == tileCollection || collection == tileCollection.GetEffectiveInstance();
        }

        public void Build() { BuildWithFlags(sp2dTileMapBuildFlags.None); }

        public void ForceRebuild() { BuildWithFlags(sp2dTileMapBuildFlags.ForceAll); }

        public void BuildWithFlags(int flags) { sp2dTileMapBuild.Run(this, flags); }

        public void FinishEditing()
        {
            editing = false;
            if (prefabHolder)
                prefabHolder.SetActive(true);
            BuildWithFlags(sp2dTileMapBuildFlags.ForceAll);
            sp2dObjectUtil.DestroyImmediate(prefabHolder);
            prefabHolder = null;
        }

        public void SetPrefabHolderActive(bool active)
        {
            if (prefabHolder)
                sp2dObjectUtil.SetActiveIfChanged(prefabHolder, active);
        }

        public void DisposeMesh(Mesh mesh) { sp2dObjectUtil.DestroyImmediate(mesh); }

        public int PlacedPrefabCount() { return placedPrefabs == null ? 0 : placedPrefabs.Count; }

        public List<sp2dPlacedPrefab> GetPlacedPrefabs() { return placedPrefabs; }

        public void GetPlacedPrefab(int i, out int x, out int y, out int layerIndex, out GameObject copy)
        {
            sp2dPlacedPrefab record = placedPrefabs[i];
            x = record.x;
            y = record.y;
            layerIndex = record.layerIndex;
            copy = record.copy;
        }

        public void SetPlacedPrefabs(List<int> xs, List<int> ys, List<int> layerIndices, List<GameObject> copies)
        {
            var records = new List<sp2dPlacedPrefab>(copies.Count);
            for (int k = 0; k < copies.Count; ++k)
            {
                var record = new sp2dPlacedPrefab();
                record.copy = copies[k];
                record.x = xs[k];
                record.y = ys[k];
                record.layerIndex = layerIndices[k];
                records.Add(record);
            }
            placedPrefabs = records;
        }

        public void ClearChunkChildren() { sp2dTileOps.ClearChunkChildren(this); }

        void Start() { StartUp(); }

        void OnDestroy() { TearDown(); }

        public void StartUp()
        {
            bool upToDate = true;
            sp2dSpriteCollectionData collection = GetEffectiveCollection();
            if (collection)
                upToDate = collection.buildStamp == builtCollectionStamp && !collection.copyMaterialsAtLoad;
            int platform = (int)Application.platform;
            if (platform == kEditorPlatformA || platform == kEditorPlatformB)
            {
                if ((Application.isPlaying && editing) || !upToDate)
                    FinishEditing();
                else if (tileCollection && settings && !renderRoot)
                    BuildWithFlags(sp2dTileMapBuildFlags.ForceAll);
                return;
            }
            if (editing)
            {
                Debug.LogError("Tile map '" + gameObject.name + "' was saved in edit mode; rebuilding it for play");
                FinishEditing();
            }
            else if (!upToDate)
                BuildWithFlags(sp2dTileMapBuildFlags.ForceAll);
            else if (tileCollection && settings && !renderRoot)
                BuildWithFlags(sp2dTileMapBuildFlags.ForceAll);
        }

        public void TearDown()
        {
            if (layers != null)
                foreach (Layer layer in layers)
                    if (layer != null)
                        layer.DisposeGenerated(this);
            sp2dObjectUtil.DestroyImmediate(renderRoot);
            renderRoot = null;
        }
    }
}
