// A terrain's data asset: its heightmap, detail layers, trees, splat maps and grass settings. Every
// member reaches the native asset; a destroyed asset raises NullReferenceException.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class TerrainData : Object
    {
        public TerrainData() { Internal_Create(this); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Create(TerrainData self);

        // The game objects (terrains) that use this asset.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern bool HasUser(GameObject user);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void AddUser(GameObject user);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RemoveUser(GameObject user);

        public extern PhysicMaterial physicMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int heightmapWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int heightmapHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int heightmapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern Vector3 heightmapScale { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Vector3 size
        {
            get { Vector3 value; INTERNAL_get_size(out value); return value; }
            set { INTERNAL_set_size(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_size(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_size(ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern float GetHeight(int x, int y);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern float GetInterpolatedHeight(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float[,] GetHeights(int xBase, int yBase, int width, int height);

        // heights[row, column], 0..1 of the terrain's height; the block must lie inside the heightmap.
        public void SetHeights(int xBase, int yBase, float[,] heights)
        {
            if (heights == null)
                throw new NullReferenceException();
            int width = heights.GetLength(1);
            int height = heights.GetLength(0);
            int mapWidth = heightmapWidth;
            int mapHeight = heightmapHeight;
            if (xBase + width > mapWidth || xBase + width < 0 || yBase + height < 0 || xBase < 0 || yBase < 0 ||
                yBase + height > mapHeight)
                throw new ArgumentException(String.Format(
                    "X or Y base out of bounds. Setting up to {0}x{1} while map size is {2}x{3}", xBase + width,
                    yBase + height, mapWidth, mapHeight));
            Internal_SetHeights(xBase, yBase, width, height, heights);
        }

        // As SetHeights, leaving the level-of-detail errors for Terrain.ApplyDelayedHeightmapModification.
        public void SetHeightsDelayLOD(int xBase, int yBase, float[,] heights)
        {
            Internal_SetHeightsDelayLOD(xBase, yBase, heights.GetLength(1), heights.GetLength(0), heights);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetHeights(int xBase, int yBase, int width, int height, float[,] heights);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetHeightsDelayLOD(int xBase, int yBase, int width, int height, float[,] heights);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern float GetSteepness(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern Vector3 GetInterpolatedNormal(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern int GetAdjustedSize(int size);

        public extern float wavingGrassStrength
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float wavingGrassAmount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float wavingGrassSpeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color wavingGrassTint
        {
            get { Color value; INTERNAL_get_wavingGrassTint(out value); return value; }
            set { INTERNAL_set_wavingGrassTint(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_wavingGrassTint(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_wavingGrassTint(ref Color value);

        public extern int detailWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailResolution { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int detailResolutionPerPatch { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetDetailResolution(int detailResolution, int resolutionPerPatch);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void ResetDirtyDetails();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RefreshPrototypes();

        public extern DetailPrototype[] detailPrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] GetSupportedLayers(int xBase, int yBase, int totalWidth, int totalHeight);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[,] GetDetailLayer(int xBase, int yBase, int width, int height, int layer);

        // details[row, column]: the count of that detail in each cell.
        public void SetDetailLayer(int xBase, int yBase, int layer, int[,] details)
        {
            Internal_SetDetailLayer(xBase, yBase, details.GetLength(1), details.GetLength(0), layer, details);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetDetailLayer(int xBase, int yBase, int width, int height, int layer, int[,] details);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RemoveDetailPrototype(int index);

        public extern TreeInstance[] treeInstances
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern TreePrototype[] treePrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] public extern bool HasTreeInstances();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void AddTree(ref TreeInstance tree);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RemoveTreePrototype(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RecalculateTreePositions();

        public int RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            return INTERNAL_CALL_RemoveTrees(this, ref position, radius, prototypeIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_RemoveTrees(TerrainData self, ref Vector2 position, float radius,
                                                    int prototypeIndex);

        public extern int alphamapLayers { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // [row, column, layer] splat weights of the rectangle.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern float[,,] GetAlphamaps(int x, int y, int width, int height);

        public void SetAlphamaps(int x, int y, float[,,] map)
        {
            if (map.GetLength(2) != alphamapLayers)
                throw new Exception(String.Format("Float array size wrong (layers should be {0})", alphamapLayers));
            Internal_SetAlphamaps(x, y, map.GetLength(1), map.GetLength(0), map);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetAlphamaps(int x, int y, int width, int height, float[,,] map);

        public extern int alphamapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int alphamapWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int alphamapHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int baseMapResolution
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RecalculateBasemapIfDirty();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void SetBasemapDirty(bool dirty);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern Texture2D GetAlphamapTexture(int index);
        public extern int alphamapTextureCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Texture2D[] alphamapTextures
        {
            get
            {
                Texture2D[] textures = new Texture2D[alphamapTextureCount];
                for (int i = 0; i < textures.Length; i++)
                    textures[i] = GetAlphamapTexture(i);
                return textures;
            }
        }

        public extern SplatPrototype[] splatPrototypes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
