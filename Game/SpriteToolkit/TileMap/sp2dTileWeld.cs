using System;
using System.Collections.Generic;

namespace SpriteToolkit
{
    // Removal of paired index groups (triangles or edges) shared by the tile-map collider builders.
    static class sp2dTileWeld
    {
        // Groups of k consecutive indices; a group whose sorted indices equal the next group's is dropped
        // with it. Survivors come out in key order with their own index order kept.
        public static int[] DropPairedGroups(int[] indices, int k)
        {
            int groups = indices.Length / k;
            var order = new sp2dCornerOrder { corners = new int[groups * k], k = k };
            var offsets = new int[groups];
            for (int g = 0; g < groups; ++g)
            {
                Array.Copy(indices, g * k, order.corners, g * k, k);
                Array.Sort(order.corners, g * k, k);
                offsets[g] = g * k;
            }
            sp2dMergeSort.Sort(offsets, order.Compare);
            var result = new List<int>(indices.Length);
            for (int i = 0; i < groups; ++i)
            {
                if (i + 1 < groups && order.Compare(offsets[i], offsets[i + 1]) == 0)
                {
                    ++i;
                    continue;
                }
                for (int j = 0; j < k; ++j)
                    result.Add(indices[offsets[i] + j]);
            }
            return result.ToArray();
        }

        public static int CompareKeys(int[] a, int[] b)
        {
            for (int i = 0; i < a.Length; ++i)
                if (a[i] != b[i])
                    return a[i] - b[i];
            return 0;
        }

        // Sorts the point indices with the index comparison, keeps one representative per run of points
        // that compare equal to it, remaps the indices in place and returns the representatives.
        public static T[] MergePoints<T>(T[] points, int[] indices, Comparison<int> compareIndices)
        {
            var order = new int[points.Length];
            for (int i = 0; i < order.Length; ++i)
                order[i] = i;
            sp2dMergeSort.Sort(order, compareIndices);
            var output = new List<T>(points.Length);
            var remap = new int[points.Length];
            int lastKept = -1;
            for (int i = 0; i < order.Length; ++i)
            {
                if (lastKept < 0 || compareIndices(order[i], lastKept) != 0)
                {
                    output.Add(points[order[i]]);
                    lastKept = order[i];
                }
                remap[order[i]] = output.Count - 1;
            }
            for (int i = 0; i < indices.Length; ++i)
                if (indices[i] >= 0 && indices[i] < remap.Length)
                    indices[i] = remap[indices[i]];
            return output.ToArray();
        }

        // Per component in order: the sign of the difference when it exceeds the weld distance, else 0.
        public static int CompareComponent(float a, float b)
        {
            const float kWeldDistance = 0.01f; // local units
            float d = a - b;
            if (Math.Abs(d) > kWeldDistance)
                return d > 0 ? 1 : -1;
            return 0;
        }
    }
}
