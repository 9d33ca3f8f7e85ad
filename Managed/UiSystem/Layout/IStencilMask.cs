// A component that clips the mask-aware graphics below it in the hierarchy.
namespace NorvoEngine.UI
{
    public interface IStencilMask
    {
        bool IsMaskActive();
    }
}
