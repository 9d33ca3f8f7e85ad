namespace NorvoEngine
{
    // The four limb goals of a humanoid's IK.
    public enum AvatarIKGoal
    {
        LeftFoot = 0,
        RightFoot = 1,
        LeftHand = 2,
        RightHand = 3
    }
}
