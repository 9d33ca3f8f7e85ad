// The component that runs the UI's input each frame: it keeps the input modules of its own game object,
// picks the one that should be active and lets it process the frame, holds the selection, raycasts
// through every registered raycaster in one fixed order, and changes the selection with deselect and
// select events. At most one event system is active (activeInstance); others stay idle until the active
// one is disabled and they are enabled again. Main thread only, inside the behaviour update.
using System.Collections.Generic;
using System.Text;

namespace NorvoEngine.EventSystems
{
    public class EventSystem : UIComponentBase
    {
        static EventSystem s_ActiveInstance;
        static readonly System.Comparison<RaycastResult> s_RaycastOrder = CompareRaycastResults;

        List<InputModuleBase> m_InputModules = new List<InputModuleBase>();
        InputModuleBase m_ActiveInputModule;
        // Configuration: what to select when a module activates with nothing selected.
        public GameObject initialSelection;
        GameObject m_SelectedObject;
        GameObject m_PreviousSelectedObject;
        BaseEventData m_SharedEventData;
        // Configuration: modules send move, submit and cancel events only when set.
        public bool navigationEventsEnabled = true;
        // Configuration: pixels a pointer must move before a drag starts.
        public int dragThresholdPixels = 5;
        bool m_SelectionInProgress;

        public static EventSystem activeInstance
        {
            get { return s_ActiveInstance; }
            set { s_ActiveInstance = value; }
        }

        public static System.Comparison<RaycastResult> raycastOrder { get { return s_RaycastOrder; } }

        public InputModuleBase activeInputModule { get { return m_ActiveInputModule; } }

        public GameObject selectedObject { get { return m_SelectedObject; } }

        public GameObject previousSelectedObject { get { return m_PreviousSelectedObject; } }

        public bool selectionInProgress { get { return m_SelectionInProgress; } }

        // An enabled second event system does not replace the first.
        protected override void OnEnable()
        {
            base.OnEnable();
            if (s_ActiveInstance == null)
                s_ActiveInstance = this;
        }

        protected override void OnDisable()
        {
            if (m_ActiveInputModule != null)
            {
                m_ActiveInputModule.DeactivateModule();
                m_ActiveInputModule = null;
            }
            if (s_ActiveInstance == this)
                s_ActiveInstance = null;
            base.OnDisable();
        }

        // The usable modules of this game object in component order; the list is replaced.
        public void CollectInputModules()
        {
            GetComponents(m_InputModules);
            for (int i = m_InputModules.Count - 1; i >= 0; --i)
                if (m_InputModules[i] == null || !m_InputModules[i].IsActive())
                    m_InputModules.RemoveAt(i);
        }

        public void TickInputModules()
        {
            for (int i = 0; i < m_InputModules.Count; ++i)
                if (m_InputModules[i] != null)
                    m_InputModules[i].UpdateModule();
        }

        // A supported module that wants activation takes over from any later one; the frame of a switch
        // only deactivates the old module and activates the new one, it processes nothing.
        protected virtual void Update()
        {
            if (s_ActiveInstance != this)
                return;
            TickInputModules();
            bool changed = false;
            for (int i = 0; i < m_InputModules.Count; ++i)
            {
                InputModuleBase module = m_InputModules[i];
                if (module != null && module.IsModuleSupported() && module.ShouldActivateModule())
                {
                    if (m_ActiveInputModule != module)
                    {
                        SwitchInputModule(module);
                        changed = true;
                    }
                    break;
                }
            }
            if (m_ActiveInputModule == null)
            {
                for (int i = 0; i < m_InputModules.Count; ++i)
                {
                    InputModuleBase module = m_InputModules[i];
                    if (module != null && module.IsModuleSupported())
                    {
                        SwitchInputModule(module);
                        changed = true;
                        break;
                    }
                }
            }
            if (!changed && m_ActiveInputModule != null)
                m_ActiveInputModule.Process();
        }

        public void SwitchInputModule(InputModuleBase module)
        {
            if (module == m_ActiveInputModule)
                return;
            if (m_ActiveInputModule != null)
                m_ActiveInputModule.DeactivateModule();
            if (module != null)
                module.ActivateModule();
            m_ActiveInputModule = module;
        }

        public void Select(GameObject selected)
        {
            if (m_SharedEventData == null)
                m_SharedEventData = new BaseEventData(this);
            Select(selected, m_SharedEventData);
        }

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

        // Negative when lhs comes first: the deeper camera, then the higher raycaster priorities, then the
        // higher sorting layer, order and depth of the hit, then the nearer hit, then the earlier append.
        public static int CompareRaycastResults(RaycastResult lhs, RaycastResult rhs)
        {
            if (lhs.raycaster != rhs.raycaster)
            {
                Camera lhsCamera = lhs.raycaster.viewCamera, rhsCamera = rhs.raycaster.viewCamera;
                if (lhsCamera != null && rhsCamera != null && lhsCamera.depth != rhsCamera.depth)
                    return lhsCamera.depth < rhsCamera.depth ? 1 : -1;
                if (lhs.raycaster.sortPriority != rhs.raycaster.sortPriority)
                    return rhs.raycaster.sortPriority.CompareTo(lhs.raycaster.sortPriority);
                if (lhs.raycaster.renderPriority != rhs.raycaster.renderPriority)
                    return rhs.raycaster.renderPriority.CompareTo(lhs.raycaster.renderPriority);
            }
            if (lhs.sortingLayer != rhs.sortingLayer)
                return rhs.sortingLayer.CompareTo(lhs.sortingLayer);
            if (lhs.sortingOrder != rhs.sortingOrder)
                return rhs.sortingOrder.CompareTo(lhs.sortingOrder);
            if (lhs.depth != rhs.depth)
                return rhs.depth.CompareTo(lhs.depth);
            // Float keys by CompareTo, under which a NaN is smaller than any number.
            int byDistance = lhs.distance.CompareTo(rhs.distance);
            if (byDistance != 0)
                return byDistance;
            return lhs.order.CompareTo(rhs.order);
        }

        // Appends the hits of every active registered raycaster, then sorts them.
        public void RaycastAllRaycasters(PointerEventData eventData, List<RaycastResult> results)
        {
            results.Clear();
            List<RaycasterBase> raycasters = RaycasterRegistry.GetAll();
            for (int i = 0; i < raycasters.Count; ++i)
            {
                RaycasterBase raycaster = raycasters[i];
                if (raycaster == null || !raycaster.IsActive())
                    continue;
                raycaster.Raycast(eventData, results);
            }
            results.Sort(s_RaycastOrder);
        }

        public bool IsPointerOverObject() { return IsPointerOverObject(-1); }

        public bool IsPointerOverObject(int pointerId)
        {
            if (m_ActiveInputModule == null)
                return false;
            return m_ActiveInputModule.IsPointerOverUIObject(pointerId);
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            text.AppendLine("selectedObject: " + m_SelectedObject);
            text.AppendLine("previousSelectedObject: " + m_PreviousSelectedObject);
            text.AppendLine();
            text.AppendLine();
            text.AppendLine(m_ActiveInputModule != null ? m_ActiveInputModule.ToString() : "No module");
            return text.ToString();
        }
    }
}
