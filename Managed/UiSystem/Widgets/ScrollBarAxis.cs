// The axis a scroll position bar runs along.
namespace NorvoEngine.UI
{
    public enum ScrollBarAxis
    {
        HorizontalAxis = 0,
        VerticalAxis = 1,
    }
}
