namespace NorvoEngine.EventSystems
{
    public interface IDragHandler : IEventSystemHandler
    {
        void OnDragged(PointerEventData eventData);
    }
}
