namespace NorvoEngine.EventSystems
{
    public interface IInitializePotentialDragHandler : IEventSystemHandler
    {
        void OnDragCandidate(PointerEventData eventData);
    }
}
