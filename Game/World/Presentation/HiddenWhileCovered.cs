using NorvoEngine;

namespace World
{
    // A part of the scene that an opaque panel in front of it can hide whole (the middle of the title's
    // chooser page behind the open level chooser): its renderer is off in every frame in which the cover's
    // renderer is shown and the cover's bounds hold its own across the screen (x and y), and on again in
    // the first frame they do not, so the picture stays the same while nothing is drawn that no one sees.
    // The cover, with any backing drawn under it (the entrance's lock sign: its frame over a navy backing),
    // must be opaque to its edges and drawn in front of it. Judged after the frame's scripts and
    // animations have moved and scaled both, before the frame is drawn.
    public class HiddenWhileCovered : MonoBehaviour
    {
        public Renderer cover;
        Renderer own;

        void Awake() { own = GetComponent<Renderer>(); }

        void LateUpdate()
        {
            if (own)
                own.enabled = !Covered();
        }

        // Switched off or destroyed, it leaves its renderer drawn.
        void OnDisable()
        {
            if (own)
                own.enabled = true;
        }

        bool Covered()
        {
            if (!cover || !cover.enabled || !cover.gameObject.activeInHierarchy)
                return false;
            Bounds outer = cover.bounds, inner = own.bounds;
            return outer.min.x <= inner.min.x && outer.max.x >= inner.max.x && outer.min.y <= inner.min.y &&
                   outer.max.y >= inner.max.y;
        }
    }
}
