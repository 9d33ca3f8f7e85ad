// A component that sets rect sizes and positions, one axis at a time (horizontal first).
namespace NorvoEngine.UI
{
    public interface ILayoutDriver
    {
        void DriveHorizontal();
        void DriveVertical();
    }
}
