// The depth-sort benchmark's sortables and its loops: 1,000 sortables on renderers at distinct heights,
// already in order, sorted by the depth sorter pass by pass against one plain sort of a list of the same
// 1,000 by the same height comparison. Counts the orders pushed into the renderers.
using System;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace NorvoBench
{
    public static class DepthSortBenchLoops
    {
        // A renderer sortable that counts each order it writes to its renderer.
        public class CountingSortableRenderer : SortableRenderer
        {
            public static int writes;

            protected override void ApplySortingOrder()
            {
                writes++;
                base.ApplySortingOrder();
            }
        }

        static DepthSorter s_Sorter;
        static List<Sortable> s_Plain;
        static readonly Comparison<Sortable> byHeight = DepthSorter.CompareByHeight;

        // The sorter's list and a plain list of the same sortables, both sorted once; returns the count.
        public static int Prepare(int count)
        {
            var random = new System.Random(129);
            s_Sorter = new DepthSorter();
            s_Plain = new List<Sortable>(count);
            for (int i = 0; i < count; ++i)
            {
                var holder = new GameObject("Sortable " + i);
                holder.AddComponent<MeshFilter>();
                holder.AddComponent("MeshRenderer");
                holder.transform.position = new Vector3(random.Next(-480, 480), i * 0.5f - 250f, 0f);
                Sortable sortable = holder.AddComponent<CountingSortableRenderer>();
                s_Sorter.GetSortables().Add(sortable);
                s_Plain.Add(sortable);
            }
            // Shuffled, then sorted once each: from here on the order does not change.
            for (int i = count - 1; i > 0; --i)
            {
                int j = random.Next(i + 1);
                List<Sortable> list = s_Sorter.GetSortables();
                Sortable swap = list[i];
                list[i] = list[j];
                list[j] = swap;
            }
            s_Sorter.SortNow();
            s_Plain.Sort(byHeight);
            return s_Sorter.GetSortables().Count == count && s_Plain.Count == count ? count : 0;
        }

        public static void SorterPasses(int passes)
        {
            DepthSorter sorter = s_Sorter;
            for (int p = 0; p < passes; ++p)
                sorter.SortNow();
        }

        public static void ListSorts(int passes)
        {
            List<Sortable> plain = s_Plain;
            for (int p = 0; p < passes; ++p)
                plain.Sort(byHeight);
        }

        // Orders written to renderers by that many sorter passes over the unchanged list.
        public static int RendererWritesOver(int passes)
        {
            int before = CountingSortableRenderer.writes;
            SorterPasses(passes);
            return CountingSortableRenderer.writes - before;
        }
    }
}
