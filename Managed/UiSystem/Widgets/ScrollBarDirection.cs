// Which way a scroll position bar's value grows; right-to-left and top-to-bottom are reversed.
namespace NorvoEngine.UI
{
    public enum ScrollBarDirection
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    }
}
