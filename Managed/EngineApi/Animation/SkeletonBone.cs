using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // A transform of the rig by name with its reference local placement.
    [StructLayout(LayoutKind.Sequential)]
    public struct SkeletonBone
    {
        public string name;
        public Vector3 position;
        public Quaternion rotation;
        public Vector3 scale;
        public int transformModified;
    }
}
