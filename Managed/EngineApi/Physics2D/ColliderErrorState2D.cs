namespace NorvoEngine
{
    // Why a 2D collider has fewer shapes than its geometry asks for.
    public enum ColliderErrorState2D
    {
        None = 0,
        // Nothing could be built: a box of no area, an edge of fewer than two usable points.
        NoShapes = 1,
        // Some of a polygon's pieces were too small and were dropped.
        RemovedShapes = 2
    }
}
