namespace NorvoEngine.EventSystems
{
    public interface IDropHandler : IEventSystemHandler
    {
        void OnDropped(PointerEventData eventData);
    }
}
