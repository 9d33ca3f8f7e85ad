// One entry of the scene's lightmaps: the lightmap, and the indirect one of dual lightmaps.
namespace NorvoEngine
{
    public sealed class LightmapData
    {
        // Read and written by the engine by these names, in this order.
        internal Texture2D m_Lightmap;
        internal Texture2D m_IndirectLightmap;

        public Texture2D lightmap { get { return m_Lightmap; } set { m_Lightmap = value; } }
        // A second name of lightmap, kept for scripts written against it.
        public Texture2D lightmapAlias { get { return m_Lightmap; } set { m_Lightmap = value; } }
        public Texture2D indirectLightmap { get { return m_IndirectLightmap; } set { m_IndirectLightmap = value; } }
    }
}
