using NorvoEngine;

namespace World
{
    // When enabled with the master flag set: switches its object off, destroys it and moves it back to a
    // stored local position, each when its own flag is set, in that order.
    public class CleanupFlags : MonoBehaviour
    {
        public bool cleanup;
        public bool deactivate;
        public bool destroy;
        public bool restorePosition;
        public Vector3 storedLocalPosition;

        void OnEnable()
        {
            if (!cleanup)
                return;
            if (deactivate)
                gameObject.SetActive(false);
            if (destroy)
                Destroy(gameObject);
            if (restorePosition)
                transform.localPosition = storedLocalPosition;
        }
    }
}
