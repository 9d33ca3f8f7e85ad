using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Inactive instances of prefabs by name, reused instead of created and destroyed. An instance's
    // identity is its object name: every instance the pool makes carries its prefab's name, and returns
    // are filed by name. Preloading happens once, when the pool object wakes.
    public class ObjectPool : MonoBehaviour
    {
        public List<PoolPreloadEntry> preloads = new List<PoolPreloadEntry>();
        public List<PoolPreloadEntry> priorityPreloads = new List<PoolPreloadEntry>();

        readonly Dictionary<string, GameObject> prefabs = new Dictionary<string, GameObject>();
        readonly Dictionary<string, List<GameObject>> pools = new Dictionary<string, List<GameObject>>();
        // Given back without the immediate flag: left as they are until the next per-frame pass.
        readonly List<GameObject> pendingReturns = new List<GameObject>();
        bool ready;
        bool quitting;
        bool destroyed;

        static ObjectPool instance;

        public static ObjectPool GetInstance() { return instance; }

        void Awake()
        {
            instance = this;
            PreloadAll(priorityPreloads);
            PreloadAll(preloads);
            ready = true;
        }

        void PreloadAll(List<PoolPreloadEntry> entries)
        {
            if (entries == null)
                return;
            foreach (PoolPreloadEntry entry in entries)
                if (entry != null)
                    Preload(entry.prefab, entry.count);
        }

        public bool IsReady() { return ready; }

        public void Preload(GameObject prefab, int count)
        {
            if (!prefab)
            {
                Debug.LogError("ObjectPool: a preload entry has no prefab");
                return;
            }
            string name = prefab.name;
            List<GameObject> pool;
            int toCreate = count;
            if (pools.TryGetValue(name, out pool))
            {
                toCreate = count - pool.Count;
            }
            else
            {
                prefabs[name] = prefab;
                pools[name] = new List<GameObject>();
            }
            for (int i = 0; i < toCreate; ++i)
                Despawn(MakeInstance(prefab, name), true);
        }

        static GameObject MakeInstance(GameObject prefab, string name)
        {
            GameObject made = Instantiate(prefab) as GameObject;
            if (made)
                made.name = name;
            return made;
        }

        public bool HasPrefab(string name) { return name != null && prefabs.ContainsKey(name); }

        public GameObject GetPrefab(string name)
        {
            GameObject prefab;
            return name != null && prefabs.TryGetValue(name, out prefab) ? prefab : null;
        }

        // Null for an unknown name, and for an empty pool when only pooled instances may be used.
        public GameObject Spawn(string name, bool onlyPooled, Vector3 position, bool active)
        {
            List<GameObject> pool;
            if (name == null || !pools.TryGetValue(name, out pool))
                return null;
            GameObject spawned;
            if (pool.Count == 0)
            {
                if (onlyPooled)
                    return null;
                spawned = MakeInstance(prefabs[name], name);
                if (!spawned)
                    return null;
                spawned.SetActive(false);
            }
            else
            {
                spawned = pool[0];
                pool.RemoveAt(0);
            }
            spawned.transform.SetParent(null);
            spawned.transform.position = position;
            spawned.SetActive(active);
            return spawned;
        }

        public T SpawnAs<T>(string name, bool active) where T : Component
        {
            GameObject spawned = Spawn(name, false, Vector3.zero, active);
            return spawned ? spawned.GetComponent<T>() : null;
        }

        public void Despawn(GameObject spawned, bool immediate)
        {
            if (quitting || destroyed || !spawned)
                return;
            if (!immediate)
            {
                pendingReturns.Add(spawned);
                return;
            }
            List<GameObject> pool;
            if (!pools.TryGetValue(spawned.name, out pool))
                return;
            if (pool.Contains(spawned))
            {
                Debug.LogWarning("ObjectPool: " + spawned.name + " was given back twice");
                return;
            }
            PutBack(spawned, pool);
        }

        void PutBack(GameObject spawned, List<GameObject> pool)
        {
            spawned.SetActive(false);
            spawned.transform.SetParent(transform);
            pool.Add(spawned);
        }

        // Last to first, so a return made by a deactivation during the pass is not skipped.
        void Update()
        {
            for (int i = pendingReturns.Count - 1; i >= 0; --i)
            {
                if (i >= pendingReturns.Count)
                    continue;
                GameObject spawned = pendingReturns[i];
                pendingReturns.RemoveAt(i);
                List<GameObject> pool;
                if (!spawned || !pools.TryGetValue(spawned.name, out pool))
                    continue;
                if (pool.Contains(spawned))
                    Debug.Log("ObjectPool: " + spawned.name + " was given back twice");
                else
                    PutBack(spawned, pool);
            }
        }

        public void DespawnAfter(GameObject spawned, float delay) { StartCoroutine(DespawnLater(spawned, delay)); }

        IEnumerator DespawnLater(GameObject spawned, float delay)
        {
            yield return new WaitForSeconds(delay);
            Despawn(spawned, false);
        }

        public static void DespawnStatic(GameObject spawned, bool immediate)
        {
            if (instance)
                instance.Despawn(spawned, immediate);
        }

        public static void DespawnAfterStatic(GameObject spawned, float delay)
        {
            if (instance)
                instance.DespawnAfter(spawned, delay);
        }

        void OnApplicationQuit() { quitting = true; }

        void OnDestroy()
        {
            destroyed = true;
            if (instance == this)
                instance = null;
        }
    }
}
