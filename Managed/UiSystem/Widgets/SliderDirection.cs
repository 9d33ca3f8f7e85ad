// Which way a value slider's fill grows. Right and left run along the horizontal axis, up and down along the
// vertical one; left and down are reversed (the lowest value sits at the far end).
namespace NorvoEngine.UI
{
    public enum SliderDirection
    {
        FillsRight = 0,
        FillsLeft = 1,
        FillsUp = 2,
        FillsDown = 3,
    }
}
