using NorvoEngine;

namespace World
{
    // Stands in for a pooled object in a scene: at start it takes one from the pool at its own place (or
    // instantiates its prefab when the pool has no such name), puts it under its own parent, registers
    // its sortable with the room it stands in and removes itself.
    public class SpawnOnStart : MonoBehaviour
    {
        public string prefabName;
        public GameObject prefab;

        void Start()
        {
            GameObject spawned = null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(prefabName))
                spawned = pool.Spawn(prefabName, false, transform.position, true);
            else if (prefab)
                spawned = (GameObject)Instantiate(prefab, transform.position, Quaternion.identity);
            else
                Debug.LogError("SpawnOnStart: nothing named " + prefabName + " to spawn on " + name);
            if (spawned)
            {
                spawned.SetActive(true);
                spawned.transform.SetParent(transform.parent, true);
                Room room = GetComponentInParent<Room>();
                Sortable sortable = spawned.GetComponent<Sortable>();
                if (room && sortable)
                    room.AddSortable(sortable);
            }
            Destroy(this);
        }
    }
}
