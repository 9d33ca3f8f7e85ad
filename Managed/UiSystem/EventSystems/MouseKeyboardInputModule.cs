// The input module for a mouse and for button or stick navigation. Each frame: an update event to the
// selected object, then move, submit and cancel to it, then the mouse's presses, releases, clicks, hover,
// drags and scrolling to what lies under it. On this platform it is used only with allowOnMobile set.
namespace NorvoEngine.EventSystems
{
    public class MouseKeyboardInputModule : PointerInputModuleBase
    {
        // The move direction's dead zone, as a fraction of full deflection.
        const float kMoveDeadZone = 0.6f;

        // Configuration: the input manager's axes and buttons.
        public string horizontalAxisName = "Horizontal";
        public string verticalAxisName = "Vertical";
        public string submitButtonName = "Submit";
        public string cancelButtonName = "Cancel";
        // Unscaled time from which the next repeated move is allowed (seconds).
        protected float nextActionTime;
        protected Vector2 previousMousePosition;
        protected Vector2 currentMousePosition;
        // Configuration: navigation moves per second while an axis is held.
        public float navigationRepeatRate = 10f;
        // Configuration: the module counts as supported only when set.
        public bool allowOnMobile;

        public override bool IsModuleSupported() { return allowOnMobile; }

        public override void UpdateModule()
        {
            previousMousePosition = currentMousePosition;
            currentMousePosition = Input.mousePosition;
        }

        // Every condition is evaluated, so each input read happens every frame.
        public override bool ShouldActivateModule()
        {
            if (!base.ShouldActivateModule())
                return false;
            bool wanted = Input.GetButtonDown(submitButtonName);
            wanted |= Input.GetButtonDown(cancelButtonName);
            wanted |= !Mathf.Approximately(Input.GetAxisRaw(horizontalAxisName), 0f);
            wanted |= !Mathf.Approximately(Input.GetAxisRaw(verticalAxisName), 0f);
            wanted |= (currentMousePosition - previousMousePosition).sqrMagnitude > 0f;
            wanted |= Input.GetMouseButtonDown(0);
            // A press held still stays this module's: handed to a module after it, the press would be lost and
            // the selection (a field being edited) cleared.
            wanted |= Input.GetMouseButton(0);
            return wanted;
        }

        // Activation reports no mouse movement, and selects what was selected before, else the initial
        // selection.
        public override void ActivateModule()
        {
            base.ActivateModule();
            Vector2 mouse = Input.mousePosition;
            currentMousePosition = mouse;
            previousMousePosition = mouse;
            GameObject target = eventSystem.selectedObject;
            if (target == null)
                target = eventSystem.previousSelectedObject;
            if (target == null)
                target = eventSystem.initialSelection;
            eventSystem.Select(target, GetBaseEventData());
        }

        public override void DeactivateModule()
        {
            base.DeactivateModule();
            ClearSelection();
        }

        // A consumed update event blocks navigation for the frame; a consumed move blocks submit and cancel.
        public override void Process()
        {
            bool consumed = SendSelectedTick();
            if (eventSystem.navigationEventsEnabled)
            {
                if (!consumed)
                    consumed = SendMove();
                if (!consumed)
                    SendSubmitCancel();
            }
            ProcessMouse();
        }

        protected bool SendSelectedTick()
        {
            if (eventSystem.selectedObject == null)
                return false;
            BaseEventData data = GetBaseEventData();
            EventDispatcher.Deliver(eventSystem.selectedObject, data, EventDispatcher.updateSelectedHandler);
            return data.consumed;
        }

        // Cancel goes to the selection as submit left it.
        protected bool SendSubmitCancel()
        {
            if (eventSystem.selectedObject == null)
                return false;
            BaseEventData data = GetBaseEventData();
            if (Input.GetButtonDown(submitButtonName))
                EventDispatcher.Deliver(eventSystem.selectedObject, data, EventDispatcher.submitHandler);
            if (Input.GetButtonDown(cancelButtonName))
                EventDispatcher.Deliver(eventSystem.selectedObject, data, EventDispatcher.cancelHandler);
            return data.consumed;
        }

