using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Inactive instances of prefabs by name, reused instead of created and destroyed. An instance's
    // identity is its object name: every instance the pool makes carries its prefab's name, and returns
    // are filed by name. Preloading happens once, when the pool object wakes.
    //
    // Spawning and returning cost a lookup each and allocate nothing: every instance the pool has seen
    // has a record (found by instance id) that knows its list and whether it lies in it, so a return
    // neither reads the object's name (a new string each time) nor searches a list (one native
    // comparison per entry).
    public class ObjectPool : MonoBehaviour
    {
        public List<PoolPreloadEntry> preloads = new List<PoolPreloadEntry>();
        public List<PoolPreloadEntry> priorityPreloads = new List<PoolPreloadEntry>();

        // One pool list: first in, first out.
        class PoolList
        {
            public readonly Queue<Instance> waiting = new Queue<Instance>();
        }

        class Instance
        {
            public GameObject gameObject;
            public PoolList list;
            public bool pooled;
        }

        readonly Dictionary<string, GameObject> prefabs = new Dictionary<string, GameObject>();
        readonly Dictionary<string, PoolList> pools = new Dictionary<string, PoolList>();
        readonly Dictionary<int, Instance> instances = new Dictionary<int, Instance>();
        // The list spawned from last, under the very string it was asked for: callers spawn by the same
        // constant again and again, and the same string is the same name.
        string lastName;
        PoolList lastList;
        // Given back without the immediate flag: left as they are until the next per-frame pass.
        readonly List<GameObject> pendingReturns = new List<GameObject>();
        bool ready;
        bool quitting;
        bool destroyed;
        // The pool's own transform, which every return parents under.
        Transform holder;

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
            PoolList pool;
            int toCreate = count;
            if (pools.TryGetValue(name, out pool))
            {
                toCreate = count - pool.waiting.Count;
            }
            else
            {
                prefabs[name] = prefab;
                pools[name] = new PoolList();
            }
            for (int i = 0; i < toCreate; ++i)
                Despawn(MakeInstance(prefab, name), true);
        }

        GameObject MakeInstance(GameObject prefab, string name)
        {
            GameObject made = Instantiate(prefab) as GameObject;
            if (made)
            {
                // A copy wakes before it is named, as a copy of an active prefab does inside Instantiate:
                // what a component renames on waking (a timeline animation names its object after its
                // timeline) gives way to the prefab's name. The callers switch it off again at once.
                if (!made.activeSelf)
                    made.SetActive(true);
                made.name = name;
                instances[made.GetInstanceID()] = new Instance { gameObject = made, list = pools[name] };
            }
            return made;
        }

        // A prefab's name, read once: every read of an object's name makes a new string, and the same
        // string then finds its pool list at once. Prefabs are assets, which keep their names.
        public static string PrefabNameOf(Object prefab)
        {
            if (!prefab)
                return null;
            int id = prefab.GetInstanceID();
            string name;
            if (!s_PrefabNames.TryGetValue(id, out name))
            {
                name = prefab.name;
                s_PrefabNames[id] = name;
            }
            return name;
        }

        static readonly Dictionary<int, string> s_PrefabNames = new Dictionary<int, string>();

        public bool HasPrefab(string name) { return name != null && prefabs.ContainsKey(name); }

        public GameObject GetPrefab(string name)
        {
            GameObject prefab;
            return name != null && prefabs.TryGetValue(name, out prefab) ? prefab : null;
        }

        // Null for an unknown name, and for an empty pool when only pooled instances may be used.
        public GameObject Spawn(string name, bool onlyPooled, Vector3 position, bool active)
        {
            PoolList pool = ListNamed(name);
            if (pool == null)
                return null;
            GameObject spawned = TakePooled(pool);
            // TakePooled answers a live instance or none at all.
            if ((object)spawned == null)
            {
                if (onlyPooled)
                    return null;
                spawned = MakeInstance(prefabs[name], name);
                if (!spawned)
                    return null;
                spawned.SetActive(false);
            }
            Transform placed = spawned.transform;
            placed.SetParent(null);
            placed.position = position;
            spawned.SetActive(active);
            return spawned;
        }

        PoolList ListNamed(string name)
        {
            if (name == null)
                return null;
            if ((object)name == (object)lastName)
                return lastList;
            PoolList pool;
            if (!pools.TryGetValue(name, out pool))
                return null;
            lastName = name;
            lastList = pool;
            return pool;
        }

        // The first pooled instance that still exists; null when the list runs out.
        GameObject TakePooled(PoolList pool)
        {
            while (pool.waiting.Count > 0)
            {
                Instance taken = pool.waiting.Dequeue();
                taken.pooled = false;
                if (taken.gameObject)
                    return taken.gameObject;
                instances.Remove(taken.gameObject.GetInstanceID());
            }
            return null;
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
            Instance returned = RecordOf(spawned);
            if (returned == null)
                return;
            if (returned.pooled)
            {
                Debug.LogWarning("ObjectPool: " + spawned.name + " was given back twice");
                return;
            }
            PutBack(returned);
        }

        // Null for an object whose name has no pool list. An object the pool did not make is filed
        // under the name it carries the first time it comes back.
        Instance RecordOf(GameObject spawned)
        {
            Instance known;
            if (instances.TryGetValue(spawned.GetInstanceID(), out known))
                return known;
            PoolList pool;
            if (!pools.TryGetValue(spawned.name, out pool))
                return null;
            known = new Instance { gameObject = spawned, list = pool };
            instances[spawned.GetInstanceID()] = known;
            return known;
        }

        void PutBack(Instance returned)
        {
            if ((object)holder == null)
                holder = transform;
            returned.gameObject.SetActive(false);
            returned.gameObject.transform.SetParent(holder);
            returned.list.waiting.Enqueue(returned);
            returned.pooled = true;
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
                Instance returned = spawned ? RecordOf(spawned) : null;
                if (returned == null)
                    continue;
                if (returned.pooled)
                    Debug.Log("ObjectPool: " + spawned.name + " was given back twice");
                else
                    PutBack(returned);
            }
        }

        public void DespawnAfter(GameObject spawned, float delay) { StartCoroutine(DespawnLater(spawned, delay)); }

        IEnumerator DespawnLater(GameObject spawned, float delay)
        {
            yield return new WaitForSeconds(delay);
            Despawn(spawned, false);
        }

        // True while the instance lies in its pool list or waits for the next pass to go back there.
        public bool IsPooled(GameObject spawned)
        {
            if (!spawned)
                return false;
            Instance known;
            if (instances.TryGetValue(spawned.GetInstanceID(), out known) && known.pooled)
                return true;
            return pendingReturns.Contains(spawned);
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
