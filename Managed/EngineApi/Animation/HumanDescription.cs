using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // What the avatar builder needs besides the hierarchy: the human bone map, the rig's reference
    // transforms, and the twist, stretch and feet-spacing settings.
    [StructLayout(LayoutKind.Sequential)]
    public struct HumanDescription
    {
        public HumanBone[] human;
        public SkeletonBone[] skeleton;
        float m_ArmTwist;
        float m_ForeArmTwist;
        float m_UpperLegTwist;
        float m_LegTwist;
        float m_ArmStretch;
        float m_LegStretch;
        float m_FeetSpacing;

        public float upperArmTwist { get { return m_ArmTwist; } set { m_ArmTwist = value; } }
        public float lowerArmTwist { get { return m_ForeArmTwist; } set { m_ForeArmTwist = value; } }
        public float upperLegTwist { get { return m_UpperLegTwist; } set { m_UpperLegTwist = value; } }
        public float lowerLegTwist { get { return m_LegTwist; } set { m_LegTwist = value; } }
        public float armStretch { get { return m_ArmStretch; } set { m_ArmStretch = value; } }
        public float legStretch { get { return m_LegStretch; } set { m_LegStretch = value; } }
        public float feetSpacing { get { return m_FeetSpacing; } set { m_FeetSpacing = value; } }
    }
}
