// A value a tween runner plays: told each frame how far along it is, it applies itself there.
namespace NorvoEngine.UI
{
    public interface ITweenableValue
    {
        // fraction runs 0..1.
        void SetProgress(float fraction);

        // Advance by unscaled time rather than by the scaled frame time.
        bool useUnscaledTime { get; }

        // Seconds.
        float duration { get; }

        // Whether applying the value reaches anything.
        bool HasTarget();
    }
}
