using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // One contact point of a 2D collision message; the normal points into the receiver.
    [StructLayout(LayoutKind.Sequential)]
    public struct ContactPoint2D
    {
        internal Vector2 m_Point;
        internal Vector2 m_Normal;
        internal Collider2D m_Collider;
        internal Collider2D m_OtherCollider;

        public Vector2 point { get { return m_Point; } }
        public Vector2 normal { get { return m_Normal; } }
        // The other side's collider, as Collision2D.collider.
        public Collider2D collider { get { return m_Collider; } }
        // The receiver's own collider.
        public Collider2D otherCollider { get { return m_OtherCollider; } }
    }
}
