// One tree a terrain places: where, how large, its tint, and which prototype it is. The colours are
// kept as bytes, so a colour read back is the written one clamped and truncated to 1/255 steps.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct TreeInstance
    {
        Vector3 m_Position; // normalised to the terrain's size
        float m_WidthScale;
        float m_HeightScale;
        Color32 m_Color;
        Color32 m_LightmapColor;
        int m_Index;
        float m_TemporaryDistance;

        public Vector3 position
        {
            get { return m_Position; }
            set { m_Position = value; }
        }

        public float widthScale
        {
            get { return m_WidthScale; }
            set { m_WidthScale = value; }
        }

        public float heightScale
        {
            get { return m_HeightScale; }
            set { m_HeightScale = value; }
        }

        public Color color
        {
            get { return m_Color; }
            set { m_Color = value; }
        }

        public Color lightmapColor
        {
            get { return m_LightmapColor; }
            set { m_LightmapColor = value; }
        }

        public int index
        {
            get { return m_Index; }
            set { m_Index = value; }
        }

        public float temporaryDistance
        {
            get { return m_TemporaryDistance; }
            set { m_TemporaryDistance = value; }
        }
    }
}
