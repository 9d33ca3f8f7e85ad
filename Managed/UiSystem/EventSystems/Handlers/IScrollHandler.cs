namespace NorvoEngine.EventSystems
{
    public interface IScrollHandler : IEventSystemHandler
    {
        void OnScrolled(PointerEventData eventData);
    }
}
