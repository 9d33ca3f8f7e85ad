namespace NorvoEngine
{
    public enum AnimatorCullingMode
    {
        AlwaysAnimate = 0,
        BasedOnRenderers = 1 // the pose is written only while one of its renderers is visible
    }
}
