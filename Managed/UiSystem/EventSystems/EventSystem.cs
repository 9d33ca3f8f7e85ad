// The component that runs the UI's input, as far as the event data need it: its active input module
// and the selection, which changes only through Select.
namespace NorvoEngine.EventSystems
{
    public class EventSystem : UIComponentBase
    {
        // Written only by the module switch of the per-frame step, which comes with the input modules.
#pragma warning disable 649
        InputModuleBase m_ActiveInputModule;
#pragma warning restore 649
        GameObject m_SelectedObject;
        GameObject m_PreviousSelectedObject;
        bool m_SelectionInProgress;

        public InputModuleBase activeInputModule { get { return m_ActiveInputModule; } }

        public GameObject selectedObject { get { return m_SelectedObject; } }

        public GameObject previousSelectedObject { get { return m_PreviousSelectedObject; } }

        public bool selectionInProgress { get { return m_SelectionInProgress; } }

        // Deselect goes to the old selection and select to the new one, each on that object alone. A
        // select or deselect handler that selects again is refused: the outer change is still under way.
        public void Select(GameObject selected, BaseEventData eventData)
        {
            if (m_SelectionInProgress)
            {
                Debug.LogError("Attempting to select " + selected + " while already selecting an object.");
                return;
            }
            m_SelectionInProgress = true;
            if (selected == m_SelectedObject)
            {
                m_SelectionInProgress = false;
                return;
            }
            EventDispatcher.Deliver(m_SelectedObject, eventData, EventDispatcher.deselectHandler);
            m_PreviousSelectedObject = m_SelectedObject;
            m_SelectedObject = selected;
            EventDispatcher.Deliver(selected, eventData, EventDispatcher.selectHandler);
            m_SelectionInProgress = false;
        }
    }
}
