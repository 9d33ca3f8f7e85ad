// The floor of the played battle's managed bytes, its first part: the objects the tweening library must
// make whatever its implementation, counted while the bytes are measured and then made plainly, alone.
// Each tweener the library made in the measured frames, as the benchmark's profiler counts the objects made
// by class (a kept tweener the game plays again is no new object, though it enters the registry again); the
// library's host goes when the registry empties and comes back, a new game object and component, which the
// count here sees. The floor's second part, the handles the engine returns for the routines the frames start
// (the host's own among them), is counted by the profiler and made here too, apart. Nothing else the battle
// allocates counts: what is left over the floor is the engine's and the game's own.
// The count reads the host once before each frame and allocates nothing; the making is done outside the
// measured frames.
using System;
using System.Runtime.Serialization;
using NorvoEngine;

namespace NorvoBench
{
    public static partial class GameBattleBenchLoops
    {
        const int kMaxObjectKinds = 16;

        static bool countingFloor;
        static Lerpwork lastHost;
        // Made objects by class: the tweener and the host's pieces.
        static readonly Type[] floorKinds = new Type[kMaxObjectKinds];
        static readonly int[] floorCounts = new int[kMaxObjectKinds];
        static int floorKindCount;

        // Counting from the next frame on, from zero; the host as it is now is not new.
        public static void StartFloorCount()
        {
            floorKindCount = 0;
            Array.Clear(floorCounts, 0, floorCounts.Length);
            lastHost = Lerpwork.HostComponent;
            countingFloor = true;
        }

        public static void StopFloorCount() { countingFloor = false; }

        // The tweeners the profiler saw made in the counted frames.
        public static void CountMadeTweeners(int made)
        {
            if (made > 0)
                Count(typeof(LerpworkTweener), made);
        }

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
