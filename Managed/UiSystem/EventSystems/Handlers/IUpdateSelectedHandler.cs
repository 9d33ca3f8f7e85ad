namespace NorvoEngine.EventSystems
{
    public interface IUpdateSelectedHandler : IEventSystemHandler
    {
        void OnSelectedTick(BaseEventData eventData);
    }
}
