using System.Collections;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // What a collision message tells the receiving script about the other side. The engine writes the
    // fields in this order.
    [StructLayout(LayoutKind.Sequential)]
    public class Collision : IEnumerable
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;

        public Vector3 relativeVelocity { get { return m_RelativeVelocity; } }
        public Rigidbody rigidbody { get { return m_Rigidbody; } }
        public Collider collider { get { return m_Collider; } }
        public Transform transform { get { return rigidbody != null ? rigidbody.transform : collider.transform; } }
        public GameObject gameObject { get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; } }
        public ContactPoint[] contacts { get { return m_Contacts; } }

        public IEnumerator GetEnumerator() { return contacts.GetEnumerator(); }
    }
}
