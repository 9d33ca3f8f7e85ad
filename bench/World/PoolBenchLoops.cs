// The pool benchmark's effects and its loops: every frame 500 effects are spawned from the object pool
// and given back to it, against the same 500 taken out and put back by hand with the very same object
// and transform calls (detach, place, activate; deactivate, parent under the holder), and against
// bare activation and deactivation.
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace NorvoBench
{
    public static class PoolBenchLoops
    {
        public const string kEffect = "Spark";

        static ObjectPool s_Pool;
        static GameObject[] s_Spawned;
        static GameObject[] s_ByHand;
        static Transform s_Holder;

        // A pool preloaded with count effects and count more held by hand; returns how many of each were made.
        public static int Prepare(int count)
        {
            var prefab = new GameObject(kEffect);
            prefab.AddComponent<MeshFilter>();
            prefab.AddComponent("MeshRenderer");
            prefab.SetActive(false);
            var poolObject = new GameObject("Pool");
            poolObject.SetActive(false);
            s_Pool = poolObject.AddComponent<ObjectPool>();
            s_Pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = count });
            poolObject.SetActive(true);
            s_Spawned = new GameObject[count];
            s_Holder = new GameObject("Holder").transform;
            s_ByHand = new GameObject[count];
            for (int i = 0; i < count; ++i)
            {
                s_ByHand[i] = Object.Instantiate(prefab) as GameObject;
                s_ByHand[i].transform.SetParent(s_Holder);
            }
            return s_Pool.transform.childCount == count && s_Holder.childCount == count ? count : 0;
        }

        static Vector3 Place(int i) { return new Vector3(i % 25, i / 25, 0); }

        // Spawned, then given back at once.
        public static void PooledFrames(int frames)
        {
            ObjectPool pool = s_Pool;
            GameObject[] spawned = s_Spawned;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < spawned.Length; ++i)
                    spawned[i] = pool.Spawn(kEffect, true, Place(i), true);
                for (int i = 0; i < spawned.Length; ++i)
                    pool.Despawn(spawned[i], true);
            }
        }

        // What the pool does to an instance, done to the same number of objects without the pool.
        public static void ByHandFrames(int frames)
        {
            GameObject[] effects = s_ByHand;
            Transform holder = s_Holder;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < effects.Length; ++i)
                {
                    Transform placed = effects[i].transform;
                    placed.SetParent(null);
                    placed.position = Place(i);
                    effects[i].SetActive(true);
                }
                for (int i = 0; i < effects.Length; ++i)
                {
                    effects[i].SetActive(false);
                    effects[i].transform.SetParent(holder);
                }
            }
        }

        // Activation and deactivation alone, for scale.
        public static void ActivationOnlyFrames(int frames)
        {
            GameObject[] effects = s_ByHand;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < effects.Length; ++i)
                    effects[i].SetActive(true);
                for (int i = 0; i < effects.Length; ++i)
                    effects[i].SetActive(false);
            }
        }
    }
}
