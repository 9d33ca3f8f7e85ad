// One live particle as it crosses to and from the native system (84 bytes); rotations are stored
// in radians and shown in degrees.
using System;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public sealed partial class ParticleSystem
    {
        [StructLayout(LayoutKind.Sequential)]
        public struct Particle
        {
            // Internal for the game's loops over many particles, which move it in place.
            internal Vector3 m_Position;
            Vector3 m_Velocity;
            Vector3 m_AnimatedVelocity; // the native simulation's
            Vector3 m_AxisOfRotation;
            float m_Rotation;
            float m_AngularVelocity;
            float m_Size;
            Color32 m_Color;
            uint m_RandomSeed;
            float m_Lifetime;
            float m_StartLifetime;
            float m_EmitAccumulator0; // the native simulation's
            float m_EmitAccumulator1;

            public Vector3 position { get { return m_Position; } set { m_Position = value; } }
            public Vector3 velocity { get { return m_Velocity; } set { m_Velocity = value; } }
            public float lifetime { get { return m_Lifetime; } set { m_Lifetime = value; } }
            public float startLifetime { get { return m_StartLifetime; } set { m_StartLifetime = value; } }
            public float size { get { return m_Size; } set { m_Size = value; } }
            public Vector3 axisOfRotation { get { return m_AxisOfRotation; } set { m_AxisOfRotation = value; } }
            // Degrees.
            public float rotation
            {
                get { return m_Rotation * 57.29578f; }
                set { m_Rotation = value * 0.0174532924f; }
            }
            // Degrees per second.
            public float angularVelocity
            {
                get { return m_AngularVelocity * 57.29578f; }
                set { m_AngularVelocity = value * 0.0174532924f; }
            }
            public Color32 color { get { return m_Color; } set { m_Color = value; } }
            public uint randomSeed { get { return m_RandomSeed; } set { m_RandomSeed = value; } }
            // The seed's bits read as a float.
            public float randomValue
            {
                get { return BitConverter.ToSingle(BitConverter.GetBytes(m_RandomSeed), 0); }
                set { m_RandomSeed = BitConverter.ToUInt32(BitConverter.GetBytes(value), 0); }
            }
        }
    }
}
