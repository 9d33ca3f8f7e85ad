// A navigation move: the raw axes and the direction they resolve to.
namespace NorvoEngine.EventSystems
{
    public class MoveEventData : BaseEventData
    {
        public MoveEventData(EventSystem eventSystem) : base(eventSystem)
        {
            moveAxes = Vector2.zero;
            moveDirection = NavDirection.None;
        }

        public Vector2 moveAxes { get; set; }

        public NavDirection moveDirection { get; set; }
    }
}
