namespace TimelineAnimation
{
    public enum CompLayerKind
    {
        Composition = 0,
        Footage = 1,
    }
}
