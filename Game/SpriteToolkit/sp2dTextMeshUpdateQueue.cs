using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // Rebuilds every queued text mesh once per frame: the game camera flushes it before it updates, and
    // the queue flushes itself in its late update for scenes without a game camera. One hidden object
    // per process, kept across scene loads.
    public class sp2dTextMeshUpdateQueue : MonoBehaviour
    {
        public const string kObjectName = "@sp2dTextMeshUpdateQueue";
        // Hidden and not shown in the inspector.
        const HideFlags kQueueFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

        public List<sp2dTextMesh> pending = new List<sp2dTextMesh>(64);

        static sp2dTextMeshUpdateQueue instance;

        public static sp2dTextMeshUpdateQueue GetInstance()
        {
            if (instance)
                return instance;
            instance = Object.FindObjectOfType<sp2dTextMeshUpdateQueue>();
            if (instance)
                return instance;
            var holder = new GameObject(kObjectName);
            holder.hideFlags = kQueueFlags;
            instance = holder.AddComponent<sp2dTextMeshUpdateQueue>();
            Object.DontDestroyOnLoad(holder);
            return instance;
        }

        // Whether a queue was made; the camera's flush before culling makes none.
        public static bool HasInstance { get { return instance; } }

        public static void Register(sp2dTextMesh mesh) { GetInstance().Add(mesh); }

        public void Add(sp2dTextMesh mesh) { pending.Add(mesh); }

        public static void FlushAll() { GetInstance().Flush(); }

        // Meshes queued while the flush runs wait for the next one; destroyed meshes are skipped.
        public void Flush()
        {
            int count = pending.Count;
            for (int i = 0; i < count; ++i)
            {
                sp2dTextMesh mesh = pending[i];
                if (!mesh)
                    continue;
                mesh.ClearQueued();
                mesh.ApplyPendingChanges();
            }
            pending.RemoveRange(0, count);
        }

        void LateUpdate() { Flush(); }

        void Start() { StartCoroutine(FlushRoutine()); }

        IEnumerator FlushRoutine()
        {
            Flush();
            yield break;
        }
    }
}
