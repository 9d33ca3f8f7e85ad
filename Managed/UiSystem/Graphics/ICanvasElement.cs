// Something the canvas rebuild registry rebuilds once per frame, before the canvases draw.
namespace NorvoEngine.UI
{
    public interface ICanvasElement
    {
        void Rebuild(CanvasRebuildStage executing);

        Transform transform { get; }

        // True once the element's engine object is gone: the registry drops it unasked.
        bool IsDestroyed();
    }
}