        // A fresh press of an axis's button moves at once; a held axis repeats at the repeat rate.
        protected bool AllowMoveProcessing(float time)
        {
            return Input.GetButtonDown(horizontalAxisName) || Input.GetButtonDown(verticalAxisName) || nextActionTime < time;
        }

        protected Vector2 RawMoveVector()
        {
            Vector2 move = new Vector2(Input.GetAxisRaw(horizontalAxisName), Input.GetAxisRaw(verticalAxisName));
            if (Input.GetButtonDown(horizontalAxisName))
            {
                if (move.x < 0f)
                    move.x = -1f;
                if (move.x > 0f)
                    move.x = 1f;
            }
            if (Input.GetButtonDown(verticalAxisName))
            {
                if (move.y < 0f)
                    move.y = -1f;
                if (move.y > 0f)
                    move.y = 1f;
            }
            return move;
        }

        // The repeat time is set also after a zero move, so a held stick repeats from its first frame.
        protected bool SendMove()
        {
            float time = Time.unscaledTime;
            if (!AllowMoveProcessing(time))
                return false;
            Vector2 move = RawMoveVector();
            MoveEventData data = GetMoveEventData(move.x, move.y, kMoveDeadZone);
            if (!Mathf.Approximately(data.moveAxes.x, 0f) || !Mathf.Approximately(data.moveAxes.y, 0f))
                EventDispatcher.Deliver(eventSystem.selectedObject, data, EventDispatcher.moveHandler);
            nextActionTime = time + 1f / navigationRepeatRate;
            return data.consumed;
        }

        // A frame without mouse activity sends no pointer events at all. Hover follows the left button's
        // data; the other two get it through the pointer-state copy.
        protected void ProcessMouse()
        {
            MouseButtonsState state = GetMouseEventData();
            bool pressed = state.AnyPressesThisFrame(), released = state.AnyReleasesThisFrame();
            ButtonFrameData left = state.GetButtonRecord(PointerButton.Left).frameData;
            if (!UseMouse(pressed, released, left.buttonData))
                return;
            ProcessPress(left);
            HandleMove(left.buttonData);
            HandleDrag(left.buttonData);
            ButtonFrameData right = state.GetButtonRecord(PointerButton.Right).frameData;
            ProcessPress(right);
            HandleDrag(right.buttonData);
            ButtonFrameData middle = state.GetButtonRecord(PointerButton.Middle).frameData;
            ProcessPress(middle);
            HandleDrag(middle.buttonData);
            if (!Mathf.Approximately(left.buttonData.scrollAmount.sqrMagnitude, 0f))
            {
                GameObject scrolled = EventDispatcher.FindHandlerObject<IScrollHandler>(left.buttonData.currentHit.hitObject);
                EventDispatcher.Deliver(scrolled, left.buttonData, EventDispatcher.scrollHandler);
            }
        }

        public static bool UseMouse(bool pressed, bool released, PointerEventData data)
        {
            return pressed || released || data.IsMoving() || data.IsScrolling();
        }

        // The release half runs after the press half when both happen in one frame; a release over
        // another object than the hovered one exits everything and enters what lies under the pointer.
        protected void ProcessPress(ButtonFrameData frameData)
        {
            PointerEventData data = frameData.buttonData;
            GameObject hit = data.currentHit.hitObject;
            if (frameData.PressedThisFrame())
                PressPointer(data, hit, false);
            if (frameData.ReleasedThisFrame())
            {
                ReleasePointer(data, hit);
                if (hit != data.hoveredObject)
                {
                    UpdateHover(data, null);
                    UpdateHover(data, hit);
                }
            }
        }
    }
}
