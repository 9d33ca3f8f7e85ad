using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    // A button: hover, press, release and click.
    public class ButtonRecorder : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                                  IPointerUpHandler, IPointerClickHandler
    {
        public void OnPointerEntered(PointerEventData eventData) { UiLog.Add(this, "enter"); }

        public void OnPointerExited(PointerEventData eventData) { UiLog.Add(this, "exit"); }

        public void OnPointerPressed(PointerEventData eventData) { UiLog.Add(this, "down"); }

        public void OnPointerReleased(PointerEventData eventData) { UiLog.Add(this, "up"); }

        public void OnPointerClicked(PointerEventData eventData) { UiLog.Add(this, "click " + eventData.clickCount); }
    }

    // A panel: hover only.
    public class PanelRecorder : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler
    {
        public void OnPointerEntered(PointerEventData eventData) { UiLog.Add(this, "enter"); }

        public void OnPointerExited(PointerEventData eventData) { UiLog.Add(this, "exit"); }
    }

    // A drag area, such as a scroll area around buttons.
    public class DragRecorder : MonoBehaviour, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
                                IEndDragHandler
    {
        public void OnDragCandidate(PointerEventData eventData) { UiLog.Add(this, "candidate"); }

        public void OnDragStarted(PointerEventData eventData) { UiLog.Add(this, "dragstart"); }

        public void OnDragged(PointerEventData eventData) { UiLog.Add(this, "drag"); }

        public void OnDragEnded(PointerEventData eventData) { UiLog.Add(this, "dragend"); }
    }

    public class DropRecorder : MonoBehaviour, IDropHandler, IScrollHandler
    {
        public void OnDropped(PointerEventData eventData) { UiLog.Add(this, "drop"); }

        public void OnScrolled(PointerEventData eventData) { UiLog.Add(this, "scroll"); }
    }

    // A selectable widget for navigation; consumeTick consumes its update events.
    public class NavigationRecorder : MonoBehaviour, IUpdateSelectedHandler, IMoveHandler, ISubmitHandler, ICancelHandler
    {
        public bool consumeTick;

        public void OnSelectedTick(BaseEventData eventData)
        {
            UiLog.Add(this, "tick");
            if (consumeTick)
                eventData.Consume();
        }

        public void OnMoved(MoveEventData eventData) { UiLog.Add(this, "move " + eventData.moveDirection); }

        public void OnSubmitted(BaseEventData eventData) { UiLog.Add(this, "submit"); }

        public void OnCancelled(BaseEventData eventData) { UiLog.Add(this, "cancel"); }
    }
}
