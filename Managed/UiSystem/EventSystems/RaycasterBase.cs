// The base of the raycasters that turn a pointer position into hits. Every enabled raycaster is in the
// registry, which the event system asks each frame; the two priorities are keys of its hit sort.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public abstract class RaycasterBase : UIComponentBase
    {
        protected RaycasterBase() { }

        protected override void OnEnable()
        {
            base.OnEnable();
            RaycasterRegistry.Add(this);
        }

        protected override void OnDisable()
        {
            RaycasterRegistry.Remove(this);
            base.OnDisable();
        }

        // The second priority key of the hit sort.
        public virtual int renderPriority { get { return int.MinValue; } }

        // The first priority key of the hit sort.
        public virtual int sortPriority { get { return int.MinValue; } }

        // Takes part in no sort.
        public virtual int basePriority { get { return 0; } }

        public abstract Camera viewCamera { get; }

        // Appends this raycaster's hits under the pointer to results.
        public abstract void Raycast(PointerEventData eventData, List<RaycastResult> results);
    }
}
