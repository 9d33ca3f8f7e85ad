namespace NorvoEngine.EventSystems
{
    public interface IDeselectHandler : IEventSystemHandler
    {
        void OnDeselected(BaseEventData eventData);
    }
}
