namespace NorvoEngine.EventSystems
{
    public interface IEndDragHandler : IEventSystemHandler
    {
        void OnDragEnded(PointerEventData eventData);
    }
}
