using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    // What the test doubles saw, in order.
    static class UiLog
    {
        public static readonly List<string> Calls = new List<string>();

        public static void Add(Component component, string what) { Calls.Add(component.gameObject.name + "/" + what); }
    }

    // A module whose wishes a test sets, recording the calls the event system makes; it exposes the
    // base's helpers.
    public class RecordingModule : PointerInputModuleBase
    {
        public bool supported = true;
        public bool wantsActivation = true;
        public string label = "module";

        public override bool IsModuleSupported() { return supported; }

        public override bool ShouldActivateModule() { return wantsActivation && base.ShouldActivateModule(); }

        public override void UpdateModule() { UiLog.Calls.Add(label + ".update"); }

        public override void ActivateModule() { UiLog.Calls.Add(label + ".activate"); }

        public override void DeactivateModule() { UiLog.Calls.Add(label + ".deactivate"); }

        public override void Process() { UiLog.Calls.Add(label + ".process"); }

        public void Hover(PointerEventData data, GameObject target) { UpdateHover(data, target); }

        public void Drag(PointerEventData data) { HandleDrag(data); }

        public PointerEventData TouchData(Touch touch, out bool pressed, out bool released)
        {
            return GetTouchEventData(touch, out pressed, out released);
        }

        public PointerEventData Last(int id) { return GetLastPointerData(id); }

        public PointerEventData Pointer(int id)
        {
            PointerEventData data;
            GetPointerData(id, out data, true);
            return data;
        }

        public void DeselectUnless(GameObject hit) { DeselectIfSelectionChanged(hit, GetBaseEventData()); }

        public void Clear() { ClearSelection(); }

        public int pointerCount { get { return pointerData.Count; } }
    }

    // Records every pointer and selection event it gets.
    public class EventRecorder : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerUpHandler,
                                 IBeginDragHandler, IDragHandler, ISelectHandler, IDeselectHandler
    {
        public void OnPointerEntered(PointerEventData eventData) { UiLog.Add(this, "enter"); }

        public void OnPointerExited(PointerEventData eventData) { UiLog.Add(this, "exit"); }

        public void OnPointerReleased(PointerEventData eventData) { UiLog.Add(this, "up"); }

        public void OnDragStarted(PointerEventData eventData) { UiLog.Add(this, "dragstart"); }

        public void OnDragged(PointerEventData eventData) { UiLog.Add(this, "drag"); }

        public void OnSelected(BaseEventData eventData) { UiLog.Add(this, "select"); }

        public void OnDeselected(BaseEventData eventData) { UiLog.Add(this, "deselect"); }
    }

    // A raycaster with set priorities and an optional camera, reporting the hits it is given.
    public class ScriptedRaycaster : RaycasterBase
    {
        public int sort = int.MinValue;
        public int render = int.MinValue;
        public Camera eye;
        public readonly List<RaycastResult> hits = new List<RaycastResult>();

        public override int sortPriority { get { return sort; } }

        public override int renderPriority { get { return render; } }

        public override Camera viewCamera { get { return eye; } }

        public override void Raycast(PointerEventData eventData, List<RaycastResult> results)
        {
            foreach (RaycastResult hit in hits)
            {
                RaycastResult appended = hit;
                appended.raycaster = this;
                appended.order = results.Count;
                results.Add(appended);
            }
        }

        public RaycastResult Hit(GameObject target)
        {
            RaycastResult hit = new RaycastResult();
            hit.hitObject = target;
            hit.raycaster = this;
            return hit;
        }
    }
}
