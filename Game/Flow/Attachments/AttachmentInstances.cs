using NorvoEngine;
using World;

namespace Flow
{
    // Where the attachments' prefab instances come from and go back to: the object pool when it is ready
    // and knows the prefab by name, otherwise a plain instantiation that is destroyed again.
    public static class AttachmentInstances
    {
        public static GameObject Take(GameObject prefab, out bool fromPool)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            fromPool = pool && pool.IsReady() && pool.HasPrefab(prefab.name);
            if (fromPool)
                return pool.Spawn(prefab.name, false, Vector3.zero, true);
            return Object.Instantiate(prefab) as GameObject;
        }

        public static void Give(GameObject made, bool fromPool)
        {
            if (fromPool)
                ObjectPool.DespawnStatic(made, false);
            else
                Object.Destroy(made);
        }
    }
}
