// Where a particle hit a collider (40 bytes, filled by GetCollisionEvents).
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public sealed partial class ParticleSystem
    {
        [StructLayout(LayoutKind.Sequential)]
        public struct CollisionEvent
        {
            Vector3 m_Intersection;
            Vector3 m_Normal;
            Vector3 m_Velocity;
            int m_ColliderInstanceID;

            public Vector3 intersection { get { return m_Intersection; } }
            public Vector3 normal { get { return m_Normal; } }
            public Vector3 velocity { get { return m_Velocity; } }
            public Collider collider { get { return InstanceIDToCollider(m_ColliderInstanceID); } }
        }
    }
}
