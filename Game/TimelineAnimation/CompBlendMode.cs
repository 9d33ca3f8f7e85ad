namespace TimelineAnimation
{
    // The blend attribute of a layer names one of these members. Add (1) draws with the owner's blend
    // shader; every other mode with its default shader.
    public enum CompBlendMode
    {
        Normal = 0,
        Add = 1,
        Multiply = 2,
        Screen = 3,
    }
}
