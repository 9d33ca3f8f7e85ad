namespace NorvoEngine.EventSystems
{
    public interface IPointerClickHandler : IEventSystemHandler
    {
        void OnPointerClicked(PointerEventData eventData);
    }
}
