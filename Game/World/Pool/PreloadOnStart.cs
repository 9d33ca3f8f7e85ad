using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Fills the object pool at start: counts[i] instances of prefabs[i].
    public class PreloadOnStart : MonoBehaviour
    {
        public List<GameObject> prefabs = new List<GameObject>();
        public List<int> counts = new List<int>();

        void Start()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool)
            {
                Debug.LogError("PreloadOnStart: no object pool for " + name);
                return;
            }
            if (counts.Count != prefabs.Count)
                Debug.LogError("PreloadOnStart: " + prefabs.Count + " prefabs but " + counts.Count + " counts on " + name);
            int pairs = Mathf.Min(prefabs.Count, counts.Count);
            for (int i = 0; i < pairs; i++)
                if (prefabs[i])
                    pool.Preload(prefabs[i], counts[i]);
        }
    }
}
