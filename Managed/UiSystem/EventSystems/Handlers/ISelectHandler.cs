namespace NorvoEngine.EventSystems
{
    public interface ISelectHandler : IEventSystemHandler
    {
        void OnSelected(BaseEventData eventData);
    }
}
