// How a screen of another shape than the reference resolution is matched.
namespace NorvoEngine.UI
{
    public enum ScreenMatchRule
    {
        BlendWidthHeight = 0,
        ExpandToFit = 1,
        ShrinkToFit = 2,
    }
}
