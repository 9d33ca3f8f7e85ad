using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // Degrees; the engine stores them as given and hands Box2D the smaller first.
    [StructLayout(LayoutKind.Sequential)]
    public struct JointAngleLimits2D
    {
        float m_LowerAngle;
        float m_UpperAngle;

        public float min { get { return m_LowerAngle; } set { m_LowerAngle = value; } }
        public float max { get { return m_UpperAngle; } set { m_UpperAngle = value; } }
    }
}
