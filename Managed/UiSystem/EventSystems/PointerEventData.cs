// One tracked pointer (a touch finger or a mouse button): the state an input module carries across
// frames and hands to the pointer handlers.
using System.Text;

namespace NorvoEngine.EventSystems
{
    public class PointerEventData : BaseEventData
    {
        GameObject m_PressedObject;

        public PointerEventData(EventSystem eventSystem) : base(eventSystem)
        {
            pointerId = -1;
            screenPosition = Vector2.zero;
            screenDelta = Vector2.zero;
            pressScreenPosition = Vector2.zero;
            worldPosition = Vector3.zero;
            worldNormal = Vector3.zero;
            scrollAmount = Vector2.zero;
            applyDragThreshold = true;
            button = PointerButton.Left;
        }

        // A change moves the old value into previousPressedObject, so releasing a press (null) still
        // records what was pressed, for click counting.
        public GameObject pressedObject
        {
            get { return m_PressedObject; }
            set
            {
                if (m_PressedObject == value)
                    return;
                previousPressedObject = m_PressedObject;
                m_PressedObject = value;
            }
        }

        public GameObject hoveredObject { get; set; }
        public GameObject previousPressedObject { get; set; }
        public GameObject rawPressedObject { get; set; }
        public GameObject dragObject { get; set; }
        public RaycastResult currentHit { get; set; }
        public RaycastResult pressHit { get; set; }
        public bool clickEligible { get; set; }
        public int pointerId { get; set; }
        public Vector2 screenPosition { get; set; }
        public Vector2 screenDelta { get; set; }
        public Vector2 pressScreenPosition { get; set; }
        public Vector3 worldPosition { get; set; }
        public Vector3 worldNormal { get; set; }
        // Unscaled time of the last press, in seconds.
        public float lastClickTime { get; set; }
        public int clickCount { get; set; }
        public Vector2 scrollAmount { get; set; }
        public bool applyDragThreshold { get; set; }
        public bool dragInProgress { get; set; }
        public PointerButton button { get; set; }

        public bool IsMoving() { return screenDelta.sqrMagnitude > 0f; }

        public bool IsScrolling() { return scrollAmount.sqrMagnitude > 0f; }

        public Camera hoverCamera { get { return CameraOf(currentHit); } }

        public Camera pressCamera { get { return CameraOf(pressHit); } }

        static Camera CameraOf(RaycastResult hit) { return hit.raycaster == null ? null : hit.raycaster.viewCamera; }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            text.AppendLine("screenPosition: " + screenPosition);
            text.AppendLine("screenDelta: " + screenDelta);
            text.AppendLine("clickEligible: " + clickEligible);
            text.AppendLine("hoveredObject: " + hoveredObject);
            text.AppendLine("pressedObject: " + pressedObject);
            text.AppendLine("previousPressedObject: " + previousPressedObject);
            text.AppendLine("dragObject: " + dragObject);
            text.AppendLine("applyDragThreshold: " + applyDragThreshold);
            return text.ToString();
        }
    }
}
