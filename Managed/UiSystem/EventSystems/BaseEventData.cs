// The data of selection, submit and cancel events, and the base of the pointer and move data. Input
// modules reuse these objects from frame to frame: handlers must not keep them.
namespace NorvoEngine.EventSystems
{
    public class BaseEventData
    {
        readonly EventSystem m_EventSystem;
        bool m_Consumed;

        public BaseEventData(EventSystem eventSystem) { m_EventSystem = eventSystem; }

        public EventSystem eventSystem { get { return m_EventSystem; } }

        public bool consumed { get { return m_Consumed; } }

        public void Consume() { m_Consumed = true; }

        public void ResetConsumed() { m_Consumed = false; }

        public InputModuleBase activeInputModule { get { return m_EventSystem.activeInputModule; } }

        // Setting goes through the event system, so deselect and select events are sent.
        public GameObject selectedObject
        {
            get { return m_EventSystem.selectedObject; }
            set { m_EventSystem.Select(value, this); }
        }
    }
}
