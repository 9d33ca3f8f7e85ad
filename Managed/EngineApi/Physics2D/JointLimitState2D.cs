namespace NorvoEngine
{
    // A joint limit as the solver sees it; Inactive while the joint is not simulated.
    public enum JointLimitState2D
    {
        Inactive = 0,
        LowerLimit = 1,
        UpperLimit = 2,
        EqualLimits = 3
    }
}
