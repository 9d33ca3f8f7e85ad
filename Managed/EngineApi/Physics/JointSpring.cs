using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // A spring towards targetPosition (degrees for a hinge, metres for a wheel's suspension).
    [StructLayout(LayoutKind.Sequential)]
    public struct JointSpring
    {
        public float spring;
        public float damper;
        public float targetPosition;
    }
}
