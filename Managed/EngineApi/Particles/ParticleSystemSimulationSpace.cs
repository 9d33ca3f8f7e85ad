namespace NorvoEngine
{
    // Where a particle system's particles live: in its transform's space or in the world.
    public enum ParticleSystemSimulationSpace
    {
        Local = 0,
        World = 1,
    }
}
