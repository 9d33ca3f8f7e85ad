// Whether a toggle's check graphic fades or switches at once.
namespace NorvoEngine.UI
{
    public enum ToggleFadeMode
    {
        NoFade = 0,
        FadeCheck = 1,
    }
}
