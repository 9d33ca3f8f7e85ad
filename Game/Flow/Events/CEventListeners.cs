using System;
using System.Collections.Generic;

namespace Flow
{
    // The listener lists behind both event sources: per id, data listeners and plain listeners in
    // registration order, duplicates allowed. A raise walks snapshots, so listeners added or removed by a
    // listener take effect from the next raise. An exception from a listener ends the raise and reaches
    // the caller.
    public class CEventListeners
    {
        readonly Dictionary<int, List<EventHandlerFunction>> plain = new Dictionary<int, List<EventHandlerFunction>>();
        readonly Dictionary<int, List<DataEventHandlerFunction>> withData =
            new Dictionary<int, List<DataEventHandlerFunction>>();

        public void Add(int id, EventHandlerFunction handler) { Append(plain, id, handler); }
        public void Add(int id, DataEventHandlerFunction handler) { Append(withData, id, handler); }
        public void Remove(int id, EventHandlerFunction handler) { RemoveFirst(plain, id, handler); }
        public void Remove(int id, DataEventHandlerFunction handler) { RemoveFirst(withData, id, handler); }

        public void Clear()
        {
            plain.Clear();
            withData.Clear();
        }

        // Data listeners first, then plain ones; the stop flags carry over from the first group. Both
        // snapshots are taken before any listener runs, so no change made during the raise counts in it.
        public void Raise(ICEventSource dispatcher, int id, object data, string name)
        {
            CEvent raised = new CEvent(id, name, data, dispatcher);
            DataEventHandlerFunction[] dataSnapshot = Snapshot(withData, id);
            EventHandlerFunction[] plainSnapshot = Snapshot(plain, id);
            if (dataSnapshot != null)
                foreach (DataEventHandlerFunction handler in dataSnapshot)
                    if (raised.AcceptsListener(handler.Target))
                        handler(raised);
            if (plainSnapshot != null)
                foreach (EventHandlerFunction handler in plainSnapshot)
                    if (raised.AcceptsListener(handler.Target))
                        handler();
        }

        static T[] Snapshot<T>(Dictionary<int, List<T>> table, int id)
        {
            List<T> list;
            return table.TryGetValue(id, out list) ? list.ToArray() : null;
        }

        static void Append<T>(Dictionary<int, List<T>> table, int id, T handler) where T : class
        {
            if (handler == null)
                return;
            List<T> list;
            if (!table.TryGetValue(id, out list))
            {
                list = new List<T>();
                table.Add(id, list);
            }
            list.Add(handler);
        }

        // Delegates are equal when they call the same method on the same target.
        static void RemoveFirst<T>(Dictionary<int, List<T>> table, int id, T handler) where T : class
        {
            List<T> list;
            if (handler == null || !table.TryGetValue(id, out list))
                return;
            int index = list.FindIndex(registered => Equals(registered, handler));
            if (index < 0)
                return;
            list.RemoveAt(index);
            if (list.Count == 0)
                table.Remove(id);
        }
    }
}
