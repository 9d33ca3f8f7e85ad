// One camera of the device, as WebCamTexture.devices lists them.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct WebCamDevice
    {
        // Filled by the engine; the layout is the native device entry's.
        internal string m_Name;
        internal int m_Flags;

        public string name { get { return m_Name; } }

        public bool isFrontFacing { get { return (m_Flags & 1) == 1; } }
    }
}
