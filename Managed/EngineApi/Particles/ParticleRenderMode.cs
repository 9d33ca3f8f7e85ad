namespace NorvoEngine
{
    // How a legacy particle renderer draws each particle.
    public enum ParticleRenderMode
    {
        Billboard = 0,
        Stretch = 3,
        SortedBillboard = 2,
        HorizontalBillboard = 4,
        VerticalBillboard = 5,
    }
}
