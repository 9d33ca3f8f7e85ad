namespace NorvoEngine
{
    // The physics kit's motions of one degree of freedom.
    public enum ConfigurableJointMotion
    {
        Locked = 0,
        Limited = 1,
        Free = 2,
    }
}
