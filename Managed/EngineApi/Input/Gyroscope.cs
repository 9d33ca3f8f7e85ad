// The device's gyroscope and device-motion readings, sampled once per frame.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Gyroscope
    {
        readonly int m_GyroIndex;

        internal Gyroscope(int index) { m_GyroIndex = index; }

        public Vector3 rotationRate { get { Vector3 v; rotationRate_Internal(m_GyroIndex, out v); return v; } }
        public Vector3 rotationRateUnbiased
        {
            get { Vector3 v; rotationRateUnbiased_Internal(m_GyroIndex, out v); return v; }
        }
        public Vector3 gravity { get { Vector3 v; gravity_Internal(m_GyroIndex, out v); return v; } }
        public Vector3 userAcceleration { get { Vector3 v; userAcceleration_Internal(m_GyroIndex, out v); return v; } }
        public Quaternion attitude { get { Quaternion q; attitude_Internal(m_GyroIndex, out q); return q; } }

        public bool enabled
        {
            get { return getEnabled_Internal(m_GyroIndex); }
            set { setEnabled_Internal(m_GyroIndex, value); }
        }

        // Seconds between samples.
        public float updateInterval
        {
            get { return getUpdateInterval_Internal(m_GyroIndex); }
            set { setUpdateInterval_Internal(m_GyroIndex, value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern void rotationRate_Internal(int idx, out Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void rotationRateUnbiased_Internal(int idx, out Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void gravity_Internal(int idx, out Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void userAcceleration_Internal(int idx, out Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void attitude_Internal(int idx, out Quaternion q);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool getEnabled_Internal(int idx);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void setEnabled_Internal(int idx, bool enabled);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern float getUpdateInterval_Internal(int idx);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void setUpdateInterval_Internal(int idx, float interval);
    }
}
