namespace NorvoEngine.EventSystems
{
    public interface IPointerExitHandler : IEventSystemHandler
    {
        void OnPointerExited(PointerEventData eventData);
    }
}
