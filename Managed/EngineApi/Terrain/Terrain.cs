// A terrain in a scene: the behaviour that holds the terrain's display settings and the native terrain
// of its game object, made on first use and destroyed with the behaviour. The managed fields are the
// settings of record: the native terrain gets a copy of each when it is made, and a setting read back
// different from its field is written again.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    [Flags]
    public enum TerrainChangedFlags
    {
        Heightmap = 1,
        TreeInstances = 2,
        DelayedHeightmapUpdate = 4,
        FlushEverythingImmediately = 8,
        RemoveDirtyDetailsImmediately = 16,
        WillBeDestroyed = 256,
    }

    public sealed class Terrain : MonoBehaviour
    {
        // Serialized: what a scene gives the terrain. Public because the serializer takes public fields
        // in every engine assembly; scripts use the properties.
        public TerrainData m_TerrainData;
        // Its shader and that shader's dependencies draw the terrain; none takes the built-in ones.
        public Material m_MaterialTemplate;
        public float m_TreeDistance = 5000;
        public float m_TreeBillboardDistance = 50;
        public float m_TreeCrossFadeLength = 5;
        public int m_TreeMaximumFullLODCount = 50;
        public float m_DetailObjectDistance = 80;
        public float m_DetailObjectDensity = 1;
        public float m_HeightmapPixelError = 5;
        // Beyond this distance from the camera (metres) patches show the base map.
        public float m_BasemapDistance = 1000;
        public int m_HeightmapMaximumLOD;
        public bool m_CastShadows = true;
        public int m_LightmapIndex = -1;
        public int m_LightmapSize = 1024;
        public bool m_DrawTreesAndFoliage = true;
        public bool m_CollectDetailPatches = true;

        IntPtr m_TerrainInstance;

        // The native terrain, made on first use with every setting pushed to it.
        public IntPtr nativeInstance
        {
            get
            {
                MakeSureObjectIsAlive();
                if (m_TerrainInstance == IntPtr.Zero)
                {
                    m_TerrainInstance = Construct();
                    IntPtr instance = m_TerrainInstance;
                    Internal_SetTerrainData(instance, m_TerrainData);
                    Internal_SetTreeDistance(instance, m_TreeDistance);
                    Internal_SetTreeBillboardDistance(instance, m_TreeBillboardDistance);
                    Internal_SetTreeCrossFadeLength(instance, m_TreeCrossFadeLength);
                    Internal_SetTreeMaximumFullLODCount(instance, m_TreeMaximumFullLODCount);
                    Internal_SetDetailObjectDistance(instance, m_DetailObjectDistance);
                    Internal_SetDetailObjectDensity(instance, m_DetailObjectDensity);
                    Internal_SetHeightmapPixelError(instance, m_HeightmapPixelError);
                    Internal_SetBasemapDistance(instance, m_BasemapDistance);
                    Internal_SetHeightmapMaximumLOD(instance, m_HeightmapMaximumLOD);
                    Internal_SetCastShadows(instance, m_CastShadows);
                    Internal_SetLightmapIndex(instance, m_LightmapIndex);
                    Internal_SetLightmapSize(instance, m_LightmapSize);
                    Internal_SetDrawTreesAndFoliage(instance, m_DrawTreesAndFoliage);
                    Internal_SetCollectDetailPatches(instance, m_CollectDetailPatches);
                    Internal_SetMaterialTemplate(instance, m_MaterialTemplate);
                }
                return m_TerrainInstance;
            }
            set { m_TerrainInstance = value; }
        }

        public int editorRenderFlags
        {
            get { return GetEditorRenderFlags(nativeInstance); }
            set { SetEditorRenderFlags(nativeInstance, value); }
        }

        public TerrainData terrainData
        {
            get
            {
                if (Internal_GetTerrainData(nativeInstance) != m_TerrainData)
                    Internal_SetTerrainData(nativeInstance, m_TerrainData);
                return m_TerrainData;
            }
            set
            {
                m_TerrainData = value;
                Internal_SetTerrainData(nativeInstance, value);
            }
        }

        public float treeDistance
        {
            get
            {
                if (Internal_GetTreeDistance(nativeInstance) != m_TreeDistance)
                    Internal_SetTreeDistance(nativeInstance, m_TreeDistance);
                return m_TreeDistance;
            }
            set
            {
                m_TreeDistance = value;
                Internal_SetTreeDistance(nativeInstance, value);
            }
        }

        public float treeBillboardDistance
        {
            get
            {
                if (Internal_GetTreeBillboardDistance(nativeInstance) != m_TreeBillboardDistance)
                    Internal_SetTreeBillboardDistance(nativeInstance, m_TreeBillboardDistance);
                return m_TreeBillboardDistance;
            }
            set
            {
                m_TreeBillboardDistance = value;
                Internal_SetTreeBillboardDistance(nativeInstance, value);
            }
        }

        public float treeCrossFadeLength
        {
            get
            {
                if (Internal_GetTreeCrossFadeLength(nativeInstance) != m_TreeCrossFadeLength)
                    Internal_SetTreeCrossFadeLength(nativeInstance, m_TreeCrossFadeLength);
                return m_TreeCrossFadeLength;
            }
            set
            {
                m_TreeCrossFadeLength = value;
                Internal_SetTreeCrossFadeLength(nativeInstance, value);
            }
        }

        public int treeMaximumFullLODCount
        {
            get
            {
                if (Internal_GetTreeMaximumFullLODCount(nativeInstance) != m_TreeMaximumFullLODCount)
                    Internal_SetTreeMaximumFullLODCount(nativeInstance, m_TreeMaximumFullLODCount);
                return m_TreeMaximumFullLODCount;
            }
            set
            {
                m_TreeMaximumFullLODCount = value;
                Internal_SetTreeMaximumFullLODCount(nativeInstance, value);
            }
        }

        public float detailObjectDistance
        {
            get
            {
                if (Internal_GetDetailObjectDistance(nativeInstance) != m_DetailObjectDistance)
                    Internal_SetDetailObjectDistance(nativeInstance, m_DetailObjectDistance);
                return m_DetailObjectDistance;
            }
            set
            {
                m_DetailObjectDistance = value;
                Internal_SetDetailObjectDistance(nativeInstance, value);
            }
        }

        // The native terrain keeps it in 0..1; the field keeps what was set.
        public float detailObjectDensity
        {
            get
            {
                if (Internal_GetDetailObjectDensity(nativeInstance) != m_DetailObjectDensity)
                    Internal_SetDetailObjectDensity(nativeInstance, m_DetailObjectDensity);
                return m_DetailObjectDensity;
            }
            set
            {
                m_DetailObjectDensity = value;
                Internal_SetDetailObjectDensity(nativeInstance, value);
            }
        }

        public float heightmapPixelError
        {
            get
            {
                if (Internal_GetHeightmapPixelError(nativeInstance) != m_HeightmapPixelError)
                    Internal_SetHeightmapPixelError(nativeInstance, m_HeightmapPixelError);
                return m_HeightmapPixelError;
            }
            set
            {
                m_HeightmapPixelError = value;
                Internal_SetHeightmapPixelError(nativeInstance, value);
            }
        }

        public int heightmapMaximumLOD
        {
            get
            {
                if (Internal_GetHeightmapMaximumLOD(nativeInstance) != m_HeightmapMaximumLOD)
                    Internal_SetHeightmapMaximumLOD(nativeInstance, m_HeightmapMaximumLOD);
                return m_HeightmapMaximumLOD;
            }
            set
            {
                m_HeightmapMaximumLOD = value;
                Internal_SetHeightmapMaximumLOD(nativeInstance, value);
            }
        }

        public float basemapDistance
        {
            get
            {
                if (Internal_GetBasemapDistance(nativeInstance) != m_BasemapDistance)
                    Internal_SetBasemapDistance(nativeInstance, m_BasemapDistance);
                return m_BasemapDistance;
            }
            set
            {
                m_BasemapDistance = value;
                Internal_SetBasemapDistance(nativeInstance, value);
            }
        }

        public float basemapDistanceAlias
        {
            get { return basemapDistance; }
            set { basemapDistance = value; }
        }

        public int lightmapIndex
        {
            get
            {
                if (Internal_GetLightmapIndex(nativeInstance) != m_LightmapIndex)
                    Internal_SetLightmapIndex(nativeInstance, m_LightmapIndex);
                return m_LightmapIndex;
            }
            set
            {
                m_LightmapIndex = value;
                Internal_SetLightmapIndex(nativeInstance, value);
            }
        }

        public void AssignLightmapIndex(int value) { lightmapIndex = value; }

        public void OffsetLightmapIndex(int offset) { lightmapIndex = lightmapIndex + offset; }

        public int lightmapSize
        {
            get
            {
                if (Internal_GetLightmapSize(nativeInstance) != m_LightmapSize)
                    Internal_SetLightmapSize(nativeInstance, m_LightmapSize);
                return m_LightmapSize;
            }
            set
            {
                m_LightmapSize = value;
                Internal_SetLightmapSize(nativeInstance, value);
            }
        }

        public bool castShadows
        {
            get
            {
                if (Internal_GetCastShadows(nativeInstance) != m_CastShadows)
                    Internal_SetCastShadows(nativeInstance, m_CastShadows);
                return m_CastShadows;
            }
            set
            {
                m_CastShadows = value;
                Internal_SetCastShadows(nativeInstance, value);
            }
        }

        public Material materialTemplate
        {
            get
            {
                if (Internal_GetMaterialTemplate(nativeInstance) != m_MaterialTemplate)
                    Internal_SetMaterialTemplate(nativeInstance, m_MaterialTemplate);
                return m_MaterialTemplate;
            }
            set
            {
                m_MaterialTemplate = value;
                Internal_SetMaterialTemplate(nativeInstance, value);
            }
        }

        public bool drawTreesAndFoliage
        {
            get
            {
                if (Internal_GetDrawTreesAndFoliage(nativeInstance) != m_DrawTreesAndFoliage)
                    Internal_SetDrawTreesAndFoliage(nativeInstance, m_DrawTreesAndFoliage);
                return m_DrawTreesAndFoliage;
            }
            set
            {
                m_DrawTreesAndFoliage = value;
                Internal_SetDrawTreesAndFoliage(nativeInstance, value);
            }
        }

        public bool collectDetailPatches
        {
            get
            {
                if (Internal_GetCollectDetailPatches(nativeInstance) != m_CollectDetailPatches)
                    Internal_SetCollectDetailPatches(nativeInstance, m_CollectDetailPatches);
                return m_CollectDetailPatches;
            }
            set
            {
                m_CollectDetailPatches = value;
                Internal_SetCollectDetailPatches(nativeInstance, value);
            }
        }

        // The terrain's height under a world position, in world units above the terrain's base.
        public float SampleHeight(Vector3 worldPosition) { return Internal_SampleHeight(nativeInstance, worldPosition); }

        float Internal_SampleHeight(IntPtr instance, Vector3 worldPosition)
        {
            return INTERNAL_CALL_Internal_SampleHeight(this, instance, ref worldPosition);
        }

        public void ApplyDelayedHeightmapModification() { Internal_ApplyDelayedHeightmapModification(nativeInstance); }

        public void AddTreeInstance(TreeInstance instance) { Internal_AddTreeInstance(nativeInstance, instance); }

        void Internal_AddTreeInstance(IntPtr instance, TreeInstance tree)
        {
            INTERNAL_CALL_Internal_AddTreeInstance(this, instance, ref tree);
        }

        // Terrains at the four borders, for stitched levels of detail; null: none.
        public void SetNeighbors(Terrain left, Terrain top, Terrain right, Terrain bottom)
        {
            Internal_SetNeighbors(nativeInstance, left != null ? left.nativeInstance : IntPtr.Zero,
                                  top != null ? top.nativeInstance : IntPtr.Zero,
                                  right != null ? right.nativeInstance : IntPtr.Zero,
                                  bottom != null ? bottom.nativeInstance : IntPtr.Zero);
        }

        public Vector3 GetPosition() { return Internal_GetPosition(nativeInstance); }

        public void Flush() { Internal_Flush(nativeInstance); }

        public void RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            Internal_RemoveTrees(nativeInstance, position, radius, prototypeIndex);
        }

        void Internal_RemoveTrees(IntPtr instance, Vector2 position, float radius, int prototypeIndex)
        {
            INTERNAL_CALL_Internal_RemoveTrees(this, instance, ref position, radius, prototypeIndex);
        }

        public static extern Terrain activeTerrain
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern Terrain[] activeTerrains
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        // A static game object with a terrain and a terrain collider on the data, enabled.
        public static GameObject CreateTerrainGameObject(TerrainData assignTerrain)
        {
            GameObject gameObject = new GameObject("Terrain", typeof(Terrain), typeof(TerrainCollider));
            gameObject.isStatic = true;
            Terrain terrain = gameObject.GetComponent(typeof(Terrain)) as Terrain;
            TerrainCollider collider = gameObject.GetComponent(typeof(TerrainCollider)) as TerrainCollider;
            collider.terrainData = assignTerrain;
            terrain.terrainData = assignTerrain;
            terrain.OnEnable();
            return gameObject;
        }

        // Re-enables every active terrain whose data no longer lists it as a user, and disables those
        // without data.
        public static void RefreshActiveTerrains()
        {
            List<Terrain> terrains = new List<Terrain>(activeTerrains);
            using (List<Terrain>.Enumerator terrain = terrains.GetEnumerator())
            {
                while (terrain.MoveNext())
                {
                    Terrain current = terrain.Current;
                    TerrainData data = current.terrainData;
                    if (data == null)
                    {
                        current.OnDisable();
                    }
                    else if (!data.HasUser(current.gameObject))
                    {
                        current.OnDisable();
                        current.OnEnable();
                    }
                }
            }
        }

        void OnEnable() { Internal_OnEnable(nativeInstance); }

        void OnDisable() { Internal_OnDisable(nativeInstance); }

        void OnDestroy()
        {
            OnDisable();
            Cleanup(m_TerrainInstance);
            m_TerrainInstance = IntPtr.Zero;
        }

        void OnTerrainChanged(TerrainChangedFlags flags) { Internal_OnTerrainChanged(nativeInstance, flags); }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void MakeSureObjectIsAlive();
        [MethodImpl(MethodImplOptions.InternalCall)] extern IntPtr Construct();
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Cleanup(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern int GetEditorRenderFlags(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void SetEditorRenderFlags(IntPtr terrainInstance, int flags);
        [MethodImpl(MethodImplOptions.InternalCall)] extern TerrainData Internal_GetTerrainData(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetTerrainData(IntPtr terrainInstance, TerrainData data);
        [MethodImpl(MethodImplOptions.InternalCall)] extern float Internal_GetTreeDistance(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_SetTreeDistance(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetTreeBillboardDistance(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetTreeBillboardDistance(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetTreeCrossFadeLength(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetTreeCrossFadeLength(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern int Internal_GetTreeMaximumFullLODCount(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetTreeMaximumFullLODCount(IntPtr terrainInstance, int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetDetailObjectDistance(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetDetailObjectDistance(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetDetailObjectDensity(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetDetailObjectDensity(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetHeightmapPixelError(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetHeightmapPixelError(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern int Internal_GetHeightmapMaximumLOD(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetHeightmapMaximumLOD(IntPtr terrainInstance, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern float Internal_GetBasemapDistance(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetBasemapDistance(IntPtr terrainInstance, float value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern int Internal_GetLightmapIndex(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_SetLightmapIndex(IntPtr terrainInstance, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern int Internal_GetLightmapSize(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_SetLightmapSize(IntPtr terrainInstance, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern bool Internal_GetCastShadows(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_SetCastShadows(IntPtr terrainInstance, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern Material Internal_GetMaterialTemplate(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetMaterialTemplate(IntPtr terrainInstance, Material material);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern bool Internal_GetDrawTreesAndFoliage(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetDrawTreesAndFoliage(IntPtr terrainInstance, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern bool Internal_GetCollectDetailPatches(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetCollectDetailPatches(IntPtr terrainInstance, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float INTERNAL_CALL_Internal_SampleHeight(Terrain self, IntPtr terrainInstance,
                                                                ref Vector3 worldPosition);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_ApplyDelayedHeightmapModification(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_AddTreeInstance(Terrain self, IntPtr terrainInstance,
                                                                  ref TreeInstance tree);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetNeighbors(IntPtr terrainInstance, IntPtr left, IntPtr top, IntPtr right,
                                          IntPtr bottom);
        [MethodImpl(MethodImplOptions.InternalCall)] extern Vector3 Internal_GetPosition(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_Flush(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_RemoveTrees(Terrain self, IntPtr terrainInstance,
                                                              ref Vector2 position, float radius, int prototypeIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_OnTerrainChanged(IntPtr terrainInstance, TerrainChangedFlags flags);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_OnEnable(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_OnDisable(IntPtr terrainInstance);
    }
}
