using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // Checks, once a frame from one hidden object kept across scene loads, the enabled screen clamps
    // that were told of a change: those whose watched transforms the engine reports (one call a frame
    // takes every report), and those queued by their visual or by a re-enable. A clamp is checked at most
    // once a pass. Clamps join while enabled. Main thread only.
    internal class ScreenClampPass : MonoBehaviour
    {
        const string kObjectName = "@ScreenClampPass";
        const HideFlags kPassFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;
        const int kReportsPerTake = 64;

        // The clamps following each watch id, by id (the engine keeps the ids small).
        static List<ScreenClamp>[] watchers = new List<ScreenClamp>[16];
        static ScreenClamp[] queued = new ScreenClamp[16];
        static ScreenClamp[] checking = new ScreenClamp[16];
        static int queuedCount;
        static readonly int[] reports = new int[kReportsPerTake];
        static int pass;
        static ScreenClampPass instance;

        public static void Join(ScreenClamp clamp, bool check)
        {
            if (!instance)
            {
                var holder = new GameObject(kObjectName);
                holder.hideFlags = kPassFlags;
                instance = holder.AddComponent<ScreenClampPass>();
                DontDestroyOnLoad(holder);
            }
            if (clamp.joined)
                return;
            clamp.joined = true;
            clamp.ownWatch = Watch(clamp.own, clamp);
            clamp.targetWatch = clamp.targetAbove ? -1 : Watch(clamp.target, clamp);
            if (check)
                Queue(clamp);
        }

        // A queued check of the clamp is skipped.
        public static void Leave(ScreenClamp clamp)
        {
            if (!clamp.joined)
                return;
            clamp.joined = false;
            Unwatch(clamp.ownWatch, clamp);
            Unwatch(clamp.targetWatch, clamp);
            clamp.ownWatch = clamp.targetWatch = -1;
        }

        public static void Queue(ScreenClamp clamp)
        {
            if (!clamp.joined || clamp.queuedForCheck)
                return;
            if (queuedCount == queued.Length)
                System.Array.Resize(ref queued, queuedCount * 2);
            clamp.queuedForCheck = true;
            queued[queuedCount++] = clamp;
        }

        static int Watch(Transform watched, ScreenClamp clamp)
        {
            if (!watched)
                return -1;
            int id = watched.INTERNAL_WatchChanges();
            if (id < 0)
                return -1;
            if (id >= watchers.Length)
                System.Array.Resize(ref watchers, System.Math.Max(watchers.Length * 2, id + 1));
            if (watchers[id] == null)
                watchers[id] = new List<ScreenClamp>(1);
            watchers[id].Add(clamp);
            return id;
        }

        static void Unwatch(int id, ScreenClamp clamp)
        {
            if (id < 0)
                return;
            if (id < watchers.Length && watchers[id] != null)
                watchers[id].Remove(clamp);
            Transform.INTERNAL_UnwatchChanges(id);
        }

        // A check only moves transforms (reported again, and skipped as checked in this pass); no clamp
        // joins or leaves during it.
        void Update()
        {
            ++pass;
            int n = queuedCount;
            if (n > 0)
            {
                ScreenClamp[] batch = queued;
                queued = checking;
                checking = batch;
                queuedCount = 0;
                for (int i = 0; i < n; ++i)
                {
                    ScreenClamp clamp = batch[i];
                    batch[i] = null;
                    if (!clamp.queuedForCheck)
                        continue;
                    clamp.queuedForCheck = false;
                    CheckOnce(clamp);
                }
            }
            int taken;
            do
            {
                taken = Transform.INTERNAL_TakeWatchedChanges(reports);
                for (int i = 0; i < taken; ++i)
                {
                    int id = reports[i];
                    List<ScreenClamp> following = id < watchers.Length ? watchers[id] : null;
                    if (following == null)
                        continue;
                    for (int j = 0; j < following.Count; ++j)
                        CheckOnce(following[j]);
                }
            } while (taken == kReportsPerTake);
        }

        static void CheckOnce(ScreenClamp clamp)
        {
            if (!clamp.joined || clamp.checkedInPass == pass)
                return;
            clamp.checkedInPass = pass;
            clamp.Check();
        }
    }
}
