// One accelerometer sample in the older shape: the acceleration in g and the seconds since the one before.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct iPhoneAccelerationEvent
    {
        Vector3 m_Acceleration;
        float m_TimeDelta;

        public Vector3 acceleration { get { return m_Acceleration; } }
        public float deltaTime { get { return m_TimeDelta; } }

        // The name of older scripts.
        public float timeDelta { get { return m_TimeDelta; } }
    }
}
