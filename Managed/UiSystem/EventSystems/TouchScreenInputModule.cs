// Turns each frame's touches into pointer events: one PointerEventData per finger, made when the finger
// is first seen and dropped the frame it lifts. No navigation events. Always supported; it asks to be
// activated while any finger is down. The finger enters what it touches at the press and leaves with a
// single exit at the release.
using System.Text;

namespace NorvoEngine.EventSystems
{
    public class TouchScreenInputModule : PointerInputModuleBase
    {
        // No touch algorithm reads the mouse positions; they are kept as the other modules keep them.
        protected Vector2 previousMousePosition;
        protected Vector2 currentMousePosition;
        // Configuration: read by no algorithm of this module.
        public bool allowOnDesktop;

        public override bool IsModuleSupported() { return true; }

        public override void UpdateModule()
        {
            previousMousePosition = currentMousePosition;
            currentMousePosition = Input.mousePosition;
        }

        public override bool ShouldActivateModule()
        {
            if (!base.ShouldActivateModule())
                return false;
            for (int i = 0; i < Input.touchCount; ++i)
            {
                TouchPhase phase = Input.GetTouch(i).phase;
                if (phase == TouchPhase.Began || phase == TouchPhase.Moved || phase == TouchPhase.Stationary)
                    return true;
            }
            return false;
        }

        public override void DeactivateModule() { ClearSelection(); }

        public override void Process() { ProcessTouches(); }

        protected void ProcessTouches()
        {
            for (int i = 0; i < Input.touchCount; ++i)
            {
                bool pressed, released;
                PointerEventData data = GetTouchEventData(Input.GetTouch(i), out pressed, out released);
                ProcessTouchPress(data, pressed, released);
                if (!released)
                {
                    HandleMove(data);
                    HandleDrag(data);
                }
                else
                {
                    RemovePointerData(data);
                }
            }
        }

        protected void ProcessTouchPress(PointerEventData data, bool pressed, bool released)
        {
            GameObject hit = data.currentHit.hitObject;
            if (pressed)
                PressPointer(data, hit, true);
            if (released)
            {
                ReleasePointer(data, hit);
                EventDispatcher.DeliverUpHierarchy(data.hoveredObject, data, EventDispatcher.pointerExitHandler);
                data.hoveredObject = null;
            }
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder("Touch input module");
            text.AppendLine();
            foreach (System.Collections.Generic.KeyValuePair<int, PointerEventData> entry in pointerData)
            {
                text.AppendLine("Pointer: " + entry.Key);
                text.AppendLine(entry.Value.ToString());
            }
            return text.ToString();
        }
    }
}
