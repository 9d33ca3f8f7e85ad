namespace NorvoEngine
{
    // Where a canvas shows its UI: over the screen after every camera, on a plane in front of one camera, or
    // as an object in the scene.
    public enum CanvasRenderMode
    {
        Overlay = 0,
        Camera = 1,
        World = 2,
    }
}
