// The base of every UI component: the engine calls these hooks by their message names, so subclasses
// override them instead of declaring their own (a second declaration would hide the base's slot).
using NorvoEngine.UI;

namespace NorvoEngine.EventSystems
{
    public abstract class UIComponentBase : MonoBehaviour
    {
        protected UIComponentBase() { }

        protected virtual void OnCanvasGroupChanged() { }

        protected virtual void OnDidApplyAnimationProperties() { }

        protected virtual void OnTransformParentChanged() { }

        protected virtual void OnBeforeTransformParentChanged() { }

        protected virtual void OnRectTransformDimensionsChange() { }

        // A component never changes game object; kept, since graphics ask IsActive at every dirty mark.
        GameObject m_GameObject;

        // Enabled, reported active-and-enabled by the engine, and on an object active in the hierarchy.
        public virtual bool IsActive()
        {
            if (!enabled || !isActiveAndEnabled)
                return false;
            if ((object)m_GameObject == null)
                m_GameObject = gameObject;
            return m_GameObject.activeInHierarchy;
        }

        protected virtual void OnDestroy() { }

        protected virtual void OnDisable() { NoteLayoutParticipation(); }

        protected virtual void Start() { }

        protected virtual void OnEnable() { NoteLayoutParticipation(); }

        protected virtual void Awake() { }

        // The layout keeps each rect's layout components between frames; one that starts or stops
        // counting tells it here.
        void NoteLayoutParticipation()
        {
            if (this is ILayoutElement || this is ILayoutDriver || this is ILayoutContainer || this is ILayoutExclusion)
                LayoutComponents.NoteComponentsChanged();
        }

        // The engine's null test of this component: true once its engine object is gone.
        public bool IsDestroyed() { return this == null; }
    }
}
