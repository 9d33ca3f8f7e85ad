// A list without duplicates with constant-time Add, Contains, IndexOf and Remove, paid for with order:
// a removal moves the last item into the hole. Callers iterate by index with Count and the indexer;
// enumeration and Insert are refused, since positions carry no meaning a caller could keep.
using System;
using System.Collections;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class OrderedLookupSet<T> : IList<T>
    {
        readonly List<T> m_Items = new List<T>();
        // Invariant: m_Positions[m_Items[i]] == i for every i, and m_Items holds no duplicates.
        readonly Dictionary<T, int> m_Positions = new Dictionary<T, int>();

        public void Add(T item)
        {
            if (m_Positions.ContainsKey(item))
                return;
            m_Items.Add(item);
            m_Positions.Add(item, m_Items.Count - 1);
        }

        public bool Remove(T item)
        {
            int index;
            if (!m_Positions.TryGetValue(item, out index))
                return false;
            RemoveAt(index);
            return true;
        }

        public IEnumerator<T> GetEnumerator() { throw new NotImplementedException(); }

        IEnumerator IEnumerable.GetEnumerator() { throw new NotImplementedException(); }

        public void Clear()
        {
            m_Items.Clear();
            m_Positions.Clear();
        }

        public bool Contains(T item) { return m_Positions.ContainsKey(item); }

        public void CopyTo(T[] array, int arrayIndex) { m_Items.CopyTo(array, arrayIndex); }

        public int Count { get { return m_Items.Count; } }

        public bool IsReadOnly { get { return false; } }

        public int IndexOf(T item)
        {
            int index;
            return m_Positions.TryGetValue(item, out index) ? index : -1;
        }

        public void Insert(int index, T item)
        {
            throw new NotSupportedException("Random access insertion is not supported: positions in this set are not kept.");
        }

        // Swap removal: the last item moves into the hole.
        public void RemoveAt(int index)
        {
            T item = m_Items[index];
            m_Positions.Remove(item);
            int last = m_Items.Count - 1;
            if (index != last)
            {
                T moved = m_Items[last];
                m_Items[index] = moved;
                m_Positions[moved] = index;
            }
            m_Items.RemoveAt(last);
        }

        public T this[int index]
        {
            get { return m_Items[index]; }
            // A value held at another index is refused before anything changes: storing it would
            // break the set's one-entry rule.
            set
            {
                int held;
                if (m_Positions.TryGetValue(value, out held) && held != index)
                    throw new ArgumentException("The set already holds this item at index " + held, "value");
                T old = m_Items[index];
                m_Positions.Remove(old);
                m_Items[index] = value;
                m_Positions.Add(value, index);
            }
        }

        // The item swapped into a removed slot is tested next.
        public void RemoveAll(Predicate<T> match)
        {
            int i = 0;
            while (i < m_Items.Count)
            {
                T item = m_Items[i];
                if (match(item))
                    Remove(item);
                else
                    ++i;
            }
        }

        // The list's own sort (not stable), then every position recorded anew.
        public void Sort(Comparison<T> comparison)
        {
            m_Items.Sort(comparison);
            for (int i = 0; i < m_Items.Count; ++i)
                m_Positions[m_Items[i]] = i;
        }
    }
}
