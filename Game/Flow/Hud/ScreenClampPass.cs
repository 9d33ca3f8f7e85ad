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

        // The clamps following each watch id, by id (the engine keeps the ids small): the first of each, the
        // others linked from it through the clamps themselves in the order they joined, so that a new id
        // makes nothing.
        static ScreenClamp[] watchers = new ScreenClamp[16];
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
            clamp.ownWatch = WatchId(clamp.own);
            clamp.targetWatch = clamp.targetAbove ? -1 : WatchId(clamp.target);
            Follow(clamp.ownWatch, clamp);
            Follow(clamp.targetWatch, clamp);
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

        static int WatchId(Transform watched)
        {
            int id = watched ? watched.INTERNAL_WatchChanges() : -1;
            return id < 0 ? -1 : id;
        }

        // The clamp's watch id already set: the clamp goes last in the id's list.
        static void Follow(int id, ScreenClamp clamp)
        {
            if (id < 0)
                return;
            if (id >= watchers.Length)
                System.Array.Resize(ref watchers, System.Math.Max(watchers.Length * 2, id + 1));
            SetNext(clamp, id, null);
            if (watchers[id] == null)
                watchers[id] = clamp;
            else
            {
                ScreenClamp last = watchers[id];
                for (ScreenClamp next = Next(last, id); next != null; next = Next(last, id))
                    last = next;
                SetNext(last, id, clamp);
            }
        }

        // A clamp's own transform and its target never share an id (a target that is not above it is
        // another transform), so the id tells which of its links a list goes through.
        static ScreenClamp Next(ScreenClamp clamp, int id)
        {
            return id == clamp.ownWatch ? clamp.nextOnOwn : clamp.nextOnTarget;
        }

        static void SetNext(ScreenClamp clamp, int id, ScreenClamp next)
        {
            if (id == clamp.ownWatch)
                clamp.nextOnOwn = next;
            else
                clamp.nextOnTarget = next;
        }

        static void Unwatch(int id, ScreenClamp clamp)
        {
            if (id < 0)
                return;
            if (id < watchers.Length)
            {
                ScreenClamp before = null;
                for (ScreenClamp at = watchers[id]; at != null; before = at, at = Next(at, id))
                    if (at == clamp)
                    {
                        if (before == null)
                            watchers[id] = Next(at, id);
                        else
                            SetNext(before, id, Next(at, id));
                        SetNext(at, id, null);
                        break;
                    }
            }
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
                    for (ScreenClamp following = id < watchers.Length ? watchers[id] : null; following != null;
                         following = Next(following, id))
                        CheckOnce(following);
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
