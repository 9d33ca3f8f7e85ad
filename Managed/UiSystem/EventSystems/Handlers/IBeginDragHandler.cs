namespace NorvoEngine.EventSystems
{
    public interface IBeginDragHandler : IEventSystemHandler
    {
        void OnDragStarted(PointerEventData eventData);
    }
}
