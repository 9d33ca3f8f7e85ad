// The floor of the played battle's managed bytes, its first part: the objects the tweening library must
// make whatever its implementation, counted while the bytes are measured and then made plainly, alone.
// Each tweener the registry holds for the first time is a new one that the caller keeps (its plug-ins are
// the library's own, reused; a kept tweener the game plays again is no new object); the library's host
// goes when the registry empties and comes back, a new game object and component. The floor's second
// part, the handles the engine returns for the routines the frames start (the host's own among them), is
// counted by the benchmark's profiler and made here too, apart. Nothing else the battle allocates counts:
// what is left over the floor is the engine's and the game's own.
// The counting reads the registry once before each frame (a tween made and ended between two reads is not
// seen, which only lowers the floor) and allocates nothing; the making is done outside the measured frames.
using System;
using System.Runtime.Serialization;
using NorvoEngine;

namespace NorvoBench
{
    public static partial class GameBattleBenchLoops
    {
        const int kMaxWatchedTweens = 256;
        const int kMaxSeenTweeners = 8192;
        const int kMaxObjectKinds = 16;

        static bool countingFloor;
        // The registry as the previous frame left it: an entry not in it is new.
        static readonly LerpworkTween[] lastRegistry = new LerpworkTween[kMaxWatchedTweens];
        static readonly LerpworkTween[] thisRegistry = new LerpworkTween[kMaxWatchedTweens];
        static int lastRegistryCount;
        // Every tweener the count has seen in the registry, so that one entering it again is not new.
        static readonly LerpworkTween[] seenTweeners = new LerpworkTween[kMaxSeenTweeners];
        static int seenCount;
        static Lerpwork lastHost;
        // Made objects by class: the tweener and the host's pieces.
        static readonly Type[] floorKinds = new Type[kMaxObjectKinds];
        static readonly int[] floorCounts = new int[kMaxObjectKinds];
        static int floorKindCount;

        // Counting from the next frame on, from zero; the registry and host as they are now are not new.
        public static void StartFloorCount()
        {
            floorKindCount = 0;
            Array.Clear(floorCounts, 0, floorCounts.Length);
            lastRegistryCount = TakeRegistry(lastRegistry);
            seenCount = 0;
            for (int i = 0; i < lastRegistryCount; ++i)
                Seen(lastRegistry[i]);
            lastHost = Lerpwork.HostComponent;
            countingFloor = true;
        }

        public static void StopFloorCount() { countingFloor = false; }

        // Once before every frame while counting.
        static void CountFloorObjects()
        {
            if (!countingFloor)
                return;
            Lerpwork host = Lerpwork.HostComponent;
            if (!ReferenceEquals(host, null) && !ReferenceEquals(host, lastHost))
            {
                Count(typeof(GameObject), 1);
                Count(typeof(Lerpwork), 1);
            }
            lastHost = host;
            int count = TakeRegistry(thisRegistry);
            for (int i = 0; i < count; ++i)
            {
                LerpworkTweener tweener = thisRegistry[i] as LerpworkTweener;
                if (tweener == null || WasRegistered(tweener) || Seen(tweener))
                    continue;
                Count(typeof(LerpworkTweener), 1);
            }
            Array.Copy(thisRegistry, lastRegistry, count);
            lastRegistryCount = count;
        }

        static int TakeRegistry(LerpworkTween[] into)
        {
            int count = Math.Min(Lerpwork.Count, kMaxWatchedTweens);
            for (int i = 0; i < count; ++i)
                into[i] = Lerpwork.RegisteredAt(i);
            return count;
        }

        static bool WasRegistered(LerpworkTween tween)
        {
            for (int i = 0; i < lastRegistryCount; ++i)
                if (ReferenceEquals(lastRegistry[i], tween))
                    return true;
            return false;
        }

        // Whether the tween was seen before; remembered from now on (while there is room: past it a
        // tweener seen again counts as new, which only raises the floor).
        static bool Seen(LerpworkTween tween)
        {
            for (int i = seenCount - 1; i >= 0; --i)
                if (ReferenceEquals(seenTweeners[i], tween))
                    return true;
            if (seenCount < kMaxSeenTweeners)
                seenTweeners[seenCount++] = tween;
            return false;
        }

        static void Count(Type kind, int made)
        {
            int at = 0;
            while (at < floorKindCount && floorKinds[at] != kind)
                ++at;
            if (at == floorKindCount)
            {
                if (floorKindCount == kMaxObjectKinds)
                    return;
                floorKinds[floorKindCount++] = kind;
            }
            floorCounts[at] += made;
        }

        // The counted objects made plainly, each of its own class with no constructor run (a constructor's
        // own work is not the floor).
        public static void MakeFloorObjects()
        {
            for (int kind = 0; kind < floorKindCount; ++kind)
                for (int i = 0; i < floorCounts[kind]; ++i)
                    FormatterServices.GetUninitializedObject(floorKinds[kind]);
        }

        // As many routine handles made plainly, as the engine makes each: a Coroutine with no constructor
        // run, registered for finalization as it is made; then taken off (they hold no native record), so
        // that the frames measured later find the collector's registrations as their own frames left them.
        public static void MakeFloorHandles(int count)
        {
            for (int i = 0; i < count; ++i)
                GC.SuppressFinalize(FormatterServices.GetUninitializedObject(typeof(Coroutine)));
        }

        // What was counted, one line: count and class.
        public static string FloorSummary()
        {
            string line = "tween library objects the floor makes:";
            for (int kind = 0; kind < floorKindCount; ++kind)
                line += " " + floorCounts[kind] + " " + floorKinds[kind].Name;
            return line;
        }
    }
}
