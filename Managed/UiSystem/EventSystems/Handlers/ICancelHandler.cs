namespace NorvoEngine.EventSystems
{
    public interface ICancelHandler : IEventSystemHandler
    {
        void OnCancelled(BaseEventData eventData);
    }
}
