using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    // What the test handlers saw, in order: "<object name>/<handler name>" per call.
    static class HandlerLog
    {
        public static readonly List<string> Calls = new List<string>();

        public static void Add(Component handler, string name) { Calls.Add(handler.gameObject.name + "/" + name); }
    }

    public class FirstClickHandler : MonoBehaviour, IPointerClickHandler
    {
        public void OnPointerClicked(PointerEventData eventData) { HandlerLog.Add(this, "first"); }
    }

    public class SecondClickHandler : MonoBehaviour, IPointerClickHandler
    {
        public void OnPointerClicked(PointerEventData eventData) { HandlerLog.Add(this, "second"); }
    }

    public class ConsumingClickHandler : MonoBehaviour, IPointerClickHandler
    {
        public void OnPointerClicked(PointerEventData eventData)
        {
            eventData.Consume();
            HandlerLog.Add(this, "consuming");
        }
    }

    public class PressHandler : MonoBehaviour, IPointerDownHandler
    {
        public void OnPointerPressed(PointerEventData eventData) { HandlerLog.Add(this, "press"); }
    }

    public class SelectionHandler : MonoBehaviour, ISelectHandler, IDeselectHandler
    {
        public void OnSelected(BaseEventData eventData) { HandlerLog.Add(this, "select"); }

        public void OnDeselected(BaseEventData eventData) { HandlerLog.Add(this, "deselect"); }
    }

    // A raycaster that sees through the camera on its own object, if any, and hits nothing.
    public class CameraRaycaster : RaycasterBase
    {
        public override Camera viewCamera { get { return GetComponent<Camera>(); } }

        public override void Raycast(PointerEventData eventData, List<RaycastResult> results) { }
    }
}
