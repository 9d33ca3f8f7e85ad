// Told when a mask above it was enabled, disabled or changed its graphic.
namespace NorvoEngine.UI
{
    public interface IMaskStateListener
    {
        void OnMaskStateChanged();
    }
}
