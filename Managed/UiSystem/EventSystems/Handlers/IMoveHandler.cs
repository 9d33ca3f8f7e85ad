namespace NorvoEngine.EventSystems
{
    public interface IMoveHandler : IEventSystemHandler
    {
        void OnMoved(MoveEventData eventData);
    }
}
