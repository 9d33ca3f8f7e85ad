namespace NorvoEngine.EventSystems
{
    public interface IPointerUpHandler : IEventSystemHandler
    {
        void OnPointerReleased(PointerEventData eventData);
    }
}
