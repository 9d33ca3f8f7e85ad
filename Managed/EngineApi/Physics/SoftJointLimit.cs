using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // A limit with bounce and a spring: degrees for angular limits, metres for linear ones.
    [StructLayout(LayoutKind.Sequential)]
    public struct SoftJointLimit
    {
        float m_Limit;
        float m_Bounciness;
        float m_Spring;
        float m_Damper;

        public float limit { get { return m_Limit; } set { m_Limit = value; } }
        public float bounciness { get { return m_Bounciness; } set { m_Bounciness = value; } }
        // The older spelling of bounciness; the same field.
        public float bouncyness { get { return m_Bounciness; } set { m_Bounciness = value; } }
        public float spring { get { return m_Spring; } set { m_Spring = value; } }
        public float damper { get { return m_Damper; } set { m_Damper = value; } }
    }
}
