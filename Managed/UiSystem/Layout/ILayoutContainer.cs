// Marks a driver that arranges its children: a change below it lays out from here.
namespace NorvoEngine.UI
{
    public interface ILayoutContainer
    {
    }
}
