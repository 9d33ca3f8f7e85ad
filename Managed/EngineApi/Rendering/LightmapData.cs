// One entry of the scene's lightmaps: the far (or only) lightmap and the near one of dual lightmaps.
namespace NorvoEngine
{
    public sealed class LightmapData
    {
        // Read and written by the engine by these names, in this order.
        internal Texture2D m_Lightmap;
        internal Texture2D m_IndirectLightmap;

        public Texture2D lightmapFar { get { return m_Lightmap; } set { m_Lightmap = value; } }
        public Texture2D lightmapNear { get { return m_IndirectLightmap; } set { m_IndirectLightmap = value; } }
    }
}
