// The base of the raycasters that turn a pointer position into hits, as far as the event data need it:
// the camera hits are seen through and the two priorities the hit sort reads.
namespace NorvoEngine.EventSystems
{
    public abstract class RaycasterBase : UIComponentBase
    {
        protected RaycasterBase() { }

        public virtual int renderPriority { get { return int.MinValue; } }

        public virtual int sortPriority { get { return int.MinValue; } }

        public abstract Camera viewCamera { get; }
    }
}
