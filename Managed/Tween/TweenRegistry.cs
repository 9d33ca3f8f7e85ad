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

    // Bumped by every change of any registry's entries and of any tween's update kind: a pass's list of
    // the entries of its kind is good while it stays the same.
    static int s_Changes;
    // Per update kind: the indices of the entries of that kind, in order, and the change count they were
    // taken at (one less than any count when never taken).
    readonly int[][] m_KindIndices = new int[kKinds][];
    // The entries themselves at those indices.
    readonly LerpworkTween[][] m_KindTweens = new LerpworkTween[kKinds][];
    readonly int[] m_KindCounts = new int[kKinds];
    readonly int[] m_KindTakenAt = {-1, -1, -1, -1};
    const int kKinds = 4;

    internal static int Changes { get { return s_Changes; } }

    // After a tween's update kind changed, or the registry was dropped: the lists of every registry are
    // taken again, and a pass under way goes on by index.
    internal static void NoteChange() { ++s_Changes; }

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
            ++s_Changes;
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
        ++s_Changes;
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
        ++s_Changes;
        Array.Clear(m_Items, m_Count, count);
    }

    internal void Clear()
    {
        Array.Clear(m_Items, 0, m_Count);
        m_Count = 0;
        ++s_Changes;
        // An emptied registry waits for reuse holding nothing.
        for (int k = 0; k < kKinds; ++k)
        {
            if (m_KindTweens[k] != null)
                Array.Clear(m_KindTweens[k], 0, m_KindCounts[k]);
            m_KindCounts[k] = 0;
        }
    }

    // The entries whose update kind is kind, in order, their indices and their number; null for a kind
    // outside the four (the caller then walks every entry). Taken again only after a change.
    internal LerpworkTween[] EntriesOfKind(LerpworkUpdateKind kind, out int[] indices, out int count)
    {
        int k = (int)kind;
        if ((uint)k >= (uint)kKinds)
        {
            indices = null;
            count = 0;
            return null;
        }
        LerpworkTween[] tweens = m_KindTweens[k];
        indices = m_KindIndices[k];
        if (m_KindTakenAt[k] != s_Changes || tweens == null)
        {
            if (tweens == null || tweens.Length < m_Count)
            {
                int capacity = Math.Max(m_Items.Length, kFirstCapacity);
                tweens = m_KindTweens[k] = new LerpworkTween[capacity];
                indices = m_KindIndices[k] = new int[capacity];
            }
            else
            {
                Array.Clear(tweens, 0, m_KindCounts[k]);
            }
            int found = 0;
            for (int i = 0; i < m_Count; ++i)
            {
                LerpworkTween tween = m_Items[i];
                if (tween.m_UpdateKind == kind)
                {
                    tweens[found] = tween;
                    indices[found++] = i;
                }
            }
            m_KindCounts[k] = found;
            m_KindTakenAt[k] = s_Changes;
        }
        count = m_KindCounts[k];
        return tweens;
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
