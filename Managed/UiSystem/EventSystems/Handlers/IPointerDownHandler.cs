namespace NorvoEngine.EventSystems
{
    public interface IPointerDownHandler : IEventSystemHandler
    {
        void OnPointerPressed(PointerEventData eventData);
    }
}
