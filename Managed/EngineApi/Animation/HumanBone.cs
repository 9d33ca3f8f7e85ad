using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // Which transform (boneName) plays which human bone (humanName, a HumanTrait.BoneName).
    [StructLayout(LayoutKind.Sequential)]
    public struct HumanBone
    {
        string m_BoneName;
        string m_HumanName;
        public HumanLimit limit;

        public string boneName { get { return m_BoneName; } set { m_BoneName = value; } }
        public string humanName { get { return m_HumanName; } set { m_HumanName = value; } }
    }
}
