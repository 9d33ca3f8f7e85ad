// The mark of every UI event handler: a component handles an event by implementing its interface.
namespace NorvoEngine.EventSystems
{
    public interface IEventSystemHandler
    {
    }
}
