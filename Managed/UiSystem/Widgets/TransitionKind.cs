// How a widget shows its visual state.
namespace NorvoEngine.UI
{
    public enum TransitionKind
    {
        NoVisual = 0,
        Tint = 1,
        SwapSprite = 2,
        AnimatorTrigger = 3,
    }
}
