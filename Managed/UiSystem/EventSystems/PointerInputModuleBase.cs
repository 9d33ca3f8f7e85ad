// The input modules' per-pointer state: one PointerEventData per pointer id (a touch finger, or -1, -2,
// -3 for the left, right and middle mouse button), the three mouse buttons' frame data, and the hover,
// drag and selection rules the touch and mouse modules share.
using System.Collections.Generic;
using System.Text;

namespace NorvoEngine.EventSystems
{
    public abstract class PointerInputModuleBase : InputModuleBase
    {
        public const int kMouseLeftId = -1;
        public const int kMouseRightId = -2;
        public const int kMouseMiddleId = -3;

        protected Dictionary<int, PointerEventData> pointerData = new Dictionary<int, PointerEventData>();
        readonly MouseButtonsState m_MouseButtons = new MouseButtonsState();

        protected PointerInputModuleBase() { }

        // The data of a pointer id; made (owned by this module's event system) only when create is set.
        // Answers whether it was made now.
        protected bool GetPointerData(int id, out PointerEventData data, bool create)
        {
            if (pointerData.TryGetValue(id, out data))
                return false;
            if (!create)
                return false;
            data = new PointerEventData(eventSystem);
            data.pointerId = id;
            pointerData.Add(id, data);
            return true;
        }

        protected void RemovePointerData(PointerEventData data) { pointerData.Remove(data.pointerId); }

        protected PointerEventData GetLastPointerData(int id)
        {
            PointerEventData data;
            GetPointerData(id, out data, false);
            return data;
        }

        // A finger seen for the first time counts as pressed whatever its phase, with a zero delta.
        protected PointerEventData GetTouchEventData(Touch touch, out bool pressed, out bool released)
        {
            PointerEventData data;
            bool created = GetPointerData(touch.fingerId, out data, true);
            data.ResetConsumed();
            pressed = created || touch.phase == TouchPhase.Began;
            released = touch.phase == TouchPhase.Canceled || touch.phase == TouchPhase.Ended;
            if (created)
                data.screenPosition = touch.position;
            data.screenDelta = pressed ? Vector2.zero : touch.position - data.screenPosition;
            data.screenPosition = touch.position;
            data.button = PointerButton.Left;
            eventSystem.RaycastAllRaycasters(data, hitBuffer);
            data.currentHit = FirstValidHit(hitBuffer);
            hitBuffer.Clear();
            return data;
        }

        protected void CopyPointerState(PointerEventData from, PointerEventData to)
        {
            to.screenPosition = from.screenPosition;
            to.screenDelta = from.screenDelta;
            to.scrollAmount = from.scrollAmount;
            to.currentHit = from.currentHit;
            to.hoveredObject = from.hoveredObject;
        }

        protected static ButtonFrameState FrameStateOfMouseButton(int buttonIndex)
        {
            bool down = Input.GetMouseButtonDown(buttonIndex), up = Input.GetMouseButtonUp(buttonIndex);
            if (down && up)
                return ButtonFrameState.PressedAndReleased;
            if (down)
                return ButtonFrameState.Pressed;
            if (up)
                return ButtonFrameState.Released;
            return ButtonFrameState.NotChanged;
        }

        // The three mouse pointers share the left one's raycast. Only the left data's consumed flag is
        // cleared; the right and middle data keep theirs.
        protected virtual MouseButtonsState GetMouseEventData()
        {
            PointerEventData left;
            bool created = GetPointerData(kMouseLeftId, out left, true);
            left.ResetConsumed();
            Vector2 position = Input.mousePosition;
            if (created)
                left.screenPosition = position;
            left.screenDelta = position - left.screenPosition;
            left.screenPosition = position;
            left.scrollAmount = Input.mouseScrollDelta;
            left.button = PointerButton.Left;
            eventSystem.RaycastAllRaycasters(left, hitBuffer);
            left.currentHit = FirstValidHit(hitBuffer);
            hitBuffer.Clear();

            PointerEventData right, middle;
            GetPointerData(kMouseRightId, out right, true);
            CopyPointerState(left, right);
            right.button = PointerButton.Right;
            GetPointerData(kMouseMiddleId, out middle, true);
            CopyPointerState(left, middle);
            middle.button = PointerButton.Middle;

            m_MouseButtons.SetButtonState(PointerButton.Left, FrameStateOfMouseButton(0), left);
            m_MouseButtons.SetButtonState(PointerButton.Right, FrameStateOfMouseButton(1), right);
            m_MouseButtons.SetButtonState(PointerButton.Middle, FrameStateOfMouseButton(2), middle);
            return m_MouseButtons;
        }

        public static bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold,
                                           bool useThreshold)
        {
            if (!useThreshold)
                return true;
            return (pressPosition - currentPosition).sqrMagnitude >= threshold * threshold;
        }

        protected virtual void HandleMove(PointerEventData data) { UpdateHover(data, data.currentHit.hitObject); }

