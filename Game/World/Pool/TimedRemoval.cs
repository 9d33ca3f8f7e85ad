using NorvoEngine;

namespace World
{
    // Removes its object a delay after it is enabled or started, in one of these modes: 0 back to the
    // object pool when usePool is set, else destroyed; 1 destroyed; 2 deactivated (and put under
    // returnParent when one is set); 3 back to the pool; any other destroyed. Pooled users write the delay
    // before activating the object, since enabling starts the count.
    public class TimedRemoval : MonoBehaviour
    {
        public const int kModePoolOrDestroy = 0;
        public const int kModeDestroy = 1;
        public const int kModeDeactivate = 2;
        public const int kModePool = 3;

        public Transform returnParent;
        // Seconds of scaled time.
        public float delay = 1f;
        public int mode = kModeDestroy;
        public bool usePool;
        float remaining;
        // Set once the removal is asked for, so a pool return that waits for the pool's pass is asked once.
        bool removed;

        public float GetRemaining() { return remaining; }
        public void SetRemaining(float seconds) { remaining = seconds; }

        void OnEnable()
        {
            remaining = delay;
            removed = false;
        }

        void Start() { remaining = delay; }

        void Update()
        {
            if (removed)
                return;
            remaining -= Time.deltaTime;
            if (remaining <= 0f)
            {
                removed = true;
                Remove();
            }
        }

        void Remove()
        {
            switch (mode)
            {
            case kModePoolOrDestroy:
                if (usePool)
                    ReturnToPool();
                else
                    Destroy(gameObject);
                break;
            case kModeDeactivate:
                gameObject.SetActive(false);
                if (returnParent)
                    transform.parent = returnParent;
                break;
            case kModePool:
                ReturnToPool();
                break;
            default:
                Destroy(gameObject);
                break;
            }
        }

        // Without a pool the object is only hidden: destroying what a caller meant to reuse would be worse.
        void ReturnToPool()
        {
            if (ObjectPool.GetInstance())
                ObjectPool.DespawnStatic(gameObject, false);
            else
                gameObject.SetActive(false);
        }
    }
}
