// A texture layer a terrain paints, tiled every `tileSize` world units from `tileOffset`.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class SplatPrototype
    {
        internal Texture2D m_Texture;
        internal Texture2D m_NormalMap;
        internal Vector2 m_TileSize = new Vector2(15, 15);
        internal Vector2 m_TileOffset = new Vector2(0, 0);

        public Texture2D texture
        {
            get { return m_Texture; }
            set { m_Texture = value; }
        }

        public Texture2D normalMap
        {
            get { return m_NormalMap; }
            set { m_NormalMap = value; }
        }

        public Vector2 tileSize
        {
            get { return m_TileSize; }
            set { m_TileSize = value; }
        }

        public Vector2 tileOffset
        {
            get { return m_TileOffset; }
            set { m_TileOffset = value; }
        }
    }
}
