namespace NorvoEngine.EventSystems
{
    public interface IPointerEnterHandler : IEventSystemHandler
    {
        void OnPointerEntered(PointerEventData eventData);
    }
}