        // Drag events come only on frames the pointer moved; a drag that starts on a frame gets its first
        // drag event on that frame too. Drag-start and the early release stay on their objects.
        protected virtual void HandleDrag(PointerEventData data)
        {
            bool moving = data.IsMoving();
            if (moving && data.dragObject != null && !data.dragInProgress &&
                ShouldStartDrag(data.pressScreenPosition, data.screenPosition, eventSystem.dragThresholdPixels,
                                data.applyDragThreshold))
            {
                EventDispatcher.Deliver(data.dragObject, data, EventDispatcher.beginDragHandler);
                data.dragInProgress = true;
            }
            if (data.dragInProgress && moving && data.dragObject != null)
            {
                if (data.pressedObject != data.dragObject)
                {
                    EventDispatcher.Deliver(data.pressedObject, data, EventDispatcher.pointerUpHandler);
                    data.clickEligible = false;
                    data.pressedObject = null;
                    data.rawPressedObject = null;
                }
                EventDispatcher.Deliver(data.dragObject, data, EventDispatcher.dragHandler);
            }
        }

        // Presses of the same object closer together than this count up the click count (seconds).
        const float kMultiClickSeconds = 0.3f;

        // The press half shared by the touch and mouse modules: the press state, the selection check,
        // pointer-down up the hierarchy (or the click handler when nothing takes the press), the click
        // count and the drag candidate. enterFirst lets the pointer enter the hit object before the press.
        protected void PressPointer(PointerEventData data, GameObject hit, bool enterFirst)
        {
            data.clickEligible = true;
            data.screenDelta = Vector2.zero;
            data.dragInProgress = false;
            data.applyDragThreshold = true;
            data.pressScreenPosition = data.screenPosition;
            data.pressHit = data.currentHit;
            DeselectIfSelectionChanged(hit, data);
            if (enterFirst && data.hoveredObject != hit)
                UpdateHover(data, hit);
            GameObject newPressed = EventDispatcher.DeliverUpHierarchy(hit, data, EventDispatcher.pointerDownHandler);
            if (newPressed == null)
                newPressed = EventDispatcher.FindHandlerObject<IPointerClickHandler>(hit);
            float time = Time.unscaledTime;
            if (newPressed == data.previousPressedObject)
            {
                data.clickCount = time - data.lastClickTime < kMultiClickSeconds ? data.clickCount + 1 : 1;
                data.lastClickTime = time;
            }
            else
            {
                data.clickCount = 1;
            }
            data.pressedObject = newPressed;
            data.rawPressedObject = hit;
            data.lastClickTime = time;
            data.dragObject = EventDispatcher.FindHandlerObject<IDragHandler>(hit);
            if (data.dragObject != null)
                EventDispatcher.Deliver(data.dragObject, data, EventDispatcher.initializePotentialDragHandler);
        }

        // The release half shared by the touch and mouse modules: pointer-up to the pressed object, then
        // a click when the release is over the click handler that took the press and no drag cancelled
        // it, else a drop at the hit; then the drag ends. The hover is the caller's.
        protected void ReleasePointer(PointerEventData data, GameObject hit)
        {
            EventDispatcher.Deliver(data.pressedObject, data, EventDispatcher.pointerUpHandler);
            GameObject clickHandler = EventDispatcher.FindHandlerObject<IPointerClickHandler>(hit);
            if (data.pressedObject == clickHandler && data.clickEligible)
                EventDispatcher.Deliver(data.pressedObject, data, EventDispatcher.pointerClickHandler);
            else if (data.dragObject != null)
                EventDispatcher.Deliver(hit, data, EventDispatcher.dropHandler);
            data.clickEligible = false;
            data.pressedObject = null;
            data.rawPressedObject = null;
            if (data.dragObject != null && data.dragInProgress)
                EventDispatcher.Deliver(data.dragObject, data, EventDispatcher.endDragHandler);
            data.dragInProgress = false;
            data.dragObject = null;
        }

        public override bool IsPointerOverUIObject(int pointerId)
        {
            PointerEventData data = GetLastPointerData(pointerId);
            return data != null && data.hoveredObject != null;
        }

        // A press inside the selected object's own select-handling hierarchy keeps the selection; a press
        // anywhere else, empty space too, clears it.
        protected void DeselectIfSelectionChanged(GameObject hitObject, BaseEventData eventData)
        {
            GameObject handler = EventDispatcher.FindHandlerObject<ISelectHandler>(hitObject);
            if (handler != eventSystem.selectedObject)
                eventSystem.Select(null, eventData);
        }

        // Exits every pointer's hovered hierarchy, drops all pointer data and clears the selection.
        protected void ClearSelection()
        {
            BaseEventData data = GetBaseEventData();
            foreach (PointerEventData pointer in pointerData.Values)
                UpdateHover(pointer, null);
            pointerData.Clear();
            eventSystem.Select(null, data);
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder("Pointer input module of type: " + GetType());
            text.AppendLine();
            text.AppendLine();
            foreach (KeyValuePair<int, PointerEventData> entry in pointerData)
            {
                if (entry.Value == null)
                    continue;
                text.AppendLine("Pointer: " + entry.Key);
                text.AppendLine(entry.Value.ToString());
            }
            return text.ToString();
        }
    }
}
