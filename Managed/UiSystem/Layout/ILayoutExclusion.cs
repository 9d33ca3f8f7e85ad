// A component that can take its rect out of the parent container's arrangement.
namespace NorvoEngine.UI
{
    public interface ILayoutExclusion
    {
        bool excludedFromLayout { get; }
    }
}
