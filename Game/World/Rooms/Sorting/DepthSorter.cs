using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Keeps the sortables of the active rooms in draw order by height: the highest on screen gets order 0
    // and is drawn behind the ones below it. The room map owns one and runs its routine; rooms add and
    // remove their sortables through GetSortables. Main thread only.
    public class DepthSorter
    {
        // Heights closer than this are the same height.
        const float kSameHeight = 0.0001f;

        readonly List<Sortable> sortables = new List<Sortable>();
        // Seconds of scaled time between two sorts; 0 sorts every frame.
        public float interval;

        static readonly Comparison<Sortable> byHeight = CompareByHeight;
        static readonly Predicate<Sortable> destroyed = s => !s;

        public List<Sortable> GetSortables() { return sortables; }

        public static int CompareByHeight(Sortable a, Sortable b)
        {
            float ay = a.GetCachedTransform().position.y;
            float by = b.GetCachedTransform().position.y;
            if (Mathf.Abs(ay - by) < kSameHeight)
                return 0;
            return by <= ay ? -1 : 1;
        }

        // Entries whose objects were destroyed are dropped first, so they hold no place in the order.
        public void SortNow()
        {
            sortables.RemoveAll(destroyed);
            sortables.Sort(byHeight);
            for (int i = 0; i < sortables.Count; i++)
                sortables[i].SetSortingOrder(i);
        }

        // The owner starts it as a coroutine on itself; it sorts until the owner stops it.
        public IEnumerator CreateSortRoutine(MonoBehaviour owner)
        {
            var wait = new WaitForSeconds(interval);
            while (true)
            {
                SortNow();
                yield return interval > 0f ? wait : null;
            }
        }
    }
}
