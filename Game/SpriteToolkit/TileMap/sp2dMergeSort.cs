using System;

namespace SpriteToolkit
{
    // A stable merge sort of integers. The weld comparisons are not transitive inside their dead band,
    // and the class library's sort may throw on such results; this one only ever orders what it is told.
    static class sp2dMergeSort
    {
        public static void Sort(int[] items, Comparison<int> compare)
        {
            var scratch = new int[items.Length];
            for (int width = 1; width < items.Length; width *= 2)
            {
                for (int start = 0; start < items.Length; start += 2 * width)
                {
                    int middle = Math.Min(start + width, items.Length);
                    int end = Math.Min(start + 2 * width, items.Length);
                    int left = start, right = middle, to = start;
                    while (left < middle && right < end)
                        scratch[to++] = compare(items[right], items[left]) < 0 ? items[right++] : items[left++];
                    while (left < middle)
                        scratch[to++] = items[left++];
                    while (right < end)
                        scratch[to++] = items[right++];
                }
                Array.Copy(scratch, items, items.Length);
            }
        }
    }
}
