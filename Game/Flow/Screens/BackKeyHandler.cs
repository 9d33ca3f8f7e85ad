using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // Beside a button (a UI item): the device's back key taps the most important usable button among those
    // a tap could reach. Every handler runs the check each frame; the class-wide time and pending flag make
    // the first handler of a frame do the work. Main thread only.
    public class BackKeyHandler : MonoBehaviour
    {
        public const int kEscapeKey = 27;
        public const float kRepeatGuard = 0.01f; // seconds of game time between two accepted presses

        public bool preferred;
        public int priority;
        bool paused;
        PauseState pauseSwitch;
        static float lastAccepted = float.NegativeInfinity;
        static bool pending;

        void OnEnable()
        {
            pauseSwitch = PauseState.GetInstance();
            if (pauseSwitch != null)
                pauseSwitch.PauseChanged += OnPauseChanged;
        }

        void OnDisable()
        {
            if (pauseSwitch != null)
                pauseSwitch.PauseChanged -= OnPauseChanged;
            pauseSwitch = null;
        }

        void OnPauseChanged(bool value) { paused = value; }

        public void Remove() { Destroy(this); }

        void Update()
        {
            if (Input.GetKeyDown(kEscapeKey) && !pending && (Time.time - lastAccepted > kRepeatGuard || paused))
            {
                lastAccepted = Time.time;
                pending = true;
            }
            if (pending)
                TapBest();
        }

        static void TapBest()
        {
            BackKeyHandler[] handlers = FindObjectsOfType<BackKeyHandler>();
            int top = 0;
            bool any = false;
            foreach (BackKeyHandler handler in handlers)
                if (handler.IsUsable() && (!any || handler.priority > top))
                {
                    top = handler.priority;
                    any = true;
                }
            foreach (BackKeyHandler handler in handlers)
                if (pending && handler.preferred && handler.priority == top && handler.IsUsable())
                {
                    pending = false;
                    handler.GetComponent<sp2dUIItem>().EmulateClick();
                }
            foreach (BackKeyHandler handler in handlers)
                if (pending && handler.IsUsable())
                {
                    pending = false;
                    handler.GetComponent<sp2dUIItem>().EmulateClick();
                }
            pending = false;
        }

        bool IsUsable()
        {
            if (!this || !gameObject.activeInHierarchy)
                return false;
            sp2dUIItem item = GetComponent<sp2dUIItem>();
            if (!item || !item.enabled)
                return false;
            Collider2D flat = GetComponent<Collider2D>();
            if (flat)
                return flat.enabled && IsInFront(item, flat.bounds.center);
            Collider solid = GetComponent<Collider>();
            return solid && solid.enabled && IsInFront(item, solid.bounds.center);
        }

        // A button a tap cannot reach (a menu or its veil stands in front of it) is not the back key's
        // either: the key acts on the front-most menu, whatever the priorities of the ones behind it.
        static bool IsInFront(sp2dUIItem item, Vector3 centre)
        {
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            return !manager || manager.CanTapReach(item, centre);
        }
    }
}
