namespace NorvoEngine
{
    public enum AnimatorUpdateMode
    {
        Normal = 0,
        AnimatePhysics = 1, // evaluated in the physics step with the fixed delta time
        UnscaledTime = 2
    }
}
