namespace NorvoEngine
{
    // Lets a canvas element say whether a screen point counts as hitting it.
    public interface ICanvasRaycastFilter
    {
        bool IsRaycastLocationValid(Vector2 screenPoint, Camera eventCamera);
    }
}
