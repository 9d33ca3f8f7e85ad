// The stages of a rebuild run, in the order they run: three over the layout queue, two over the graphic queue.
namespace NorvoEngine.UI
{
    public enum CanvasRebuildStage
    {
        BeforeLayout = 0,
        Layout = 1,
        AfterLayout = 2,
        BeforeRender = 3,
        LastBeforeRender = 4,
    }
}
