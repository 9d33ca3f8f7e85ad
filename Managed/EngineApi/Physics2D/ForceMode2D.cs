namespace NorvoEngine
{
    public enum ForceMode2D
    {
        // Added to the body's accumulated force, acting over the next step.
        Force = 0,
        // An immediate change of velocity, scaled by the inverse mass.
        Impulse = 1
    }
}
