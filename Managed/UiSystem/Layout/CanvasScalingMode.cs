// How a canvas scale adapter picks the canvas's scale factor.
namespace NorvoEngine.UI
{
    public enum CanvasScalingMode
    {
        FixedPixelSize = 0,
        ScaleWithScreen = 1,
        FixedPhysicalSize = 2,
    }
}
