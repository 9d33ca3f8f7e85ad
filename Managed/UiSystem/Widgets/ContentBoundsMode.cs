// How a scroll area keeps its content inside the view: not at all, by an elastic spring, or by clamping.
namespace NorvoEngine.UI
{
    public enum ContentBoundsMode
    {
        Free = 0,
        Springy = 1,
        Hard = 2,
    }
}
