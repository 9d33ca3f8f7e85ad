// Told when a graphic on the same game object is enabled or disabled.
namespace NorvoEngine.UI
{
    public interface IGraphicStateListener
    {
        void OnGraphicStateChanged();
    }
}
