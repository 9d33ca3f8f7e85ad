// Managed loops over the 2D queries the game's taps and area tests make: point overlaps and ray casts
// into caller-owned buffers, over a grid of 1,000 box colliders.
using System;
using NorvoEngine;

namespace NorvoBench
{
    public static class Physics2DQueryLoops
    {
        public const int kColumns = 40;
        public const int kRows = 25;

        static readonly Collider2D[] s_Colliders = new Collider2D[4];
        static readonly RaycastHit2D[] s_Hits = new RaycastHit2D[4];

        // Boxes of 0.8 at every whole grid point; returns how many were made.
        public static int MakeColliders()
        {
            int made = 0;
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column)
                {
                    var gameObject = new GameObject("Box");
                    gameObject.transform.position = new Vector3(column, row, 0);
                    gameObject.AddComponent<BoxCollider2D>().size = new Vector2(0.8f, 0.8f);
                    ++made;
                }
            return made;
        }

        // The same points and rays as the native loops (Physics2DQueryBindingBench.cpp).
        static Vector2 PointOf(int i) { return new Vector2((i * 37 % 400) * 0.1f, (i * 53 % 250) * 0.1f); }

        public static int OverlapPoints(int count)
        {
            int found = 0;
            for (int i = 0; i < count; ++i)
                found += Physics2D.OverlapPointNonAlloc(PointOf(i), s_Colliders);
            return found;
        }

        public static int Raycasts(int count)
        {
            int found = 0;
            var right = new Vector2(1, 0);
            for (int i = 0; i < count; ++i)
                found += Physics2D.RaycastNonAlloc(PointOf(i), right, s_Hits, 5.0f);
            return found;
        }

        // Bytes the collector's heap grew by over count calls of each loop (0 when nothing is allocated).
        public static long ManagedBytesOfQueries(int count)
        {
            OverlapPoints(16);
            Raycasts(16);
            long before = GC.GetTotalMemory(false);
            OverlapPoints(count);
            Raycasts(count);
            return GC.GetTotalMemory(false) - before;
        }
    }
}
