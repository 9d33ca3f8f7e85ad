// The base of the input modules, which turn the engine's raw input into UI events. An input module sits
// on a game object with an EventSystem; that event system activates one module and calls its Process
// once per frame. The event-data objects handed out here are reused: handlers must not keep them.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public abstract class InputModuleBase : UIComponentBase
    {
        const float kDefaultDeadZone = 0.6f;

        protected List<RaycastResult> hitBuffer = new List<RaycastResult>();
        MoveEventData m_MoveData;
        EventSystem m_EventSystem;
        BaseEventData m_BaseData;

        protected InputModuleBase() { }

        protected EventSystem eventSystem { get { return m_EventSystem; } }

        // A module without an event system beside it says so once and stays idle: it is never collected.
        protected override void OnEnable()
        {
            base.OnEnable();
            m_EventSystem = GetComponent<EventSystem>();
            if (m_EventSystem == null)
            {
                Debug.LogError("The input module on " + gameObject.name + " needs an EventSystem on the same object");
                return;
            }
            m_EventSystem.CollectInputModules();
        }

        protected override void OnDisable()
        {
            if (m_EventSystem != null)
                m_EventSystem.CollectInputModules();
            base.OnDisable();
        }

        public virtual bool IsModuleSupported() { return true; }

        // Called every frame for every module, before the event system chooses the active one.
        public virtual void UpdateModule() { }

        public virtual void ActivateModule() { }

        public virtual void DeactivateModule() { }

        public virtual bool ShouldActivateModule() { return enabled && gameObject.activeInHierarchy; }

        public virtual bool IsPointerOverUIObject(int pointerId) { return false; }

        protected virtual BaseEventData GetBaseEventData()
        {
            if (m_BaseData == null)
                m_BaseData = new BaseEventData(m_EventSystem);
            m_BaseData.ResetConsumed();
            return m_BaseData;
        }

        protected virtual MoveEventData GetMoveEventData(float x, float y, float deadZone)
        {
            if (m_MoveData == null)
                m_MoveData = new MoveEventData(m_EventSystem);
            m_MoveData.ResetConsumed();
            m_MoveData.moveAxes = new Vector2(x, y);
            m_MoveData.moveDirection = DirectionOf(x, y, deadZone);
            return m_MoveData;
        }

        public abstract void Process();

        public static RaycastResult FirstValidHit(List<RaycastResult> hits)
        {
            for (int i = 0; i < hits.Count; ++i)
                if (hits[i].hitObject != null)
                    return hits[i];
            return new RaycastResult();
        }

        public static NavDirection DirectionOf(float x, float y) { return DirectionOf(x, y, kDefaultDeadZone); }

        // Inside the dead zone nothing; else the larger axis, and vertical when both are equal.
        public static NavDirection DirectionOf(float x, float y, float deadZone)
        {
            if (new Vector2(x, y).sqrMagnitude < deadZone * deadZone)
                return NavDirection.None;
            if (Mathf.Abs(x) > Mathf.Abs(y))
                return x > 0f ? NavDirection.Right : NavDirection.Left;
            return y > 0f ? NavDirection.Up : NavDirection.Down;
        }

        // The nearest object both are at or under; null in different hierarchies.
        public static GameObject CommonAncestor(GameObject a, GameObject b)
        {
            if (a == null || b == null)
                return null;
            for (Transform first = a.transform; first != null; first = first.parent)
                for (Transform second = b.transform; second != null; second = second.parent)
                    if (first == second)
                        return first.gameObject;
            return null;
        }

        // Exit from the old object up to, not including, the common ancestor, then enter from the new
        // object up to it, child before parent each time; the common ancestor and above get neither.
        protected void UpdateHover(PointerEventData eventData, GameObject newTarget)
        {
            GameObject old = eventData.hoveredObject;
            if (old == newTarget)
                return;
            GameObject common = CommonAncestor(old, newTarget);
            if (old != null)
            {
                for (Transform t = old.transform; t != null; t = t.parent)
                {
                    if (common != null && t == common.transform)
                        break;
                    EventDispatcher.Deliver(t.gameObject, eventData, EventDispatcher.pointerExitHandler);
                }
            }
            if (newTarget != null)
            {
                for (Transform t = newTarget.transform; t != null; t = t.parent)
                {
                    if (t.gameObject == common)
                        break;
                    EventDispatcher.Deliver(t.gameObject, eventData, EventDispatcher.pointerEnterHandler);
                }
            }
            eventData.hoveredObject = newTarget;
        }
    }
}
