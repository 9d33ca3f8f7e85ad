// The four looks of an interactive widget.
namespace NorvoEngine.UI
{
    public enum VisualState
    {
        Idle = 0,
        Hovered = 1,
        Pushed = 2,
        Unavailable = 3,
    }
}
