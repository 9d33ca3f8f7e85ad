// A kind of tree a terrain places: the prefab it instantiates and how much the wind bends it.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TreePrototype
    {
        internal GameObject m_Prefab;
        internal float m_BendFactor;

        public GameObject prefab
        {
            get { return m_Prefab; }
            set { m_Prefab = value; }
        }

        public float bendFactor
        {
            get { return m_BendFactor; }
            set { m_BendFactor = value; }
        }
    }
}
