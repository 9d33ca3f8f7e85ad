namespace NorvoEngine.EventSystems
{
    public interface ISubmitHandler : IEventSystemHandler
    {
        void OnSubmitted(BaseEventData eventData);
    }
}
