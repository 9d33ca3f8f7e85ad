// The base of every UI component: the engine calls these hooks by their message names, so subclasses
// override them instead of declaring their own (a second declaration would hide the base's slot).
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

        // Enabled, reported active-and-enabled by the engine, and on an object active in the hierarchy.
        public virtual bool IsActive() { return enabled && isActiveAndEnabled && gameObject.activeInHierarchy; }

        protected virtual void OnDestroy() { }

        protected virtual void OnDisable() { }

        protected virtual void Start() { }

        protected virtual void OnEnable() { }

        protected virtual void Awake() { }

        // The engine's null test of this component: true once its engine object is gone.
        public bool IsDestroyed() { return this == null; }
    }
}
