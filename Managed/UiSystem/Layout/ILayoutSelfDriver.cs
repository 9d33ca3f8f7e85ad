// Marks a driver that sizes its own rect: on a rect it drives before the other drivers there.
namespace NorvoEngine.UI
{
    public interface ILayoutSelfDriver
    {
    }
}
