using System;
using System.Collections.Generic;

// The manager's registry: the registered tweens in registration order, in a plain array and a count.
// The update pass reads every entry of every frame, and the runtime makes a call of each read of the
// shared generic list's indexer; here the read is inlined. Main thread only.
internal sealed class TweenRegistry
{
    const int kFirstCapacity = 16;

    LerpworkTween[] m_Items = new LerpworkTween[kFirstCapacity];
    int m_Count;

    internal int Count { get { return m_Count; } }

    internal LerpworkTween this[int index]
    {
        get
        {
            if ((uint)index >= (uint)m_Count)
                throw new ArgumentOutOfRangeException("index");
            return m_Items[index];
        }
        set
        {
            if ((uint)index >= (uint)m_Count)
                throw new ArgumentOutOfRangeException("index");
            m_Items[index] = value;
        }
    }

    // The entry at an index the caller has checked against Count: no test of its own, so that the runtime
    // inlines the read into the update pass (a method that throws is never inlined).
    internal LerpworkTween UncheckedAt(int index) { return m_Items[index]; }

    internal void Add(LerpworkTween tween)
    {
        if (m_Count == m_Items.Length)
            Array.Resize(ref m_Items, m_Items.Length * 2);
        m_Items[m_Count++] = tween;
    }

    internal void RemoveAt(int index) { RemoveRange(index, 1); }

    internal void RemoveRange(int index, int count)
    {
        if (index < 0 || count < 0 || index > m_Count - count)
            throw new ArgumentOutOfRangeException("index");
        if (count == 0)
            return;
        Array.Copy(m_Items, index + count, m_Items, index, m_Count - index - count);
        m_Count -= count;
        Array.Clear(m_Items, m_Count, count);
    }

    internal void Clear()
    {
        Array.Clear(m_Items, 0, m_Count);
        m_Count = 0;
    }

    // For foreach over the entries in order; the queries that walk so change nothing meanwhile.
    public Enumerator GetEnumerator() { return new Enumerator(this); }

    public struct Enumerator
    {
        readonly TweenRegistry m_Registry;
        int m_Index;

        internal Enumerator(TweenRegistry registry)
        {
            m_Registry = registry;
            m_Index = -1;
        }

        public LerpworkTween Current { get { return m_Registry.m_Items[m_Index]; } }

        public bool MoveNext() { return ++m_Index < m_Registry.m_Count; }
    }

    // A new list of the entries in order.
    internal List<LerpworkTween> ToList()
    {
        List<LerpworkTween> list = new List<LerpworkTween>(m_Count);
        for (int i = 0; i < m_Count; ++i)
            list.Add(m_Items[i]);
        return list;
    }
}
