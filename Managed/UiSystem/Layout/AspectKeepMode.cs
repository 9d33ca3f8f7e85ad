// How an aspect ratio keeper sizes its rect.
namespace NorvoEngine.UI
{
    public enum AspectKeepMode
    {
        NoKeep = 0,
        WidthDrivesHeight = 1,
        HeightDrivesWidth = 2,
        FitInsideParent = 3,
        CoverParent = 4,
    }
}
