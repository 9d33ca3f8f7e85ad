// A terrain in a scene: the behaviour that holds the native terrain of its game object, made on first
// use and destroyed with the behaviour. So far the members scenes need (its data, enabling, disabling
// and the data's change notice), the enabled terrains, the detail density and the material template.
using System;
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
        // in every engine assembly; scripts use terrainData.
        public TerrainData m_TerrainData;
        // Beyond this distance from the camera (metres) patches show the base map.
        public float m_BasemapDistance = 1000;
        // Its shader and that shader's dependencies draw the terrain; none takes the built-in ones.
        public Material m_MaterialTemplate;

        IntPtr m_TerrainInstance;

        // The native terrain, made with the serialized data on first use.
        IntPtr InstanceObject
        {
            get
            {
                if (m_TerrainInstance == IntPtr.Zero)
                {
                    MakeSureObjectIsAlive();
                    m_TerrainInstance = Construct();
                    Internal_SetTerrainData(m_TerrainInstance, m_TerrainData);
                    Internal_SetBasemapDistance(m_TerrainInstance, m_BasemapDistance);
                    Internal_SetMaterialTemplate(m_TerrainInstance, m_MaterialTemplate);
                }
                return m_TerrainInstance;
            }
        }

        public TerrainData terrainData
        {
            get { return Internal_GetTerrainData(InstanceObject); }
            set
            {
                m_TerrainData = value;
                Internal_SetTerrainData(InstanceObject, value);
            }
        }

        // Kept in 0..1.
        public float detailObjectDensity
        {
            get { return Internal_GetDetailObjectDensity(InstanceObject); }
            set { Internal_SetDetailObjectDensity(InstanceObject, value); }
        }

        public Material materialTemplate
        {
            get { return Internal_GetMaterialTemplate(InstanceObject); }
            set
            {
                m_MaterialTemplate = value;
                Internal_SetMaterialTemplate(InstanceObject, value);
            }
        }

        public static extern Terrain activeTerrain
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern Terrain[] activeTerrains
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        void OnEnable() { Internal_OnEnable(InstanceObject); }

        void OnDisable() { Internal_OnDisable(InstanceObject); }

        void OnDestroy()
        {
            if (m_TerrainInstance == IntPtr.Zero)
                return;
            Cleanup(m_TerrainInstance);
            m_TerrainInstance = IntPtr.Zero;
        }

        void OnTerrainChanged(TerrainChangedFlags flags) { Internal_OnTerrainChanged(InstanceObject, flags); }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void MakeSureObjectIsAlive();
        [MethodImpl(MethodImplOptions.InternalCall)] extern IntPtr Construct();
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Cleanup(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern TerrainData Internal_GetTerrainData(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetTerrainData(IntPtr terrainInstance, TerrainData data);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetBasemapDistance(IntPtr terrainInstance, float distance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern float Internal_GetDetailObjectDensity(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetDetailObjectDensity(IntPtr terrainInstance, float density);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Material Internal_GetMaterialTemplate(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetMaterialTemplate(IntPtr terrainInstance, Material material);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_OnEnable(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_OnDisable(IntPtr terrainInstance);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_OnTerrainChanged(IntPtr terrainInstance, TerrainChangedFlags flags);
    }
}
